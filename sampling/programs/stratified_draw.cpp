// Latin-hypercube sample of the parameter sets of an iteration.
#include "base/program.h"
#include "sampling/latin_hypercube.h"

int main() { base::run_program([] { return sampling::run_stratified_draw(); }); }
