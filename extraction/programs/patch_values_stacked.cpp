#include "extraction/daily_family.h"

int main() { return extraction::run_daily(extraction::kPatchValuesStacked); }
