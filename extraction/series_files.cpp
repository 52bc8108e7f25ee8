/*
 * Sets up the series files of the daily programs: names from the series list, paths under the
 * output folder, a check on each name, and the run number of the Orvan form.
 * CALL_Increment_Sim_Files runs first and returns a plan without touching any series file.
 * open_sim_files then opens every path of that plan and, in Orvan form, starts each file with the
 * run-number line. series_files_at_once bounds how many series files may be open together.
 */
#include "extraction/series_files.h"

#include <sys/resource.h>

#include <algorithm>
#include <climits>
#include <cstdio>

#include "base/paths.h"
#include "base/program.h"
#include "base/text_reader.h"
#include "sampling/parameter_files.h"

namespace extraction {

int read_series_names(const std::string& list_path, int count, std::vector<std::string>& names,
                      std::vector<long>* lines) {
  names.clear();
  if (lines) lines->clear();
  base::TextReader list;
  if (!list.open(list_path)) return -1;
  std::string name;
  // Stops after `count` names even when the list holds more; a count of 0 or less reads none.
  while (static_cast<int>(names.size()) < count && list.read_word(name)) {
    names.push_back(name);
    // Right after a word is read, the reader's line number is the line that word sat on.
    if (lines) lines->push_back(list.line_number());  // a word holds no line break
  }
  return static_cast<int>(names.size());
}

void check_series_name(const std::string& list, long line, std::string_view name, std::string_view path) {
  for (const char ch : name) {
    const unsigned char byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 || byte == 0x7f)
      base::fail("ERROR!! %s line %li: the series name holds a control byte\n", list.c_str(), line);
  }
  // A path of PATH_MAX characters or more is refused, as is any slash-separated component longer
  // than NAME_MAX. The loop also checks the part after the last slash, because `start` may reach
  // path.size().
  bool too_long = path.size() >= PATH_MAX;
  for (size_t start = 0; !too_long && start <= path.size();) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    too_long = slash - start > NAME_MAX;
    start = slash + 1;
  }
  if (too_long) base::fail("ERROR!! %s line %li: the series name is longer than a path allows\n", list.c_str(), line);
}

size_t series_files_at_once() {
  constexpr size_t kMost = 2048;
  constexpr size_t kReserved = 32;  // log, band definition, tables, console
  rlimit limit{};
  // A failed query or an unlimited limit gives the ceiling of 2048. For example, a limit of 64
  // gives 64 - 32 = 32 files, and a limit of 33 or less gives 1.
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kMost;
  if (limit.rlim_cur <= kReserved + 1) return 1;
  return std::min(kMost, static_cast<size_t>(limit.rlim_cur - kReserved));
}

void write_run_line(base::OutFile& file, int run) { file.printf("   %i \n", run); }

SimFilesPlan CALL_Increment_Sim_Files(int n, const SimFilesSetup& setup, base::Log& ECHO) {
  if (n < 0) n = 0;
  std::vector<std::string> names;
  std::vector<long> lines;
  if (read_series_names(setup.series_list, n, names, &lines) < 0)
    base::fail("%s%s", setup.list_missing, setup.series_list);

  SimFilesPlan plan;
  plan.paths.reserve(names.size());
  for (size_t s = 0; s < names.size(); ++s) {
    plan.paths.push_back(setup.output_folder + names[s]);
    // Each name is checked against its full path, so the output folder's length counts toward
    // PATH_MAX.
    check_series_name(setup.series_list, lines[s], names[s], plan.paths.back());
  }
  ECHO.put(setup.names_heading);
  for (size_t s = 0; s < plan.paths.size(); ++s)
    ECHO.printf("file name %i= %s\n", static_cast<int>(s + 1), plan.paths[s].c_str());
  // Names are logged before the shortage is checked, so the log shows every name found even when
  // there are too few.
  if (static_cast<int>(names.size()) < n)
    base::fail("ERROR!! %s names %i series files but %i are needed\n", setup.series_list,
               static_cast<int>(names.size()), n);

  if (setup.form == SeriesForm::orvan) {
    // In update mode the counter is opened and closed at once, only to prove it can be opened for
    // update before its run number is read.
    if (setup.counter_open == CounterOpen::update) {
      std::FILE* counter = base::open_file(setup.counter, base::OpenMode::update);
      if (!counter) base::fail("Cannot open  file trk.txt file!");
      std::fclose(counter);
    }
    switch (sampling::read_run_counter(setup.counter, plan.run)) {
      case sampling::CounterRead::missing: base::fail("Cannot open  file trk.txt file!");
      case sampling::CounterRead::unreadable: base::fail("No run number in %s\n", setup.counter);
      case sampling::CounterRead::ok: break;
    }
  }
  ECHO.put("\n");
  return plan;
}

void open_sim_files(const SimFilesSetup& setup, const SimFilesPlan& plan, std::vector<base::OutFile>& SIM_FILES) {
  // Orvan files keep earlier runs' blocks and gain a new one; Marlo files are rewritten.
  const base::OpenMode mode = setup.form == SeriesForm::orvan ? base::OpenMode::append : base::OpenMode::replace;
  SIM_FILES.clear();
  SIM_FILES.resize(plan.paths.size());
  for (size_t s = 0; s < plan.paths.size(); ++s)
    if (!SIM_FILES[s].open(plan.paths[s], mode)) base::fail("Cannot open  file %s to append!\n", plan.paths[s].c_str());
  if (setup.form == SeriesForm::orvan)
    for (auto& file : SIM_FILES) write_run_line(file, plan.run);
}

}  // namespace extraction
