// Commands given to the command interpreter, and the file operations done in-process.
#pragma once
#include <string>

namespace base {

/// Runs a program by name and waits for it. A name found in the project folder (without
/// regard to case) runs from there: a ".bat" file through /bin/sh -e (so a failed step ends
/// the batch with its status), as its LF form when it was written with CR LF line ends (the
/// file is not rewritten), with a PATH that begins with the project folder; a script without
/// a "#!" line through /bin/sh. Any other name is looked up on PATH. Standard output is
/// flushed first. Returns the exit status (127 when the program could not be started,
/// 128 + signal when it was killed).
int run_command(const std::string& name);

/// True when run_command would find `name`: in the project folder, or an executable file on PATH.
bool can_run(const std::string& name);

/// Runs one step of a sequence of runs (run number `run_number`) as run_command does. True
/// when it ended with status 0; otherwise prints "<name> failed (status N) in run R: runs
/// stopped" (or "<name> was killed by signal S in run R: runs stopped") and returns false,
/// and the caller stops its runs and ends with failure.
bool run_step(const std::string& name, int run_number);

/// Removes the regular files of `folder` whose names begin with `prefix` (letter case
/// ignored). Returns how many were removed.
int delete_by_prefix(const std::string& folder, const std::string& prefix);

/// Renames `from` to `to`, replacing `to`; false when it failed.
bool rename_file(const std::string& from, const std::string& to);

}  // namespace base
