// Band definition files, as the band programs of unobserved outputs read them: the layout an
// extraction program writes (river_band_unmeasured) and the hand-made one with its extra line
// (general_band_unmeasured), each over a fixed small project of Orvan, Marlo and Nim_Bra runs.
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "band/unmeasured.h"
#include "base/program.h"
#include "base/text_reader.h"
#include "fuzz/fuzz_project.h"

namespace {

constexpr const char* kRiver = "Orvan.OUT/river_band_unmeasured.def";
constexpr const char* kGeneral = "95ppu_No_Obs_hru_hrly.def";

// The step count of a definition read as the band programs read it (`extra`: the hand-made
// layout's line before the names); 0 when it cannot be read.
long steps_of(const char* path, bool extra) {
  try {
    base::TextReader in(path);
    std::string word;
    in.read_word(word);
    in.skip_line();
    int V = 0;
    if (!in.read_int(V)) return 0;
    in.skip_line();
    if (extra) {
      in.read_word(word);
      in.skip_line();
    }
    for (int v = 0; v < V && in.read_word(word); ++v) {
    }
    int K = 0;
    return in.read_int(K) ? K : 0;
  } catch (const fuzz::Stopped&) {
    return 0;
  }
}

void run(const char* definition, bool extra, int (*body)()) {
  // A band of no runs holds every step the definition asks for, read from no file: time in
  // proportion to the count, not a fault. Such counts are left out.
  if (steps_of(definition, extra) > 100000) return;
  try {
    base::run_program(body);
  } catch (const fuzz::Stopped&) {
  }
  // The step-major files are named after the series the definition names, and a word holding
  // a NUL byte names a path cut short there: nothing left behind outside the project's folders.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(".", ec))
    if (!entry.is_directory() && entry.path().filename().string() != kGeneral) std::filesystem::remove(entry.path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::enter_project();
  fuzz::copy_project(FUZZ_DIR "/band_project");
  fuzz::write_file(kRiver, data, size);
  fuzz::write_file(kGeneral, data, size);
  run(kRiver, false, [] { return band::run_unmeasured_band(band::kRiverBandUnmeasured); });
  run(kGeneral, true, [] { return band::run_general_band_unmeasured(); });
  return 0;
}
