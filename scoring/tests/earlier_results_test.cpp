// Every scorer and the weights report meet a missing, empty or broken input after a good
// scoring: each ends with failure status and leaves every result file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/tests/test_files.h"

namespace fs = std::filesystem;

namespace {

// Where one program finds its inputs; nullptr where it reads no such file.
struct Inputs {
  const char* program;
  const char* case_name;  // the whole-program case whose project it runs on
  std::vector<const char*> folders;  // output folders the case leaves to be made
  const char* settings;
  const char* observed;
  const char* list;
  const char* series;  // one of its series files
  const char* sets;
  bool display_names;
};

const std::vector<Inputs> kPrograms = {
    {"score_one_plain", "plain_ns", {}, "Orvan.IN/par_inf.txt", "Orvan.IN/observed.txt",
     "Orvan.IN/var_file_name.txt", "Orvan.OUT/FLOW_OUT_3.txt", "Orvan.IN/par_val.txt", true},
    {"score_one_kept", "kept_behavioural", {}, "Orvan.IN/par_inf.txt", "Orvan.IN/observed.txt",
     "Orvan.IN/var_file_name.txt", "Orvan.OUT/SED_OUT_2.txt", "Orvan.IN/par_val.txt", true},
    {"score_many_plain", "plain_ns", {"Orvan.OUT/Multi_Obj"}, "Orvan.IN/par_inf.txt", "Orvan.IN/observed.txt",
     "Orvan.IN/var_file_name.txt", "Orvan.OUT/FLOW_OUT_3.txt", "Orvan.IN/par_val.txt", false},
    {"score_many_kept", "many_kept_ties", {}, "Orvan.IN/par_inf.txt", "Orvan.IN/observed.txt",
     "Orvan.IN/var_file_name.txt", "Orvan.OUT/FLOW_OUT_1.txt", "Orvan.IN/par_val.txt", false},
    {"score_one_flagged", "flagged_ns", {}, "Orvan.IN/par_inf.txt", "Orvan.IN/observed.txt",
     "Orvan.IN/var_file_name.txt", "Orvan.OUT/FLOW_B.txt", "Orvan.IN/par_val.txt", true},
    {"score_one_keltis", "keltis_mmse", {}, "Keltis.IN/par_inf.txt", "Keltis.IN/observed.txt",
     "Keltis.IN/var_file_name.txt", "Keltis.OUT/q2.txt", "Keltis.IN/par_val.txt", true},
    {"series_balance_factors", "balance_factors", {}, nullptr, "Orvan.IN/observed.txt", nullptr, nullptr, nullptr,
     false},
};

struct Project : TempFolder {
  explicit Project(const Inputs& in) {
    copy_from(fs::path(SCORING_CASES_DIR) / in.case_name / "given");
    for (const char* folder : in.folders) fs::create_directories(root / folder);
  }
  int run(const std::string& program, std::string& console) const {
    return run_program(std::string(SCORING_BIN_DIR) + "/" + program, console);
  }
  // Every file of the project but the programs' logs, with its content.
  std::map<std::string, std::string> files() const { return snapshot("", {"ECHO/", "Echo/"}); }
};

// One way of breaking an input; nullptr from `path` skips the program.
struct Break {
  const char* what;
  std::function<const char*(const Inputs&)> path;
  std::function<void(Project&, const std::string&)> breaks;
};

void remove(Project& p, const std::string& path) { p.remove(path); }
void empty(Project& p, const std::string& path) { p.write(path, ""); }

TEST(EarlierResults, StayWholeWhenAnInputFails) {
  const std::vector<Break> breaks = {
      {"settings missing", [](const Inputs& in) { return in.settings; }, remove},
      {"settings empty", [](const Inputs& in) { return in.settings; }, empty},
      {"settings without simulations", [](const Inputs& in) { return in.settings; },
       [](Project& p, const std::string& path) {
         std::string text = p.read(path);
         p.write(path, text.replace(text.find('\n') + 1, 1, "0"));  // "3 ..." becomes "0 ..."
       }},
      {"display names missing", [](const Inputs& in) { return in.display_names ? "Par_Name.out" : nullptr; }, remove},
      {"observation model missing", [](const Inputs& in) { return in.observed; }, remove},
      {"observation model empty", [](const Inputs& in) { return in.observed; }, empty},
      {"series name list missing", [](const Inputs& in) { return in.list; }, remove},
      {"series file missing", [](const Inputs& in) { return in.series; }, remove},
      {"series file empty", [](const Inputs& in) { return in.series; }, empty},
      {"parameter sets missing", [](const Inputs& in) { return in.sets; }, remove},
      {"parameter sets short of their last row", [](const Inputs& in) { return in.sets; },
       [](Project& p, const std::string& path) {
         std::string text = p.read(path);
         text.pop_back();
         p.write(path, text.substr(0, text.rfind('\n') + 1));
       }},
  };
  for (const Inputs& in : kPrograms) {
    for (const Break& b : breaks) {
      const char* path = b.path(in);
      if (!path) continue;
      Project p(in);
      std::string console;
      ASSERT_EQ(p.run(in.program, console), 0) << in.program << ": " << console;
      const std::map<std::string, std::string> before = p.files();
      b.breaks(p, path);
      std::map<std::string, std::string> expected = p.files();  // the broken input itself
      EXPECT_EQ(p.run(in.program, console), 1) << in.program << ", " << b.what;
      EXPECT_FALSE(console.empty()) << in.program << ", " << b.what;
      const std::map<std::string, std::string> after = p.files();
      EXPECT_EQ(after, expected) << in.program << ", " << b.what << ": " << console;
      EXPECT_GT(before.size(), 0u);
    }
  }
}

}  // namespace
