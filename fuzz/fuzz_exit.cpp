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

void run_program(const ProgramBody& body) { throw fuzz::Stopped{body()}; }

void say(const char*, ...) {}

void fail(const char*, ...) { throw fuzz::Stopped{1}; }

void fail_with(int status, const char*, ...) { throw fuzz::Stopped{status}; }

void finish(int status) { throw fuzz::Stopped{status}; }

}  // namespace base
