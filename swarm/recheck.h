// The recheck runs of the behavioural sets of a search, and the run counter step.
#pragma once

namespace swarm {

/// What one recheck program is: the search whose sets it re-runs, its log and texts.
struct RecheckMember {
  const char* parameter_sets;   ///< behavioural parameter sets re-run
  const char* count;            ///< behavioural count file
  const char* counter_start;    ///< run counter text written at start, or nullptr: not touched
  const char* log_path;
  const char* log_first_line;
  const char* count_failure;    ///< console text when the count file cannot be opened
  const char* sets_failure;     ///< console text when the parameter sets cannot be opened
};

extern const RecheckMember kFlockRecheckOne;
extern const RecheckMember kFlockRecheckMany;

/// Re-runs the first N behavioural sets through "programbatch.bat" and appends one block per
/// set to every behavioural series file; returns the exit status.
int run_recheck(const RecheckMember& member);

/// Adds one to the Marlo run counter; returns the exit status.
int run_step_run_counter();

}  // namespace swarm
