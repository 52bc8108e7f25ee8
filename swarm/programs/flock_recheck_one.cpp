/*
 * Runs the recheck of the single-objective search's behavioural sets inside the program wrapper.
 */
#include "base/program.h"
#include "swarm/recheck.h"

int main() { base::run_program([] { return swarm::run_recheck(swarm::kFlockRecheckOne); }); }
