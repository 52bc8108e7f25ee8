// The files of a sampling iteration: parameter settings, display names, parameter sets, run
// counter, model.in. Their one owner: the sampling programs and the scorers read them here.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "base/log.h"
#include "base/out_file.h"
#include "base/text_reader.h"

namespace sampling {

inline constexpr const char* kSettingsPath = "Orvan.IN/par_inf.txt";
inline constexpr const char* kParameterSetsPath = "Orvan.IN/par_val.txt";
inline constexpr const char* kStrataPath = "Orvan.IN/str.txt";
inline constexpr const char* kOrvanCounterPath = "Orvan.IN/trk.txt";
inline constexpr const char* kMarloCounterPath = "Marlo.IN/trk.txt";
inline constexpr const char* kModelInputPath = "model.in";
inline constexpr const char* kRunRangePath = "Orvan_Tovrin.def";
inline constexpr const char* kDisplayNamesPath = "Par_Name.out";

/// One parameter entry of the settings file: name, minimum, maximum (three tokens).
struct ParameterEntry {
  std::string name;
  float minimum = 0.0f;
  float maximum = 0.0f;
};

/// Reads the two counts of the settings (lines 1 and 2), each with the white space after it and
/// then the rest of its line, so a count alone on its line loses the next line. Logs
/// "number of parameters=   %i\n" and "number of simulation=   %i\n". A file that holds
/// nothing, or a number of parameters that is not a number, ends the program with a message
/// naming the file (and the line): it would give parameter sets without values. A number of
/// simulations that cannot be read keeps its value (0: no sets, no runs).
void read_settings_counts(base::TextReader& in, int& no_pars, int& no_simulations, base::Log& log);

/// Reads the next entry: a name, then the minimum and the maximum, each one whole number. A
/// file that ends before the entry, or a value that is not a number ("0.6O", "0,05", the
/// second word of a name with a blank), ends the program with "<file> line <n>: ..."; the
/// result is then always true.
bool read_parameter_entry(base::TextReader& in, ParameterEntry& entry);

/// The entry as the settings were read before they were checked: fields that cannot be read
/// keep their values; false when any failed. For a reader that draws no sets from them.
bool scan_parameter_entry(base::TextReader& in, ParameterEntry& entry);

/// Par_Name.out: the display names of the parameters, one word each in the order of the
/// settings, no count and no header.
class DisplayNameReader {
 public:
  bool open(const std::string& path = kDisplayNamesPath) { return reader_.open(path); }
  /// The next name; false when the file holds no more.
  bool next(std::string& name) { return reader_.read_word(name); }

 private:
  base::TextReader reader_;
};

/// Writes the run counter with `format` (one %i), replacing the file. False when it cannot be created.
bool write_run_counter(const std::string& path, const char* format, int run);

enum class CounterRead { ok, missing, unreadable };
/// Reads the first integer of a run counter.
CounterRead read_run_counter(const std::string& path, int& run);

/// One row of the parameter set file: "%i   " with the run number, "%f  " per value, a line break.
void write_parameter_row(base::OutFile& out, int run, const std::vector<float>& values);

/// Reads the rows of a parameter set file in order. A row is one line: the run number and
/// exactly as many values as there are parameters; lines of white space only are no rows.
class ParameterSetReader {
 public:
  bool open(const std::string& path) { return reader_.open(path); }
  /// Reads the next row: the run number ("%i") and values.size() values. False when the file
  /// holds no more rows; the targets then keep what they held. A row with more or fewer
  /// values (a row split over lines), or a token that is not a number, ends the program with
  /// "<file> line <n>: ..." (see check_parameter_row).
  bool read_row(int& run_number, std::vector<float>& values);

 private:
  base::TextReader reader_;
};

/// Reads the row `line` (line `line_number` of `file`): a run number and values.size() values,
/// each one whole token. Otherwise the program ends with "<file> line <n>: 5 values where 4 are
/// due", "...: '0.6O' is not a number" or "...: '1.5' is not a run number".
void check_parameter_row(std::string_view line, const std::string& file, long line_number, int& run_number,
                         std::vector<float>& values);

enum class RowRead { ok, past_end };
/// Skips `rows_before` rows, a line each, then reads the next row as ParameterSetReader does
/// (its run number is not kept): `no_pars` values. Lines of white space only are no rows.
RowRead read_parameter_row(base::TextReader& in, int rows_before, int no_pars, std::vector<float>& values);

/// Writes model.in: one line per parameter with `format` (a %s and a %f). False when it cannot be created.
bool write_model_input(const std::string& path, const std::vector<std::string>& names,
                       const std::vector<float>& values, const char* format = "%s     %f\n");

}  // namespace sampling
