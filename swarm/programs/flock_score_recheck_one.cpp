// Scores the validation re-runs of the single-objective search's behavioural sets.
#include "base/program.h"
#include "swarm/flock_scoring.h"

int main() { base::run_program([] { return swarm::run_flock_scorer(swarm::kFlockScoreRecheckOne); }); }
