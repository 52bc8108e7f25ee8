// Scores every run of an iteration under one objective function, a goal-table row per run.
#include "base/program.h"
#include "scoring/single_objective.h"

int main() { base::run_program([] { return scoring::run_single_scorer(scoring::kScoreOnePlain); }); }
