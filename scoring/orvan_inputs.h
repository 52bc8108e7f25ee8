// The inputs of the Orvan batch scorers, as rows their members share: the parameter settings
// with display names, the series name list, the parameter sets, the behavioural series files.
#pragma once
#include "goal_files.h"
#include "goal_pass.h"
#include "parameter_table.h"
#include "series_names.h"

namespace scoring {

inline constexpr InfReading kOrvanSettingsWithDisplayNames = {
    .settings_path = "Orvan.IN/par_inf.txt",
    .open_failure = "Cannot open input file Orvan.IN/par_inf.txt",
    .display_names = true,
    .settings_names_as_display = false,
    .first_line = nullptr,
};

inline constexpr SeriesListReading kOrvanSeries = {
    .list_path = "Orvan.IN/var_file_name.txt",
    .open_failure = "Cannot open input file Orvan.IN/var_file_name.txt",
    .output_folder = "Orvan.OUT/",
    .heading = nullptr,
};

inline constexpr SetReading kOrvanSets = {
    .source = SetSource::file,
    .path = "Orvan.IN/par_val.txt",
    .open_failure = "Cannot open input file Orvan.IN/par_val.txt",
};

inline constexpr BehaviouralFiles kOrvanBehaviouralFiles = {
    .output_folder = "Orvan.OUT/",
    .file_name_line = "%i-   beh_file_name= %s\n",
};

}  // namespace scoring
