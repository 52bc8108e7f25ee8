// Start and end of every program: open-file limit, console messages, exit status.
#pragma once

namespace base {

/// Raises the soft limit of open files to the hard limit. Called first by every program.
void start_program();

/// Prints to the console (standard output).
void say(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Prints the message and ends the program with failure status 1.
[[noreturn]] void fail(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Prints the message and ends the program with the given status.
[[noreturn]] void fail_with(int status, const char* format, ...) __attribute__((format(printf, 2, 3)));

/// Ends the program with the given status, flushing every open file.
[[noreturn]] void finish(int status = 0);

}  // namespace base
