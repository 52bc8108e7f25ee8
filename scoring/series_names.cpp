/*
 * Collects the series file names and opens every file, taking the names either from the series
 * name list or from the observed variable names plus a suffix. Both functions replace names and
 * files whole, and end the program when a file cannot be opened.
 */
#include "series_names.h"

#include "base/program.h"
#include "base/text_reader.h"

namespace scoring {

void CALL_Read_Series_Names(const SeriesListReading& how, int count, std::vector<std::string>& names,
                            std::vector<SeriesBlockReader>& files, base::Log& log) {
  base::TextReader list;
  if (!list.open(how.list_path)) base::fail("%s\n", how.open_failure);
  if (how.heading) log.put(how.heading);
  log.printf("Number of simulated data files= %i\n", count);
  log.put("Names of files containing simulated variables\n");
  // A negative count reads no names, though the log still prints the count as given.
  const int n = count > 0 ? count : 0;
  names.assign(n, "");
  std::vector<std::string> paths(n);
  for (int v = 0; v < n; ++v) {
    if (!list.read_word(names[v]))
      base::fail("%s: series name %i of %i is missing\n", how.list_path, v + 1, count);
    paths[v] = std::string(how.output_folder) + names[v];
    log.printf("%i- %s\n", v + 1, paths[v].c_str());
  }
  log.put("\n");
  list.close();

  // Files are opened only after every name has been read, so a missing name ends the program
  // before any series file is opened.
  files = std::vector<SeriesBlockReader>(n);
  for (int v = 0; v < n; ++v)
    if (!files[v].open(paths[v])) base::fail("Cannot open input file %s !\n", paths[v].c_str());
}

void CALL_Open_Variable_Series(const SeriesListReading& how, const ObservationSet& obs,
                               std::vector<std::string>& names, std::vector<SeriesBlockReader>& files) {
  const size_t n = obs.Variable_Name.size();
  names.assign(n, "");
  // For a variable Q and suffix .txt, the name is Q.txt, opened in the output folder.
  for (size_t v = 0; v < n; ++v) names[v] = obs.Variable_Name[v] + how.variable_suffix;
  files = std::vector<SeriesBlockReader>(n);
  for (size_t v = 0; v < n; ++v) {
    const std::string path = std::string(how.output_folder) + names[v];
    if (!files[v].open(path)) base::fail("Cannot open input file %s !\n", path.c_str());
  }
}

}  // namespace scoring
