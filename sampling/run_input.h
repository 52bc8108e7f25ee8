// The run input: model.in written from the parameter set of the run in progress.
#pragma once

namespace sampling {

/// set_run_values: reads the run counter, the settings and row k of the parameter sets and
/// writes model.in. Returns the exit status.
int run_set_run_values();

}  // namespace sampling
