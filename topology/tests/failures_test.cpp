// The topology programs on one small project, each case breaking one input: console text,
// exit status and what is left behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/tests/test_files.h"

namespace fs = std::filesystem;

namespace {

// The given subfolder of each case holds its input files; tracer_branching also holds a console
// file, read below as the tracer's expected console text.
const fs::path kCases = TOPOLOGY_CASES_DIR;

// The tables of the tracer_branching case and the lists of the difference_nested case.
struct Project : TempFolder {
  // Every Project starts from the same given inputs, so each failure case breaks exactly one thing
  // in a fresh copy under root.
  Project() {
    for (const char* name : {"upstream.def", "upstream_from_to.txt"})
      fs::copy_file(kCases / "tracer_branching" / "given" / name, root / name);
    fs::copy_file(kCases / "difference_nested" / "given" / "subtract.def", root / "subtract.def");
  }
  // Both output streams go to console.out, and stdin comes from /dev/null so a program waiting for
  // input gets end of file instead of hanging the test. A process that did not exit normally
  // yields -1; otherwise WEXITSTATUS keeps only the low eight bits of the exit code, which is why
  // some cases expect 255.
  int run(const std::string& program, std::string& console) const {
    std::string command = std::string(TOPOLOGY_BIN_DIR) + "/" + program + " > console.out 2>&1 < /dev/null";
    int status = std::system(command.c_str());
    console = read("console.out");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Only the first occurrence of from is replaced. When from is absent, ASSERT_NE records the
  // failure and returns from this helper alone, leaving the file untouched while the case still
  // runs.
  void replace(const std::string& name, const std::string& from, const std::string& to) const {
    std::string text = read(name);
    size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    write(name, text.replace(at, from.size(), to));
  }
  // remove_all also clears a directory of that name and reports no error when nothing exists
  // there.
  void remove(const std::string& name) const { fs::remove_all(root / name); }
};

// The file is read in binary so line endings are compared byte for byte; a file that cannot be
// opened reads as an empty string.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// One row of the table below: breaks edits a fresh Project before the program runs, and what
// labels every failure message of the case.
struct FailureCase {
  const char* what;
  const char* program;
  std::function<void(Project&)> breaks;
  int status;
  std::string console;                          // the whole console output
  // Keys are file names under root, compared against the whole expected text; the empty defaults
  // let a case leave these fields out.
  std::map<std::string, std::string> left = {}; // files left behind, whole
  // Files that must not exist after the run.
  std::vector<std::string> absent = {};
};

TEST(TopologyFailures, MessagesStatusAndWhatIsLeft) {
  // The tracer prints this counting text before it fails on upstream_sorted.out, so that case
  // appends only its last error line.
  const std::string counting = read_file(kCases / "tracer_branching" / "console");
  // Outlet 8's block is used twice in the expected intermediate text, which ends in a bare header
  // with no outlet number after it.
  const std::string outlet_8 = "outlet_no=   8\n6 7 5 3 2 1 4 5 \n\n";
  const std::string intermediate = outlet_8 + "outlet_no=   9\n\n\noutlet_no=   2\n1 4 5 \n\n" + outlet_8 +
                                   "outlet_no=   7\n3 2 1 4 5 \n\noutlet_no= \n";
  // Shared by the tracer cases that stop before creating upstream_sorted.out.
  const std::vector<std::string> no_sorted = {"upstream_sorted.out"};
  const std::vector<FailureCase> cases = {
      {"definition missing", "catchment_tracer", [](Project& p) { p.remove("upstream.def"); }, 1,
       "upstream.def does not exist!\n", {}, {"upstream.out", "upstream_sorted.out"}},
      {"from-to table missing", "catchment_tracer", [](Project& p) { p.remove("upstream_from_to.txt"); }, 255,
       "Cannot open input file   ..upstream_from_to.txt\n", {}, {"upstream.out", "upstream_sorted.out"}},
      {"number_of_subs not a number", "catchment_tracer",
       [](Project& p) { p.replace("upstream.def", "10    :", "ten   :"); }, 1,
       "Cannot read number_of_subs in upstream.def\n", {}, no_sorted},
      {"number_of_outlets not a number", "catchment_tracer",
       [](Project& p) { p.replace("upstream.def", "5     :", "five  :"); }, 1,
       "Cannot read number_of_outlets in upstream.def\n", {}, no_sorted},
      {"an outlet too few", "catchment_tracer", [](Project& p) { p.replace("upstream.def", "   7\n", "\n"); }, 1,
       "Cannot read outlet 5 in upstream.def\n", {}, no_sorted},
      {"table without its header", "catchment_tracer", [](Project& p) { p.write("upstream_from_to.txt", ""); }, 1,
       "Cannot read the two header words of upstream_from_to.txt\n", {}, no_sorted},
      {"table a row short", "catchment_tracer", [](Project& p) { p.replace("upstream_from_to.txt", "5 6\n", ""); },
       1, "Cannot read row 10 of upstream_from_to.txt (number_of_subs= 10)\n", {}, no_sorted},
      {"a word in a row", "catchment_tracer", [](Project& p) { p.replace("upstream_from_to.txt", "4 2", "4 two"); },
       1, "Cannot read row 4 of upstream_from_to.txt (number_of_subs= 10)\n", {}, no_sorted},
      {"a cycle of two subbasins", "catchment_tracer",
       [](Project& p) { p.replace("upstream_from_to.txt", "8 0", "8 6"); }, 1,
       "ERROR! upstream_from_to.txt holds a cycle: level 11 upstream of outlet 8 passes number_of_subs= 10\n", {},
       no_sorted},
      // Ten levels of 9 are written before the eleventh stops the tracing.
      {"a subbasin draining into itself", "catchment_tracer",
       [](Project& p) { p.replace("upstream_from_to.txt", "9 0", "9 9"); }, 1,
       "ERROR! upstream_from_to.txt holds a cycle: level 11 upstream of outlet 9 passes number_of_subs= 10\n",
       {{"upstream.out", outlet_8 + "outlet_no=   9\n9 9 9 9 9 9 9 9 9 9 "}}, no_sorted},
      {"upstream.out cannot be created", "catchment_tracer",
       [](Project& p) { fs::create_directory(p.root / "upstream.out"); }, 1,
       "Cannot open output file upstream.out\n", {}, no_sorted},
      {"upstream_sorted.out cannot be created", "catchment_tracer",
       [](Project& p) { fs::create_directory(p.root / "upstream_sorted.out"); }, 1,
       counting + "Cannot open output file upstream_sorted.out\n", {{"upstream.out", intermediate}}},
      {"subtract.def missing", "catchment_difference", [](Project& p) { p.remove("subtract.def"); }, 255,
       "Cannot open input file   ..subtract.def\n", {}, {"subtract.out", "subtrcat_echo.txt"}},
      {"a list without its count", "catchment_difference",
       [](Project& p) { p.replace("subtract.def", "outlet_no=   2, 4", "outlet_no=   2, four"); }, 1,
       "Cannot read the header of list 1 in subtract.def\n"},
      {"a list an entry short", "catchment_difference",
       [](Project& p) { p.replace("subtract.def", "6,7,", "6,"); }, 1,
       "Cannot read entry 9 of list 2 in subtract.def\n",
       {{"subtract.out", ""},
        {"subtrcat_echo.txt", "outlet_no= 2 4\n2\n1\n4\n5\n\noutlet_no= 8 9\n8\n1\n2\n3\n4\n5\n5\n6\n"}}},
      {"subtract.out cannot be created", "catchment_difference",
       [](Project& p) { fs::create_directory(p.root / "subtract.out"); }, 1, "Cannot open output file subtract.out\n",
       {}, {"subtrcat_echo.txt"}},
  };
  // Each case gets its own Project, so one case's edits never reach the next; EXPECT keeps the
  // loop going past a failing case.
  for (const FailureCase& c : cases) {
    Project project;
    c.breaks(project);
    std::string console;
    EXPECT_EQ(project.run(c.program, console), c.status) << c.what;
    EXPECT_EQ(console, c.console) << c.what;
    // Structured bindings walk the map in key order, so messages for several files come out sorted
    // by name.
    for (const auto& [name, text] : c.left) EXPECT_EQ(project.read(name), text) << c.what << ": " << name;
    for (const std::string& name : c.absent) EXPECT_FALSE(fs::exists(project.root / name)) << c.what << ": " << name;
  }
}

}  // namespace
