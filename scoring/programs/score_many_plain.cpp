// Scores every run of an iteration under all eleven objective functions, a goal-table row per run.
#include "base/program.h"
#include "scoring/multi_objective.h"

int main() { base::run_program([] { return scoring::run_single_scorer(scoring::kScoreManyPlain); }); }
