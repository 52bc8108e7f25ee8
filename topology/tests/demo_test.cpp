// The demo project's subbasins traced, and two of its outlet lists subtracted as a user would
// copy them from upstream.out into subtract.def.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "base/tests/test_files.h"

namespace fs = std::filesystem;

namespace {

int run(const std::string& program) {
  std::string command = std::string(TOPOLOGY_BIN_DIR) + "/" + program + " > console.out 2>&1 < /dev/null";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int first_number(const std::string& text) {
  int value = -1;
  std::istringstream(text) >> value;
  return value;
}

TEST(TopologyDemo, TracesTheChainOfReachesAndSubtractsTwoOutlets) {
  TempFolder project;
  const fs::path demo = DEMO_PROJECT_DIR;
  for (const char* name : {"upstream.def", "upstream_from_to.txt", "standin.cfg"})
    fs::copy_file(demo / name, project.root / name);
  // One row per subbasin of the stand-in model.
  EXPECT_EQ(first_number(project.read("upstream.def")), first_number(project.read("standin.cfg")));

  ASSERT_EQ(run("catchment_tracer"), 0) << project.read("console.out");
  const std::string traced = project.read("upstream.out");
  EXPECT_EQ(traced, "outlet_no=   5, 5\n5,1,2,3,4,\n\noutlet_no=   3, 3\n3,1,2,\n\n");
  EXPECT_FALSE(fs::exists(project.root / "upstream_sorted.out"));

  // The user copies the two lists, header and entries, one after the other.
  const size_t second = traced.find("outlet_no=", 1);
  project.write("subtract.def", traced.substr(0, second) + traced.substr(second));
  ASSERT_EQ(run("catchment_difference"), 0) << project.read("console.out");
  EXPECT_EQ(project.read("subtract.out"), "5,4,\ncounter= 2\n");
  EXPECT_EQ(project.read("subtrcat_echo.txt"), "outlet_no= 5 5\n5\n1\n2\n3\n4\n\noutlet_no= 3 3\n3\n1\n2\n");
}

}  // namespace
