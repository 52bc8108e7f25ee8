// Runs the model once per parameter set of a range of run numbers.
#include "base/command.h"
#include "base/program.h"
#include "sampling/parameter_files.h"

int main() {
  using base::fail;
  using base::say;
  base::start_program();
  base::TextReader range;
  if (!range.open(sampling::kRunRangePath)) fail("Cannot open input file  Orvan_Tovrin.def\n");
  int first = 0, last = 0;
  bool ok = range.read_count_ws(first);
  ok = range.read_int(last) && ok;
  range.close();
  if (!ok) fail("Cannot read the first and last run numbers from Orvan_Tovrin.def\n");

  const char* batch = "Orvan_extract.bat";
  for (int k = first; k <= last; ++k) {
    if (!sampling::write_run_counter(sampling::kOrvanCounterPath, "   %i \n", k))
      fail("Cannot open output file %s\n", sampling::kOrvanCounterPath);
    say("running make_input \n");
    // A failed run input would pair this run's results with another run's parameters.
    if (int status = base::run_command("set_run_values"); status != 0)
      fail("set_run_values failed (status %i) for run %i: runs stopped\n", status, k);
    say("running tovrin \n");
    base::run_command("Tovrin");
    say("\n\nsimulation no=   %i\n\n\n", k);
    say("running swat \n");
    base::run_command("swat");
    say("running %s\n", batch);
    base::run_command(batch);
    say("runs finished\n");
  }
  return 0;
}
