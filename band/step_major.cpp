#include "step_major.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "base/number_format.h"
#include "base/out_file.h"
#include "base/paths.h"
#include "base/program.h"
#include "base/text_reader.h"
#include "scoring/series_block.h"
#include "step_band.h"

namespace band {

char* put_fixed6(char* out, float value) {
  // to_chars with a precision is defined as printf's conversion of the same precision.
  const double d = value;
  if (!std::isfinite(d)) return out + std::snprintf(out, 64, "%f", d);
  return std::to_chars(out, out + 64, d, std::chars_format::fixed, 6).ptr;
}

namespace {

// Fewest bytes a series file of n blocks of k rows takes: each number line and row one
// character a field and a line break ("1\n", "1 2\n"), the very last line break left out.
long double least_bytes(int n, int k) {
  return static_cast<long double>(n) * (2.0L + 4.0L * static_cast<long double>(k)) - 1.0L;
}

long double file_bytes(const std::string& path) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(base::resolve_path(path), ec);
  return ec ? -1.0L : static_cast<long double>(size);
}

constexpr int kChunkRows = 1 << 16;  // rows read into the table at a time

}  // namespace

void check_series_size(const std::string& series_path, int N) {
  if (N <= 0) return;
  if (file_bytes(series_path) == 0.0L) base::fail("%s: the file is empty\n", series_path.c_str());
}

int refuse_no_runs(const char* path, int N) {
  if (N < 1) base::fail("%s: number of simulations %i is not possible\n", path, N);
  return N;
}

void Transposer::CALL_Transpose(const StepMajorTexts& texts, int variable, const std::string& name,
                                const std::string& series_path, const std::string& tps_path, int N, int K,
                                base::Log& log) {
  if (N < 0) N = 0;
  if (K < 0) K = 0;
  if (texts.out_file_line) log.printf(texts.out_file_line, tps_path.c_str());
  if (texts.in_file_line) log.printf(texts.in_file_line, series_path.c_str());

  scoring::SeriesBlockReader series;
  if (!series.open(series_path)) base::fail(texts.open_failure, series_path.c_str());
  check_series_size(series_path, N);
  if (texts.input_console) base::say(texts.input_console, series_path.c_str());
  if (texts.reading_console) base::say(texts.reading_console, name.c_str());

  // The table grows as rows are read, from room for what the file can hold: counts beyond the
  // file end at its end, never sized from the counts alone.
  const long double bytes = file_bytes(series_path);
  {
    base::Allocating scope("memory allocation for data  failed!\n");
    table_.clear();
    const long double rows = bytes / 4.0L + 1.0L;
    const long double wanted = static_cast<long double>(N) * static_cast<long double>(K);
    table_.reserve(static_cast<size_t>(wanted < rows ? wanted : rows));
    steps_.resize(static_cast<size_t>(K < kChunkRows ? K : kChunkRows));
  }
  // A block that cannot be read: a count the file cannot hold by its size is named, anything
  // else is the block out of place (or missing, or cut short).
  const auto mismatch = [&](int j, bool unread) {
    if (unread && bytes >= 0.0L) {
      if (least_bytes(1, K) > bytes) base::fail("%s: number of steps %i is not possible\n", series_path.c_str(), K);
      if (least_bytes(N, K) > bytes) base::fail("%s: number of runs %i is not possible\n", series_path.c_str(), N);
    }
    switch (texts.mismatch_numbers) {
      case MismatchNumbers::run_and_variable: base::fail(texts.mismatch, j, variable);
      case MismatchNumbers::run: base::fail(texts.mismatch, j);
      case MismatchNumbers::previous_run: break;
    }
    base::fail(texts.mismatch, j - 1);
  };
  // Run-major in memory: each block is read straight into its row. A block whose number is
  // not above the one before it belongs to an earlier iteration left in the file.
  for (int j = 1; j <= N; ++j) {
    int number = 0;
    if (!series.read_number(number)) mismatch(j, true);
    if (number != j) {
      if (j > 1 && number <= series.previous_number())
        base::fail("%s", scoring::numbering_message(series_path, number, series.previous_number()).c_str());
      mismatch(j, false);
    }
    for (int done = 0; done < K;) {
      const int rows = K - done < kChunkRows ? K - done : kChunkRows;
      const size_t at = table_.size();
      {
        base::Allocating scope("memory allocation for data  failed!\n");
        table_.resize(at + static_cast<size_t>(rows));
      }
      if (!series.read_rows(rows, steps_.data(), table_.data() + at)) mismatch(j, true);
      done += rows;
    }
  }
  // Blocks after the N-th are not used, but they must go on with the numbering.
  if (!series.rest_continues())
    base::fail("%s",
               scoring::numbering_message(series_path, series.last_number(), series.previous_number()).c_str());
  series.close();

  // The series is whole: only now is its step-major file created.
  base::OutFile tps;
  if (!tps.open(tps_path)) base::fail("Cannot open output file %s\n", tps_path.c_str());

  // Steps in tiles of 64: the tile's values gathered from every run's row (a few cache lines per
  // row), then one step's block at a time through a text buffer.
  constexpr int kTile = 64;
  row_.resize(static_cast<size_t>(N) * kTile);
  text_.resize(static_cast<size_t>(N) * 64 + 32);
  for (int k0 = 0; k0 < K; k0 += kTile) {
    const int width = K - k0 < kTile ? K - k0 : kTile;
    for (int j = 0; j < N; ++j) {
      const float* from = table_.data() + static_cast<size_t>(j) * K + k0;
      for (int t = 0; t < width; ++t) row_[static_cast<size_t>(t) * N + j] = from[t];
    }
    for (int t = 0; t < width; ++t) {
      char* p = text_.data();
      *p++ = ' ';
      *p++ = ' ';
      *p++ = ' ';
      p = base::put_int(p, k0 + t + 1);
      *p++ = '\n';
      const float* values = row_.data() + static_cast<size_t>(t) * N;
      for (int j = 0; j < N; ++j) {
        p = put_fixed6(p, values[j]);
        *p++ = '\n';
      }
      *p++ = '\n';
      tps.write(text_.data(), static_cast<size_t>(p - text_.data()));
    }
  }
  tps.close();
}

