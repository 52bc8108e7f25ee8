#include "base/command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "test_files.h"

namespace {

void make_executable(const TempFolder& dir, const std::string& name, const std::string& text) {
  dir.write(name, text);
  chmod(dir.path(name).c_str(), 0755);
}

// PATH set to `folder` then the system's folders while it lives.
struct PathFirst {
  std::string saved;
  explicit PathFirst(const std::string& folder) : saved(std::getenv("PATH") ? std::getenv("PATH") : "") {
    setenv("PATH", (folder + ":" + saved).c_str(), 1);
  }
  ~PathFirst() { setenv("PATH", saved.c_str(), 1); }
};

TEST(CommandRunner, WhereEachNameRunsFromAndWhatItReturns) {
  TempFolder dir;
  // A project program found without regard to case, started without arguments.
  make_executable(dir, "Model", "#!/bin/sh\necho \"$# arguments\" > model.txt\nexit 4\n");
  EXPECT_EQ(base::run_command("model"), 4);
  EXPECT_EQ(dir.read("model.txt"), "0 arguments\n");
  // A batch file runs through /bin/sh even when it is not executable; a blank in its name is
  // part of the one name, never split by a shell.
  dir.write("Two Words.bat", "echo batch > batch.txt\n");
  EXPECT_EQ(base::run_command("two words.BAT"), 0);
  EXPECT_EQ(dir.read("batch.txt"), "batch\n");
  // The project folder comes before PATH.
  std::filesystem::create_directories("tools");
  make_executable(dir, "tools/editor", "#!/bin/sh\necho path > which.txt\n");
  make_executable(dir, "editor", "#!/bin/sh\necho project > which.txt\n");
  PathFirst path(dir.path("tools"));
  EXPECT_EQ(base::run_command("editor"), 0);
  EXPECT_EQ(dir.read("which.txt"), "project\n");
  dir.remove("editor");
  EXPECT_EQ(base::run_command("editor"), 0);
  EXPECT_EQ(dir.read("which.txt"), "path\n");
  // A program on PATH without a "#!" line is run by the shell, as the exec functions do.
  make_executable(dir, "tools/plain_script", "echo plain > plain.txt\n");
  EXPECT_EQ(base::run_command("plain_script"), 0);
  EXPECT_EQ(dir.read("plain.txt"), "plain\n");
}

TEST(CommandRunner, FailuresToStartAndSignals) {
  TempFolder dir;
  EXPECT_EQ(base::run_command("no_such_program_here"), 127);
  dir.write("not_executable", "#!/bin/sh\nexit 0\n");  // in the project folder, without the right to run
  EXPECT_EQ(base::run_command("not_executable"), 127);
  dir.write("killed.bat", "kill -9 $$\n");
  EXPECT_EQ(base::run_command("killed.bat"), 128 + 9);
}

TEST(CommandRunner, StandardOutputFlushedFirst) {
  TempFolder dir;
  dir.write("say.bat", "echo second\n");
  std::fflush(stdout);
  const int saved = dup(1);
  std::FILE* console = std::freopen(dir.path("console.txt").c_str(), "w", stdout);
  ASSERT_NE(console, nullptr);
  std::printf("first\n");  // buffered: stdout is a file now
  base::run_command("say.bat");
  std::fflush(stdout);
  dup2(saved, 1);
  close(saved);
  EXPECT_EQ(dir.read("console.txt"), "first\nsecond\n");
}

}  // namespace
