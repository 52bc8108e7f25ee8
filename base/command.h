// Commands given to the command interpreter, and the file operations done in-process.
#pragma once
#include <string>

namespace base {

/// Runs a program by name and waits for it. A name found in the project folder (without
/// regard to case) runs from there, a ".bat" file through /bin/sh; any other name is looked
/// up on PATH. Standard output is flushed first. Returns the exit status (127 when the
/// program could not be started, 128 + signal when it was killed).
int run_command(const std::string& name);

/// Removes the regular files of `folder` whose names begin with `prefix` (letter case
/// ignored). Returns how many were removed.
int delete_by_prefix(const std::string& folder, const std::string& prefix);

/// Renames `from` to `to`, replacing `to`; false when it failed.
bool rename_file(const std::string& from, const std::string& to);

}  // namespace base
