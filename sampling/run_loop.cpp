#include "run_loop.h"

#include "base/command.h"
#include "base/program.h"
#include "base/text_reader.h"
#include "sampling/parameter_files.h"

namespace sampling {

void run_model(int k, const char* batch, const std::function<void()>& make_input) {
  using base::say;
  if (!write_run_counter(kOrvanCounterPath, "   %i \n", k)) base::fail("Cannot open output file %s\n", kOrvanCounterPath);
  say("running make_input \n");
  make_input();
  say("running tovrin \n");
  base::run_command("Tovrin");
  say("\n\nsimulation no=   %i\n\n\n", k);
  say("running swat \n");
  base::run_command("swat");
  say("running %s\n", batch);
  base::run_command(batch);
  say("runs finished\n");
}

int run_loop_model_runs() {
  using base::fail;
  base::TextReader range;
  if (!range.open(kRunRangePath)) fail("Cannot open input file  Orvan_Tovrin.def\n");
  int first = 0, last = 0;
  bool ok = range.read_count_ws(first);
  ok = range.read_int(last) && ok;
  range.close();
  if (!ok) fail("Cannot read the first and last run numbers from Orvan_Tovrin.def\n");

  for (long long run = first; run <= last; ++run) {
    const int k = static_cast<int>(run);
    run_model(k, kOrvanBatch, [k] {
      // A failed run input would pair this run's results with another run's parameters.
      if (int status = base::run_command("set_run_values"); status != 0)
        base::fail("set_run_values failed (status %i) for run %i: runs stopped\n", status, k);
    });
  }
  return 0;
}

}  // namespace sampling
