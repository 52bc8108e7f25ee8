// The multi goal: all eleven measures of a run combined with the objective weights, and what a
// multi-objective pass keeps and writes beside the goal table (objective-weight table, best parameters).
#pragma once
#include <array>
#include <limits>
#include <vector>

#include "base/out_file.h"
#include "goal_files.h"
#include "measures.h"
#include "observation_set.h"
#include "parameter_table.h"

namespace scoring {

/// The eleven values of one run, in the order of the objective numbers (MMSE first, MNS last).
using ObjectiveValues = std::array<float, 11>;

/// Which runs a multi-objective pass selects.
enum class MultiSelection {
  behavioural,  ///< M > threshold: behavioural runs, the only rows and sums of the weight table
  counted,      ///< M >= threshold: counted and summed; every run has a weight-table row
  none,         ///< no run selected or counted
};

/// How the RSR term enters the multi goal.
enum class RsrTerm {
  absolute,   ///< |C10 * RSR|
  with_sign,  ///< C10 * RSR as it is
};

/// What the header of the best parameters reports besides the best multi goal.
enum class BestParCounts {
  behavioural,  ///< the behavioural count and the behavioural index of the best behavioural run
  runs,         ///< the number of runs and the run index of the best run
};

/// What a multi-objective pass does beyond the pass of one objective (a field of its PassRow).
struct MultiGoal {
  const char* weights_path;    ///< objective-weight table, created when the pass starts; nullptr for none
  const char* pass_heading;    ///< log line once that table is created, or nullptr
  const char* goal_line;       ///< log line of the multi goal ("%f")
  MultiSelection selection;
  const char* best_par_path;   ///< best parameters; nullptr for none
  const char* best_par_head;   ///< their header: two counts and the best multi goal
  BestParCounts best_par_counts;
  RsrTerm rsr_term = RsrTerm::absolute;
};

/// M = weighted maximised measures less weighted minimised ones, |weighted| for PBIAS and RSR,
/// in the order and precision of the definition. A weight of 0 contributes exactly 0.
float multi_goal(const ObjectiveValues& values, const std::vector<float>& coef, RsrTerm rsr = RsrTerm::absolute);

/// Averages and weights of the objective-weight table from the column sums and their count.
struct WeightSummary {
  ObjectiveValues average;
  ObjectiveValues weight;
};
WeightSummary summarise_weights(const ObjectiveValues& sums, int count);

/// The state of one multi-objective pass: the weight table and its sums, the selection count,
/// the best behavioural run, the current run's eleven values.
class MultiObjectivePass {
 public:
  /// Logs the pass heading; the weight table is created by open_weights().
  MultiObjectivePass(const MultiGoal& row, base::Log& log);
  /// Creates the objective-weight table (ends the program when it cannot) and writes its header.
  void open_weights();

  /// The multi goal starts below every value.
  static float initial_best();
  /// Strict test: a multi goal above `best` becomes the best (a goal that is not a number never does).
  static bool best_test(double goal, float& best);

  /// The run's eleven measures with their log lines, then its multi goal and its log line.
  /// `first_run` allows the slope line of bR2.
  double goal(MeasureEngine& engine, const ObservationSet& obs, base::Log& log, bool first_run = false);
  /// Selects the run scored last as the row's selection says: counts it and adds its values to
  /// the sums. True when the run is behavioural.
  bool select(double goal, float threshold);
  /// The weight-table row of run s, the run scored last, when the row's selection lists it.
  void write_weight_row(int s);
  /// The runs selected so far.
  int selected() const { return count_; }
  /// The eleven values of the run scored last.
  const ObjectiveValues& values() const { return values_; }

  /// The end of the weight table (averages, weights), then closes it.
  void finish_weights();
  /// The best parameters.
  void write_best_par(int runs, const ParameterTable& pars, const GoalTable& goals) const;

 private:
  const MultiGoal& row_;
  base::OutFile weights_;
  ObjectiveValues values_{};
  ObjectiveValues sums_{};
  bool listed_ = false;  ///< the run scored last has a weight-table row
  int count_ = 0;
  float best_behavioural_ = -std::numeric_limits<float>::infinity();
  int best_behavioural_index_ = 0;  ///< 0 while no run is behavioural
};

}  // namespace scoring
