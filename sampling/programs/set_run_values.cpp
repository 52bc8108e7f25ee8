// Writes model.in from the parameter set of the run in progress.
#include "base/program.h"
#include "sampling/run_input.h"

int main() { base::run_program([] { return sampling::run_set_run_values(); }); }
