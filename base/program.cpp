#include "program.h"

#include <sys/resource.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <stdexcept>

#include "out_file.h"

namespace base {

namespace {
const char* allocation_message = nullptr;
}

Allocating::Allocating(const char* message) : previous_(allocation_message) { allocation_message = message; }
Allocating::~Allocating() { allocation_message = previous_; }

void start_program() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
}

void run_program(const ProgramBody& body) {
  start_program();
  int status = 1;
  try {
    status = body();
  } catch (const std::bad_alloc&) {
    std::fputs(allocation_message ? allocation_message : "memory allocation failed!\n", stdout);
  } catch (const std::length_error&) {
    std::fputs(allocation_message ? allocation_message : "memory allocation failed!\n", stdout);
  }
  finish(status);
}

void say(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
}

void fail(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
  finish(1);
}

void fail_with(int status, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
  finish(status);
}

void finish(int status) {
  // A failed output turns any status into failure (close_all_outputs reports and exits).
  close_all_outputs();
  std::fflush(nullptr);
  std::exit(status);
}

}  // namespace base
