/*
 * Runs the multi-objective swarm search, whose runs flock_score_many scores.
 */
#include "base/program.h"
#include "swarm/search.h"

int main() { base::run_program([] { return swarm::run_search(swarm::kFlockSearchMany); }); }
