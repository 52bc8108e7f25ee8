// The files of a sampling iteration: parameter settings, display names, parameter sets, run
// counter, model.in. Their one owner: the sampling programs and the scorers read them here.
#pragma once
#include <string>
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
/// "number of parameters=   %i\n" and "number of simulation=   %i\n". A count that cannot be
/// read keeps its value.
void read_settings_counts(base::TextReader& in, int& no_pars, int& no_simulations, base::Log& log);

/// Reads the next entry; fields that cannot be read keep their values. False when any failed.
bool read_parameter_entry(base::TextReader& in, ParameterEntry& entry);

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

/// Reads the rows of a parameter set file in order, as white-space separated tokens.
class ParameterSetReader {
 public:
  bool open(const std::string& path) { return reader_.open(path); }
  /// Reads the next row: the run number ("%i") and values.size() values. False when the file
  /// ended before, or a token is not a number; the targets then keep what they held.
  bool read_row(int& run_number, std::vector<float>& values);

 private:
  base::TextReader reader_;
};

enum class RowRead { ok, past_end, unreadable };
/// Skips `rows_before` rows, a line each (whatever it holds), then reads the next row's leading
/// number (ignored) and `no_pars` values as tokens.
RowRead read_parameter_row(base::TextReader& in, int rows_before, int no_pars, std::vector<float>& values);

/// Writes model.in: one line per parameter with `format` (a %s and a %f). False when it cannot be created.
bool write_model_input(const std::string& path, const std::vector<std::string>& names,
                       const std::vector<float>& values, const char* format = "%s     %f\n");

}  // namespace sampling
