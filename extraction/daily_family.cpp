// The rows of the daily family. Texts are the programs' own, kept exactly.
#include "extraction/daily_family.h"

namespace extraction {
namespace {

constexpr LinePrefix kWordThreeInts{"word int int int"};
constexpr LinePrefix kNoPrefix{""};

constexpr const char* kCio4 = "Cannot open input file    file.cio";
constexpr const char* kCio2 = "Cannot open input file  file.cio";

// program, H, prefix, K, year check, file.cio message, leap message, unit noun, table names
constexpr DailyTable kTables[kDailyProgramCount] = {
    {"river_values_stacked", 9, kWordThreeInts, 5, true, kCio4, true, "reach", "no_reaches", "reach_no"},
    {"lake_values_stacked", 9, kNoPrefix, 1, false, nullptr, true, "reservoir", "no_res", "reach_no"},
    {"basin_values_stacked", 9, LinePrefix{"c24"}, 4, false, nullptr, true, "subbasin", "no_reaches", "reach_no"},
    {"silt_values_stacked", 1, LinePrefix{"c25"}, 5, false, nullptr, true, "reach", "no_reaches", "reach_no"},
    {"patch_values_stacked", 9, LinePrefix{"c34"}, 6, true, kCio4, true, "HRU", "no_hrus", "reach_no"},
    {"soil_values_stacked", 3, kNoPrefix, 1, false, nullptr, false, "HRU", "no_hrus", "hru_no"},
    // The reach line's prefix is read by tokens here too: 25 characters end inside MON.
    {"river_values_latest", 9, kWordThreeInts, 5, true, kCio2, true, "reach", "no_reaches", "reach_no"},
    {"lake_values_latest", 9, kNoPrefix, 1, false, nullptr, true, "reservoir", "no_res", "reach_no"},
    {"basin_values_latest", 9, LinePrefix{"c24"}, 4, false, nullptr, true, "subbasin", "no_reaches", "reach_no"},
    {"silt_values_latest", 1, LinePrefix{"c25"}, 5, false, nullptr, true, "reach", "no_reaches", "reach_no"},
    {"patch_values_latest", 9, LinePrefix{"c34"}, 6, true, kCio4, true, "HRU", "no_hrus", "reach_no"},
    {"soil_values_latest", 3, kNoPrefix, 1, false, nullptr, false, "HRU", "no_hrus", "hru_no"},
};

constexpr UnitWords kReaches{"total reaches in the project= %i\n", "number of reaches for variable %i=  %i\n",
                             "reach numbers for variable %i =  ", "total number of rchs to get=  %i\n"};
constexpr UnitWords kReservoirs{"total reaches in the project= %i\n", "number of reaches for variable %i=  %i\n",
                                "reach numbers for variable %i =  ", "total number of reservoirs to get=  %i\n"};
constexpr UnitWords kHrus{"total hrus in the project= %i\n", "number of reaches for variable %i=  %i\n",
                          "reach numbers for variable %i=  ", "total number of rchs to get=  %i\n"};
constexpr UnitWords kSoil{"total hrus in the project= %i\n", "number of hrus for variable %i=  %i\n",
                          "hru numbers for variable %i =  ", "total number of hrus to get=  %i\n"};

// log file, heading, unit line, capacities (variables, units, steps), dashes (banner, end of
// definition; 0: the end-of-definition line), reading heading, unit words, end-year lines
constexpr DailyLogTexts kLogs[kDailyProgramCount] = {
    {"ECHO/ECHO_extract_rch.txt", "----- ECHO of river_values_stacked\n", "Max no. subbasins= %i\n", 50, 5000, 9000,
     28, 38, "---- Reading river_values_stacked.def --------------\n", &kReaches, EndYearLines::rch},
    {"ECHO/ECHO_extract_rsv.txt", "----- ECHO of lake_values_stacked.exe\n", "Max no. reservoirs= %i\n", 50, 50, 9000,
     28, 38, "---- Reading lake_values_stacked.def --------------\n", &kReaches, EndYearLines::plain},
    {"ECHO/ECHO_extract_sub.txt", "--- ECHO of basin_values_stacked\n", "Max no. subbasins= %i\n", 50, 5000, 9000,
     34, 35, "--------------- Reading basin_values_stacked.def --------------\n", &kReaches, EndYearLines::plain},
    {"ECHO/ECHO_extract_sed.txt", "----- ECHO of silt_values_stacked\n", "Max no. subbasins= %i\n", 50, 5000, 9000,
     28, 38, "---- Reading silt_values_stacked.def --------------\n", &kReaches, EndYearLines::plain},
    {"ECHO/ECHO_extract_hru.txt", "----ECHO of patch_values_stacked\n", "Max no. hrus= %i\n", 50, 10000, 9000,
     41, 0, "-------------------- Reading patch_values_stacked.def --------------\n", &kHrus, EndYearLines::hru},
    {"ECHO/echo_extract_swr.txt", "----- ECHO of extract_swr\n", "Max no. hrus= %i\n", 50, 10000, 9000,
     28, 38, "---- Reading soil_values_stacked.def --------------\n", &kSoil, EndYearLines::plain},
    {"ECHO/ECHO_extract_rch.txt", "----- ECHO of river_values_latest\n", "Max no. subs= %i\n", 300, 10000, 10000,
     41, 38, "---- Reading river_values_latest.def --------------\n", &kReaches, EndYearLines::rch},
    {"ECHO/ECHO_extract_rsv.txt", "----- ECHO of lake_values_latest.exe\n", "Max no. reservoirs= %i\n", 300, 100, 10000,
     28, 38, "---- Reading lake_values_latest.def --------------\n", &kReservoirs, EndYearLines::plain},
    {"ECHO/ECHO_extract_sub.txt", "--- ECHO of basin_values_latest\n", "Max no. subbasins= %i\n", 100, 10000, 10000,
     34, 35, "--------------- Reading basin_values_latest.def --------------\n", &kReaches, EndYearLines::plain},
    {"ECHO/ECHO_extract_sed.txt", "----- ECHO of silt_values_latest\n", "Max no. subbasins= %i\n", 100, 10000, 10000,
     28, 38, "---- Reading silt_values_latest.def --------------\n", &kReaches, EndYearLines::plain},
    {"ECHO/ECHO_extract_hru.txt", "----ECHO of patch_values_latest.exe\n", "Max no. hrus= %i\n", 300, 20000, 10000,
     41, 0, "-------------------- Reading patch_values_latest.def --------------\n", &kHrus, EndYearLines::hru},
    {"ECHO/ECHO_extract_swr.txt", "----- ECHO of extract_swr\n", "Max no. hrus= %i\n", 100, 20000, 10000,
     28, 38, "---- Reading soil_values_latest.def --------------\n", &kSoil, EndYearLines::plain},
};

constexpr const char* kOfFiles = "---- Names of files of simulated variables:\n";
constexpr const char* kContaining4 = "---- Names of files containing simulated variables:\n";
constexpr const char* kContaining3 = "--- Names of files containing simulated variables:\n";
constexpr const char* kOrvanCounter = "Orvan.IN/trk.txt";

// form, series list, output folder, list message, names heading, counter and how it is opened
constexpr SimFilesSetup kFiles[kDailyProgramCount] = {
    {SeriesForm::orvan, "Orvan.IN/var_file_rch.txt", "Orvan.OUT/", "Cannot open file  ", kOfFiles, kOrvanCounter, CounterOpen::update},
    {SeriesForm::orvan, "Orvan.IN/var_file_rsv.txt", "Orvan.OUT/", "Cannot open file  ", kOfFiles, kOrvanCounter, CounterOpen::update},
    {SeriesForm::orvan, "Orvan.IN/var_file_sub.txt", "Orvan.OUT/", "Cannot open file  ", kContaining4, kOrvanCounter, CounterOpen::read},
    {SeriesForm::orvan, "Orvan.IN/var_file_sed.txt", "Orvan.OUT/", "Cannot open file  ", kOfFiles, kOrvanCounter, CounterOpen::update},
    {SeriesForm::orvan, "Orvan.IN/var_file_hru.txt", "Orvan.OUT/", "Cannot open file ", kContaining3, kOrvanCounter, CounterOpen::read},
    {SeriesForm::orvan, "Orvan.IN/var_file_swr.txt", "Orvan.OUT/", "Cannot open file  ", kOfFiles, kOrvanCounter, CounterOpen::update},
    {SeriesForm::marlo, "Marlo.IN/var_file_rch.txt", "Marlo.OUT/", "Cannot open file  ", kOfFiles, nullptr, CounterOpen::none},
    {SeriesForm::marlo, "Marlo.IN/var_file_rsv.txt", "Marlo.OUT/", "Cannot open file  ", kOfFiles, nullptr, CounterOpen::none},
    {SeriesForm::marlo, "Marlo.IN/var_file_sub.txt", "Marlo.OUT/", "Cannot open file  ", kContaining4, nullptr, CounterOpen::none},
    {SeriesForm::marlo, "Marlo.IN/var_file_sed.txt", "Marlo.OUT/", "Cannot open file  ", kOfFiles, nullptr, CounterOpen::none},
    {SeriesForm::marlo, "Marlo.IN/var_file_hru.txt", "Marlo.OUT/", "Cannot open file ", kContaining3, nullptr, CounterOpen::none},
    {SeriesForm::marlo, "Marlo.IN/var_file_swr.txt", "Marlo.OUT/", "Cannot open file  ", kOfFiles, nullptr, CounterOpen::none},
};

constexpr const char* kTotal4 = "---- total number of variables=  %i\n";
constexpr const char* kTotal0 = "total number of variables=  %i\n";
constexpr const char* kNo = "variable no. = %i \n";
constexpr const char* kNoVars = "no_vars= %i \n";

// observed-steps file, reading heading, count line, mismatch (console, log), series heading
constexpr ObservedTexts kObserved[kDailyProgramCount] = {
    {"Orvan.IN/observed_rch.txt", "------- Reading observation file observed_rch.txt -----\n", kTotal4,
     "ERROR!! no. variables in observed_rch.txt is %i  but in the extract_rch.def it is %i\n",
     "ERROR!! no variables in observed_rch.txt is %i  but in the extract_rch.def it is %i\n", kNo},
    {"Orvan.IN/observed_rsv.txt", "------- Reading observation file observed_rsv.txt -----\n", kTotal4,
     "ERROR!! no. variables in observed_res.txt is %i  but in the extract_res.def it is %i\n",
     "ERROR!! no variables in observed_res.txt is %i  but in the extract_res.def it is %i\n", kNo},
    {"Orvan.IN/observed_sub.txt", nullptr, kTotal0,
     "ERROR!! no variables in observed_sub.txt is %i  but in the extract_sub.def it is %i\n",
     "ERROR!! no variables in observed_sub.txt is %i  but in the extract_sub.def it is %i\n", kNoVars},
    {"Orvan.IN/observed_sed.txt", "------- Reading observation file observed_sed.txt -----\n", kTotal4,
     "ERROR!! no. variables in observed_sed.txt is %i  but in the extract_sed.def it is %i\n",
     "ERROR!! no variables in observed_sed.txt is %i  but in the extract_sed.def it is %i\n", kNo},
    {"Orvan.IN/observed_hru.txt", nullptr, kTotal0,
     "ERROR!! no variables in observed_hru.txt is %i  but in the extract_hru.def it is %i\n",
     "ERROR!! no variables in observed_hru.txt is %i  but in the extract_hru.def it is %i\n", kNo},
    {"Orvan.IN/observed_swr.txt", "------- Reading observation file observed_swr.txt -----\n", kTotal4,
     "ERROR!! no. variables in observed_swr.txt is %i  but in the extract_swr.def it is %i\n",
     "ERROR!! no variables in observed_swr.txt is %i  but in the extract_swr.def it is %i\n", kNo},
    {"Marlo.IN/observed_rch.txt", "------- Reading observation file observed_rch.txt -----\n", kTotal4,
     "ERROR!! no. variables in observed_rch.txt is %i  but in the extract_rch.def it is %i\n",
     "ERROR!! no variables in observed_rch.txt is %i  but in the extract_rch.def it is %i\n", kNo},
    {"Marlo.IN/observed_rsv.txt", "------- Reading observation file observed_rsv.txt -----\n", kTotal4,
     "ERROR!! no. variables in observed_res.txt is %i  but in the extract_res.def it is %i\n",
     "ERROR!! no variables in observed_res.txt is %i  but in the extract_res.def it is %i\n", kNo},
    {"Marlo.IN/observed_sub.txt", nullptr, kTotal0,
     "ERROR!! no variables in observed_sub.txt is %i  but in the extract_sub.def it is %i\n",
     "ERROR!! no variables in observed_sub.txt is %i  but in the extract_sub.def it is %i\n", kNoVars},
    {"Marlo.IN/observed_sed.txt", "------- Reading observation file observed_sed.txt -----\n", kTotal4,
     "ERROR!! no. variables in observed_sed.txt is %i  but in the extract_sed.def it is %i\n",
     "ERROR!! no variables in observed_sed.txt is %i  but in the extract_sed.def it is %i\n", kNo},
    {"Marlo.IN/observed_hru.txt", nullptr, kTotal0,
     "ERROR!! no variables in observed_hru.txt is %i  but in the extract_hru.def it is %i\n",
     "ERROR!! no variables in observed_hru.txt is %i  but in the extract_hru.def it is %i\n", kNo},
    {"Marlo.IN/observed_swr.txt", "------- Reading observation file observed_swr.txt -----\n", kTotal4,
     "ERROR!! no. variables in observed_swr.txt is %i  but in the extract_swr.def it is %i\n",
     "ERROR!! no variables in observed_swr.txt is %i  but in the extract_swr.def it is %i\n", kNo},
};

}  // namespace

DailyMember daily_member(DailyProgram program) {
  return {kTables[program], kLogs[program], kFiles[program], kObserved[program]};
}

}  // namespace extraction
