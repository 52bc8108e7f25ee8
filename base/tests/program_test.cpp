// The program entry, run in a child process: allocation failures by scope, outputs checked at
// the end, the status of each ending.
#include "base/program.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "base/out_file.h"
#include "base/text_reader.h"
#include "test_files.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
// With the sanitizer on, the allocation-failure test is skipped.
constexpr bool kAllocationFailuresThrow = false;  // the sanitizer ends the process instead
#else
constexpr bool kAllocationFailuresThrow = true;
#endif

// Outcome of a child: its status and everything it wrote to stdout.
struct Ending {
  int status;
  std::string console;
};

// Runs `body` through run_program in a child whose console goes to a file of the folder.
Ending run_in_child(const TempFolder& folder, const std::function<int()>& body) {
  // Flushes every stream before fork, so that buffered output is not written twice, once by each
  // process.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    // Exits with 99, a status no case expects, if the console file cannot be opened.
    if (!std::freopen(folder.path("console.txt").c_str(), "w", stdout)) _exit(99);
    base::run_program(body);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A normal exit gives its code; a killed child gives 128 plus the signal, for example SIGTERM
  // gives 128+15.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), folder.read("console.txt")};
}

// More than any address space: refused whatever the machine.
char* volatile kept_table;  // read by nothing, but no compiler may drop a store to it
// Asks for 2^50 bytes. The store into the volatile pointer keeps the allocation from being
// optimised away.
void allocate_too_much() {
  std::vector<char> table(size_t{1} << 50);
  kept_table = table.data();
}

// Each case ends with status 1 and the message of the innermost scope still alive when the
// allocation fails.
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
         // Both scopes are alive, so only the inner message is expected.
         base::Allocating outer("outer failed!\n");
         base::Allocating inner("inner failed!\n");
         allocate_too_much();
         return 0;
       },
       "inner failed!\n"},
      {"after the inner scope ended",
       [] {
         // The inner table scope ends at its closing brace, so the outer message applies again.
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
    // Static, so the files stay open after the body returns and are checked at the end. Writes to
    // /dev/full fail for lack of space.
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
    // Closed before the body returns, so no failure is found and the status 3 passes through.
    base::OutFile out;
    out.open(folder.path("out.txt"));
    out.printf("%i\n", 42);
    out.close();
    return 3;
  });
  EXPECT_EQ(e.status, 3);
  EXPECT_EQ(folder.read("out.txt"), "42\n");
}

