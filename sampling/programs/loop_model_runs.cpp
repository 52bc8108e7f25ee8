// Runs the model once per parameter set of a range of run numbers.
#include "base/program.h"
#include "sampling/run_loop.h"

int main() { base::run_program([] { return sampling::run_loop_model_runs(); }); }
