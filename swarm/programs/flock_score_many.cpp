// Scores the run just made under all eleven measures; their multi goal into model.out.
#include "base/program.h"
#include "swarm/flock_scoring.h"

int main() { base::run_program([] { return swarm::run_flock_scorer(swarm::kFlockScoreMany); }); }
