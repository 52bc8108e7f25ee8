#include "extraction/series_files.h"

#include <cstdio>

#include "base/paths.h"
#include "base/program.h"
#include "base/text_reader.h"
#include "sampling/parameter_files.h"

namespace extraction {

int read_series_names(const std::string& list_path, int count, std::vector<std::string>& names) {
  names.clear();
  base::TextReader list;
  if (!list.open(list_path)) return -1;
  std::string name;
  while (static_cast<int>(names.size()) < count && list.read_word(name)) names.push_back(name);
  return static_cast<int>(names.size());
}

void write_run_line(base::OutFile& file, int run) { file.printf("   %i \n", run); }

int CALL_Increment_Sim_Files(int n, const SimFilesSetup& setup, base::Log& ECHO,
                             std::vector<base::OutFile>& SIM_FILES) {
  if (n < 0) n = 0;
  std::vector<std::string> names;
  if (read_series_names(setup.series_list, n, names) < 0) base::fail("%s%s", setup.list_missing, setup.series_list);

  ECHO.put(setup.names_heading);
  std::vector<std::string> paths;
  paths.reserve(names.size());
  for (size_t s = 0; s < names.size(); ++s) {
    paths.push_back(setup.output_folder + names[s]);
    ECHO.printf("file name %i= %s\n", static_cast<int>(s + 1), paths.back().c_str());
  }
  if (static_cast<int>(names.size()) < n)
    base::fail("ERROR!! %s names %i series files but %i are needed\n", setup.series_list,
               static_cast<int>(names.size()), n);

  const base::OpenMode mode = setup.form == SeriesForm::orvan ? base::OpenMode::append : base::OpenMode::write;
  SIM_FILES.clear();
  SIM_FILES.resize(static_cast<size_t>(n));
  for (int s = 0; s < n; ++s)
    if (!SIM_FILES[s].open(paths[s], mode)) base::fail("Cannot open  file %s to append!\n", paths[s].c_str());

  if (setup.form == SeriesForm::orvan) {
    if (setup.counter_open == CounterOpen::update) {
      std::FILE* counter = base::open_file(setup.counter, base::OpenMode::update);
      if (!counter) base::fail("Cannot open  file trk.txt file!");
      std::fclose(counter);
    }
    int run = 0;
    switch (sampling::read_run_counter(setup.counter, run)) {
      case sampling::CounterRead::missing: base::fail("Cannot open  file trk.txt file!");
      case sampling::CounterRead::unreadable: base::fail("No run number in %s\n", setup.counter);
      case sampling::CounterRead::ok: break;
    }
    for (auto& file : SIM_FILES) write_run_line(file, run);
  }
  ECHO.put("\n");
  return 0;
}

}  // namespace extraction
