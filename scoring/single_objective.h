// The single-objective batch scorers: one engine, one member row per program.
#pragma once
#include "goal_pass.h"
#include "observation_set.h"
#include "parameter_table.h"

namespace scoring {

/// What one single-objective scorer is: its log and banner, its readers and its pass.
struct SingleScorer {
  const char* log_path;
  const char* banner;              ///< banner lines, with the four printed capacities
  int banner_values[4];
  const char* done_line;
  InfReading inf;
  ObservationReading observations;
  PassRow pass;
};

extern const SingleScorer kScoreOneKept;
extern const SingleScorer kScoreOnePlain;

/// The body of a batch scorer once its log is open and its banner written: CALL_Read_Inf,
/// CALL_Read_Observations and CALL_Calc_Goal, then the log closed. A pass in which no run
/// became the best ends the program with failure (its best files are written first).
PassResult read_and_score(const InfReading& inf, const ObservationReading& observations, const PassRow& pass,
                          base::Log& log);

/// Runs a whole single-objective scoring program; returns its exit status.
int run_single_scorer(const SingleScorer& member);

}  // namespace scoring
