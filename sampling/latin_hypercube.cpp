/*
 * Draws a Latin-hypercube sample for one iteration. run_stratified_draw first resets the run
 * counter to 1. It then reads the parameter and simulation counts and each parameter's name,
 * minimum and maximum from the settings. CALL_Setup_Strata gives every parameter a random
 * permutation of the strata 1..N over the N simulations and writes it to the strata file.
 * CALL_Calc_Par_Value then turns each stratum into its mid-point value and writes one parameter
 * row per simulation. Sample carries the counts and the 1-based arrays that all three steps share;
 * the arrays are sized only after the counts are checked.
 */
#include "latin_hypercube.h"

#include <cstring>
#include <vector>

#include "base/log.h"
#include "base/number_format.h"
#include "base/program.h"
#include "base/random15.h"
#include "sampling/parameter_files.h"

namespace sampling {
namespace {

using base::fail_with;
constexpr int kMaxPars = 1000;
constexpr int kMaxSimulations = 2001;

struct Sample {
  int No_Pars = 0;
  int No_Simulations = 0;
  std::vector<float> Min_Max;                       // minimum and maximum of parameter p at 2p, 2p+1
  // Row 0 and column 0 stay unused; parameters and simulations are both counted from 1.
  std::vector<std::vector<int>> Random_Arrangement;  // [p][j]: stratum of parameter p in simulation j
};

// Each parameter gets a random permutation of the strata 1..N over the N simulations.
void CALL_Setup_Strata(Sample& d) {
  base::OutFile out;
  if (!out.open(kStrataPath)) fail_with(-1, "Cannot open output file %s\n", kStrataPath);
  const int n = d.No_Simulations;
  for (int p = 1; p <= d.No_Pars; ++p) {
    // Index 0 is never used; strata run from 1 to n, so a stratum can be taken only once per
    // parameter.
    std::vector<bool> taken(static_cast<size_t>(n) + 1, false);
    for (int j = 1; j <= n; ++j) {
      int k;
      // Redraws until it finds a stratum not yet taken, so each parameter ends with a full
      // permutation; rand15() % n + 1 lies in 1..n. With n of 0 the inner loop never runs, so
      // there is no modulo by zero.
      do k = base::rand15() % n + 1; while (taken[k]);
      d.Random_Arrangement[p][j] = k;
      taken[k] = true;
    }
  }
  // 24 bytes hold the run number and its three blanks, and 12 bytes per parameter hold each %5i
  // field.
  std::vector<char> row(24 + static_cast<size_t>(d.No_Pars) * 12);  // "%i   ", "%5i" per parameter
  for (int j = 1; j <= n; ++j) {
    char* end = base::put_int(row.data(), j);
    std::memcpy(end, "   ", 3);
    end += 3;
    for (int p = 1; p <= d.No_Pars; ++p) end = base::put_int(end, d.Random_Arrangement[p][j], 5);
    *end++ = '\n';
    out.write(row.data(), static_cast<size_t>(end - row.data()));
  }
}

// Every value is the mid-point of its stratum.
void CALL_Calc_Par_Value(const Sample& d) {
  base::OutFile out;
  if (!out.open(kParameterSetsPath)) fail_with(-1, "Cannot open output file %s\n", kParameterSetsPath);
  std::vector<float> width(static_cast<size_t>(d.No_Pars) + 1);
  for (int p = 1; p <= d.No_Pars; ++p)
    width[p] = (d.Min_Max[2 * p + 1] - d.Min_Max[2 * p]) / static_cast<float>(d.No_Simulations);
  std::vector<float> row(static_cast<size_t>(d.No_Pars));
  for (int j = 1; j <= d.No_Simulations; ++j) {
    for (int p = 1; p <= d.No_Pars; ++p) {
      int k = d.Random_Arrangement[p][j];
      // The mid-point of stratum k; with width 0.25, minimum 0 and k = 3 this is 0.25 * 2.5 =
      // 0.625, the middle of [0.5, 0.75].
      row[p - 1] = static_cast<float>(width[p] * (k - 0.5) + d.Min_Max[2 * p]);
    }
    write_parameter_row(out, j, row);
  }
}

}  // namespace

int run_stratified_draw() {
  if (!write_run_counter(kOrvanCounterPath, " %i \n", 1))
    fail_with(-1, "Cannot open output file %s\n", kOrvanCounterPath);
  base::Log ECHO;
  if (!ECHO.open("ECHO/ECHO_LH_sample.txt")) base::fail("ECHO directory does not exist!\n");
  ECHO.put("ECHO of stratified_draw\n");
  base::write_dashes(ECHO, 35);
  ECHO.put("Maximum size of arrays:\nMax number of parameters=  800\nMax number of simulations= 2,000\n");
  base::write_dashes(ECHO, 36);

  Sample d;
  base::TextReader in;
  if (!in.open(kSettingsPath)) fail_with(-1, "Cannot open input file   ..par_inf.txt\n");
  read_settings_counts(in, d.No_Pars, d.No_Simulations, ECHO);
  if (d.No_Pars > kMaxPars) fail_with(-1, "!! Number of parameters exceed allowable %i!!\n", kMaxPars);
  if (d.No_Simulations > kMaxSimulations)
    fail_with(-1, "!! Number of simulations exceed allowable %i!!\n", kMaxSimulations);
  // Negative counts are clamped only after the limit checks, so the arrays below are sized from
  // counts of 0 or more and the loops simply do not run.
  if (d.No_Pars < 0) d.No_Pars = 0;
  if (d.No_Simulations < 0) d.No_Simulations = 0;

  {
    base::Allocating scope("memory allocation failed!\n");
    // Two slots per parameter at 2p and 2p+1, with slots 0 and 1 unused, so the size is 2 *
    // (No_Pars + 1).
    d.Min_Max.assign(2 * (static_cast<size_t>(d.No_Pars) + 1), 0.0f);
    d.Random_Arrangement.assign(static_cast<size_t>(d.No_Pars) + 1,
                                std::vector<int>(static_cast<size_t>(d.No_Simulations) + 1, 0));
  }

  // Every entry must be whole when sets are drawn from it; without sets (N of 0, or a count
  // that cannot be read) the entries are only echoed, as they read.
  const bool drawn = d.No_Simulations > 0;
  ParameterEntry entry;
  for (int p = 1; p <= d.No_Pars; ++p) {
    // The entry starts from the stored zeros, so a field that scan_parameter_entry cannot read
    // stays 0.
    entry.minimum = d.Min_Max[2 * p];
    entry.maximum = d.Min_Max[2 * p + 1];
    if (drawn) {
      in.skip_space();
      // Reaching the end of the file here means the settings hold fewer entries than their count.
      if (in.at_end()) base::fail("%s: number of parameters %i is not possible\n", kSettingsPath, d.No_Pars);
      read_parameter_entry(in, entry);
    } else {
      scan_parameter_entry(in, entry);
    }
    d.Min_Max[2 * p] = entry.minimum;
    d.Min_Max[2 * p + 1] = entry.maximum;
    ECHO.printf("%i   %40s", p, entry.name.c_str());
    ECHO.printf("%15f", entry.minimum);
    ECHO.printf("%15f", entry.maximum);
    ECHO.put("\n");
  }
  in.close();
  // The strata must be drawn first, because CALL_Calc_Par_Value reads Random_Arrangement.
  CALL_Setup_Strata(d);
  CALL_Calc_Par_Value(d);
  ECHO.close();
  return 0;
}

}  // namespace sampling
