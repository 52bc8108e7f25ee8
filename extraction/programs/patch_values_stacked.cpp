/*
 * Entry point that runs the daily member patch_values_stacked.
 */
#include "extraction/daily_family.h"

int main() { extraction::run_daily("patch_values_stacked"); }
