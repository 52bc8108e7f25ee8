#include "command.h"

#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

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

// Starts `file` (looked up on PATH when `search`) with the arguments `argv`, in `env` (this
// process's environment when null); 0 or an errno.
int spawn(pid_t& pid, const char* file, char* const argv[], bool search, char* const* env = nullptr) {
  char* const* e = env ? env : environ;
  return search ? posix_spawnp(&pid, file, nullptr, nullptr, argv, e) : posix_spawn(&pid, file, nullptr, nullptr, argv, e);
}

// This process's environment with a PATH that begins with the project folder, so that a batch
// file's commands find the project's programs (the model, the editor) first, as the programs'
// own commands do. A folder whose path holds ':' cannot stand in PATH: "." (the batch runs in it).
struct BatchEnvironment {
  std::vector<std::string> texts;
  std::vector<char*> pointers;

  BatchEnvironment() {
    std::error_code ec;
    const std::string here = fs::current_path(ec).string();
    const bool usable = !ec && !here.empty() && here.find(':') == std::string::npos;
    const char* path = std::getenv("PATH");
    std::string value = "PATH=";
    value += usable ? here : std::string(".");
    value += ':';
    value += path && *path ? path : "/bin:/usr/bin";
    for (char** e = environ; e && *e; ++e)
      if (std::strncmp(*e, "PATH=", 5) != 0) texts.emplace_back(*e);
    texts.push_back(std::move(value));
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
  }
  char* const* get() { return pointers.data(); }
};

// The text of a batch file when it holds carriage returns (CR LF line ends), with each CR
// before a line break taken out; "" when it holds none (or cannot be read), so it runs as it is.
std::string lf_form(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return "";
  std::string text;
  char buffer[1 << 14];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  std::fclose(file);
  if (text.find('\r') == std::string::npos) return "";
  std::string lf;
  lf.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && (i + 1 == text.size() || text[i + 1] == '\n'))) lf += text[i];
  return lf;
}

// Runs a batch file through /bin/sh -e, so that a step of the batch that fails ends the batch
// with that step's status instead of running the steps after it on a failed run's files.
int spawn_batch(pid_t& pid, std::string path) {
  std::string text = lf_form(path);
  BatchEnvironment env;
  char sh[] = "sh", e[] = "-e", c[] = "-c";
  if (text.empty()) {
    char* argv[] = {sh, e, path.data(), nullptr};
    return spawn(pid, "/bin/sh", argv, false, env.get());
  }
  // The LF form is handed to the shell as the command text; the file itself is left as it is.
  char* argv[] = {sh, e, c, text.data(), path.data(), nullptr};
  return spawn(pid, "/bin/sh", argv, false, env.get());
}

// Waits for the program; its status as run_command gives it, `signal` set when it was killed.
int wait_for(pid_t pid, int& signal) {
  int status = 0;
  signal = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return 127;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) {
    signal = WTERMSIG(status);
    return 128 + signal;
  }
  return 127;
}

int run(const std::string& name, int& signal) {
  signal = 0;
  std::fflush(nullptr);
  std::string local = resolve_path(name);
  std::error_code ec;
  bool in_project = name.find('/') == std::string::npos && fs::is_regular_file(local, ec);
  // posix_spawn starts the program without copying this process (vfork-like), which matters
  // in loops of thousands of runs.
  pid_t pid = -1;
  int error = 0;
  if (in_project && ends_with_bat(local)) {
    error = spawn_batch(pid, "./" + local);
  } else if (in_project) {
    std::string here = "./" + local;
    char* argv[] = {local.data(), nullptr};
    error = spawn(pid, here.c_str(), argv, false);
    if (error == ENOEXEC) {
      // A script without a "#!" line runs through the shell, as on PATH.
      char* shell_argv[] = {const_cast<char*>("sh"), here.data(), nullptr};
      error = spawn(pid, "/bin/sh", shell_argv, false);
    }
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
  return wait_for(pid, signal);
}

}  // namespace

bool can_run(const std::string& name) {
  std::error_code ec;
  if (name.find('/') == std::string::npos && fs::is_regular_file(resolve_path(name), ec)) return true;
  return !find_on_path(name).empty();
}

int run_command(const std::string& name) {
  int signal = 0;
  return run(name, signal);
}

bool run_step(const std::string& name, int run_number) {
  int signal = 0;
  const int status = run(name, signal);
  if (status == 0) return true;
  if (signal != 0)
    std::printf("%s was killed by signal %i in run %i: runs stopped\n", name.c_str(), signal, run_number);
  else
    std::printf("%s failed (status %i) in run %i: runs stopped\n", name.c_str(), status, run_number);
  std::fflush(stdout);
  return false;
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
