// Scores the run just made under the objective of the observation model into model.out.
#include "base/program.h"
#include "swarm/flock_scoring.h"

int main() { base::run_program([] { return swarm::run_flock_scorer(swarm::kFlockScoreOne); }); }
