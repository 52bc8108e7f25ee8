#include "program.h"

#include <sys/resource.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace base {

void start_program() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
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
  std::fflush(nullptr);
  std::exit(status);
}

}  // namespace base
