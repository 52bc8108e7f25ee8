/*
 * Adds one to the Marlo run counter inside the program wrapper.
 */
#include "base/program.h"
#include "swarm/recheck.h"

int main() { base::run_program([] { return swarm::run_step_run_counter(); }); }
