// The two swarm searches: one engine, one member record per program.
#pragma once
#include "swarm.h"
#include "swarm_files.h"

namespace swarm {

/// Which way a search's goals go.
enum class GoalSense {
  from_type,     ///< the direction of the observation model's objective type
  always_larger, ///< the combined value of the multi-objective scorer: larger is better
};

/// What one search is: its scorer, folder, texts and the files it alone keeps.
struct SearchMember {
  const char* scorer;             ///< per-run scorer command
  const char* folder;             ///< objective folder, "Marlo.OUT/Multi_Obj/"
  const char* prefix;             ///< file prefix, "Multi_Obj_"
  const char* counter_start;      ///< run counter text at start
  const char* log_path;
  const char* log_first_line;     ///< before the banner, or nullptr
  int banner_variables;           ///< "Max number of obs. variables=" (printed only)
  const char* settings_heading;   ///< log text before the five settings
  const char* objective_label;    ///< the goal table's and best file's label, nullptr: the type's short name
  const char* goal_column;        ///< last goal-table header word
  const char* series_list_failure;
  ObservationTexts observations;
  GoalSense sense;
  bool objective_weights;         ///< cumulative_multi_obj.txt header at start, weight table at the end
};

extern const SearchMember kFlockSearchMany;
extern const SearchMember kFlockSearchOne;

/// Runs a whole search; returns its exit status.
int run_search(const SearchMember& member);

}  // namespace swarm
