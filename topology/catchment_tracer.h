// The subbasins upstream of each outlet of upstream.def, traced level by level through the
// from-to table and written sorted, one list per outlet, to upstream.out.
#pragma once
#include <vector>

#include "base/out_file.h"
#include "topology/from_to_table.h"

namespace topology {

/// Writes the subbasins upstream of `outlet_no` to `out` as "%i " in the order found, level
/// by level (level 1 drains into the outlet); a subbasin reached by two routes is written twice.
/// Only the current and the next level are held. A level numbered past `number_of_subs` can
/// only come from a cycle in the table: the program stops with a message naming the outlet.
/// With `cycle` (known to lie upstream), a level of more than `number_of_subs` subbasins stops
/// it too, before the routes around the cycle multiply.
void trace_outlet(const FromToTable& table, int number_of_subs, int outlet_no, base::OutFile& out,
                  bool cycle = false);

/// The whole program: tracing into the intermediate upstream.out, counting its entries,
/// writing the sorted form to upstream_sorted.out, which then replaces upstream.out.
int run_catchment_tracer();

}  // namespace topology
