// New parameter ranges from all runs of a single-objective iteration.
#include "base/program.h"
#include "ranges/refit_family.h"

int main() { base::run_program([] { return ranges::run_range_refit(ranges::kRangeRefitOnePlain); }); }
