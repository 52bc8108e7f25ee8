// Latin-hypercube sample of the parameter sets of an iteration.
#include <new>
#include <vector>

#include "base/log.h"
#include "base/program.h"
#include "base/random15.h"
#include "sampling/parameter_files.h"

namespace {

using base::fail_with;
constexpr int kMaxPars = 1000;
constexpr int kMaxSimulations = 2001;

int No_Pars = 0;
int No_Simulations = 0;
// Parameters are indexed from 1, so slots 0 and 1 are unused.
std::vector<float> Min_Max;                       // minimum and maximum of parameter p at 2p, 2p+1
// Both indexes start at 1, so row 0 and column 0 stay unused.
std::vector<std::vector<int>> Random_Arrangement;  // [p][j]: stratum of parameter p in simulation j
base::Log ECHO;

// Each parameter gets a random permutation of the strata 1..N over the N simulations.
void CALL_Setup_Strata() {
  // The strata file is opened before drawing, so a missing folder ends the program before any work
  // is done.
  base::OutFile out;
  if (!out.open(sampling::kStrataPath)) fail_with(-1, "Cannot open output file %s\n", sampling::kStrataPath);
  const int n = No_Simulations;
  for (int p = 1; p <= No_Pars; ++p) {
    // With no simulations, n is 0 and the inner loop never runs, so rand15() % n is never
    // evaluated.
    std::vector<bool> taken(static_cast<size_t>(n) + 1, false);
    for (int j = 1; j <= n; ++j) {
      int k;
      // A stratum that is already taken is drawn again. With n = 3 and strata 2 and 3 taken, only
      // a draw giving k = 1 ends the loop.
      do k = base::rand15() % n + 1; while (taken[k]);
      Random_Arrangement[p][j] = k;
      taken[k] = true;
    }
  }
  // One line is written per simulation, giving its number and then each parameter's stratum in a
  // field of 5.
  for (int j = 1; j <= n; ++j) {
    out.printf("%i   ", j);
    for (int p = 1; p <= No_Pars; ++p) out.printf("%5i", Random_Arrangement[p][j]);
    out.put("\n");
  }
}

// Every value is the mid-point of its stratum.
void CALL_Calc_Par_Value() {
  base::OutFile out;
  if (!out.open(sampling::kParameterSetsPath)) fail_with(-1, "Cannot open output file %s\n", sampling::kParameterSetsPath);
  std::vector<float> width(static_cast<size_t>(No_Pars) + 1);
  for (int p = 1; p <= No_Pars; ++p)
    width[p] = (Min_Max[2 * p + 1] - Min_Max[2 * p]) / static_cast<float>(No_Simulations);
  std::vector<float> row(static_cast<size_t>(No_Pars));
  for (int j = 1; j <= No_Simulations; ++j) {
    for (int p = 1; p <= No_Pars; ++p) {
      int k = Random_Arrangement[p][j];
      // Stratum k maps to the midpoint min + width·(k − 0.5). Continuing the example, k = 1 gives
      // -9 and k = 4 gives -3. The sum is formed in double.
      row[p - 1] = static_cast<float>(width[p] * (k - 0.5) + Min_Max[2 * p]);
    }
    sampling::write_parameter_row(out, j, row);
  }
}

}  // namespace

int main() {
  base::start_program();
  // The counter starts at 1 before any settings are read.
  if (!sampling::write_run_counter(sampling::kOrvanCounterPath, " %i \n", 1))
    fail_with(-1, "Cannot open output file %s\n", sampling::kOrvanCounterPath);
  if (!ECHO.open("ECHO/ECHO_LH_sample.txt")) base::fail("ECHO directory does not exist!\n");
  ECHO.put("ECHO of stratified_draw\n");
  base::write_dashes(ECHO, 35);
  ECHO.put("Maximum size of arrays:\nMax number of parameters=  800\nMax number of simulations= 2,000\n");
  base::write_dashes(ECHO, 36);

  base::TextReader in;
  if (!in.open(sampling::kSettingsPath)) fail_with(-1, "Cannot open input file   ..par_inf.txt\n");
  in.read_count_ws(No_Pars);
  ECHO.printf("number of parameters=   %i\n", No_Pars);
  in.read_count_ws(No_Simulations);
  ECHO.printf("number of simulation=   %i\n", No_Simulations);
  // The limits are checked on the raw counts, before negatives are cleared and before any table is
  // sized.
  if (No_Pars > kMaxPars) fail_with(-1, "!! Number of parameters exceed allowable %i!!\n", kMaxPars);
  if (No_Simulations > kMaxSimulations) fail_with(-1, "!! Number of simulations exceed allowable %i!!\n", kMaxSimulations);
  if (No_Pars < 0) No_Pars = 0;
  if (No_Simulations < 0) No_Simulations = 0;

  try {
    // Both tables are sized one past the count to suit the 1-based indexing.
    Min_Max.assign(2 * (static_cast<size_t>(No_Pars) + 1), 0.0f);
    Random_Arrangement.assign(static_cast<size_t>(No_Pars) + 1, std::vector<int>(static_cast<size_t>(No_Simulations) + 1, 0));
  } catch (const std::bad_alloc&) {
    fail_with(-1, "memory allocation failed!\n");
  }

  sampling::ParameterEntry entry;
  for (int p = 1; p <= No_Pars; ++p) {
    // The entry is preset from Min_Max before each read, so a field the read leaves untouched
    // holds the stored value (0) rather than the previous parameter's.
    entry.minimum = Min_Max[2 * p];
    entry.maximum = Min_Max[2 * p + 1];
    sampling::read_parameter_entry(in, entry);
    Min_Max[2 * p] = entry.minimum;
    Min_Max[2 * p + 1] = entry.maximum;
    ECHO.printf("%i   %40s", p, entry.name.c_str());
    ECHO.printf("%15f", entry.minimum);
    ECHO.printf("%15f", entry.maximum);
    ECHO.put("\n");
  }
  in.close();
  // The strata must exist before the values are computed, because CALL_Calc_Par_Value reads
  // Random_Arrangement.
  CALL_Setup_Strata();
  CALL_Calc_Par_Value();
  ECHO.close();
  return 0;
}
