// Lists the subbasins upstream of each outlet of upstream.def in upstream.out.
#include "base/program.h"
#include "topology/catchment_tracer.h"

int main() { base::run_program([] { return topology::run_catchment_tracer(); }); }
