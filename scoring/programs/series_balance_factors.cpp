// Suggests weights for the observed variables of the Orvan observation model.
#include "base/program.h"
#include "scoring/balance_factors.h"

int main() { base::run_program([] { return scoring::run_series_balance_factors(); }); }
