// One run of the stand-in model in the current folder: read the inputs, simulate every year,
// write the tables asked for.
#pragma once

namespace swat {

/// Runs the model; prints progress on the console. Throws RunError on failure.
void run_standin();

}  // namespace swat
