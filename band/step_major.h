// Step-major temporary files ("tps_"): the N run blocks of one series file turned into one
// block per step, values in six-decimal text, and read back step by step into the band.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "base/log.h"

namespace band {

/// Which numbers the message of a block out of place carries.
enum class MismatchNumbers {
  run_and_variable,  ///< the expected run number and the variable number
  run,               ///< the expected run number
  previous_run,      ///< the expected run number less one
};

/// The lines and messages of one program's transposition and band pass.
struct StepMajorTexts {
  const char* out_file_line;     ///< log line with the temporary path, or nullptr
  const char* in_file_line;      ///< log line with the series path, or nullptr
  const char* input_console;     ///< console line with the series path once open, or nullptr
  const char* reading_console;   ///< console line with the variable name once open, or nullptr
  const char* open_failure;      ///< series file that cannot be opened ("%s": its path)
  const char* mismatch;          ///< block numbered out of place, missing or cut short
  MismatchNumbers mismatch_numbers;
  const char* tps_open_failure;  ///< temporary file that cannot be opened ("%i %s")
  const char* variable_console;  ///< console line per variable of the band pass ("%s"), or nullptr
  const char* step_console;      ///< console line per step of the band pass ("%s %i"), or nullptr
};

/// Writes `value` as "%f" writes it (six decimals); returns the end. Room for 64 characters is needed.
char* put_fixed6(char* out, float value);

/// Ends the program with "<file>: the file is empty" when N blocks are due from an empty
/// series file. Nothing is checked when N is 0 or the file is not there (its open reports that).
void check_series_size(const std::string& series_path, int N);

/// Returns the run count N read from `path`; below 1 (no runs, which would band as zeros) it
/// ends the program with "<path>: number of simulations N is not possible".
int refuse_no_runs(const char* path, int N);

/// Turns series files into step-major files, one variable at a time; holds one variable's
/// N x K values and reuses them for the next.
class Transposer {
 public:
  /// Reads blocks 1..N of K rows from `series_path` and then `tps_path`: per step k "   k",
  /// the N values "%f", an empty line. Blocks after the N-th are not used, but their numbers
  /// must go on rising by one. A series file that cannot be opened or is empty, a block
  /// numbered out of place or cut short, and a temporary file
  /// that cannot be created end the program; a block whose number is not above the one before
  /// it ends it with scoring::numbering_message. The temporary file is created only once the
  /// series has been read whole. A block missing at the file's end whose counts the file cannot
  /// hold by its size ends it with "<file>: number of steps %i is not possible" (one block of K
  /// rows does not fit) or "<file>: number of runs %i is not possible" (N blocks do not).
  void CALL_Transpose(const StepMajorTexts& texts, int variable, const std::string& name,
                      const std::string& series_path, const std::string& tps_path, int N, int K, base::Log& log);

 private:
  std::vector<float> table_;  // [run][step], grown as the blocks are read
  std::vector<int> steps_;
  std::vector<float> row_;  // a tile of steps, [step][run]
  std::vector<char> text_;
};

/// The band rows of one variable from its step-major file: per step the N values read back
/// into DATA and banded (step_band). The rows are sized to K. The step console line is printed
/// for the first `console_steps` steps only (every step when negative).
void CALL_95PPU_Variable(const StepMajorTexts& texts, int variable, const std::string& name,
                         const std::string& tps_path, int N, int K, std::vector<float>& L95PPU,
                         std::vector<float>& M95PPU, std::vector<float>& U95PPU, int console_steps = -1);

/// Removes a temporary file; a file already gone is no failure.
void remove_temporary(const std::string& path);

}  // namespace band
