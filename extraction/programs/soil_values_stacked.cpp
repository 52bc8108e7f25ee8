/*
 * Entry point that runs the daily member soil_values_stacked.
 */
#include "extraction/daily_family.h"

int main() { extraction::run_daily("soil_values_stacked"); }
