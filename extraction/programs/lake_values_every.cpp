/*
 * Entry point that runs kLakeValuesEvery under base::run_program.
 */
#include "base/program.h"
#include "extraction/every_family.h"

int main() { base::run_program([] { return extraction::run_every(extraction::kLakeValuesEvery); }); }
