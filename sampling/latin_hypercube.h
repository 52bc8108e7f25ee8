// The Latin-hypercube sample of an iteration: strata and parameter sets drawn from the settings.
#pragma once

namespace sampling {

/// stratified_draw: sets the run counter to 1, reads the settings, draws the strata and
/// writes the parameter sets. Returns the exit status.
int run_stratified_draw();

}  // namespace sampling
