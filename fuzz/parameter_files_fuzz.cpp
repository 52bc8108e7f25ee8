// The parameter settings and a row of the parameter sets, as set_run_values reads them.
#include <cstdint>
#include <vector>

#include "base/log.h"
#include "fuzz/fuzz_project.h"
#include "sampling/parameter_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::enter_project();
  fuzz::write_file("input.txt", data, size);
  try {
    base::Log log;
    log.open("ECHO/parameters.txt");
    base::TextReader in("input.txt");
    int no_pars = 0, no_simulations = 0;
    sampling::read_settings_counts(in, no_pars, no_simulations, log);
    sampling::ParameterEntry entry;
    // Entries are read only while input remains, so a large count from the settings does not loop
    // past the end of the file.
    for (int p = 0; p < no_pars && !in.at_end(); ++p) sampling::read_parameter_entry(in, entry);
    in.rewind();
    std::vector<float> values;
    // After the rewind the row is read from the file's start. The first input byte modulo 4 gives
    // the second argument, and a parameter count outside 1 to 63 is read as 3.
    sampling::read_parameter_row(in, size > 0 ? data[0] % 4 : 0, no_pars > 0 && no_pars < 64 ? no_pars : 3, values);
  } catch (const fuzz::Stopped&) {
  }
  return 0;
}
