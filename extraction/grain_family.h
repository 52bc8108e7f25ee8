// The six crop-yield programs: area-weighted mean yields per crop, subbasin and year from the
// management output, at the observed years or at every year. One engine, one row per program.
#pragma once

#include "extraction/management_table.h"

namespace extraction {

/// The members of the family, in the order of their rows.
enum GrainProgram {
  kGrainBothStacked,
  kGrainFinalStacked,
  kGrainBothBare,
  kGrainFinalBare,
  kGrainBothEvery,
  kGrainFinalEvery,
  kGrainProgramCount
};

/// Orvan: a numbered block appended per run at the observed years. Marlo: the file rewritten
/// with the observed years of the current run. Every: a numbered block of every simulated year,
/// with a band definition file naming the series.
enum class GrainForm { orvan, marlo, every };

/// A banner line: a text with at most one %i, and its value.
struct BannerLine {
  const char* text = nullptr;
  int value = 0;
};

/// The log's banner: its lines, a line of dashes and what follows it.
struct GrainBanner {
  BannerLine lines[7];  ///< up to the first without a text
  int dashes;
  const char* after;
};

/// How a crop's subbasin list is repeated in the log.
struct CropListLog {
  const char* head;            ///< before the list
  const char* listed_row;      ///< per listed subbasin, or nullptr
  bool listed_row_full;        ///< listed_row takes (crop, k, subbasin); else (subbasin)
  const char* listed_end;      ///< after a listed crop's rows
  const char* recap_row;       ///< per subbasin of every crop (crop, k, subbasin), or nullptr
};

/// What a line about a counted record prints, in the order of its conversions.
enum class RecordFields {
  year,                      ///< year
  crop_year,                 ///< crop, year
  year_crop,                 ///< year, crop
  year_index_crop_sums,      ///< year, year index, crop, subbasin, HRU, area, yield, summed yield
  year_crop_sums,            ///< year, crop, subbasin, HRU, area, yield, summed yield
  year_crop_area,            ///< year, crop, subbasin, HRU, area, yield, summed area
};

struct RecordLine {
  const char* text;
  RecordFields fields;
};

/// Everything one member changes in the engine.
struct GrainMember {
  const char* program;             ///< its definition file is <program>.def
  GrainForm form;
  Harvests harvests;
  const char* series_prefix;       ///< before "<crop>_<subbasin>.txt" in the output folder
  const char* observed_path;       ///< observed-steps file (observed forms)
  const char* observed_heading;    ///< log line before its series count
  const char* band_definition;     ///< band definition file (every form)
  const char* band_remarks;        ///< its last line
  const char* log_file;
  const char* definition_missing;  ///< console text when the definition file cannot be opened
  GrainBanner banner;
  /// Crops, subbasins and years of the family table: they bound the sum tables, whose
  /// crops x subbasins x years cells a definition may not pass, and the subbasins of a project.
  int max_crops, max_subbasins, max_years;
  CropListLog crop_list;
  bool logs_series_count;          ///< "total_subs_to_get=  %i\n" after the crop lists
  bool logs_setup_head;            ///< the "Incrementing files" head before the series paths
  RecordLine record_log;
  RecordLine record_console;
};

/// The row of a program.
const GrainMember& grain_member(GrainProgram program);

/// Runs one crop-yield program: definition file, series set-up, observed years (observed
/// forms), one pass over the management output, then the series. Returns the exit status (0);
/// every failure ends the program with status 1.
int run_grain(GrainProgram program);

}  // namespace extraction
