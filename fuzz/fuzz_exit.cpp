// The program entry of base/program.h for the fuzz targets: an exit through fail or finish
// becomes a Stopped exception, so a reader's refusal counts as a report and the next input
// runs in the same process. Linked in place of base/program.cpp.
#include <cstdarg>
#include <cstdio>
#include <new>

#include "base/program.h"
#include "fuzz/fuzz_project.h"

namespace base {

Allocating::Allocating(const char* message) : previous_(message) { (void)previous_; }
Allocating::~Allocating() = default;
AllocatingTable::AllocatingTable(std::string_view table) : message_(table), scope_(nullptr) {}

void start_program() {}

// As the real entry does, an allocation that fails ends the program with status 1.
void run_program(const ProgramBody& body) {
  int status = 1;
  try {
    status = body();
  } catch (const std::bad_alloc&) {
  }
  throw fuzz::Stopped{status};
}

void say(const char*, ...) {}

void fail(const char*, ...) { throw fuzz::Stopped{1}; }

void fail_with(int status, const char*, ...) { throw fuzz::Stopped{status}; }

void finish(int status) { throw fuzz::Stopped{status}; }

}  // namespace base
