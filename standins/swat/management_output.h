// The management table output.mgt: one record per operation of every HRU, in the order the
// operations happen, for every simulated year (NYSKIP does not apply).
#pragma once
#include <memory>

#include "output_tables.h"

namespace swat {

/// The schedule by land use of the HRU: row crops (CORN and SOYB in turn: tillage, planting,
/// fertiliser on CORN, "HARV/KILL", a tillage at the end of the year), hay (ALFA planted in the
/// first year, cut with "HARVEST ONLY" twice a year, irrigated between), winter wheat (WWHT
/// planted in autumn, "HARV/KILL" the next summer), and land without a crop. Yields follow the
/// water the crop found: the season's ET over its PET.
std::unique_ptr<OutputTable> make_management_table(const Control& control, const Watershed& model);

}  // namespace swat
