// The parameter settings as the scorers read them: counts, names, display names, ranges.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "base/log.h"

namespace scoring {

/// Parameter settings of one pass; tables indexed from 0 (parameter p is entry p - 1).
struct ParameterTable {
  int No_Simulations = 0;                    ///< N, line 2 of the settings
  int No_Pars = 0;                           ///< line 1 of the settings
  std::vector<std::array<float, 2>> Min_Max; ///< minimum, maximum of each parameter
  std::vector<std::string> Parameter_Names;  ///< display names
  std::vector<std::string> Par_Names;        ///< names of the settings (those of model.in)
};

/// How a program reads its parameter settings.
struct InfReading {
  const char* settings_path;      ///< "Orvan.IN/par_inf.txt"
  const char* open_failure;       ///< console text when the settings cannot be opened
  bool display_names;             ///< reads the display names of "Par_Name.out"
  bool settings_names_as_display; ///< the settings names go into Parameter_Names instead
  const char* first_line;         ///< log line written before opening, or nullptr
};

/// Largest parameter count the scorers accept.
constexpr int kMaxParameters = 1000;

/// Reads the parameter settings (and the display names) into `table`, echoing to `log`.
/// Ends the program with its message on a failure.
void CALL_Read_Inf(const InfReading& how, ParameterTable& table, base::Log& log);

/// Ends the program when the settings give no simulation to score (an empty settings file
/// reads as none), before any result file is touched.
void refuse_no_runs(const InfReading& how, const ParameterTable& table);

}  // namespace scoring
