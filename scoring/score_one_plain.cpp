// Scores every run of an iteration under one objective function, a goal-table row per run.
#include "scoring/single_objective.h"

int main() { return scoring::run_single_scorer(scoring::kScoreOnePlain); }
