#include "base/command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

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

TEST(CommandRunner, BatchFilesAndScriptsAsAUserWritesThem) {
  TempFolder dir;
  // Written by a Windows editor: each line's carriage return is not part of the command; the
  // file is left as it was.
  const std::string crlf = "echo one > one.txt\r\necho two > two.txt\r\n";
  dir.write("crlf.bat", crlf);
  EXPECT_EQ(base::run_command("crlf.bat"), 0);
  EXPECT_EQ(dir.read("one.txt"), "one\n");
  EXPECT_EQ(dir.read("two.txt"), "two\n");
  EXPECT_EQ(dir.read("crlf.bat"), crlf);
  // A step that fails ends the batch with its status: the steps after it do not run.
  dir.write("stops.bat", "echo before > before.txt\nfalse\necho after > after.txt\n");
  EXPECT_EQ(base::run_command("stops.bat"), 1);
  EXPECT_TRUE(dir.exists("before.txt"));
  EXPECT_FALSE(dir.exists("after.txt"));
  dir.write("missing_step.bat", "no_such_program_here\necho after > after.txt\n");
  EXPECT_EQ(base::run_command("missing_step.bat"), 127);
  EXPECT_FALSE(dir.exists("after.txt"));
  // A project-folder script without a "#!" line runs through the shell, as on PATH.
  make_executable(dir, "plain", "echo plain > plain.txt\nexit 3\n");
  EXPECT_EQ(base::run_command("plain"), 3);
  EXPECT_EQ(dir.read("plain.txt"), "plain\n");
}

TEST(CommandRunner, BatchFilesFindTheProjectsProgramsFirst) {
  TempFolder dir;
  // The model in the project folder and another of that name on PATH: the batch runs the
  // project's, as the runner itself does; a name only on PATH is still found there.
  std::filesystem::create_directories("tools");
  make_executable(dir, "tools/swat", "#!/bin/sh\necho path >> which.txt\n");
  make_executable(dir, "tools/extract", "#!/bin/sh\necho extract >> which.txt\n");
  make_executable(dir, "swat", "#!/bin/sh\necho project >> which.txt\n");
  PathFirst path(dir.path("tools"));
  dir.write("programbatch.bat", "swat\nextract\n");
  EXPECT_EQ(base::run_command("programbatch.bat"), 0);
  EXPECT_EQ(dir.read("which.txt"), "project\nextract\n");
  // So does a batch written with CR LF, and the runner's own PATH is left as it was.
  dir.remove("which.txt");
  dir.write("crlf.bat", "swat\r\nextract\r\n");
  EXPECT_EQ(base::run_command("crlf.bat"), 0);
  EXPECT_EQ(dir.read("which.txt"), "project\nextract\n");
  EXPECT_EQ(std::string(std::getenv("PATH")).rfind(dir.path("tools") + ":", 0), 0u);
  // The project folder is first, the PATH the batch was given follows whole.
  dir.write("path.bat", "echo \"$PATH\" > path.txt\n");
  EXPECT_EQ(base::run_command("path.bat"), 0);
  EXPECT_EQ(dir.read("path.txt"), std::filesystem::current_path().string() + ":" + std::getenv("PATH") + "\n");
}

// run_step in a child with its console in a file: the status and the console line.
std::pair<bool, std::string> step_in_child(const TempFolder& dir, const std::string& name, int run) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    if (!std::freopen(dir.path("step_console.txt").c_str(), "w", stdout)) _exit(99);
    const bool ok = base::run_step(name, run);
    std::fflush(stdout);
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return {WIFEXITED(status) && WEXITSTATUS(status) == 0, dir.read("step_console.txt")};
}

TEST(CommandRunner, RunStepsNameTheFailedStep) {
  TempFolder dir;
  make_executable(dir, "swat", "#!/bin/sh\nexit 0\n");
  make_executable(dir, "fails", "#!/bin/sh\nexit 1\n");
  make_executable(dir, "killed", "#!/bin/sh\nkill -9 $$\n");
  struct Case {
    const char* name;
    int run;
    bool ok;
    const char* console;
  };
  const Case cases[] = {
      {"swat", 3, true, ""},
      {"fails", 7, false, "fails failed (status 1) in run 7: runs stopped\n"},
      {"no_such_program_here", 2, false, "no_such_program_here failed (status 127) in run 2: runs stopped\n"},
      {"killed", 40, false, "killed was killed by signal 9 in run 40: runs stopped\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [ok, console] = step_in_child(dir, c.name, c.run);
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(console, c.console);
  }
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
