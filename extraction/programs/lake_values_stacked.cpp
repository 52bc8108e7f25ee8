/*
 * Entry point that runs the daily member lake_values_stacked.
 */
#include "extraction/daily_family.h"

int main() { extraction::run_daily("lake_values_stacked"); }
