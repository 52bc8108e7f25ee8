// The flow-separation scorers: the scoring pass with the two-part measures, one member row per
// program (folders, file names, log texts).
#pragma once
#include "goal_pass.h"
#include "observation_set.h"
#include "parameter_table.h"

namespace scoring {

/// What one flow-separation scorer is: its log and banner, the folder it clears of earlier
/// behavioural files at start, its readers and its pass.
struct FlowSeparationScorer {
  const char* log_path;
  const char* banner_title;    ///< first line of the log, before the capacities
  const char* cleared_folder;  ///< its files named "beh_..." are removed once the inputs are read
  InfReading inf;
  ObservationReading observations;
  PassRow pass;
};

extern const FlowSeparationScorer kScoreOneFlagged;
extern const FlowSeparationScorer kScoreOneKeltis;

/// Runs a whole flow-separation scoring program; returns its exit status.
int run_flow_separation_scorer(const FlowSeparationScorer& member);

}  // namespace scoring
