// The per-run model sequence and the run loop over a range of run numbers.
#pragma once
#include <functional>

namespace sampling {

/// The batch file that runs the extraction programs after each Orvan run.
inline constexpr const char* kOrvanBatch = "Orvan_extract.bat";

/// One model run k: writes k into the Orvan run counter ("   %i \n"), then, with their console
/// lines, `make_input` (which writes model.in; false when it failed), "Tovrin", "swat" and
/// `batch`, each a step of the run (base::run_step). False as soon as a step could not be
/// started, was killed or ended with a non-zero status (its console line printed): the caller
/// stops its runs and ends with failure, the files of the runs before as they were. Ends the
/// program when the counter cannot be written.
bool run_model(int k, const char* batch, const std::function<bool()>& make_input);

/// loop_model_runs: run_model for every run number of Orvan_Tovrin.def, model.in written by
/// the program set_run_values, up to the first run that fails. Returns the exit status.
int run_loop_model_runs();

}  // namespace sampling
