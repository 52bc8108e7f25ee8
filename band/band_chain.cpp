/*
 * Bands every variable for a caller that already holds its observations, best run and file paths.
 * CALL_95PPU sizes the three band tables to the variable count, then fills row v from
 * tps_paths[v], so tps_paths needs one entry per variable. run_band_chain first transposes each
 * series file to its step-major file, then bands them all, writes the results through
 * CALL_Convert, and removes the step-major files last.
 */
#include "band_chain.h"

#include "base/program.h"

namespace band {

const StepMajorTexts kAllRunsTexts = {
    .out_file_line = nullptr,
    .in_file_line = "*in_file=  %s\n",
    .input_console = nullptr,
    .reading_console = nullptr,
    .open_failure = "Cannot open input file %s !\n",
    .mismatch = "Error! simulation %i has problems\n",
    .mismatch_numbers = MismatchNumbers::previous_run,
    .tps_open_failure = "Cannot open input file no %i= %s !\n",
    .variable_console = nullptr,
    .step_console = nullptr,
};

void CALL_95PPU(const StepMajorTexts& texts, const scoring::ObservationSet& observations,
                const std::vector<std::string>& tps_paths, int N, UncertaintyBand& band) {
  const size_t V = observations.Variable_Name.size();
  {
    // Each table is sized under its own Allocating scope, so the scope's message names the table
    // that was being allocated.
    base::Allocating scope("memory allocation for L95PPU  failed!\n");
    band.L95PPU.assign(V, {});
  }
  {
    base::Allocating scope("memory allocation for M95PPU  failed!\n");
    band.M95PPU.assign(V, {});
  }
  {
    base::Allocating scope("memory allocation for U95PPU  failed!\n");
    band.U95PPU.assign(V, {});
  }
  // Variables are numbered from 1 for the messages, and each row is sized to that variable's
  // observed count.
  for (size_t v = 0; v < V; ++v)
    CALL_95PPU_Variable(texts, static_cast<int>(v + 1), observations.Variable_Name[v], tps_paths[v], N,
                        static_cast<int>(observations.Observed_Values[v].size()), band.L95PPU[v], band.M95PPU[v],
                        band.U95PPU[v]);
}

void run_band_chain(const ChainRequest& request, base::Log& log) {
  const scoring::ObservationSet& obs = *request.observations;
  const size_t V = obs.Variable_Name.size();
  Transposer transposer;
  for (size_t v = 0; v < V; ++v)
    transposer.CALL_Transpose(*request.texts, static_cast<int>(v + 1), obs.Variable_Name[v], request.series_paths[v],
                              request.tps_paths[v], request.runs, static_cast<int>(obs.Observed_Values[v].size()),
                              log);
  UncertaintyBand band;
  CALL_95PPU(*request.texts, obs, request.tps_paths, request.runs, band);
  CALL_Convert(*request.layout, request.results, request.summary_first_line + "\n",
               {obs, *request.best_run, band.L95PPU, band.M95PPU, band.U95PPU});
  // Removal waits until after CALL_Convert, because the bands were read from these files.
  for (const std::string& path : request.tps_paths) remove_temporary(path);
}

}  // namespace band
