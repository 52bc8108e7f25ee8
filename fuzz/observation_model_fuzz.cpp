// The observation model in both layouts.
#include <cstdint>

#include "base/log.h"
#include "fuzz/fuzz_project.h"
#include "scoring/observation_set.h"

namespace {
// The two readings differ only in layout_a and coef_count (11 without layout A, 0 with it). Both
// read the file the target writes and cap the observations at 10000.
constexpr scoring::ObservationReading kLayouts[] = {
    {.path = "Orvan.IN/observed.txt", .open_failure = "", .layout_a = false, .coef_count = 11, .header = "",
     .type_line = "%i\n", .closing = "", .max_observations = 10000},
    {.path = "Orvan.IN/observed.txt", .open_failure = "", .layout_a = true, .coef_count = 0, .header = "",
     .type_line = "%i\n", .closing = "", .max_observations = 10000},
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::enter_project();
  fuzz::write_file("Orvan.IN/observed.txt", data, size);
  for (const auto& how : kLayouts) {
    try {
      // A fresh log and set for each layout, so the second reading starts from nothing the first
      // left, and a stop ends only that layout's reading.
      base::Log log;
      log.open("ECHO/observed.txt");
      scoring::ObservationSet set;
      scoring::CALL_Read_Observations(how, set, log);
    } catch (const fuzz::Stopped&) {
    }
  }
  return 0;
}
