// The program entry, run in a child process: allocation failures by scope, outputs checked at
// the end, the status of each ending.
#include "base/program.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "base/out_file.h"
#include "test_files.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAllocationFailuresThrow = false;  // the sanitizer ends the process instead
#else
constexpr bool kAllocationFailuresThrow = true;
#endif

struct Ending {
  int status;
  std::string console;
};

// Runs `body` through run_program in a child whose console goes to a file of the folder.
Ending run_in_child(const TempFolder& folder, const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    if (!std::freopen(folder.path("console.txt").c_str(), "w", stdout)) _exit(99);
    base::run_program(body);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, folder.read("console.txt")};
}

// More than any address space: refused whatever the machine.
void allocate_too_much() { std::vector<char> table(size_t{1} << 50); }

TEST(ProgramEntry, AllocationFailureNamesTheInnermostScope) {
  if (!kAllocationFailuresThrow) GTEST_SKIP() << "the address sanitizer ends the process on a failed allocation";
  TempFolder folder;
  struct Case {
    const char* what;
    std::function<int()> body;
    const char* console;
  };
  const Case cases[] = {
      {"no scope", [] { allocate_too_much(); return 0; }, "memory allocation failed!\n"},
      {"table scope", [] { base::AllocatingTable t("Time_Array"); allocate_too_much(); return 0; },
       "memory allocation for Time_Array failed!"},
      {"inner scope",
       [] {
         base::Allocating outer("outer failed!\n");
         base::Allocating inner("inner failed!\n");
         allocate_too_much();
         return 0;
       },
       "inner failed!\n"},
      {"after the inner scope ended",
       [] {
         base::Allocating outer("outer failed!\n");
         { base::AllocatingTable inner("reach_no"); }
         allocate_too_much();
         return 0;
       },
       "outer failed!\n"},
  };
  for (const Case& c : cases) {
    const Ending e = run_in_child(folder, c.body);
    EXPECT_EQ(e.status, 1) << c.what;
    EXPECT_EQ(e.console, c.console) << c.what;
  }
}

TEST(ProgramEntry, OutputsCheckedAtTheEnd) {
  TempFolder folder;
  // A full device fails the program whatever the body returns; the other outputs are kept whole.
  Ending e = run_in_child(folder, [&] {
    static base::OutFile kept, full;
    kept.open(folder.path("kept.txt"));
    full.open("/dev/full");
    kept.put("every line\n");
    full.put("lost\n");
    return 0;
  });
  EXPECT_EQ(e.status, 1);
  EXPECT_EQ(e.console, "Cannot write output file /dev/full\n");
  EXPECT_EQ(folder.read("kept.txt"), "every line\n");

  // A failure closes the open outputs with what was written before it.
  e = run_in_child(folder, [&]() -> int {
    static base::OutFile log;
    log.open(folder.path("log.txt"));
    log.put("before the failure\n");
    base::fail("stopped %i\n", 7);
  });
  EXPECT_EQ(e.status, 1);
  EXPECT_EQ(e.console, "stopped 7\n");
  EXPECT_EQ(folder.read("log.txt"), "before the failure\n");

  // Closed outputs that were written in full: the body's status stands.
  e = run_in_child(folder, [&] {
    base::OutFile out;
    out.open(folder.path("out.txt"));
    out.printf("%i\n", 42);
    out.close();
    return 3;
  });
  EXPECT_EQ(e.status, 3);
  EXPECT_EQ(folder.read("out.txt"), "42\n");
}

}  // namespace
