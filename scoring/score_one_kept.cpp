// Scores every run of an iteration under one objective function and keeps the behavioural runs.
#include "scoring/single_objective.h"

int main() { return scoring::run_single_scorer(scoring::kScoreOneKept); }
