// New parameter ranges from the behavioural runs of a single-objective iteration.
#include "base/program.h"
#include "ranges/refit_family.h"

int main() { base::run_program([] { return ranges::run_range_refit(ranges::kRangeRefitOneKept); }); }
