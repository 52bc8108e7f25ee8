// Counts that the input file cannot hold end the program at once with a message naming the file
// and the count, never a loop over items that are not there.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>

#include "base/tests/test_files.h"

namespace fs = std::filesystem;

namespace {

// One program is run on one case folder in which the leading integer of one line of one file is
// made impossibly large. The case holds the whole console that run must print.
struct CountCase {
  const char* program;
  const char* folder;  // case folder under the source root
  const char* file;
  int line;            // its first integer becomes 99999999
  const char* console;
};

// The case as test listings show it.
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.program << " on " << c.file << " line " << c.line; }

// `text` with the leading integer of line `line` (from 1) replaced by `value`.
std::string with_count(const std::string& text, int line, const char* value) {
  // Every line is rewritten with a line break, including a last line that had none.
  std::istringstream in(text);
  std::string out;
  int number = 0;
  for (std::string l; std::getline(in, l);) {
    if (++number == line) {
      // For "3      : swarm size" and "99999999", the digits are replaced and the rest of the line
      // is kept: "99999999      : swarm size".
      const size_t start = l.find_first_not_of(" \t");
      const size_t end = l.find_first_not_of("0123456789", start);
      l = l.substr(0, start) + value + l.substr(end);
    }
    out += l + "\n";
  }
  return out;
}

class ImpossibleCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(ImpossibleCount, EndsWithAMessage) {
  const CountCase& c = GetParam();
  TempFolder project;
  project.copy_from(fs::path(SOURCE_ROOT) / c.folder / "given");
  // The given files are copied afresh for each case, so only the rewritten line differs from the
  // case's inputs.
  project.write(c.file, with_count(project.read(c.file), c.line, "99999999"));
  std::string console;
  // Exit status 1 and the exact console, with nothing else printed, show that the program stopped
  // on the count.
  EXPECT_EQ(project.run_program(std::string(BIN_DIR) + "/" + c.program, console), 1);
  EXPECT_EQ(console, c.console);
}

constexpr const char* kVariables = "Marlo.IN/observed.txt: number of variables 99999999 is not possible\n";
constexpr const char* kParameters = "Marlo.IN/par_inf.txt: number of parameters 99999999 is not possible\n";

INSTANTIATE_TEST_SUITE_P(
    Inputs, ImpossibleCount,
    ::testing::Values(
        CountCase{"flock_search_one", "swarm/tests/cases/one_pbias_absolute", "Marlo.IN/observed.txt", 1, kVariables},
        CountCase{"flock_search_one", "swarm/tests/cases/one_pbias_absolute", "Marlo.IN/par_inf.txt", 1,
                  "Marlo.IN/par_inf.txt: swarm size 99999999 is not possible (at most 100)\n"},
        CountCase{"flock_search_many", "swarm/tests/cases/many_combined_goal", "Marlo.IN/observed.txt", 1, kVariables},
        CountCase{"flock_search_many", "swarm/tests/cases/many_combined_goal", "Marlo.IN/par_inf.txt", 5, kParameters},
        CountCase{"flock_recheck_one", "swarm/tests/cases/recheck_first_sets", "Marlo.IN/observed.txt", 1, kVariables},
        CountCase{"flock_recheck_one", "swarm/tests/cases/recheck_first_sets", "Marlo.IN/par_inf.txt", 5, kParameters},
        CountCase{"flock_score_recheck_one", "swarm/tests/cases/score_recheck_one_pbias", "Marlo.IN/par_inf.txt", 5,
                  kParameters},
        CountCase{"flock_score_recheck_many", "swarm/tests/cases/score_recheck_many_ties", "Marlo.IN/par_inf.txt", 5,
                  kParameters},
        CountCase{"flock_band_recheck_many", "band/tests/cases/all_forms", "Marlo.IN/observed.txt", 1, kVariables}),
    [](const ::testing::TestParamInfo<CountCase>& info) {
      // Test names must be distinct, and program plus file keeps them apart. Every character that
      // is not a letter or digit becomes '_', giving for example
      // flock_search_one_Marlo_IN_observed_txt.
      std::string name = std::string(info.param.program) + "_" + info.param.file;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

}  // namespace
