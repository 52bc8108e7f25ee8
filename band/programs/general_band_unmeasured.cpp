// 95PPU band and mean of hand-listed series without observations, over the runs of any procedure.
#include "band/unmeasured.h"
#include "base/program.h"

int main() { base::run_program([] { return band::run_general_band_unmeasured(); }); }
