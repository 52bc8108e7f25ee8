// Every program over hostile versions of each of its input files: the project of its first
// whole-program case that runs it alone (or last), with one file (or folder) broken at a time. Each run
// must end on its own, with status 0, or status 1 and a message; no sanitizer report; and the
// files the case does not expect the program to write stay as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/number_parse.h"
#include "base/tests/test_files.h"

namespace fs = std::filesystem;

namespace {

struct SweepCase {
  std::string program;
  fs::path folder;                  // the case folder: given/, expect/
  std::vector<std::string> before;  // programs the case runs first, unbroken
};

// For each program the first case (in path order) that runs it alone, else the first that runs
// it last after others; every program of the case expecting success.
std::vector<SweepCase> sweep_cases() {
  std::map<std::string, SweepCase> first;
  std::vector<fs::path> runs;
  // <subsystem>[/<program>]/tests/cases/<case>/run
  for (const auto& top : fs::directory_iterator(SOURCE_DIR)) {
    const std::string name = top.path().filename().string();
    if (!top.is_directory() || name.rfind("build", 0) == 0 || name[0] == '.') continue;
    std::vector<fs::path> cases{top.path() / "tests" / "cases"};
    for (const auto& sub : fs::directory_iterator(top.path()))
      if (sub.is_directory()) cases.push_back(sub.path() / "tests" / "cases");
    for (const fs::path& folder : cases) {
      if (!fs::is_directory(folder)) continue;
      for (const auto& c : fs::directory_iterator(folder))
        if (fs::exists(c.path() / "run")) runs.push_back(c.path() / "run");
    }
  }
  std::sort(runs.begin(), runs.end());
  for (const fs::path& run : runs) {
    std::ifstream in(run);
    std::vector<std::vector<std::string>> lines;
    for (std::string line; std::getline(in, line);) {
      line = line.substr(0, line.find('#'));
      std::istringstream words(line);
      std::vector<std::string> w;
      for (std::string word; words >> word;) w.push_back(word);
      if (!w.empty()) lines.push_back(w);
    }
    if (lines.empty() || !fs::exists(run.parent_path() / "given")) continue;
    bool succeeds = true;
    for (const auto& w : lines) succeeds = succeeds && (w.size() == 1 || w[1] == "0");
    if (!succeeds) continue;
    SweepCase c{lines.back()[0], run.parent_path(), {}};
    for (size_t i = 0; i + 1 < lines.size(); ++i) c.before.push_back(lines[i][0]);
    auto at = first.find(c.program);
    if (at == first.end() || (!at->second.before.empty() && c.before.empty())) first[c.program] = c;
  }
  std::vector<SweepCase> out;
  for (const auto& [program, c] : first) out.push_back(c);
  return out;
}

const std::vector<SweepCase>& all_cases() {
  static const std::vector<SweepCase> cases = sweep_cases();
  return cases;
}

std::vector<std::string> program_names() {
  std::vector<std::string> names;
  for (const SweepCase& c : all_cases()) names.push_back(c.program);
  return names;
}

// Relative paths of the regular files under `folder`, .keep markers left out.
std::vector<std::string> files_under(const fs::path& folder) {
  std::vector<std::string> out;
  if (!fs::exists(folder)) return out;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().filename() != ".keep")
      out.push_back(fs::relative(entry.path(), folder).string());
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string join_lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

struct Breakage {
  std::string what;
  std::function<void(TempFolder&)> apply;
};

// Where the first word of a line starts and ends.
bool first_word(const std::string& line, size_t& start, size_t& end) {
  start = line.find_first_not_of(" \t\r");
  if (start == std::string::npos) return false;
  end = line.find_first_of(" \t\r", start);
  if (end == std::string::npos) end = line.size();
  return true;
}

// The ways of breaking the input file `name` whose content is `text`.
std::vector<Breakage> breakages(const std::string& name, const std::string& text) {
  std::vector<Breakage> out;
  auto content = [name](std::string replaced) {
    return [name, replaced](TempFolder& p) { p.write(name, replaced); };
  };
  const std::vector<std::string> lines = split_lines(text);
  out.push_back({"empty", content("")});
  out.push_back({"missing", [name](TempFolder& p) { p.remove(name); }});
  if (!lines.empty()) {
    // Cut in the middle of its middle line.
    size_t at = 0;
    for (size_t i = 0; i < lines.size() / 2; ++i) at += lines[i].size() + 1;
    at += lines[lines.size() / 2].size() / 2;
    if (at > 0 && at < text.size()) out.push_back({"cut mid-line", content(text.substr(0, at))});
    std::vector<std::string> binary = lines;
    binary[std::min<size_t>(1, lines.size() - 1)] = std::string("\x01\x02\xff\xfe\x80 7\x00\x9c\x1b[2J \x7f", 16);
    out.push_back({"binary line", content(join_lines(binary))});
    std::string crlf;
    for (const std::string& l : lines) crlf += l + "\r\n";
    out.push_back({"CR LF line ends", content(crlf)});
    std::vector<std::string> long_line = lines;
    long_line.insert(long_line.begin() + std::min<size_t>(1, lines.size()), std::string(10 << 20, 'x'));
    if (text.size() < (1 << 20)) out.push_back({"10 MB line", content(join_lines(long_line))});
  }
  // The leading integer of each of the first lines that start with one.
  int integer_lines = 0;
  for (size_t i = 0; i < lines.size() && integer_lines < 6; ++i) {
    size_t start = 0, end = 0;
    if (!first_word(lines[i], start, end)) continue;
    const std::string word = lines[i].substr(start, end - start);
    int value = 0;
    if (base::parse_int(word, value) != word.size()) continue;
    ++integer_lines;
    for (const char* hostile : {"0", "-1", "2147483648", "99999999", "many"}) {
      std::vector<std::string> changed = lines;
      changed[i] = lines[i].substr(0, start) + hostile + lines[i].substr(end);
      out.push_back({"line " + std::to_string(i + 1) + " count " + hostile, content(join_lines(changed))});
    }
  }
  // The first decimal number of the first two lines that hold one.
  int decimal_lines = 0;
  for (size_t i = 0; i < lines.size() && decimal_lines < 2; ++i) {
    const std::string& line = lines[i];
    size_t pos = 0;
    while (pos < line.size()) {
      const size_t start = line.find_first_not_of(" \t\r", pos);
      if (start == std::string::npos) break;
      size_t end = line.find_first_of(" \t\r", start);
      if (end == std::string::npos) end = line.size();
      const std::string word = line.substr(start, end - start);
      float v = 0;
      if (word.find('.') != std::string::npos && base::parse_float_token(word, v)) {
        ++decimal_lines;
        for (const char* hostile : {"nan", "inf"}) {
          std::vector<std::string> changed = lines;
          changed[i] = line.substr(0, start) + hostile + line.substr(end);
          out.push_back({"line " + std::to_string(i + 1) + " value " + hostile, content(join_lines(changed))});
        }
        break;
      }
      pos = end;
    }
  }
  return out;
}

class HostileSweep : public testing::TestWithParam<std::string> {};

TEST_P(HostileSweep, EndsWithAMessageOrSucceeds) {
  // Thousands of runs, a sanitizer build's hour: by hand only (tests/hostile_sweep.sh).
  if (!std::getenv("HOSTILE_SWEEP")) GTEST_SKIP() << "set HOSTILE_SWEEP=1 to sweep";
  const SweepCase* found = nullptr;
  for (const SweepCase& c : all_cases())
    if (c.program == GetParam()) found = &c;
  ASSERT_NE(found, nullptr);
  // The project as the program finds it: the case's given folder after the programs run before it.
  TempFolder start;
  start.copy_from(found->folder / "given");
  const std::string prefix = "PATH='" + std::string(BIN_DIR) +
                             "':\"$PATH\" ASAN_OPTIONS=exitcode=86:detect_leaks=1 "
                             "UBSAN_OPTIONS=exitcode=87:halt_on_error=1:print_stacktrace=1 timeout -s KILL 10";
  for (const std::string& before : found->before) {
    std::string console;
    ASSERT_EQ(start.run_program(std::string(BIN_DIR) + "/" + before, console, prefix), 0) << before << "\n" << console;
  }
  const fs::path given = start.root;
  const std::vector<std::string> inputs = files_under(given);
  // What the program writes, renames or removes: the case's expected files and its absent list.
  std::vector<std::string> written = files_under(found->folder / "expect");
  std::ifstream absent(found->folder / "absent");
  for (std::string line; std::getline(absent, line);)
    if (!line.empty()) written.push_back(line);

  std::vector<std::pair<std::string, Breakage>> runs;
  for (const std::string& name : inputs) {
    if (name.rfind("ECHO/", 0) == 0) continue;  // logs the programs write
    std::ifstream in(given / name, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    for (Breakage& b : breakages(name, text)) runs.push_back({name, b});
  }
  // Each top folder of the project missing, and a file where it should be (unwritable as a folder).
  for (const auto& entry : fs::directory_iterator(given)) {
    if (!entry.is_directory()) continue;
    const std::string folder = entry.path().filename().string();
    runs.push_back({folder + "/", {"missing folder", [folder](TempFolder& p) { p.remove(folder); }}});
    runs.push_back({folder + "/", {"a file in place of the folder", [folder](TempFolder& p) {
                                     p.remove(folder);
                                     p.write(folder, "not a folder\n");
                                   }}});
  }

  const std::string program = std::string(BIN_DIR) + "/" + found->program;
  for (const auto& [name, breakage] : runs) {
    SCOPED_TRACE(found->program + ": " + name + ", " + breakage.what + " (case " + found->folder.string() + ")");
    TempFolder project;
    project.copy_from(given);
    breakage.apply(project);
    // Files the case does not expect the program to write, other than the broken one.
    std::map<std::string, std::string> kept;
    for (const std::string& f : inputs)
      if (f != name && name.back() != '/' && std::find(written.begin(), written.end(), f) == written.end())
        kept[f] = project.read(f);
    std::string console;
    const int status = project.run_program(program, console, prefix);
    // Ended by the sanitizers (their own statuses), by a signal (-1) or killed by the timeout (137).
    const bool reported = status == 86 || status == 87 || status == 137 || status < 0 ||
                          console.find("Sanitizer") != std::string::npos ||
                          console.find("runtime error:") != std::string::npos;
    const bool silent = status != 0 && console.empty();
    EXPECT_FALSE(reported) << "status " << status << ", console:\n" << console.substr(0, 2000);
    EXPECT_FALSE(silent) << "status " << status << " without a message";
    for (const auto& [f, before] : kept) EXPECT_EQ(project.read(f), before) << f << " changed";
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, HostileSweep, testing::ValuesIn(program_names()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
