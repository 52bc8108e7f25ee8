/*
 * Runs the model once per run number from first to last, as given in Orvan_Tovrin.def. For each
 * run, run_model writes the counter and then starts set_run_values, Tovrin, swat and the
 * extraction batch in that order. The first step that returns false stops the loop with status 1.
 */
#include "run_loop.h"

#include "base/command.h"
#include "base/program.h"
#include "base/text_reader.h"
#include "sampling/parameter_files.h"

namespace sampling {

bool run_model(int k, const char* batch, const std::function<bool()>& make_input) {
  using base::say;
  // The counter has to be written before make_input runs, because set_run_values reads the run
  // number from this same file.
  if (!write_run_counter(kOrvanCounterPath, "   %i \n", k)) base::fail("Cannot open output file %s\n", kOrvanCounterPath);
  say("running make_input \n");
  if (!make_input()) return false;
  say("running tovrin \n");
  if (!base::run_step("Tovrin", k)) return false;
  say("\n\nsimulation no=   %i\n\n\n", k);
  say("running swat \n");
  if (!base::run_step("swat", k)) return false;
  say("running %s\n", batch);
  if (!base::run_step(batch, k)) return false;
  say("runs finished\n");
  return true;
}

int run_loop_model_runs() {
  using base::fail;
  base::TextReader range;
  if (!range.open(kRunRangePath)) fail("Cannot open input file  Orvan_Tovrin.def\n");
  int first = 0, last = 0;
  bool ok = range.read_count_ws(first);
  // read_int sits first in the && so it runs even when the first read failed. Both numbers are
  // always consumed before the check.
  ok = range.read_int(last) && ok;
  range.close();
  if (!ok) fail("Cannot read the first and last run numbers from Orvan_Tovrin.def\n");

  // A failed step would pair the runs after it with another run's files: the runs stop there.
  for (long long run = first; run <= last; ++run) {
    // The loop variable is a long long, so ++run after a last of INT_MAX cannot overflow. Every
    // value inside the loop still fits in int.
    const int k = static_cast<int>(run);
    if (!run_model(k, kOrvanBatch, [k] { return base::run_step("set_run_values", k); })) return 1;
  }
  return 0;
}

}  // namespace sampling
