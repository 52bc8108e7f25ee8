// The band chain for a caller that holds its inputs (the validation replays): series of N runs
// to step-major files, band of every variable and step, statistics and result files, and the
// step-major files removed. No best-run file, series list or settings are read.
#pragma once
#include <string>
#include <vector>

#include "base/log.h"
#include "fit_statistics.h"
#include "scoring/observation_set.h"
#include "step_major.h"

namespace band {

/// The texts of the all-runs form: "*in_file=  %s\n" logged per series, "Cannot open input file
/// %s !\n", "Error! simulation %i has problems\n" with the run before the one out of place,
/// "Cannot open input file no %i= %s !\n"; no console progress.
extern const StepMajorTexts kAllRunsTexts;

/// The band of every variable and step (from 0), rows sized to each variable's steps.
struct UncertaintyBand {
  std::vector<std::vector<float>> L95PPU, M95PPU, U95PPU;
};

/// Bands every variable from its step-major file (N values per step, K_v steps).
void CALL_95PPU(const StepMajorTexts& texts, const scoring::ObservationSet& observations,
                const std::vector<std::string>& tps_paths, int N, UncertaintyBand& band);

/// One pass of the chain without a best-run reader.
struct ChainRequest {
  const scoring::ObservationSet* observations;     ///< names, steps, observed values, Pcnt_Error, PMNS
  const std::vector<std::vector<float>>* best_run; ///< Best_Simulation, per variable and step
  int runs;                                        ///< N: blocks 1..N of every series file are read
  std::vector<std::string> series_paths;           ///< per variable
  std::vector<std::string> tps_paths;              ///< per variable, created and removed
  ResultPaths results;
  std::string summary_first_line;                  ///< with its line break; an empty line follows
  const StepMajorTexts* texts = &kAllRunsTexts;
  const ResultLayout* layout = &kAllRunsLayout;
};

/// Runs the chain: transposition of every variable, band, CALL_Convert, removal of the
/// step-major files. A failure ends the program and leaves the step-major files written so far.
void run_band_chain(const ChainRequest& request, base::Log& log);

}  // namespace band
