/*
 * Builds model.in for the run in progress. It reads the run number from the Orvan counter, the
 * parameter names and ranges from the settings, and that run's row of values from the parameter
 * sets, then writes model.in from the names and values. Each step logs to the echo file as it
 * goes. Every refused input ends the program through base::fail before model.in is opened, so an
 * earlier model.in stays as it was.
 */
#include "run_input.h"

#include <cstring>
#include <string>
#include <vector>

#include "base/log.h"
#include "base/number_format.h"
#include "base/program.h"
#include "sampling/parameter_files.h"

namespace sampling {

int run_set_run_values() {
  using base::fail;
  base::say("working....\n");

  base::Log ECHO;
  if (!ECHO.open("ECHO/ECHO_make_par.txt")) fail("Cannot open output file ECHO/ECHO_make_par.txt\n");
  ECHO.put("ECHO of set_run_values program\n");
  base::write_dashes(ECHO, 38);

  int run = 0;
  // The failing cases need no break because fail ends the program, so only ok reaches the
  // settings.
  switch (read_run_counter(kOrvanCounterPath, run)) {
    case CounterRead::missing: fail("Cannot open input file  Orvan.IN/trk.txt\n");
    case CounterRead::unreadable: fail("No run number in Orvan.IN/trk.txt\n");
    case CounterRead::ok: break;
  }

  base::TextReader settings;
  if (!settings.open(kSettingsPath)) fail("Cannot open input file Orvan.IN/par_inf.txt\n");
  int No_Pars = 0, No_Simulations = 0;
  read_settings_counts(settings, No_Pars, No_Simulations, ECHO);
  // A negative count is taken as no parameters, so the entry loop does not run.
  if (No_Pars < 0) No_Pars = 0;
  // par_name grows with the entries the file holds: a count beyond them ends at the file's end.
  std::vector<std::string> par_name;
  base::Allocating scope("memory allocation for par_name failed!\n");
  ParameterEntry entry;
  for (int p = 1; p <= No_Pars; ++p) {
    settings.skip_space();
    // Checking for the end before each entry stops an impossible count, such as 2000000000, at the
    // file's end instead of reading empty entries up to the count.
    if (settings.at_end()) fail("Orvan.IN/par_inf.txt: number of parameters %i is not possible\n", No_Pars);
    read_parameter_entry(settings, entry);
    par_name.push_back(entry.name);
    // The buffer only needs room for the number, the spaces and two float fields, because the name
    // goes out separately through put.
    char text[2 * base::kFloatRoom + 32];  // "%i   %s     %f     %f\n", the name put apart
    char* end = base::put_int(text, p);
    std::memcpy(end, "   ", 3);
    ECHO.write(text, static_cast<size_t>(end + 3 - text));
    ECHO.put(entry.name.c_str());
    // The buffer is reused from its start once the number and name are written.
    std::memcpy(text, "     ", 5);
    end = base::put_f(text + 5, entry.minimum);
    std::memcpy(end, "     ", 5);
    end = base::put_f(end + 5, entry.maximum);
    *end++ = '\n';
    ECHO.write(text, static_cast<size_t>(end - text));
  }
  settings.close();

  base::TextReader sets;
  if (!sets.open(kParameterSetsPath)) fail("Cannot open input file Orvan.IN/par_val.txt\n");
  std::vector<float> values;
  // The counter is 1-based and the rows are 0-based: run 2 reads row 1 (the second row), and runs
  // 0 and 1 both read row 0.
  switch (read_parameter_row(sets, run > 1 ? run - 1 : 0, No_Pars, values)) {
    case RowRead::past_end:
      fail("Run number %i is beyond the last row of Orvan.IN/par_val.txt: model.in not written\n", run);
    case RowRead::ok: break;
  }
  if (!write_model_input(kModelInputPath, par_name, values)) fail("Cannot open output file model.in\n");
  return 0;
}

}  // namespace sampling
