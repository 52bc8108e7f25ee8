/*
 * Entry point that runs the daily member basin_values_stacked.
 */
#include "extraction/daily_family.h"

int main() { extraction::run_daily("basin_values_stacked"); }
