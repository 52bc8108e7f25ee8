// The per-run model sequence and the run loop over a range of run numbers.
#pragma once
#include <functional>

namespace sampling {

/// The batch file that runs the extraction programs after each Orvan run.
inline constexpr const char* kOrvanBatch = "Orvan_extract.bat";

/// One model run k: writes k into the Orvan run counter ("   %i \n"), then, with their console
/// lines, `make_input` (which writes model.in), "Tovrin", "swat" and `batch`. The statuses of
/// Tovrin, swat and the batch are not examined. Ends the program when the counter cannot be written.
void run_model(int k, const char* batch, const std::function<void()>& make_input);

/// loop_model_runs: run_model for every run number of Orvan_Tovrin.def, model.in written by
/// the program set_run_values. Returns the exit status.
int run_loop_model_runs();

}  // namespace sampling
