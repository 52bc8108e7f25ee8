#include "command.h"

#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "paths.h"

namespace fs = std::filesystem;

namespace base {
namespace {

bool ends_with_bat(const std::string& name) {
  return name.size() >= 4 && strcasecmp(name.c_str() + name.size() - 4, ".bat") == 0;
}

}  // namespace

int run_command(const std::string& name) {
  std::fflush(nullptr);
  std::string local = resolve_path(name);
  std::error_code ec;
  bool in_project = name.find('/') == std::string::npos && fs::is_regular_file(local, ec);
  pid_t pid = fork();
  if (pid < 0) return 127;
  if (pid == 0) {
    if (in_project && ends_with_bat(local)) {
      execl("/bin/sh", "sh", local.c_str(), static_cast<char*>(nullptr));
    } else if (in_project) {
      std::string here = "./" + local;
      execl(here.c_str(), local.c_str(), static_cast<char*>(nullptr));
    } else {
      execlp(name.c_str(), name.c_str(), static_cast<char*>(nullptr));
    }
    std::fprintf(stderr, "%s: cannot be run\n", name.c_str());
    _exit(127);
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
