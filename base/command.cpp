#include "command.h"

#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "paths.h"

extern char** environ;

namespace fs = std::filesystem;

namespace base {
namespace {

bool ends_with_bat(const std::string& name) {
  return name.size() >= 4 && strcasecmp(name.c_str() + name.size() - 4, ".bat") == 0;
}

// The first executable file called `name` in a folder of PATH, or "" (for a program without a
// "#!" line, which the shell then runs, as the exec functions do).
std::string find_on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string_view folders = path && *path ? path : "/bin:/usr/bin";
  for (;;) {
    const size_t colon = folders.find(':');
    const std::string_view folder = folders.substr(0, colon);
    const std::string candidate = (folder.empty() ? std::string(".") : std::string(folder)) + "/" + name;
    struct stat info;
    if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0)
      return candidate;
    if (colon == std::string_view::npos) return "";
    folders.remove_prefix(colon + 1);
  }
}

// Starts `file` (looked up on PATH when `search`) with the arguments `argv`; 0 or an errno.
int spawn(pid_t& pid, const char* file, char* const argv[], bool search) {
  return search ? posix_spawnp(&pid, file, nullptr, nullptr, argv, environ)
                : posix_spawn(&pid, file, nullptr, nullptr, argv, environ);
}

}  // namespace

int run_command(const std::string& name) {
  std::fflush(nullptr);
  std::string local = resolve_path(name);
  std::error_code ec;
  bool in_project = name.find('/') == std::string::npos && fs::is_regular_file(local, ec);
  // posix_spawn starts the program without copying this process (vfork-like), which matters
  // in loops of thousands of runs.
  pid_t pid = -1;
  int error = 0;
  if (in_project && ends_with_bat(local)) {
    char* argv[] = {const_cast<char*>("sh"), local.data(), nullptr};
    error = spawn(pid, "/bin/sh", argv, false);
  } else if (in_project) {
    std::string here = "./" + local;
    char* argv[] = {local.data(), nullptr};
    error = spawn(pid, here.c_str(), argv, false);
  } else {
    std::string program = name;
    char* argv[] = {program.data(), nullptr};
    error = spawn(pid, program.c_str(), argv, true);
    if (error == ENOEXEC) {
      std::string script = find_on_path(name);
      char* shell_argv[] = {const_cast<char*>("sh"), script.data(), nullptr};
      if (!script.empty()) error = spawn(pid, "/bin/sh", shell_argv, false);
    }
  }
  if (error != 0) {
    std::fprintf(stderr, "%s: cannot be run\n", name.c_str());
    return 127;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return 127;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 127;
}

int delete_by_prefix(const std::string& folder, const std::string& prefix) {
  std::error_code ec;
  fs::directory_iterator it(resolve_path(folder), ec);
  if (ec) return 0;
  int removed = 0;
  for (const auto& entry : it) {
    std::string name = entry.path().filename().string();
    if (name.size() < prefix.size() || strncasecmp(name.c_str(), prefix.c_str(), prefix.size()) != 0) continue;
    if (!entry.is_regular_file(ec)) continue;
    if (fs::remove(entry.path(), ec)) ++removed;
  }
  return removed;
}

bool rename_file(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(resolve_path(from), resolve_path(to), ec);
  return !ec;
}

}  // namespace base
