// The rows of the band programs of unobserved outputs. Texts are the programs' own, kept exactly;
// the banner numbers are printed only (the tables are sized from the definition).
#include "band/unmeasured.h"

namespace band {
namespace {

// One row per UnmeasuredProgram, in the enum's order, because unmeasured_member indexes this array
// by the enum value. A row moved or removed without the same change in the enum hands a program
// another member's files. The array is sized by kUnmeasuredProgramCount, so an enum value with no
// row here would get a row of null pointers. The river, soil, silt and basin members read their
// definitions from Orvan.OUT/, while the lake and grain members read theirs from the project
// folder. Those three also print progress for the first series only. The two grain members name
// their band files and failure texts after HHK and HK.
constexpr UnmeasuredMember kMembers[kUnmeasuredProgramCount] = {
    {
        .definition = "Orvan.OUT/river_band_unmeasured.def",
        .definition_missing = "Cannot open input file river_band_unmeasured.def",
        .log_path = "ECHO/ECHO_river_band_unmeasured.txt",
        .banner = "ECHO of river_band_unmeasured.exe\n"
                  "Max size of arrays:\n"
                  "Max number of simulations= 800\n"
                  "Max simulation time= 7300\n"
                  "Max number of obs. variables= 5000\n"
                  "-------------------------------------\n\n",
        .band_file = "No_Observed/river_band_unmeasured.txt",
        .short_table = "No_Observed/95ppu_g_No_Obs_rch.txt",
        .short_table_failure = "95ppu_No_Obs failled",
        .progress = Progress::full,
    },
    {
        .definition = "Orvan.OUT/soil_band_unmeasured.def",
        .definition_missing = "Cannot open input file soil_band_unmeasured.def",
        .log_path = "ECHO/ECHO_soil_band_unmeasured.txt",
        .banner = "ECHO of soil_band_unmeasured.exe\n"
                  "Max size of arrays:\n"
                  "Max number of simulations= 1000\n"
                  "Max simulation time= 10000\n"
                  "Max number of obs. variables= 10000\n"
                  "-------------------------------------\n\n",
        .band_file = "No_Observed/soil_band_unmeasured.txt",
        .short_table = "No_Observed/95ppu_g_No_Obs_swr.txt",
        .short_table_failure = "95ppu_No_Obs failled",
        .progress = Progress::full,
    },
    {
        .definition = "Orvan.OUT/silt_band_unmeasured.def",
        .definition_missing = "Cannot open input file silt_band_unmeasured.def",
        .log_path = "ECHO/ECHO_silt_band_unmeasured.txt",
        .banner = "ECHO of silt_band_unmeasured.exe\n"
                  "Max size of arrays:\n"
                  "Max number of simulations= 1000\n"
                  "Max simulation time= 1000\n"
                  "Max number of obs. variables= 1000\n"
                  "-------------------------------------\n\n",
        .band_file = "No_Observed/silt_band_unmeasured.txt",
        .short_table = "No_Observed/95ppu_g_No_Obs_sed.txt",
        .short_table_failure = "95ppu_No_Obs failled",
        .progress = Progress::full,
    },
    {
        .definition = "Orvan.OUT/basin_band_unmeasured.def",
        .definition_missing = "Cannot open input file basin_band_unmeasured.def",
        .log_path = "ECHO/ECHO_basin_band_unmeasured.txt",
        .banner = "ECHO of basin_band_unmeasured.exe\n"
                  "Max size of arrays:\n"
                  "Max number of simulations= 800\n"
                  "Max simulation time= 5000\n"
                  "Max number of obs. variables= 5000\n"
                  "-------------------------------------\n\n",
        .band_file = "No_Observed/basin_band_unmeasured.txt",
        .short_table = "No_Observed/95ppu_g_No_Obs_sub.txt",
        .short_table_failure = "95ppu_No_Obs failled",
        .progress = Progress::full,
    },
    {
        .definition = "lake_band_unmeasured.def",
        .definition_missing = "Cannot open input file lake_band_unmeasured.def",
        .log_path = "ECHO/ECHO_lake_band_unmeasured.txt",
        .banner = "ECHO of lake_band_unmeasured.exe\n"
                  "Max size of arrays:\n"
                  "Max number of simulations= 1000\n"
                  "Max number of observed data= 1000\n"
                  "Max number of obs. variables= 100\n"
                  "-------------------------------------\n\n",
        .band_file = "No_Observed/lake_band_unmeasured.txt",
        .short_table = "No_Observed/95ppu_g_No_Obs_rsv.txt",
        .short_table_failure = "95ppu_No_Obs failled",
        .progress = Progress::first_only,
    },
    {
        .definition = "grain_both_band_unmeasured.def",
        .definition_missing = "Cannot open input file grain_both_band_unmeasured.def",
        .log_path = "ECHO/ECHO_grain_both_band_unmeasured.txt",
        .banner = "ECHO of grain_both_band_unmeasured.exe\n"
                  "Max size of arrays:\n"
                  "Max number of simulations= 10000\n"
                  "Max number of observed data= 2999\n"
                  "Max number of obs. variables= 40\n"
                  "-------------------------------------\n\n",
        .band_file = "No_Observed/95ppu_No_Obs_HHK.txt",
        .short_table = "No_Observed/95ppu_g_No_Obs_HHK.txt",
        .short_table_failure = "95ppu_No_Obs_HHK failled",
        .progress = Progress::first_only,
    },
    {
        .definition = "grain_final_band_unmeasured.def",
        .definition_missing = "Cannot open input file grain_final_band_unmeasured.def",
        .log_path = "ECHO/ECHO_grain_final_band_unmeasured.txt",
        .banner = "ECHO of grain_final_band_unmeasured.exe\n"
                  "Max size of arrays:\n"
                  "Max number of simulations= 1000\n"
                  "Max number of observed data= 2999\n"
                  "Max number of obs. variables= 40\n"
                  "-------------------------------------\n\n",
        .band_file = "No_Observed/95ppu_No_Obs_HK.txt",
        .short_table = "No_Observed/95ppu_g_No_Obs_HK.txt",
        .short_table_failure = "95ppu_No_Obs_HK failled",
        .progress = Progress::first_only,
    },
};

}  // namespace

// Returns a reference into the static table, so it stays valid for the whole run. There is no
// range check: program must be one of the seven members, and kUnmeasuredProgramCount is only the
// table's size, not a row. For example, kLakeBandUnmeasured, the fifth enumerator, has value 4 and
// yields the row whose definition is lake_band_unmeasured.def.
const UnmeasuredMember& unmeasured_member(UnmeasuredProgram program) { return kMembers[program]; }

// Kept outside kMembers, so unmeasured_member never yields it and it has no UnmeasuredProgram
// value; it is reached only through its own name. Its definition, band file and short table carry
// no folder, unlike the members' No_Observed/ paths. Its log goes to Echo/ rather than ECHO/,
// which on a case-sensitive file system is a different folder. Its banner puts a dash line before
// the sizes and adds a parameter count, and its numbers carry thousands separators.
const UnmeasuredMember kGeneralBandUnmeasured = {
    .definition = "95ppu_No_Obs_hru_hrly.def",
    .definition_missing = "Cannot open input file 95ppu_No_Obs_hru_hrly.def",
    .log_path = "Echo/echo_95ppu_No_Obs.txt",
    .banner = "echo of 95ppu_No_Obs\n"
              "--------------------------------------\n"
              "Max size of arrays:\n"
              "Max number of simulations=    2,000\n"
              "Max number of observed data=  30,000\n"
              "Max number of obs. variables= 40\n"
              "Max number of parameters=     800\n"
              "-------------------------------------\n\n",
    .band_file = "95ppu_No_Obs.txt",
    .short_table = "95ppu_g_No_Obs.txt",
    .short_table_failure = "95ppu_No_Obs failled",
    .progress = Progress::full,
};

}  // namespace band
