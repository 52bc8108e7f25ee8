// The temporary project folder of the unit tests: made under $TMPDIR (/tmp when unset), entered
// while it lives, removed with everything in it.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

struct TempFolder {
  std::filesystem::path root;
  std::filesystem::path previous;

  TempFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/wcal_test_XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::filesystem::filesystem_error("mkdtemp", pattern, std::error_code(errno, std::generic_category()));
    root = pattern;
    previous = std::filesystem::current_path();
    std::filesystem::current_path(root);
  }
  ~TempFolder() {
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(root);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  /// Path of `name` inside the folder.
  std::string path(const std::string& name) const { return (root / name).string(); }
  bool exists(const std::string& name) const { return std::filesystem::exists(root / name); }
  /// Writes `text` to `name`, creating the folders on its way.
  void write(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories((root / name).parent_path());
    std::ofstream(root / name, std::ios::binary) << text;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(root / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string text(const std::string& name) const { return read(name); }
  std::vector<std::string> lines(const std::string& name) const {
    std::ifstream in(root / name);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  /// Every file under `folder` (the whole project when empty; none when it is not there), by its
  /// path in the project, with its content; paths that begin with one of `left_out` are left out.
  std::map<std::string, std::string> snapshot(const std::string& folder = "",
                                              const std::vector<std::string>& left_out = {}) const {
    std::map<std::string, std::string> files;
    if (!exists(folder)) return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      if (!entry.is_regular_file()) continue;
      const std::string name = std::filesystem::relative(entry.path(), root).string();
      bool kept = true;
      for (const std::string& prefix : left_out) kept = kept && name.rfind(prefix, 0) != 0;
      if (kept) files[name] = read(name);
    }
    return files;
  }
  /// Removes a file or a folder with its content.
  void remove(const std::string& name) const { std::filesystem::remove_all(root / name); }
  /// Replaces the first `from` in `name` with `to`; false when `from` is not there.
  bool replace(const std::string& name, const std::string& from, const std::string& to) const {
    std::string content = read(name);
    const size_t at = content.find(from);
    if (at == std::string::npos) return false;
    write(name, content.replace(at, from.size(), to));
    return true;
  }
  /// Lines (from 1) of `name` become the texts given.
  void set_lines(const std::string& name, const std::vector<std::pair<int, std::string>>& edits) const {
    std::vector<std::string> all = lines(name);
    for (const auto& [line, text] : edits) all.at(static_cast<size_t>(line - 1)) = text;
    std::string joined;
    for (const std::string& l : all) joined += l + "\n";
    write(name, joined);
  }
  /// Keeps the first `count` lines of `name`.
  void cut(const std::string& name, int count) const {
    std::istringstream in(read(name));
    std::string content, line;
    for (int i = 0; i < count && std::getline(in, line); ++i) content += line + "\n";
    write(name, content);
  }
  /// Copies the content of `folder` into this one, leaving out the .keep markers of empty folders.
  void copy_from(const std::filesystem::path& folder) const {
    std::filesystem::copy(folder, root, std::filesystem::copy_options::recursive);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
      if (entry.path().filename() == ".keep") std::filesystem::remove(entry.path());
  }
  /// Runs a program in the folder with no input; its console (standard output and error) goes
  /// to `console`. `shell_prefix` is put before the command (e.g. "ulimit -v 1000000;").
  /// Returns the exit status, -1 when it did not exit.
  int run_program(const std::string& program, std::string& console, const std::string& shell_prefix = "") const {
    const std::string command = "cd '" + root.string() + "' && " + shell_prefix + " '" + program +
                                "' > .console 2>&1 < /dev/null";
    const int status = std::system(command.c_str());
    console = read(".console");
    std::filesystem::remove(root / ".console");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};
