#include "program.h"

#include <signal.h>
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

// The signals that end a program and can be caught: the appends are taken back, then the
// signal takes its former course (so the status still tells the signal).
constexpr int kEndingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGALRM, SIGUSR1, SIGUSR2, SIGPIPE, SIGXCPU,
                                  SIGABRT, SIGSEGV, SIGBUS, SIGFPE};
struct sigaction former_actions[NSIG];

void on_ending_signal(int signal) {
  take_back_appends();
  sigaction(signal, &former_actions[signal], nullptr);
  // A fault comes back when the faulting instruction runs again, with its own details for the
  // former handler (a sanitizer's report); any other signal is sent again.
  if (signal != SIGSEGV && signal != SIGBUS && signal != SIGFPE) raise(signal);
}

void catch_ending_signals() {
  for (int signal : kEndingSignals) {
    struct sigaction former {};
    if (sigaction(signal, nullptr, &former) != 0 || former.sa_handler == SIG_IGN) continue;  // ignored stays ignored
    struct sigaction action {};
    action.sa_handler = on_ending_signal;
    sigfillset(&action.sa_mask);
    former_actions[signal] = former;
    sigaction(signal, &action, nullptr);
  }
  // A file-size limit then makes a write fail, reported like a full disk, instead of a silent end.
  signal(SIGXFSZ, SIG_IGN);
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
  catch_ending_signals();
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
  // A failed output turns any status into failure (close_all_outputs reports and comes back here).
  if (status != 0) take_back_appends();  // first, so replacements still open are dropped
  close_all_outputs();
  std::fflush(nullptr);
  if (status != 0) take_back_appends();
  std::exit(status);
}

}  // namespace base
