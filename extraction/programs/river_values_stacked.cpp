/*
 * Entry point that runs the daily member river_values_stacked.
 */
#include "extraction/daily_family.h"

int main() { extraction::run_daily("river_values_stacked"); }
