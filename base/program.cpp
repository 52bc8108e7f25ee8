#include "program.h"

#include <sys/resource.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <stdexcept>

#include "number_format.h"
#include "out_file.h"

namespace base {

namespace {
constexpr const char* kGeneralMessage = "memory allocation failed!\n";
const char* allocation_message = nullptr;
// The message of the scope live when an allocation failed, copied then: the scopes and their
// texts are gone by the time the failure reaches run_program. Copied without allocating.
char failed_message[512] = "";

void on_allocation_failure() {
  std::snprintf(failed_message, sizeof failed_message, "%s", allocation_message ? allocation_message : kGeneralMessage);
  throw std::bad_alloc();
}
}  // namespace

Allocating::Allocating(const char* message) : previous_(allocation_message) { allocation_message = message; }
Allocating::~Allocating() { allocation_message = previous_; }

AllocatingTable::AllocatingTable(std::string_view table)
    : message_("memory allocation for " + std::string(table) + " failed!"), scope_(message_.c_str()) {}

void start_program() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
}

void run_program(const ProgramBody& body) {
  start_program();
  std::set_new_handler(on_allocation_failure);
  int status = 1;
  try {
    status = body();
  } catch (const std::bad_alloc&) {
    std::fputs(failed_message[0] ? failed_message : kGeneralMessage, stdout);
  } catch (const std::length_error&) {
    std::fputs(kGeneralMessage, stdout);  // a size beyond any table, refused before allocating
  }
  finish(status);
}

void say(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  write_vformat(stdout, format, args);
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
