// The rows of the hourly family. Texts are the programs' own, kept exactly.
#include "extraction/hourly_family.h"

namespace extraction {
namespace {

// Rows are indexed by HourlyProgram, so their order must match the enum's; the every row leaves
// observed_missing and name_mismatch null because only observed rows use them.
constexpr HourlyMember kMembers[kHourlyProgramCount] = {
    {
        .program = "river_hours_stacked",
        .procedure_word = false,
        .rows = HourRows::observed,
        .definition_missing = "Cannot open input file    river_hours_stacked.def",
        .log_file = "ECHO/ECHO_river_hours_named.txt",
        .log_header = " ECHO of river_hours_named\n",
        .reading_heading = "----- Reading river_hours_stacked.def --------------\n",
        .counter_missing = "Cannot open  file Orvan.IN trk.txt file!",
        .observed_missing = "Cannot open file  Orvan.IN/observed_hrly_rch.txt",
        .name_mismatch = "variable names in observed_hrly_rch.txt %s and river_hours_stacked.txt  %s  don't match\n",
    },
    {
        .program = "river_hours_named",
        .procedure_word = true,
        .rows = HourRows::observed,
        .definition_missing = "Cannot open input file    river_hours_named.def",
        .log_file = "ECHO/ECHO_river_hours_named.txt",
        .log_header = " ECHO of river_hours_named.exe\n",
        .reading_heading = "----- Reading river_hours_named.def --------------\n",
        .counter_missing = "Cannot open  file  trk.txt file!",
        .observed_missing = "Cannot open file  observed_hrly_rch.txt",
        .name_mismatch = "variable names in observed_hrly_rch.txt %s and river_hours_named.txt  %s  don't match\n",
    },
    {
        .program = "river_hours_every",
        .procedure_word = false,
        .rows = HourRows::every,
        .definition_missing = "Cannot open input file    river_hours_every.def",
        .log_file = "Echo/echo_river_hours_named.txt",
        .log_header = " Echo of river_hours_named\n",
        .reading_heading = "----- Reading river_hours_named.def --------------\n",
        .counter_missing = "Cannot open  file Orvan.IN trk.txt file!",
        .observed_missing = nullptr,
        .name_mismatch = nullptr,
    },
};

}  // namespace

// program must be one of the three members; the array holds exactly kHourlyProgramCount rows, so
// kHourlyProgramCount itself is not a row.
const HourlyMember& hourly_member(HourlyProgram program) { return kMembers[program]; }

}  // namespace extraction
