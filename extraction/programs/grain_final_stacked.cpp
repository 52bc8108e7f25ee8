/*
 * Entry point that runs kGrainFinalStacked under base::run_program.
 */
#include "base/program.h"
#include "extraction/grain_family.h"

int main() { base::run_program([] { return extraction::run_grain(extraction::kGrainFinalStacked); }); }
