// Scores every run of a Keltis iteration under one objective function, each variable in a lower
// and a higher part split at a constant or a per-observation value.
#include "base/program.h"
#include "scoring/flow_separation.h"

int main() { base::run_program([] { return scoring::run_flow_separation_scorer(scoring::kScoreOneKeltis); }); }
