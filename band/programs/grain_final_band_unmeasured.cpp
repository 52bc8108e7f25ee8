// 95PPU band and mean of the crop-yield (final harvest) series without observations, over all runs.
#include "band/unmeasured.h"
#include "base/program.h"

int main() { base::run_program([] { return band::run_unmeasured_band(band::kGrainFinalBandUnmeasured); }); }
