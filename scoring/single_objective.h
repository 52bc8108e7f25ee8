// The single-objective batch scorers: one engine, one member record per program.
#pragma once
#include "goal_files.h"
#include "measures.h"
#include "observation_set.h"
#include "parameter_table.h"
#include "series_names.h"

namespace scoring {

/// What one single-objective scorer is: its texts, paths, capacities and choices.
struct SingleScorer {
  const char* log_path;
  const char* banner;              ///< banner lines, with the four printed capacities
  int banner_values[4];
  const char* done_line;
  InfReading inf;
  ObservationReading observations;
  SeriesListReading series;
  const char* par_val_path;
  const char* par_val_failure;     ///< console text when the parameter sets cannot be opened
  const char* run_header;          ///< log lines opening a run ("%i": the run index)
  bool log_new_best;               ///< "----- CALL_Write_Best_Sim_Best_Par ------" at each new best
  MeasureVariant measures;
  Behavioural behavioural;         ///< selection of behavioural runs
  BehaviouralFiles behavioural_files;
  bool goal_rows_per_run;          ///< a goal-table row per run while scoring, else the behavioural
                                   ///< runs after the last run
  SingleObjectiveFiles files;
};

extern const SingleScorer kScoreOneKept;
extern const SingleScorer kScoreOnePlain;

/// Runs a whole single-objective scoring program; returns its exit status.
int run_single_scorer(const SingleScorer& member);

}  // namespace scoring
