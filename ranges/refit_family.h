// The four range refit programs: one engine, one member row per program.
#pragma once

namespace ranges {

/// Which runs a program uses, and so how it reads its inputs and spreads the new range.
enum class RefitKind {
  behavioural,  ///< the behavioural runs: count from the best-run series, names from the settings
  all_runs,     ///< every run: counts and column names from the goal table
};

/// What the goal-statistics heading of the log shows as the objective.
enum class ObjectiveShown {
  number,  ///< the objective number of the observation model ("%i")
  label,   ///< the objective label of the goal table ("%s")
  fixed,   ///< the line holds its own text
};

/// Everything one program changes in the engine. Texts are the programs' own, kept exactly.
struct RefitMember {
  const char* program;             ///< the program's name
  RefitKind kind;
  const char* log_path;
  const char* banner;              ///< first log lines, with the printed capacity twice ("%i")
  int banner_capacity;
  const char* done_line;

  // The count of behavioural runs (behavioural programs).
  const char* best_sim_path;
  const char* best_sim_failure;
  const char* count_line;          ///< log line of the count's word and number, or nullptr

  // Capacity of the goal table (all-runs programs; 0 for no limit), parameters tested first.
  int max_pars;
  const char* too_many_pars;       ///< message with the capacity
  int max_runs;
  const char* too_many_runs;

  // The observation model, of which lines 1 and 2 are read.
  const char* observed_heading;
  bool reads_objective_type;       ///< line 2 is read and logged too

  // The goal table.
  const char* goal_path;
  const char* goal_failure;
  const char* goal_heading;        ///< log lines before the goal table is opened
  const char* missing_row;         ///< message with the number of the first row missing

  // The goal statistics in the log.
  const char* goal_moments_heading;
  const char* objective_line;
  ObjectiveShown objective_shown;

  // The best parameters.
  const char* best_par_path;
  const char* best_par_failure;

  // The new ranges.
  const char* settings_name_line;  ///< all-runs: log line per name of the settings (number, name)
  const char* new_pars_path;
  const char* new_pars_head;       ///< header line of the file, without its line break
  const char* new_pars_row;        ///< file row: name, new minimum, new maximum
  const char* log_new_pars_head;   ///< the log's header line, without its line break
};

extern const RefitMember kRangeRefitOneKept;
extern const RefitMember kRangeRefitManyKept;
extern const RefitMember kRangeRefitOnePlain;
extern const RefitMember kRangeRefitManyPlain;

/// Runs one range refit program; returns its exit status (0). Every failure prints its
/// message and ends the program with status 1; no new-range file is then written.
int run_range_refit(const RefitMember& member);

}  // namespace ranges
