// 95PPU band and fit statistics of the validation re-runs of a multi-objective swarm search.
#include "band/band_programs.h"
#include "base/program.h"

int main() { base::run_program([] { return band::run_band_program(band::kFlockBandRecheckMany); }); }
