// The eight band programs with observations: one engine, one member row per program.
#pragma once
#include "band_chain.h"
#include "fit_statistics.h"
#include "step_major.h"

namespace band {

/// A: behavioural runs of the Orvan procedure, N from the best-run series file.
/// B: all runs of the Orvan procedure, N from the parameter settings.
/// C: behavioural runs and re-runs of the Marlo procedure, N from the behavioural count file.
enum class Form { A, B, C };

/// Log lines of one variable of the observation model; each nullptr when not written.
struct VariableEcho {
  const char* head;            ///< "%i": the variable number, before its lines
  const char* name;            ///< "%s"
  const char* weight;          ///< "%f", and the next four likewise
  const char* flow_threshold;
  const char* below;
  const char* above;
  const char* error;
  const char* count;           ///< "%i"
  const char* after_header;    ///< "%s %i": name and count, after the column header is skipped
};

/// How a program reads and echoes its observation model.
struct ObservationEcho {
  const char* path;
  const char* open_failure;
  const char* heading_before_open;  ///< or nullptr
  const char* heading_after_open;   ///< or nullptr
  const char* count_line;           ///< "%i"
  const char* type_line;            ///< "%i"
  bool echo_coefficients;           ///< the eleven weights read and logged "%f  " each, else the line skipped
  const char* threshold_line;       ///< "%f"
  const char* power_line;           ///< "%f"
  const char* after_power;          ///< or nullptr
  VariableEcho variable;
  int max_observations;             ///< observations per variable accepted; 0: no limit
  const char* limit_message;        ///< "%i %i": max_observations + 1 and the variable number
  const char* console_after;        ///< console line once read, or nullptr
};

/// Where the run count N comes from, by form.
struct RunCount {
  const char* settings_heading;  ///< B: log line before the settings are opened, or nullptr
  const char* simulations_line;  ///< B: "%i"
  const char* count_file;        ///< C: the behavioural count file
};

/// The best-run series file.
struct BestRunFile {
  const char* path;
  const char* open_failure;  ///< "%s": the path
  const char* heading;       ///< A: log heading before the counts, or nullptr
};

/// The series list and the paths built from its names.
struct SeriesList {
  const char* list_path;
  const char* open_failure;         ///< when the list cannot be opened for the transposition
  const char* reread_failure;       ///< when it cannot be opened for the temporary paths
  const char* input_prefix;         ///< series file = prefix + name
  const char* tps_prefix;           ///< temporary file = prefix + name
  const char* names_heading;        ///< log line before the names, or nullptr
  const char* name_line;            ///< "%s" per name read, or nullptr
  const char* reread_heading;       ///< or nullptr
  const char* reread_name_line;     ///< "%i %s", or nullptr
  const char* reread_tps_line;      ///< "%i %s", or nullptr
};

/// Result files and the best-parameter file whose first line opens the summary.
struct ResultFiles {
  const char* band;
  const char* flat;
  const char* summary;
  const char* best_par;
};

/// One band program.
struct BandProgram {
  Form form;
  const char* log_path;
  const char* banner;          ///< with up to four "%i"
  int banner_values[4];
  ObservationEcho observations;
  RunCount run_count;
  BestRunFile best_run;
  SeriesList series;
  StepMajorTexts step_major;
  const ResultLayout* layout;
  ResultFiles results;
  const char* done_line;       ///< or nullptr
};

extern const BandProgram kBandOneKept;
extern const BandProgram kBandManyKept;
extern const BandProgram kBandOnePlain;
extern const BandProgram kBandManyPlain;
extern const BandProgram kFlockBandMany;
extern const BandProgram kFlockBandOne;
extern const BandProgram kFlockBandRecheckOne;
extern const BandProgram kFlockBandRecheckMany;

/// Runs a whole band program; returns its exit status (failures end the program).
int run_band_program(const BandProgram& member);

}  // namespace band
