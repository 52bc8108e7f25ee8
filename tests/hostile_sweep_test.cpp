// Every program over hostile versions of each of its input files. Its project is the given folder
// of a whole-program case that runs it, after the programs the case runs before it; a case that
// runs it alone is taken first, then one that runs it last, then the one with the fewest steps
// before it. One file (or folder) is broken at a time. Each run must end on its own, with status
// 0, or status 1 and a message, and without a sanitizer report. After a run that succeeds, the
// files it is not seen to write in an unbroken run stay as they were; after a run that fails,
// every file stays as it was, apart from the program's own log and the few files named in
// `kFailureLeeway`.
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "base/number_parse.h"
#include "base/tests/test_files.h"

namespace fs = std::filesystem;

namespace {

struct SweepCase {
  std::string program;
  fs::path folder;                  // the case folder: given/, expect/, absent
  std::vector<std::string> before;  // programs the case runs first, unbroken
};

// Files a program may change or remove in a run that fails: what it does at its start or before each
// model run, before an input can stop it. Programs and files are lists of shell patterns; a `grown`
// entry holds only where the file still starts with what it held (blocks appended by the runs made).
struct Leeway {
  const char* programs;
  const char* files;
  bool grown;
  const char* why;
};
#define RUN_DRIVERS "loop_model_runs replay_* flock_search_* flock_recheck_*"
const Leeway kFailureLeeway[] = {
    {"score_one_flagged", "Orvan.OUT/beh_*", false, "behavioural series files, deleted at start"},
    {"score_one_keltis", "Keltis.OUT/beh_*", false, "behavioural series and sets, deleted at start"},
    {"flock_search_* flock_recheck_many", "Marlo.IN/trk.txt", false, "the Marlo run counter, set to 0 at start"},
    {"loop_model_runs replay_*", "Orvan.IN/trk.txt", false, "the run counter, set before each run"},
    {RUN_DRIVERS, "model.in", false, "the run input, written before each run"},
    {RUN_DRIVERS, "*", true, "blocks appended by the runs made before the failure"},
    {"*band* replay_*", "tps_* */tps_*", false, "temporaries, rewritten at each run, removed at its end"},
    {"flock_recheck_*", "Marlo.OUT/beh_*", false, "behavioural series, emptied before the first re-run"},
    {"catchment_tracer", "upstream.out", false, "the intermediate table, left as it stands when a cycle is found"},
};
#undef RUN_DRIVERS

bool matches(const char* patterns, const std::string& text) {
  std::istringstream words(patterns);
  for (std::string pattern; words >> pattern;)
    if (fnmatch(pattern.c_str(), text.c_str(), 0) == 0) return true;
  return false;
}

bool leeway_for(const std::string& program, const std::string& file, const std::string& before,
                const TempFolder& after) {
  for (const Leeway& l : kFailureLeeway) {
    if (!matches(l.programs, program) || !matches(l.files, file)) continue;
    if (!l.grown) return true;
    if (after.exists(file) && after.read(file).compare(0, before.size(), before) == 0) return true;
  }
  return false;
}

// The 72 programs: one source each under <subsystem>/programs/.
std::vector<std::string> all_programs() {
  std::vector<std::string> out;
  for (const auto& top : fs::directory_iterator(SOURCE_DIR)) {
    if (!fs::is_directory(top.path() / "programs")) continue;
    for (const auto& source : fs::directory_iterator(top.path() / "programs"))
      if (source.path().extension() == ".cpp") out.push_back(source.path().stem().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

struct CaseRun {
  fs::path folder;
  std::vector<std::pair<std::string, int>> steps;  // program, expected status
};

// Every whole-program case with a given folder, in path order.
std::vector<CaseRun> case_runs() {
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
  std::vector<CaseRun> out;
  for (const fs::path& run : runs) {
    if (!fs::exists(run.parent_path() / "given")) continue;
    CaseRun c{run.parent_path(), {}};
    std::ifstream in(run);
    for (std::string line; std::getline(in, line);) {
      line = line.substr(0, line.find('#'));
      std::istringstream words(line);
      std::vector<std::string> w;
      for (std::string word; words >> word;) w.push_back(word);
      if (!w.empty()) c.steps.push_back({w[0], w.size() > 1 ? std::atoi(w[1].c_str()) : 0});
    }
    if (!c.steps.empty()) out.push_back(c);
  }
  return out;
}

// The case a program is swept from: one that runs it alone; else one that runs it last, every step
// expecting success; else the one with the fewest steps before its first run, those steps and its own
// expecting success; else any that runs it. Within a rank the first in path order.
std::optional<SweepCase> sweep_case(const std::string& program) {
  std::optional<SweepCase> best;
  std::tuple<int, size_t> best_rank{99, 0};
  for (const CaseRun& c : case_runs()) {
    size_t at = 0;
    while (at < c.steps.size() && c.steps[at].first != program) ++at;
    if (at == c.steps.size()) continue;
    bool before_succeed = true;
    for (size_t i = 0; i < at; ++i) before_succeed = before_succeed && c.steps[i].second == 0;
    if (!before_succeed) continue;
    bool all_succeed = true;
    for (const auto& step : c.steps) all_succeed = all_succeed && step.second == 0;
    int kind = 3;
    if (all_succeed && c.steps.size() == 1) kind = 0;
    else if (all_succeed && at + 1 == c.steps.size()) kind = 1;
    else if (c.steps[at].second == 0) kind = 2;
    const std::tuple<int, size_t> rank{kind, kind >= 2 ? at : 0};
    if (best && !(rank < best_rank)) continue;
    best_rank = rank;
    SweepCase s{program, c.folder, {}};
    for (size_t i = 0; i < at; ++i) s.before.push_back(c.steps[i].first);
    best = s;
  }
  return best;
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

// The ways of breaking the input file `name` whose content is `text`; `command` when it is run as a command.
std::vector<Breakage> breakages(const std::string& name, const std::string& text, bool command) {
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
    // A command file (a batch file, a stand-in script) is read by the command interpreter, which takes
    // seconds over a 10 MB word.
    if (text.size() < (1 << 20) && !command) out.push_back({"10 MB line", content(join_lines(long_line))});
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

// The files a run added, changed or removed.
std::set<std::string> touched(const std::map<std::string, std::string>& before, const TempFolder& after) {
  std::set<std::string> out;
  const std::map<std::string, std::string> now = after.snapshot();
  for (const auto& [f, bytes] : before) {
    auto at = now.find(f);
    if (at == now.end() || at->second != bytes) out.insert(f);
  }
  for (const auto& [f, bytes] : now)
    if (!before.count(f)) out.insert(f);
  return out;
}

bool is_log(const std::string& file) {
  std::string lower = file;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("echo") != std::string::npos;
}

// Where the runs and findings of each program go when HOSTILE_SWEEP_REPORT names a folder: one file
// per program, its first line "<runs> runs, <findings> findings", then one finding a line.
void write_report(const std::string& program, int runs, const std::vector<std::string>& findings) {
  const char* folder = std::getenv("HOSTILE_SWEEP_REPORT");
  if (!folder || !*folder) return;
  fs::create_directories(folder);
  std::ofstream out(fs::path(folder) / (program + ".txt"));
  out << runs << " runs, " << findings.size() << " findings\n";
  for (const std::string& f : findings) out << f << "\n";
}

// Seconds a run may take: HOSTILE_SWEEP_TIMEOUT, 20 by default (a loaded sanitizer build takes a few
// seconds over a 10 MB line).
int run_seconds() {
  const char* text = std::getenv("HOSTILE_SWEEP_TIMEOUT");
  const int seconds = text ? std::atoi(text) : 0;
  return seconds > 0 ? seconds : 20;
}

class HostileSweep : public testing::TestWithParam<std::string> {};

TEST_P(HostileSweep, EndsWithAMessageOrSucceeds) {
  // Thousands of runs, a sanitizer build's hour: by hand only (tests/hostile_sweep.sh).
  if (!std::getenv("HOSTILE_SWEEP")) GTEST_SKIP() << "set HOSTILE_SWEEP=1 to sweep";
  const std::string name = GetParam();
  std::vector<std::string> findings;
  const std::optional<SweepCase> found = sweep_case(name);
  if (!found) {
    write_report(name, 0, {name + ": no whole-program case runs it"});
    FAIL() << name << ": no whole-program case runs it";
  }
  // The project as the program finds it: the case's given folder after the programs run before it.
  TempFolder start;
  start.copy_from(found->folder / "given");
  const std::string prefix = "PATH='" + std::string(BIN_DIR) +
                             "':\"$PATH\" ASAN_OPTIONS=exitcode=86:detect_leaks=1 "
                             "UBSAN_OPTIONS=exitcode=87:halt_on_error=1:print_stacktrace=1 timeout -s KILL " +
                             std::to_string(run_seconds());
  for (const std::string& before : found->before) {
    std::string console;
    // A step named with a path ("./empty_series") is the case's own script, in its project.
    const std::string step = before.find('/') == std::string::npos ? std::string(BIN_DIR) + "/" + before : before;
    const int status = start.run_program(step, console, prefix);
    if (status != 0) write_report(name, 0, {name + ": set-up step " + before + " ended with status " + std::to_string(status)});
    ASSERT_EQ(status, 0) << "set-up step " << before << "\n" << console;
  }
  const fs::path given = start.root;
  const std::vector<std::string> inputs = files_under(given);
  const std::string program = std::string(BIN_DIR) + "/" + name;
  const std::map<std::string, std::string> setup = start.snapshot();
  // What the program writes, renames or removes: what one unbroken run touches, the case's expected
  // files and its absent list. Its own logs are those it touches.
  std::set<std::string> written;
  {
    TempFolder reference;
    reference.copy_from(given);
    std::string console;
    reference.run_program(program, console, prefix);
    written = touched(setup, reference);
  }
  std::set<std::string> logs;
  for (const std::string& f : written)
    if (is_log(f)) logs.insert(f);
  for (const std::string& f : files_under(found->folder / "expect")) written.insert(f);
  std::ifstream absent(found->folder / "absent");
  for (std::string line; std::getline(absent, line);)
    if (!line.empty()) written.insert(line);

  std::vector<std::pair<std::string, Breakage>> runs;
  for (const std::string& file : inputs) {
    if (is_log(file)) continue;  // logs the programs write
    std::ifstream in(given / file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const bool command = (file.size() > 4 && file.compare(file.size() - 4, 4, ".bat") == 0) ||
                         (fs::status(given / file).permissions() & fs::perms::owner_exec) != fs::perms::none;
    for (Breakage& b : breakages(file, text, command)) runs.push_back({file, b});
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

  for (const auto& [file, breakage] : runs) {
    const std::string what = name + ": " + file + ", " + breakage.what;
    SCOPED_TRACE(what + " (case " + found->folder.string() + ")");
    TempFolder project;
    project.copy_from(given);
    breakage.apply(project);
    const std::map<std::string, std::string> before = project.snapshot();
    std::string console;
    const int status = project.run_program(program, console, prefix);
    // Ended by the sanitizers (their own statuses), by a signal (128 + its number, -1 for the shell's
    // own) or killed by the timeout (137).
    const bool signalled = status < 0 || (status > 128 && status < 160);
    const bool reported = status == 86 || status == 87 || signalled ||
                          console.find("Sanitizer") != std::string::npos ||
                          console.find("runtime error:") != std::string::npos;
    const bool silent = status != 0 && console.empty();
    EXPECT_FALSE(reported) << "status " << status << ", console:\n" << console.substr(0, 2000);
    if (reported) {
      const std::string why = status == 137  ? "killed after " + std::to_string(run_seconds()) + " s"
                              : signalled    ? "ended by a signal (status " + std::to_string(status) + ")"
                                             : "a sanitizer report (status " + std::to_string(status) + ")";
      findings.push_back(what + ": " + why);
    }
    EXPECT_FALSE(silent) << "status " << status << " without a message";
    if (silent) findings.push_back(what + ": status " + std::to_string(status) + " without a message");
    // After a success the files an unbroken run leaves alone are as they were; after a failure every
    // file is, but the program's logs and what it may change before anything can stop it.
    for (const auto& [f, bytes] : before) {
      if (status == 0 ? written.count(f) > 0 : logs.count(f) > 0 || leeway_for(name, f, bytes, project)) continue;
      const std::string how = !project.exists(f) ? "removed" : project.read(f) != bytes ? "changed" : "";
      if (how.empty()) continue;
      const std::string after = status == 0 ? "success" : "failure (status " + std::to_string(status) + ")";
      ADD_FAILURE() << f << " " << how << " after a " << after;
      findings.push_back(what + ": " + f + " " + how + " after a " + after);
    }
  }
  write_report(name, static_cast<int>(runs.size()), findings);
}

INSTANTIATE_TEST_SUITE_P(Programs, HostileSweep, testing::ValuesIn(all_programs()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
