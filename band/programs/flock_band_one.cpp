// 95PPU band and fit statistics of the behavioural runs of a single-objective swarm search.
#include "band/band_programs.h"
#include "base/program.h"

int main() { base::run_program([] { return band::run_band_program(band::kFlockBandOne); }); }
