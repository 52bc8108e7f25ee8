/*
 * Entry point that runs the daily member silt_values_latest.
 */
#include "extraction/daily_family.h"

int main() { extraction::run_daily("silt_values_latest"); }
