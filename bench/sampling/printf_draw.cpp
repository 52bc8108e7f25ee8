// stratified_draw with every number written by printf, as the programs wrote them before their
// own number writers: the same sample, the same files, for the benchmark to time and compare.
#include <cstdio>
#include <vector>

#include "base/log.h"
#include "base/random15.h"
#include "base/text_reader.h"
#include "sampling/parameter_files.h"

// Writes the run counter, echoes the settings, then gives each parameter a random permutation of
// strata 1..n and writes both the strata and the parameter sets.
int main() {
  using namespace sampling;
  base::OutFile counter;
  if (!counter.open(kOrvanCounterPath)) return 1;
  // The counter file starts at run 1.
  counter.printf(" %i \n", 1);
  counter.close();
  base::Log ECHO;
  if (!ECHO.open("ECHO/ECHO_LH_sample.txt")) return 1;
  ECHO.put("ECHO of stratified_draw\n");
  base::write_dashes(ECHO, 35);
  ECHO.put("Maximum size of arrays:\nMax number of parameters=  800\nMax number of simulations= 2,000\n");
  base::write_dashes(ECHO, 36);
  base::TextReader in;
  if (!in.open(kSettingsPath)) return 1;
  int pars = 0, n = 0;
  read_settings_counts(in, pars, n, ECHO);
  std::vector<float> minimum(pars + 1), maximum(pars + 1);
  ParameterEntry entry;
  for (int p = 1; p <= pars; ++p) {
    read_parameter_entry(in, entry);
    minimum[p] = entry.minimum;
    maximum[p] = entry.maximum;
    ECHO.printf("%i   %40s", p, entry.name.c_str());
    ECHO.printf("%15f", entry.minimum);
    ECHO.printf("%15f", entry.maximum);
    ECHO.put("\n");
  }
  // stratum[p][j] is the stratum of run j for parameter p, both counted from 1.
  std::vector<std::vector<int>> stratum(pars + 1, std::vector<int>(n + 1));
  for (int p = 1; p <= pars; ++p) {
    std::vector<bool> taken(n + 1, false);
    for (int j = 1; j <= n; ++j) {
      int k;
      // Redrawing until a free stratum comes up makes each parameter use every stratum exactly
      // once over the n runs.
      do k = base::rand15() % n + 1; while (taken[k]);
      stratum[p][j] = k;
      taken[k] = true;
    }
  }
  base::OutFile strata, sets;
  if (!strata.open(kStrataPath) || !sets.open(kParameterSetsPath)) return 1;
  for (int j = 1; j <= n; ++j) {
    strata.printf("%i   ", j);
    for (int p = 1; p <= pars; ++p) strata.printf("%5i", stratum[p][j]);
    strata.put("\n");
  }
  for (int j = 1; j <= n; ++j) {
    sets.printf("%i   ", j);
    for (int p = 1; p <= pars; ++p) {
      // Values are stratum midpoints: with minimum 0, maximum 4 and n 4, the width is 1 and
      // stratum 2 gives 1 * 1.5 + 0 = 1.5.
      const float width = (maximum[p] - minimum[p]) / static_cast<float>(n);
      sets.printf("%f  ", static_cast<float>(width * (stratum[p][j] - 0.5) + minimum[p]));
    }
    sets.put("\n");
  }
  return 0;
}
