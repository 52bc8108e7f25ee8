// Fit statistics of the best run against the observations and the band (p-factor, r-factor,
// R2, NS, ...), and the three result files: band file, flat band table, statistics summary.
#pragma once
#include <string>
#include <vector>

#include "base/log.h"
#include "scoring/observation_set.h"

namespace band {

/// Orvan: KGE with the ratio of deviations, MNS reported. Marlo: KGE with the ratio of the
/// coefficients of variation, no MNS; observed means and deviations printed first.
enum class StatisticsForm { orvan, marlo };

/// The statistics of one variable, single precision.
struct FitStatistics {
  float p_factor = 0, r_factor = 0, R2 = 0, NS = 0, bR2 = 0, MSE = 0, SSQR = 0, PBIAS = 0;
  float KGE = 0, RSR = 0, MNS = 0, VOL_FR = 0;
  float Mean_obs = 0, Mean_sim = 0, StdDev_obs = 0, StdDev_sim = 0;
};

/// The statistics of n observations o, best-run values s and band L, U. The p-factor counts
/// o within [L - tol, U + tol], tol = |o| * 0.01 * Pcnt_Error; the r-factor divides the band
/// width sum by n * StdDev_obs, at least 1; KGE takes the signed correlation. No other
/// denominator is guarded.
FitStatistics CALL_Fit_Statistics(const float* o, const float* s, const float* L, const float* U, int n,
                                  float Pcnt_Error, float PMNS, StatisticsForm form);

/// The texts of one program's result files.
struct ResultLayout {
  StatisticsForm statistics;
  const char* band_header;       ///< column header of each variable in the band file
  const char* r_factor_line;     ///< "r-factor= %.2f\n" (or its label "d_factor= ")
  const char* summary_header;    ///< column header of the summary
  const char* summary_ending;    ///< written after the last summary line
  const char* flat_header;
  const char* flat_name_prefix;  ///< before each variable name in the flat table
};

/// Result layouts of the Orvan all-runs form and its behavioural form, and of the Marlo form.
extern const ResultLayout kAllRunsLayout;
extern const ResultLayout kBehaviouralOneLayout;
extern const ResultLayout kBehaviouralManyLayout;
extern const ResultLayout kMarloLayout;

/// Paths of the three result files.
struct ResultPaths {
  std::string band;     ///< ..._95ppu.txt
  std::string flat;     ///< ..._95ppu_g.txt
  std::string summary;  ///< ..._summary_stat.txt
};

/// What the result files are made of; tables per variable (from 0) and step (from 0).
struct ResultInputs {
  const scoring::ObservationSet& observations;     ///< names, observed values, Pcnt_Error, PMNS
  const std::vector<std::vector<float>>& best_run; ///< Best_Simulation
  const std::vector<std::vector<float>>& L95PPU;
  const std::vector<std::vector<float>>& M95PPU;
  const std::vector<std::vector<float>>& U95PPU;
};

/// Computes every variable's statistics, then writes the three files: the summary begins with
/// `summary_opening` (all its inputs read by the caller, so nothing is opened before the
/// statistics are known). An output that cannot be created ends the program.
void CALL_Convert(const ResultLayout& layout, const ResultPaths& paths, const std::string& summary_opening,
                  const ResultInputs& in);

/// The first line of a file with its line break, or the whole file when it has none; ends the
/// program with `failure` ("%s": the path) when it cannot be opened.
std::string CALL_First_Line(const std::string& path, const char* failure);

}  // namespace band
