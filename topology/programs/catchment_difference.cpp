// Lists the members of one outlet list of subtract.def missing from the other in subtract.out.
#include "base/program.h"
#include "topology/catchment_difference.h"

int main() { base::run_program([] { return topology::run_catchment_difference(); }); }
