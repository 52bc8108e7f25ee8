// Writes model.in from the parameter set of the run in progress.
#include <string>
#include <vector>

#include "base/log.h"
#include "base/program.h"
#include "sampling/parameter_files.h"

int main() {
  using base::fail;
  using namespace sampling;
  base::start_program();
  base::say("working....\n");

  base::Log ECHO;
  if (!ECHO.open("ECHO/ECHO_make_par.txt")) fail("Cannot open output file ECHO/ECHO_make_par.txt\n");
  ECHO.put("ECHO of set_run_values program\n");
  base::write_dashes(ECHO, 38);

  int run = 0;
  // The failing cases need no break because fail ends the program.
  switch (read_run_counter(kOrvanCounterPath, run)) {
    case CounterRead::missing: fail("Cannot open input file  Orvan.IN/trk.txt\n");
    case CounterRead::unreadable: fail("No run number in Orvan.IN/trk.txt\n");
    case CounterRead::ok: break;
  }

  base::TextReader settings;
  if (!settings.open(kSettingsPath)) fail("Cannot open input file Orvan.IN/par_inf.txt\n");
  int No_Pars = 0, No_Simulations = 0;
  // Both counts are echoed as read, even when one did not read and kept its initial 0.
  settings.read_count_ws(No_Pars);
  ECHO.printf("number of parameters=   %i\n", No_Pars);
  settings.read_count_ws(No_Simulations);
  ECHO.printf("number of simulation=   %i\n", No_Simulations);
  if (No_Pars < 0) No_Pars = 0;
  // par_name is sized to the whole count before any entry is read, and each entry then fills its
  // slot by index.
  std::vector<std::string> par_name(static_cast<size_t>(No_Pars));
  // A single entry is reused, each read overwriting the previous parameter's fields.
  ParameterEntry entry;
  for (int p = 1; p <= No_Pars; ++p) {
    read_parameter_entry(settings, entry);
    par_name[p - 1] = entry.name;
    ECHO.printf("%i   %s     %f     %f\n", p, entry.name.c_str(), entry.minimum, entry.maximum);
  }
  settings.close();

  base::TextReader sets;
  if (!sets.open(kParameterSetsPath)) fail("Cannot open input file Orvan.IN/par_val.txt\n");
  std::vector<float> values;
  // The run-to-row mapping matches the counter: run 3 reads row 2, and runs 0 and 1 read row 0.
  switch (read_parameter_row(sets, run > 1 ? run - 1 : 0, No_Pars, values)) {
    case RowRead::past_end:
      fail("Run number %i is beyond the last row of Orvan.IN/par_val.txt: model.in not written\n", run);
    case RowRead::unreadable:
      // The row is reported 1-based, at least 1, so a counter of 0 is reported as row 1, which is
      // the row actually read.
      fail("Cannot read row %i of Orvan.IN/par_val.txt: model.in not written\n", run > 1 ? run : 1);
    case RowRead::ok: break;
  }
  if (!write_model_input(kModelInputPath, par_name, values)) fail("Cannot open output file model.in\n");
  return 0;
}
