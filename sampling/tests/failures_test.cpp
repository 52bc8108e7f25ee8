// set_run_values on a small project folder: console text, exit status and model.in left as it was.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/tests/test_files.h"

namespace fs = std::filesystem;

namespace {

// The project of the run_values_second_row case: two parameters, the counter at 2.
struct Project : TempFolder {
  Project() {
    fs::copy(fs::path(SAMPLING_CASES_DIR) / "run_values_second_row" / "given", root, fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(root))
      if (entry.path().filename() == ".keep") fs::remove(entry.path());
    write("model.in", "earlier run\n");
  }
  int run(const std::string& program, std::string& console) const {
    // No address-space limit: counts beyond their file are refused before anything is sized.
    std::string command = std::string(SAMPLING_BIN_DIR) + "/" + program +
                          " > console.out 2>&1 < /dev/null";
    int status = std::system(command.c_str());
    console = read("console.out");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST(SamplingFailures, ParameterCountBeyondTheFile) {
  // Refused at the end of the file, before par_name grows to the count.
  Project p;
  p.write("Orvan.IN/par_inf.txt", "2000000000  : parameters\n3  : simulations\n");
  std::string console;
  EXPECT_EQ(p.run("set_run_values", console), 1);
  EXPECT_EQ(console, "working....\nOrvan.IN/par_inf.txt: number of parameters 2000000000 is not possible\n");
  EXPECT_EQ(p.read("model.in"), "earlier run\n");
}

}  // namespace
