#include "parameter_table.h"

#include "base/program.h"
#include "base/text_reader.h"

namespace scoring {

void CALL_Read_Inf(const InfReading& how, ParameterTable& table, base::Log& log) {
  if (how.first_line) log.put(how.first_line);
  base::TextReader settings;
  if (!settings.open(how.settings_path)) base::fail("%s", how.open_failure);
  base::TextReader display;
  if (how.display_names && !display.open("Par_Name.out"))
    base::fail("Cannot open input file Par_Name.out");

  // Both counts take the white space after them: a count alone on its line loses the next line.
  settings.read_count_ws(table.No_Pars);
  log.printf("number of parameters=   %i\n", table.No_Pars);
  settings.read_count_ws(table.No_Simulations);
  log.printf("number of simulation=   %i\n", table.No_Simulations);
  if (table.No_Pars > kMaxParameters) base::fail("ERROR! NUMBER OF VARIABLES > %i\n", kMaxParameters + 1);

  const int pars = table.No_Pars > 0 ? table.No_Pars : 0;
  table.Min_Max.assign(pars, {0.0f, 0.0f});
  table.Parameter_Names.assign(pars, "");
  table.Par_Names.assign(pars, "");
  log.put("\n");
  for (int p = 0; p < pars; ++p) {
    if (how.display_names) display.read_word(table.Parameter_Names[p]);
    std::string& name = how.settings_names_as_display ? table.Parameter_Names[p] : table.Par_Names[p];
    settings.read_word(name);
    settings.read_float(table.Min_Max[p][0]);
    settings.read_float(table.Min_Max[p][1]);
    const std::string& shown = how.display_names ? table.Parameter_Names[p] : name;
    log.printf("%i  %-30s", p + 1, shown.c_str());
    log.printf(" %15f%15f", table.Min_Max[p][0], table.Min_Max[p][1]);
    log.put("\n");
  }
  log.put("\n");
  log.put("---------------------------------------------\n");
  log.put("\n");
}

}  // namespace scoring
