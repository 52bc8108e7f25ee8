// The band programs of outputs without observations: the 95PPU band and mean of every series and
// step over all runs of a procedure, from a band definition file; one engine, one row per program.
#pragma once

namespace band {

/// How much progress a program prints on the console.
enum class Progress {
  full,        ///< every series' name and every step
  first_only,  ///< the name of the first series, the first step of each series
};

/// One band program of unobserved outputs: its files and texts.
struct UnmeasuredMember {
  const char* definition;          ///< the band definition file
  const char* definition_missing;  ///< console text when it cannot be opened
  const char* log_path;
  const char* banner;              ///< the log's first lines, whole
  const char* band_file;           ///< relative to the procedure's output folder
  const char* short_table;         ///< likewise
  const char* short_table_failure; ///< console text when the short table cannot be opened
  Progress progress;
};

/// The seven members that read a band definition file of an extraction program.
enum UnmeasuredProgram {
  kRiverBandUnmeasured,
  kSoilBandUnmeasured,
  kSiltBandUnmeasured,
  kBasinBandUnmeasured,
  kLakeBandUnmeasured,
  kGrainBothBandUnmeasured,
  kGrainFinalBandUnmeasured,
  kUnmeasuredProgramCount
};

/// The row of a member.
const UnmeasuredMember& unmeasured_member(UnmeasuredProgram program);

/// general_band_unmeasured: a definition prepared by hand (one more line before the names), its
/// run count from the Orvan, Marlo, Nim_Bra or Tessu files, its band files beside the series.
extern const UnmeasuredMember kGeneralBandUnmeasured;

/// Runs a member: definition, run count from the procedure's settings, band files in its
/// No_Observed/ folder. Returns 0; every failure ends the program with status 1.
int run_unmeasured_band(UnmeasuredProgram program);

/// Runs general_band_unmeasured on the same core. Returns 0; failures end with status 1.
int run_general_band_unmeasured();

}  // namespace band
