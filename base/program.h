// Start and end of every program: open-file limit, allocation failures, checked outputs, exit status.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace base {

/// The body of a program: returns its exit status.
using ProgramBody = std::function<int()>;

/// Runs a program's body and ends the process with its status. Every program's main goes
/// through here: the open-file limit is raised first; an allocation failure anywhere prints
/// the message of the innermost live Allocating scope ("memory allocation failed!" when there
/// is none) and ends with status 1; every output file still open is closed and checked, and a
/// failed write or close is reported ("Cannot write output file <path>") with status 1.
/// A program that fails (any non-zero status, or a caught signal) cuts the files it opened
/// for append back to their lengths at open. SIGXFSZ is ignored: a file-size limit is a
/// failed write.
[[noreturn]] void run_program(const ProgramBody& body);

/// Names the table being allocated while it lives: an allocation failure inside the scope is
/// reported as `message` (the program's own text, e.g. "memory allocation for par_name failed!\n").
class Allocating {
 public:
  explicit Allocating(const char* message);
  ~Allocating();
  Allocating(const Allocating&) = delete;
  Allocating& operator=(const Allocating&) = delete;

 private:
  const char* previous_;
};

/// An Allocating scope with the common message "memory allocation for <table> failed!".
class AllocatingTable {
 public:
  explicit AllocatingTable(std::string_view table);

 private:
  std::string message_;
  Allocating scope_;
};

/// Raises the soft limit of open files to the hard limit (done by run_program).
void start_program();

/// Prints to the console (standard output), the bytes of printf made by base::append_vformat.
void say(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Prints the message and ends the program with failure status 1.
[[noreturn]] void fail(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Prints the message and ends the program with the given status.
[[noreturn]] void fail_with(int status, const char* format, ...) __attribute__((format(printf, 2, 3)));

/// Ends the program with the given status, closing and checking every open output file first;
/// with a non-zero status the appends are taken back (see run_program).
[[noreturn]] void finish(int status = 0);

}  // namespace base