void CALL_95PPU_Variable(const StepMajorTexts& texts, int variable, const std::string& name,
                         const std::string& tps_path, int N, int K, std::vector<float>& L95PPU,
                         std::vector<float>& M95PPU, std::vector<float>& U95PPU, int console_steps) {
  if (N < 0) N = 0;
  if (K < 0) K = 0;
  if (texts.variable_console) base::say(texts.variable_console, name.c_str());
  base::TextReader in;
  if (!base::file_exists(tps_path) || !in.open(tps_path, 1 << 20))
    base::fail(texts.tps_open_failure, variable, tps_path.c_str());
  std::vector<float> DATA;
  {
    base::Allocating scope("memory allocation for DATA failed!\n");
    DATA.resize(N);
    L95PPU.assign(K, 0.0f);
    M95PPU.assign(K, 0.0f);
    U95PPU.assign(K, 0.0f);
  }
  for (int k = 0; k < K; ++k) {
    if (texts.step_console && (console_steps < 0 || k < console_steps))
      base::say(texts.step_console, name.c_str(), k + 1);
    int step = 0;
    bool ok = in.read_int(step);  // the step number is not compared
    for (int j = 0; j < N && ok; ++j) ok = in.read_float(DATA[j]);
    if (!ok) base::fail("Cannot read step %i of %s\n", k + 1, tps_path.c_str());
    const StepBand b = step_band(DATA.data(), N);
    L95PPU[k] = b.L95PPU;
    M95PPU[k] = b.M95PPU;
    U95PPU[k] = b.U95PPU;
  }
}

void remove_temporary(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(base::resolve_path(path), ec);
}

}  // namespace band