TEST(ProgramEntry, AFailedProgramTakesBackItsAppends) {
  TempFolder folder;
  const std::string earlier = "1\n  1  0.5\n";
  struct Case {
    const char* what;
    std::function<int()> body;
    int status;        // exit status, or 128 + the signal
    bool kept;         // the appended block stays
    const char* console;
  };
  // Each body appends a block to series.txt (and the file-size case to big.txt), then ends.
  auto append_block = [] {
    // Static, so each call reopens the same OutFile. This is how "appended twice" closes the file
    // and then appends again.
    static base::OutFile series;
    series.open("series.txt", base::OpenMode::append);
    series.put("2\n  1  0.7\n");
    return &series;
  };
  const Case cases[] = {
      {"success", [&] { append_block(); return 0; }, 0, true, ""},
      {"failure status", [&] { append_block(); return 2; }, 2, false, ""},
      {"fail()", [&]() -> int { append_block(); base::fail("stopped\n"); }, 1, false, "stopped\n"},
      {"closed before the failure", [&]() -> int { append_block()->close(); base::fail("later\n"); }, 1, false, "later\n"},
      {"appended twice",
       [&]() -> int {
         append_block()->close();
         append_block();
         base::fail("twice\n");
       },
       1, false, "twice\n"},
      {"failed write",
       [&] {
         append_block();
         static base::OutFile full;
         full.open("/dev/full", base::OpenMode::append);
         full.put("lost\n");
         return 0;
       },
       1, false, "Cannot write output file /dev/full\n"},
      {"signal",
       [&] {
         append_block()->close();
         // Killed by a signal after closing, and the append is still taken back.
         raise(SIGTERM);
         return 0;
       },
       128 + SIGTERM, false, ""},
      {"file-size limit",
       [&] {
         append_block();
         // Limits files to 4096 bytes, while the loop writes 1000 × 29 = 29000. The expected empty
         // big.txt shows its partial appends are undone too.
         rlimit limit{4096, 4096};
         setrlimit(RLIMIT_FSIZE, &limit);
         static base::OutFile big;
         big.open("big.txt", base::OpenMode::append);
         for (int i = 0; i < 1000; ++i) big.put("a line of a long series file\n");
         return 0;
       },
       1, false, "Cannot write output file big.txt\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from the same two files.
    folder.write("series.txt", earlier);
    folder.write("big.txt", "");
    const Ending e = run_in_child(folder, c.body);
    EXPECT_EQ(e.status, c.status);
    EXPECT_EQ(e.console, c.console);
    EXPECT_EQ(folder.read("series.txt"), c.kept ? earlier + "2\n  1  0.7\n" : earlier);
    EXPECT_EQ(folder.read("big.txt"), "");
  }
  // A file the failed program's append made is removed again.
  folder.remove("series.txt");
  const Ending e = run_in_child(folder, [&]() -> int { append_block(); base::fail("new\n"); });
  EXPECT_EQ(e.status, 1);
  EXPECT_FALSE(folder.exists("series.txt"));
}

TEST(ProgramEntry, AFailedProgramLeavesAReplacedFileWhole) {
  TempFolder folder;
  struct Case {
    const char* what;
    std::function<int()> body;
    const char* series;  // what series.txt holds after the program
  };
  auto rewrite = [] {
    static base::OutFile series;
    // Replace mode: the earlier content stays in place until the new file is closed in full.
    series.open("series.txt", base::OpenMode::replace);
    series.put("new\n");
    return &series;
  };
  const Case cases[] = {
      {"success", [&] { rewrite(); return 0; }, "new\n"},
      {"failure while it is open", [&]() -> int { rewrite(); base::fail("stopped\n"); }, "earlier\n"},
      {"closed in full before the failure", [&]() -> int { rewrite()->close(); base::fail("later\n"); }, "new\n"},
      {"signal", [&] { rewrite(); raise(SIGTERM); return 0; }, "earlier\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    folder.write("series.txt", "earlier\n");
    run_in_child(folder, c.body);
    EXPECT_EQ(folder.read("series.txt"), c.series);
    // No temporary name is left beside it.
    size_t files = 0;
    // Counts every entry except console.txt. Exactly one, series.txt, means no temporary file
    // remained.
    for (const auto& entry : std::filesystem::directory_iterator(folder.root)) files += entry.path().filename() != "console.txt";
    EXPECT_EQ(files, 1u);
  }
}

TEST(ProgramEntry, NumbersThatMustBeThere) {
  TempFolder folder;
  struct Case {
    const char* text;
    int status;
    const char* console;
  };
  const Case cases[] = {
      {"4\nLAMBDA 0.6 1.5\n", 0, "0.6 1.5\n"},
      {"\xEF\xBB\xBF" "4\nLAMBDA 0.6 1.5\n", 0, "0.6 1.5\n"},  // a byte-order mark is not text
      {"4\nLAMBDA 0.6O 1.5\n", 1, "set.txt line 2: '0.6O' is not a number\n"},
      {"4\nLAMBDA 0,05 1.5\n", 1, "set.txt line 2: '0,05' is not a number\n"},
      {"4\nRUNOFF COEF 0.1 0.5\n", 1, "set.txt line 2: 'COEF' is not a number\n"},
      {"4\nLAMBDA 0.6\nNEXT 1 2\n", 1, "set.txt line 3: 'NEXT' is not a number\n"},
      {"4\nLAMBDA 0.6\n", 1, "set.txt line 3: the file ends where a number is due\n"},
      {"4\nLAMBDA 0.6 \x01\x02\n", 1, "set.txt line 2: '?\?' is not a number\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    folder.write("set.txt", c.text);
    // Reads a count, a word and two floats that must be present. A bad or missing float ends the
    // child with status 1 and names the file and line.
    const Ending e = run_in_child(folder, [] {
      base::TextReader in("set.txt");
      int count = 0;
      std::string name;
      float low = 0, high = 0;
      in.read_count(count);
      in.read_word(name);
      in.need_float(low);
      in.need_float(high);
      // %g prints the floats, for example "0.6 1.5".
      std::printf("%g %g\n", low, high);
      return 0;
    });
    EXPECT_EQ(e.status, c.status);
    EXPECT_EQ(e.console, c.console);
  }
}

}  // namespace
