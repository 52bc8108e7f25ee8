// The engine of the band programs of unobserved outputs: definition, run count, transposition of
// every series, band of every step, band file and short table.
#include <climits>
#include <string>
#include <vector>

#include "band/step_major.h"
#include "band/unmeasured.h"
#include "base/log.h"
#include "base/out_file.h"
#include "base/paths.h"
#include "base/program.h"
#include "base/text_reader.h"

namespace band {
namespace {

/// What a band definition names.
struct Definition {
  std::string W;                           // the procedure word
  std::vector<std::string> Variable_Name;  // series file names, relative to the output folder
  int K = 0;                               // steps of every block
};

/// The general definition holds one line more, read and dropped, before the series names.
enum class DefinitionLayout { extraction, hand_made };

Definition read_definition(const UnmeasuredMember& m, DefinitionLayout layout, base::Log& log) {
  base::TextReader in;
  if (!base::file_exists(m.definition) || !in.open(m.definition)) base::fail("%s", m.definition_missing);
  log.put("---- reading definition file -------------\n");
  Definition d;
  in.read_word(d.W);
  log.printf("program name= %s\n", d.W.c_str());
  in.skip_line();
  int V = 0;
  if (!in.read_int(V)) base::fail("Cannot read the number of variables in %s\n", m.definition);
  log.printf("Number of variables= %i\n", V);
  in.skip_line();
  log.put("variable names:\n");
  if (layout == DefinitionLayout::hand_made) {
    std::string dropped;
    in.read_word(dropped);
    in.skip_line();
  }
  {
    base::Allocating scope("memory allocation for Variab le_names failed!\n");
    std::string name;
    for (int v = 0; v < V && in.read_word(name); ++v) {
      d.Variable_Name.push_back(name);
      log.printf("%s\n", name.c_str());
    }
  }
  // A run whose extraction failed leaves the definition without its step count: the series
  // cannot be read then.
  if (!in.read_int(d.K)) base::fail("Cannot read the number of simulation time steps in %s\n", m.definition);
  log.printf("number of observations= %i\n\n", d.K);
  if (d.K < 0) d.K = 0;
  return d;
}

void open_count_file(base::TextReader& in, const char* path) {
  if (!base::file_exists(path) || !in.open(path)) base::fail("Cannot open input file %s", path);
}

// The number of simulations, line 2 of the Orvan settings.
int orvan_runs(base::Log& log) {
  base::say("Orvan is being used");
  base::TextReader in;
  open_count_file(in, "Orvan.IN/par_inf.txt");
  int no_pars = 0, N = 0;
  in.read_int(no_pars);
  in.skip_line();
  if (!in.read_int(N)) base::fail("Cannot read the number of simulations on line 2 of Orvan.IN/par_inf.txt\n");
  log.printf("%i", N);
  return refuse_no_runs("Orvan.IN/par_inf.txt", N);
}

// Swarm size times iterations, the first values of lines 1 and 2 of the Marlo settings.
int marlo_settings_runs() {
  base::say("Marlo is being used");
  base::TextReader in;
  open_count_file(in, "Marlo.IN/par_inf.txt");
  int swarm = 0, iterations = 0;
  const bool ok = in.read_int(swarm) && in.skip_line() && in.read_int(iterations);
  if (!ok) base::fail("Cannot read the swarm size and the number of iterations in Marlo.IN/par_inf.txt\n");
  // A search runs its first iteration whatever the count: 0 iterations or fewer are one.
  if (iterations < 1) iterations = 1;
  if (swarm < 1) base::fail("Marlo.IN/par_inf.txt: swarm size %i is not possible\n", swarm);
  const long long N = static_cast<long long>(swarm) * iterations;
  if (N > INT_MAX) base::fail("memory allocation for data  failed!\n");
  return static_cast<int>(N);
}

[[noreturn]] void unknown_word(const UnmeasuredMember& m, const std::string& W, const char* known) {
  base::fail("%s: procedure word '%s' is not %s: no runs to band\n", m.definition, base::shown_token(W).c_str(), known);
}

int family_runs(const UnmeasuredMember& m, const std::string& W, base::Log& log) {
  if (W == "Orvan") return orvan_runs(log);
  if (W == "Marlo") return marlo_settings_runs();
  unknown_word(m, W, "Orvan or Marlo");
}

// A count of parameters, first on the current line; refused when missing or negative.
int parameter_count(base::TextReader& in, const char* path) {
  int P = 0;
  if (!in.read_int(P) || P < 0) base::fail("Cannot read the number of parameters in %s\n", path);
  return P;
}

// Rows of goodpar.out: a row number and P values. A row is counted once its last value is read,
// whether or not a line break follows.
int nim_bra_runs(base::Log& log) {
  base::say("Nim_Bra is being used");
  base::TextReader in;
  open_count_file(in, "Nim_Bra.IN/NimBra.in");
  const int P = parameter_count(in, "Nim_Bra.IN/NimBra.in");
  log.printf("number of parameters=  %i\n", P);
  in.close();
  constexpr const char* kRows = "Nim_Bra.OUT/goodpar.out";
  open_count_file(in, kRows);
  int rows = 0;
  for (;;) {
    int number = 0;
    if (!in.read_int(number)) {
      if (in.at_end()) break;
      base::fail("Cannot read row %i of %s\n", rows + 1, kRows);
    }
    log.printf("good_par= %i   no_goodpar=%i\n", rows + 1, number);
    float value = 0.0f;
    int read = 0;
    while (read < P && in.read_float(value)) ++read;
    if (read < P) {
      if (in.at_end()) break;  // a last row cut short is not counted
      base::fail("Cannot read row %i of %s\n", rows + 1, kRows);
    }
    ++rows;
  }
  log.printf("no of good sims=  %i \n\n", rows);
  if (rows == 0) base::fail("%s: no rows of good runs: no runs to band\n", kRows);
  return rows;
}

// Rows of P + 1 words in modelpara.beh, less the header row; a row is counted once its last
// word is read, whether or not a line break follows.
int tessu_runs(base::Log& log) {
  base::say("Tessu is being used");
  base::TextReader in;
  constexpr const char* kSettings = "Tessu.IN/tessu.inf";
  open_count_file(in, kSettings);
  int n = 0;
  in.read_int(n);
  in.skip_line();
  int dropped = 0;
  for (int i = 0; i < n && in.read_int(dropped); ++i) {
  }
  in.skip_line();
  const int P = parameter_count(in, kSettings);
  log.printf("no of pars in Tessu=  %i\n", P);
  in.close();
  constexpr const char* kRows = "Tessu.OUT/modelpara.beh";
  open_count_file(in, kRows);
  long long words = 0;
  std::string word;
  while (in.read_word(word)) ++words;
  const long long rows = words / (static_cast<long long>(P) + 1);
  const int N = static_cast<int>(rows > INT_MAX ? INT_MAX : rows) - 1;
  log.printf("no of good sims in Tessu=  %i \n\n", N);
  if (N < 1) base::fail("%s: no rows of good runs after the header: no runs to band\n", kRows);
  return N;
}

int general_runs(const UnmeasuredMember& m, const std::string& W, base::Log& log) {
  if (W == "Orvan") return orvan_runs(log);
  if (W == "Marlo") {
    base::say("Marlo is being used");
    base::TextReader in;
    open_count_file(in, "Marlo.OUT/no_sims.out");
    std::string word;
    int N = 0;
    if (!(in.read_word(word) && in.read_int(N)))
      base::fail("Cannot read the number of simulations in Marlo.OUT/no_sims.out\n");
    log.printf("number of good simulations=  %i\n", N);
    return refuse_no_runs("Marlo.OUT/no_sims.out", N);
  }
  if (W == "Nim_Bra") return nim_bra_runs(log);
  if (W == "Tessu") return tessu_runs(log);
  unknown_word(m, W, "Orvan, Marlo, Nim_Bra or Tessu");
}

// "%-15f": six decimals, left-justified in 15 characters.
char* put_left15(char* out, float value) {
  char* start = out;
  out = put_fixed6(out, value);
  while (out - start < 15) *out++ = ' ';
  return out;
}

using Rows = std::vector<std::vector<float>>;

// CALL_Convert of this family: the band file, then the short table.
void CALL_Convert(const UnmeasuredMember& m, const std::string& Dir, const Definition& d, const Rows& L95PPU,
                  const Rows& M95PPU, const Rows& U95PPU) {
  base::OutFile band_file, short_table;
  if (!band_file.open(Dir + m.band_file)) base::fail("95ppu failled");
  if (!short_table.open(Dir + m.short_table)) base::fail("%s", m.short_table_failure);
  char line[256];
  for (size_t v = 0; v < d.Variable_Name.size(); ++v) {
    band_file.printf(" %s\n", d.Variable_Name[v].c_str());
    band_file.put("L95PPU             U95PPU         M95PPU\n");
    for (size_t k = 0; k < L95PPU[v].size(); ++k) {
      char* p = put_left15(line, L95PPU[v][k]);
      *p++ = ' ';
      *p++ = ' ';
      p = put_left15(p, U95PPU[v][k]);
      *p++ = ' ';
      *p++ = ' ';
      p = put_left15(p, M95PPU[v][k]);
      *p++ = '\n';
      band_file.write(line, static_cast<size_t>(p - line));
    }
    band_file.put("\n");
  }
  short_table.put("Stname       L95PPU             U95PPU \n");
  for (size_t v = 0; v < d.Variable_Name.size(); ++v) {
    const std::string& name = d.Variable_Name[v];
    for (size_t k = 0; k < L95PPU[v].size(); ++k) {
      short_table.write(name.data(), name.size());
      char* p = line;
      for (int i = 0; i < 8; ++i) *p++ = ' ';
      p = put_left15(p, L95PPU[v][k]);
      for (int i = 0; i < 4; ++i) *p++ = ' ';
      p = put_left15(p, U95PPU[v][k]);
      *p++ = ' ';
      *p++ = '\n';
      short_table.write(line, static_cast<size_t>(p - line));
    }
  }
  band_file.close();
  short_table.close();
}

// The core every program shares once it holds its definition and run count: every series to
// its step-major file in the project folder, then series by series the band, the step-major
// file removed as soon as its band is done, and the band files.
void run_core(const UnmeasuredMember& m, const Definition& d, int N, base::Log& log) {
  const std::string Dir = d.W + ".OUT/";
  const bool first_only = m.progress == Progress::first_only;
  StepMajorTexts texts = {
      .out_file_line = "tps file= %s\n",
      .in_file_line = "sim_file=  %s\n",
      .input_console = nullptr,
      .reading_console = "reading %s \n",
      .open_failure = "Cannot open input file   %s !\n",
      .mismatch = "Error! simulation %i has problems\n",
      .mismatch_numbers = MismatchNumbers::run,
      .tps_open_failure = "Cannot open input file no %i= %s !\n",
      .variable_console = "\n%s\n",
      .step_console = "%s    obs #  %i\n",
  };
  const size_t V = d.Variable_Name.size();
  std::vector<std::string> tps_paths;
  for (const std::string& name : d.Variable_Name) tps_paths.push_back("tps_" + name);

  // Every series file is there and can hold its blocks before the first temporary file is made.
  for (const std::string& name : d.Variable_Name) {
    if (!base::file_exists(Dir + name)) base::fail(texts.open_failure, (Dir + name).c_str());
    check_series_size(Dir + name, N);
  }

  Transposer transposer;
  log.put("-------- Transpose -------------\n");
  for (size_t v = 0; v < V; ++v) {
    if (first_only && v == 1) texts.reading_console = nullptr;
    transposer.CALL_Transpose(texts, static_cast<int>(v + 1), d.Variable_Name[v], Dir + d.Variable_Name[v],
                              tps_paths[v], N, d.K, log);
  }

  Rows L95PPU, M95PPU, U95PPU;
  {
    base::AllocatingTable scope("L95PPU");
    L95PPU.assign(V, {});
  }
  {
    base::AllocatingTable scope("M95PPU");
    M95PPU.assign(V, {});
  }
  {
    base::AllocatingTable scope("U95PPU");
    U95PPU.assign(V, {});
  }
  log.put("-------------- 95ppu ----------\n");
  for (size_t v = 0; v < V; ++v) {
    if (first_only && v == 1) texts.variable_console = "\n";
    log.printf("tps_file= %s\n", tps_paths[v].c_str());
    CALL_95PPU_Variable(texts, static_cast<int>(v + 1), d.Variable_Name[v], tps_paths[v], N, d.K, L95PPU[v],
                        M95PPU[v], U95PPU[v], first_only ? 1 : -1);
    remove_temporary(tps_paths[v]);
  }
  CALL_Convert(m, Dir, d, L95PPU, M95PPU, U95PPU);
}

void open_log(const UnmeasuredMember& m, base::Log& log) {
  if (!log.open(m.log_path)) base::fail("Cannot open output file %s\n", m.log_path);
  log.put(m.banner);
}

}  // namespace

int run_unmeasured_band(UnmeasuredProgram program) {
  const UnmeasuredMember& m = unmeasured_member(program);
  base::Log log;
  open_log(m, log);
  const Definition d = read_definition(m, DefinitionLayout::extraction, log);
  const int N = family_runs(m, d.W, log);
  run_core(m, d, N, log);
  return 0;
}

int run_general_band_unmeasured() {
  const UnmeasuredMember& m = kGeneralBandUnmeasured;
  base::Log log;
  open_log(m, log);
  const Definition d = read_definition(m, DefinitionLayout::hand_made, log);
  const int N = general_runs(m, d.W, log);
  run_core(m, d, N, log);
  return 0;
}

}  // namespace band
