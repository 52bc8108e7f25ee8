/*
 * Reads the parameter settings into a ParameterTable and echoes each parameter to the log,
 * optionally pairing it with a display name from Par_Name.out. The counts are read first, then the
 * three per-parameter tables are sized, then one entry per parameter fills them in order. Every
 * failure ends the program through base::fail; refuse_no_runs is a separate check that callers
 * make after reading.
 */
#include "parameter_table.h"

#include "base/program.h"
#include "base/text_reader.h"
#include "sampling/parameter_files.h"

namespace scoring {

void CALL_Read_Inf(const InfReading& how, ParameterTable& table, base::Log& log) {
  if (how.first_line) log.put(how.first_line);
  base::TextReader settings;
  if (!settings.open(how.settings_path)) base::fail("%s", how.open_failure);
  sampling::DisplayNameReader display;
  if (how.display_names && !display.open(sampling::kDisplayNamesPath))
    base::fail("Cannot open input file Par_Name.out");

  sampling::read_settings_counts(settings, table.No_Pars, table.No_Simulations, log);
  if (table.No_Pars > kMaxParameters) base::fail("ERROR! NUMBER OF VARIABLES > %i\n", kMaxParameters + 1);

  // A negative parameter count is taken as zero, so the tables stay empty and the loop does not
  // run.
  const int pars = table.No_Pars > 0 ? table.No_Pars : 0;
  {
    // Each scope gives the message to report if sizing that table fails.
    base::Allocating scope("memory allocation for Min_Max failed!\n");
    table.Min_Max.assign(pars, {0.0f, 0.0f});
  }
  {
    base::Allocating scope("memory allocation for Parameter_Names failed!\n");
    table.Parameter_Names.assign(pars, "");
  }
  {
    base::Allocating scope("memory allocation for Par_Names failed!\n");
    table.Par_Names.assign(pars, "");
  }
  log.put("\n");
  for (int p = 0; p < pars; ++p) {
    // Blank display names would go into the best-parameter file without notice.
    if (how.display_names && !display.next(table.Parameter_Names[p]))
      base::fail("ERROR! no name for parameter %i in Par_Name.out\n", p + 1);
    // Zeros in place of a range the file does not hold would be scored without notice.
    settings.skip_space();
    if (settings.at_end()) base::fail("%s: number of parameters %i is not possible\n", how.settings_path, table.No_Pars);
    sampling::ParameterEntry entry;
    if (!sampling::read_parameter_entry(settings, entry))
      base::fail("%s line %li: parameter %i cannot be read\n", how.settings_path, settings.line_number(), p + 1);
    (how.settings_names_as_display ? table.Parameter_Names[p] : table.Par_Names[p]) = entry.name;
    table.Min_Max[p] = {entry.minimum, entry.maximum};
    const std::string& shown = how.display_names ? table.Parameter_Names[p] : entry.name;
    log.printf("%i  %-30s", p + 1, shown.c_str());
    log.printf(" %15f%15f", entry.minimum, entry.maximum);
    log.put("\n");
  }
  log.put("\n");
  log.put("---------------------------------------------\n");
  log.put("\n");
}

void refuse_no_runs(const InfReading& how, const ParameterTable& table) {
  if (table.No_Simulations <= 0)
    base::fail("%s: number of simulations %i is not possible\n", how.settings_path, table.No_Simulations);
}

}  // namespace scoring
