// 95PPU band and fit statistics of all runs of a multi-objective Orvan iteration.
#include "band/band_programs.h"
#include "base/program.h"

int main() { base::run_program([] { return band::run_band_program(band::kBandManyPlain); }); }
