// The rows of the daily family. Texts are the programs' own, kept exactly.
#include "extraction/daily_family.h"

#include <iterator>

namespace extraction {
namespace {

// Line prefix shared by the two river rows, river_values_stacked and river_values_latest. The
// other rows pass either a short code such as "c24", "c25" or "c34" through LinePrefix{...}, or
// kNoPrefix. Because it is constexpr, the brace-initialized rows of kMembers below remain a
// compile-time table, and changing this one constant changes both river rows at once.
constexpr LinePrefix kWordThreeInts{"word int int int"};
// Used by the four lake and soil rows, stacked and latest. Since it is shared by name, a row that
// needs a prefix of its own should get a new LinePrefix rather than an edit here, which would also
// change the other three.
constexpr LinePrefix kNoPrefix{""};

// Message for a missing file.cio, given as cio_missing. The two texts differ only in the run of
// spaces before "file.cio": four here and two in kCio2, each as its program prints it. This one
// serves river_values_stacked and both patch rows. In every row of kMembers, cio_missing is
// non-null exactly when year_check is true, and nullptr in the eight rows where year_check is
// false.
constexpr const char* kCio4 = "Cannot open input file    file.cio";
// Only river_values_latest uses this two-space form. Swapping it for kCio4 would change that
// program's printed text, even though both river rows otherwise share the same prefix and
// year_check setting.
constexpr const char* kCio2 = "Cannot open input file  file.cio";

// Printf-style texts for the unit block of the log; each row points at one set through log.words.
// Argument counts matter here. The total and series lines take one %i. The count line takes two:
// the variable number, then how many units it has. The list line takes one and ends without a
// newline, so whatever is written next continues that same line. This set is shared by both river,
// both basin and both silt rows and by lake_values_stacked.
constexpr UnitWords kReaches{.total = "total reaches in the project= %i\n",
                             .count = "number of reaches for variable %i=  %i\n",
                             .list = "reach numbers for variable %i =  ",
                             .series = "total number of rchs to get=  %i\n"};
// Same as kReaches except for the series line, which counts reservoirs instead of rchs. Only
// lake_values_latest points here, while lake_values_stacked keeps kReaches, so the two lake
// programs differ in that one printed line.
constexpr UnitWords kReservoirs{.total = "total reaches in the project= %i\n",
                                .count = "number of reaches for variable %i=  %i\n",
                                .list = "reach numbers for variable %i =  ",
                                .series = "total number of reservoirs to get=  %i\n"};
// Used by both patch rows. Its total line speaks of hrus, while the count, list and series lines
// keep the reach wording. Its list line has no space before the equals sign, unlike kReaches and
// kSoil. All of this matches what the patch programs print.
constexpr UnitWords kHrus{.total = "total hrus in the project= %i\n",
                          .count = "number of reaches for variable %i=  %i\n",
                          .list = "reach numbers for variable %i=  ",
                          .series = "total number of rchs to get=  %i\n"};
// Used by both soil rows. Every line here uses the hru wording, and the list line keeps the space
// before the equals sign, so soil output differs from patch output even though both rows name HRU
// as their unit.
constexpr UnitWords kSoil{.total = "total hrus in the project= %i\n",
                          .count = "number of hrus for variable %i=  %i\n",
                          .list = "hru numbers for variable %i =  ",
                          .series = "total number of hrus to get=  %i\n"};

// Heading placed before the list of series file names, given as files.names_heading. The river,
// lake, silt and soil rows use this one. The basin rows use kContaining4, and the patch rows use
// kContaining3.
constexpr const char* kOfFiles = "---- Names of files of simulated variables:\n";
// Used by the two basin rows, stacked and latest. It shares the four-dash lead of kOfFiles but
// uses different wording.
constexpr const char* kContaining4 = "---- Names of files containing simulated variables:\n";
// Used by the two patch rows. It carries three leading dashes where kContaining4 has four, and
// that shorter run is part of their printed heading.
constexpr const char* kContaining3 = "--- Names of files containing simulated variables:\n";
// Counter path given as files.counter to all six Orvan rows. Its counter_open is update for river,
// lake, silt and soil, and read for basin and patch. The six Marlo rows leave counter as nullptr
// with CounterOpen::none, so in this table a null counter always goes with none and a non-null one
// never does.
constexpr const char* kOrvanCounter = "Orvan.IN/trk.txt";

// Count line for the observation file, given as observed.count_line with one %i. Rows with a
// non-null observed.reading_heading use this dashed form. The basin and patch rows, whose
// reading_heading is nullptr, use kTotal0 instead, so in every row the two choices change
// together.
constexpr const char* kTotal4 = "---- total number of variables=  %i\n";
// Plain form without dashes, used only by the four basin and patch rows. These are the rows that
// print no observation reading heading before it.
constexpr const char* kTotal0 = "total number of variables=  %i\n";
// Per-series heading with one %i, given as observed.series_heading. Every row uses it except the
// two basin rows, which take kNoVars. Both texts keep a space before the newline.
constexpr const char* kNo = "variable no. = %i \n";
// Only the two basin rows use this. Each row's mismatch_console and mismatch_log take two %i: the
// count from the observed file first, then the count from the .def file. Most rows write "no." on
// the console and "no" in the log, while the basin and patch rows use the same text for both.
constexpr const char* kNoVars = "no_vars= %i \n";

// One row per program, each field named.
constexpr DailyMember kMembers[] = {
    {
        .table = {.program = "river_values_stacked", .header_lines = 9, .prefix = kWordThreeInts, .K = 5,
                  .year_check = true, .cio_missing = kCio4, .leap_message = true,
                  .unit_noun = "reach", .units_table = "no_reaches", .list_table = "reach_no"},
        .log = {.file = "ECHO/ECHO_extract_rch.txt", .heading = "----- ECHO of river_values_stacked\n",
                .unit_line = "Max no. subbasins= %i\n", .max_variables = 50, .max_units = 5000, .max_steps = 9000,
                .banner_dashes = 28, .definition_dashes = 38,
                .reading_heading = "---- Reading river_values_stacked.def --------------\n",
                .words = &kReaches, .end_year = EndYearLines::rch},
        .files = {.form = SeriesForm::orvan, .series_list = "Orvan.IN/var_file_rch.txt", .output_folder = "Orvan.OUT/",
                  .list_missing = "Cannot open file  ", .names_heading = kOfFiles, .counter = kOrvanCounter,
                  .counter_open = CounterOpen::update},
        .observed = {.path = "Orvan.IN/observed_rch.txt",
                     .reading_heading = "------- Reading observation file observed_rch.txt -----\n",
                     .count_line = kTotal4,
                     .mismatch_console = "ERROR!! no. variables in observed_rch.txt is %i  but in the extract_rch.def it is %i\n",
                     .mismatch_log = "ERROR!! no variables in observed_rch.txt is %i  but in the extract_rch.def it is %i\n",
                     .series_heading = kNo},
    },
    {
        .table = {.program = "lake_values_stacked", .header_lines = 9, .prefix = kNoPrefix, .K = 1,
                  .year_check = false, .cio_missing = nullptr, .leap_message = true,
                  .unit_noun = "reservoir", .units_table = "no_res", .list_table = "reach_no"},
        .log = {.file = "ECHO/ECHO_extract_rsv.txt", .heading = "----- ECHO of lake_values_stacked.exe\n",
                .unit_line = "Max no. reservoirs= %i\n", .max_variables = 50, .max_units = 50, .max_steps = 9000,
                .banner_dashes = 28, .definition_dashes = 38,
                .reading_heading = "---- Reading lake_values_stacked.def --------------\n",
                .words = &kReaches, .end_year = EndYearLines::plain},
        .files = {.form = SeriesForm::orvan, .series_list = "Orvan.IN/var_file_rsv.txt", .output_folder = "Orvan.OUT/",
                  .list_missing = "Cannot open file  ", .names_heading = kOfFiles, .counter = kOrvanCounter,
                  .counter_open = CounterOpen::update},
        .observed = {.path = "Orvan.IN/observed_rsv.txt",
                     .reading_heading = "------- Reading observation file observed_rsv.txt -----\n",
                     .count_line = kTotal4,
                     .mismatch_console = "ERROR!! no. variables in observed_res.txt is %i  but in the extract_res.def it is %i\n",
                     .mismatch_log = "ERROR!! no variables in observed_res.txt is %i  but in the extract_res.def it is %i\n",
                     .series_heading = kNo},
    },
    {
        .table = {.program = "basin_values_stacked", .header_lines = 9, .prefix = LinePrefix{"c24"}, .K = 4,
                  .year_check = false, .cio_missing = nullptr, .leap_message = true,
                  .unit_noun = "subbasin", .units_table = "no_reaches", .list_table = "reach_no"},
        .log = {.file = "ECHO/ECHO_extract_sub.txt", .heading = "--- ECHO of basin_values_stacked\n",
                .unit_line = "Max no. subbasins= %i\n", .max_variables = 50, .max_units = 5000, .max_steps = 9000,
                .banner_dashes = 34, .definition_dashes = 35,
                .reading_heading = "--------------- Reading basin_values_stacked.def --------------\n",
                .words = &kReaches, .end_year = EndYearLines::plain},
        .files = {.form = SeriesForm::orvan, .series_list = "Orvan.IN/var_file_sub.txt", .output_folder = "Orvan.OUT/",
                  .list_missing = "Cannot open file  ", .names_heading = kContaining4, .counter = kOrvanCounter,
                  .counter_open = CounterOpen::read},
        .observed = {.path = "Orvan.IN/observed_sub.txt",
                     .reading_heading = nullptr,
                     .count_line = kTotal0,
                     .mismatch_console = "ERROR!! no variables in observed_sub.txt is %i  but in the extract_sub.def it is %i\n",
                     .mismatch_log = "ERROR!! no variables in observed_sub.txt is %i  but in the extract_sub.def it is %i\n",
                     .series_heading = kNoVars},
    },
    {
        .table = {.program = "silt_values_stacked", .header_lines = 1, .prefix = LinePrefix{"c25"}, .K = 5,
                  .year_check = false, .cio_missing = nullptr, .leap_message = true,
                  .unit_noun = "reach", .units_table = "no_reaches", .list_table = "reach_no"},
        .log = {.file = "ECHO/ECHO_extract_sed.txt", .heading = "----- ECHO of silt_values_stacked\n",
                .unit_line = "Max no. subbasins= %i\n", .max_variables = 50, .max_units = 5000, .max_steps = 9000,
                .banner_dashes = 28, .definition_dashes = 38,
                .reading_heading = "---- Reading silt_values_stacked.def --------------\n",
                .words = &kReaches, .end_year = EndYearLines::plain},
        .files = {.form = SeriesForm::orvan, .series_list = "Orvan.IN/var_file_sed.txt", .output_folder = "Orvan.OUT/",
                  .list_missing = "Cannot open file  ", .names_heading = kOfFiles, .counter = kOrvanCounter,
                  .counter_open = CounterOpen::update},
        .observed = {.path = "Orvan.IN/observed_sed.txt",
                     .reading_heading = "------- Reading observation file observed_sed.txt -----\n",
                     .count_line = kTotal4,
                     .mismatch_console = "ERROR!! no. variables in observed_sed.txt is %i  but in the extract_sed.def it is %i\n",
                     .mismatch_log = "ERROR!! no variables in observed_sed.txt is %i  but in the extract_sed.def it is %i\n",
                     .series_heading = kNo},
    },
    {
        .table = {.program = "patch_values_stacked", .header_lines = 9, .prefix = LinePrefix{"c34"}, .K = 6,
                  .year_check = true, .cio_missing = kCio4, .leap_message = true,
                  .unit_noun = "HRU", .units_table = "no_hrus", .list_table = "reach_no"},
        .log = {.file = "ECHO/ECHO_extract_hru.txt", .heading = "----ECHO of patch_values_stacked\n",
                .unit_line = "Max no. hrus= %i\n", .max_variables = 50, .max_units = 10000, .max_steps = 9000,
                .banner_dashes = 41, .definition_dashes = 0,
                .reading_heading = "-------------------- Reading patch_values_stacked.def --------------\n",
                .words = &kHrus, .end_year = EndYearLines::hru},
        .files = {.form = SeriesForm::orvan, .series_list = "Orvan.IN/var_file_hru.txt", .output_folder = "Orvan.OUT/",
                  .list_missing = "Cannot open file ", .names_heading = kContaining3, .counter = kOrvanCounter,
                  .counter_open = CounterOpen::read},
        .observed = {.path = "Orvan.IN/observed_hru.txt",
                     .reading_heading = nullptr,
                     .count_line = kTotal0,
                     .mismatch_console = "ERROR!! no variables in observed_hru.txt is %i  but in the extract_hru.def it is %i\n",
                     .mismatch_log = "ERROR!! no variables in observed_hru.txt is %i  but in the extract_hru.def it is %i\n",
                     .series_heading = kNo},
    },
    {
        .table = {.program = "soil_values_stacked", .header_lines = 3, .prefix = kNoPrefix, .K = 1,
                  .year_check = false, .cio_missing = nullptr, .leap_message = false,
                  .unit_noun = "HRU", .units_table = "no_hrus", .list_table = "hru_no"},
        .log = {.file = "ECHO/echo_extract_swr.txt", .heading = "----- ECHO of extract_swr\n",
                .unit_line = "Max no. hrus= %i\n", .max_variables = 50, .max_units = 10000, .max_steps = 9000,
                .banner_dashes = 28, .definition_dashes = 38,
                .reading_heading = "---- Reading soil_values_stacked.def --------------\n",
                .words = &kSoil, .end_year = EndYearLines::plain},
        .files = {.form = SeriesForm::orvan, .series_list = "Orvan.IN/var_file_swr.txt", .output_folder = "Orvan.OUT/",
                  .list_missing = "Cannot open file  ", .names_heading = kOfFiles, .counter = kOrvanCounter,
                  .counter_open = CounterOpen::update},
        .observed = {.path = "Orvan.IN/observed_swr.txt",
                     .reading_heading = "------- Reading observation file observed_swr.txt -----\n",
                     .count_line = kTotal4,
                     .mismatch_console = "ERROR!! no. variables in observed_swr.txt is %i  but in the extract_swr.def it is %i\n",
                     .mismatch_log = "ERROR!! no variables in observed_swr.txt is %i  but in the extract_swr.def it is %i\n",
                     .series_heading = kNo},
    },
    {
        // The reach line's prefix is read by tokens here too: 25 characters end inside MON.
        .table = {.program = "river_values_latest", .header_lines = 9, .prefix = kWordThreeInts, .K = 5,
                  .year_check = true, .cio_missing = kCio2, .leap_message = true,
                  .unit_noun = "reach", .units_table = "no_reaches", .list_table = "reach_no"},
        .log = {.file = "ECHO/ECHO_extract_rch.txt", .heading = "----- ECHO of river_values_latest\n",
                .unit_line = "Max no. subs= %i\n", .max_variables = 300, .max_units = 10000, .max_steps = 10000,
                .banner_dashes = 41, .definition_dashes = 38,
                .reading_heading = "---- Reading river_values_latest.def --------------\n",
                .words = &kReaches, .end_year = EndYearLines::rch},
        .files = {.form = SeriesForm::marlo, .series_list = "Marlo.IN/var_file_rch.txt", .output_folder = "Marlo.OUT/",
                  .list_missing = "Cannot open file  ", .names_heading = kOfFiles, .counter = nullptr,
                  .counter_open = CounterOpen::none},
        .observed = {.path = "Marlo.IN/observed_rch.txt",
                     .reading_heading = "------- Reading observation file observed_rch.txt -----\n",
                     .count_line = kTotal4,
                     .mismatch_console = "ERROR!! no. variables in observed_rch.txt is %i  but in the extract_rch.def it is %i\n",
                     .mismatch_log = "ERROR!! no variables in observed_rch.txt is %i  but in the extract_rch.def it is %i\n",
                     .series_heading = kNo},
    },
    {
        .table = {.program = "lake_values_latest", .header_lines = 9, .prefix = kNoPrefix, .K = 1,
                  .year_check = false, .cio_missing = nullptr, .leap_message = true,
                  .unit_noun = "reservoir", .units_table = "no_res", .list_table = "reach_no"},
        .log = {.file = "ECHO/ECHO_extract_rsv.txt", .heading = "----- ECHO of lake_values_latest.exe\n",
                .unit_line = "Max no. reservoirs= %i\n", .max_variables = 300, .max_units = 100, .max_steps = 10000,
                .banner_dashes = 28, .definition_dashes = 38,
                .reading_heading = "---- Reading lake_values_latest.def --------------\n",
                .words = &kReservoirs, .end_year = EndYearLines::plain},
        .files = {.form = SeriesForm::marlo, .series_list = "Marlo.IN/var_file_rsv.txt", .output_folder = "Marlo.OUT/",
                  .list_missing = "Cannot open file  ", .names_heading = kOfFiles, .counter = nullptr,
                  .counter_open = CounterOpen::none},
        .observed = {.path = "Marlo.IN/observed_rsv.txt",
                     .reading_heading = "------- Reading observation file observed_rsv.txt -----\n",
                     .count_line = kTotal4,
                     .mismatch_console = "ERROR!! no. variables in observed_res.txt is %i  but in the extract_res.def it is %i\n",
                     .mismatch_log = "ERROR!! no variables in observed_res.txt is %i  but in the extract_res.def it is %i\n",
                     .series_heading = kNo},
    },
    {
        .table = {.program = "basin_values_latest", .header_lines = 9, .prefix = LinePrefix{"c24"}, .K = 4,
                  .year_check = false, .cio_missing = nullptr, .leap_message = true,
                  .unit_noun = "subbasin", .units_table = "no_reaches", .list_table = "reach_no"},
        .log = {.file = "ECHO/ECHO_extract_sub.txt", .heading = "--- ECHO of basin_values_latest\n",
                .unit_line = "Max no. subbasins= %i\n", .max_variables = 100, .max_units = 10000, .max_steps = 10000,
                .banner_dashes = 34, .definition_dashes = 35,
                .reading_heading = "--------------- Reading basin_values_latest.def --------------\n",
                .words = &kReaches, .end_year = EndYearLines::plain},
        .files = {.form = SeriesForm::marlo, .series_list = "Marlo.IN/var_file_sub.txt", .output_folder = "Marlo.OUT/",
                  .list_missing = "Cannot open file  ", .names_heading = kContaining4, .counter = nullptr,
                  .counter_open = CounterOpen::none},
        .observed = {.path = "Marlo.IN/observed_sub.txt",
                     .reading_heading = nullptr,
                     .count_line = kTotal0,
                     .mismatch_console = "ERROR!! no variables in observed_sub.txt is %i  but in the extract_sub.def it is %i\n",
                     .mismatch_log = "ERROR!! no variables in observed_sub.txt is %i  but in the extract_sub.def it is %i\n",
                     .series_heading = kNoVars},
    },
    {
        .table = {.program = "silt_values_latest", .header_lines = 1, .prefix = LinePrefix{"c25"}, .K = 5,
                  .year_check = false, .cio_missing = nullptr, .leap_message = true,
                  .unit_noun = "reach", .units_table = "no_reaches", .list_table = "reach_no"},
        .log = {.file = "ECHO/ECHO_extract_sed.txt", .heading = "----- ECHO of silt_values_latest\n",
                .unit_line = "Max no. subbasins= %i\n", .max_variables = 100, .max_units = 10000, .max_steps = 10000,
                .banner_dashes = 28, .definition_dashes = 38,
                .reading_heading = "---- Reading silt_values_latest.def --------------\n",
                .words = &kReaches, .end_year = EndYearLines::plain},
        .files = {.form = SeriesForm::marlo, .series_list = "Marlo.IN/var_file_sed.txt", .output_folder = "Marlo.OUT/",
                  .list_missing = "Cannot open file  ", .names_heading = kOfFiles, .counter = nullptr,
                  .counter_open = CounterOpen::none},
        .observed = {.path = "Marlo.IN/observed_sed.txt",
                     .reading_heading = "------- Reading observation file observed_sed.txt -----\n",
                     .count_line = kTotal4,
                     .mismatch_console = "ERROR!! no. variables in observed_sed.txt is %i  but in the extract_sed.def it is %i\n",
                     .mismatch_log = "ERROR!! no variables in observed_sed.txt is %i  but in the extract_sed.def it is %i\n",
                     .series_heading = kNo},
    },
    {
        .table = {.program = "patch_values_latest", .header_lines = 9, .prefix = LinePrefix{"c34"}, .K = 6,
                  .year_check = true, .cio_missing = kCio4, .leap_message = true,
                  .unit_noun = "HRU", .units_table = "no_hrus", .list_table = "reach_no"},
        .log = {.file = "ECHO/ECHO_extract_hru.txt", .heading = "----ECHO of patch_values_latest.exe\n",
                .unit_line = "Max no. hrus= %i\n", .max_variables = 300, .max_units = 20000, .max_steps = 10000,
                .banner_dashes = 41, .definition_dashes = 0,
                .reading_heading = "-------------------- Reading patch_values_latest.def --------------\n",
                .words = &kHrus, .end_year = EndYearLines::hru},
        .files = {.form = SeriesForm::marlo, .series_list = "Marlo.IN/var_file_hru.txt", .output_folder = "Marlo.OUT/",
                  .list_missing = "Cannot open file ", .names_heading = kContaining3, .counter = nullptr,
                  .counter_open = CounterOpen::none},
        .observed = {.path = "Marlo.IN/observed_hru.txt",
                     .reading_heading = nullptr,
                     .count_line = kTotal0,
                     .mismatch_console = "ERROR!! no variables in observed_hru.txt is %i  but in the extract_hru.def it is %i\n",
                     .mismatch_log = "ERROR!! no variables in observed_hru.txt is %i  but in the extract_hru.def it is %i\n",
                     .series_heading = kNo},
    },
    {
        .table = {.program = "soil_values_latest", .header_lines = 3, .prefix = kNoPrefix, .K = 1,
                  .year_check = false, .cio_missing = nullptr, .leap_message = false,
                  .unit_noun = "HRU", .units_table = "no_hrus", .list_table = "hru_no"},
        .log = {.file = "ECHO/ECHO_extract_swr.txt", .heading = "----- ECHO of extract_swr\n",
                .unit_line = "Max no. hrus= %i\n", .max_variables = 100, .max_units = 20000, .max_steps = 10000,
                .banner_dashes = 28, .definition_dashes = 38,
                .reading_heading = "---- Reading soil_values_latest.def --------------\n",
                .words = &kSoil, .end_year = EndYearLines::plain},
        .files = {.form = SeriesForm::marlo, .series_list = "Marlo.IN/var_file_swr.txt", .output_folder = "Marlo.OUT/",
                  .list_missing = "Cannot open file  ", .names_heading = kOfFiles, .counter = nullptr,
                  .counter_open = CounterOpen::none},
        .observed = {.path = "Marlo.IN/observed_swr.txt",
                     .reading_heading = "------- Reading observation file observed_swr.txt -----\n",
                     .count_line = kTotal4,
                     .mismatch_console = "ERROR!! no. variables in observed_swr.txt is %i  but in the extract_swr.def it is %i\n",
                     .mismatch_log = "ERROR!! no variables in observed_swr.txt is %i  but in the extract_swr.def it is %i\n",
                     .series_heading = kNo},
    },
};

}  // namespace

// Returns all twelve rows as a read-only span over the static array, so the span stays valid for
// the life of the program and nothing is copied. Order is array order: the six stacked programs
// first, then the six latest ones, each half running river, lake, basin, silt, patch, soil. The
// stacked half uses the Orvan folders with SeriesForm::orvan and max_steps 9000. The latest half
// uses the Marlo folders with SeriesForm::marlo and max_steps 10000. Several rows share a
// log.file; for example, both river rows write ECHO/ECHO_extract_rch.txt.
std::span<const DailyMember> daily_members() { return kMembers; }

// Looks up a row by its exact, case-sensitive table.program name. For example,
// "river_values_latest" finds the seventh row, while "River_values_latest" or a name with ".exe"
// appended finds nothing. The scan is linear over twelve rows and the first match wins. All
// program names in the table are distinct, so row order never decides which one is found. The
// returned pointer refers into the static array and is never freed by the caller.
const DailyMember* find_daily_member(std::string_view program) {
  // The comparison goes through std::string_view, so the argument needs no terminating null and is
  // matched by length and characters rather than by pointer identity.
  for (const DailyMember& m : kMembers)
    if (program == m.table.program) return &m;
  // Null for any name not in the table, including an empty string, since every row has a non-empty
  // program name. Callers must check the result before dereferencing it.
  return nullptr;
}

}  // namespace extraction
