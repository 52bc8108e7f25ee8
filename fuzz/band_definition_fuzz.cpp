// Band definition files, as the band programs of unobserved outputs read them: the layout an
// extraction program writes (river_band_unmeasured) and the hand-made one with its extra line
// (general_band_unmeasured), each over a fixed small project of Orvan, Marlo and Nim_Bra runs.
#include <cstdint>

#include "band/unmeasured.h"
#include "base/program.h"
#include "fuzz/fuzz_project.h"

namespace {

void run(int (*body)()) {
  try {
    base::run_program(body);
  } catch (const fuzz::Stopped&) {
  }
  // The step-major files are named after the series the definition names.
  fuzz::remove_files("tps_");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::enter_project();
  fuzz::copy_project(FUZZ_DIR "/band_project");
  fuzz::write_file("Orvan.OUT/river_band_unmeasured.def", data, size);
  fuzz::write_file("95ppu_No_Obs_hru_hrly.def", data, size);
  run([] { return band::run_unmeasured_band(band::kRiverBandUnmeasured); });
  run([] { return band::run_general_band_unmeasured(); });
  return 0;
}
