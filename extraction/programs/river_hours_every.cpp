/*
 * Entry point that runs kRiverHoursEvery under base::run_program.
 */
#include "base/program.h"
#include "extraction/hourly_family.h"

int main() { base::run_program([] { return extraction::run_hourly(extraction::kRiverHoursEvery); }); }
