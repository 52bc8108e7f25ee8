/*
 * Runs one band program, chosen as a BandProgram constant that fixes its form, paths and log
 * texts. run_band_program opens the log and reads N and the observations in the order its form
 * prescribes: A gets N from the best-run file, B from the settings file, C from a count file. It
 * then reads the series list twice, checks every series file, transposes each series to a
 * step-major file, bands every variable, writes the results through CALL_Convert and removes the
 * step-major files. Texts passed through echo, or tested before use, may be null, and a null text
 * leaves that line out of the log.
 */
#include "band_programs.h"

#include <string>
#include <vector>

#include "base/out_file.h"
#include "base/paths.h"
#include "base/program.h"
#include "base/text_reader.h"

namespace band {
namespace {

// ---- Pieces shared by the members of a form ----

constexpr VariableEcho kNoVariableLines = {
    .head = nullptr, .name = nullptr, .weight = nullptr, .flow_threshold = nullptr, .below = nullptr,
    .above = nullptr, .error = nullptr, .count = nullptr, .after_header = nullptr,
};

// Full per-variable echo for the form A members: head takes the 1-based variable number, each
// field line takes its value, and nothing is logged after the column header.
constexpr VariableEcho kBehaviouralVariableLines = {
    .head = "Variable # %i\n-------------------\n",
    .name = "Variable_Name=  %s\n",
    .weight = "var_weight=  %f\n",
    .flow_threshold = "con_var_threshold=  %f\n",
    .below = "wt_below=  %f\n",
    .above = "wt_above=  %f\n",
    .error = "Pcnt_Error=  %f\n",
    .count = "No_Observations=  %i\n",
    .after_header = nullptr,
};

// A single line per variable, logged after the column header, giving the name and the observation
// count, e.g. a variable flow with 120 rows logs "flow  no_obs = 120".
constexpr VariableEcho kMarloCountLines = {
    .head = nullptr, .name = nullptr, .weight = nullptr, .flow_threshold = nullptr, .below = nullptr,
    .above = nullptr, .error = nullptr, .count = nullptr, .after_header = "%s  no_obs = %i\n",
};

// Shared by three of the Marlo members: no cap on observations (max_observations 0), no
// coefficient echo, and a console line once the file has been read.
constexpr ObservationEcho kMarloObservations = {
    .path = "Marlo.IN/observed.txt",
    .open_failure = "Cannot open input file Marlo.IN/observed.txt",
    .heading_before_open = nullptr,
    .heading_after_open = nullptr,
    .count_line = "no_obs_variables=  %i\n",
    .type_line = "obj_fn_type=  %i\n",
    .echo_coefficients = false,
    .threshold_line = "obj_threshold=  %f\n",
    .power_line = "Power of MSN=  %f\n",
    .after_power = nullptr,
    .variable = kMarloCountLines,
    .max_observations = 0,
    .limit_message = nullptr,
    .console_after = "finished reading observation file\n",
};

// All null, because form A takes N from the best-run file, so neither the settings line nor a
// count file is read for it.
constexpr RunCount kCountFromBestRun = {.settings_heading = nullptr, .simulations_line = nullptr, .count_file = nullptr};

// Series are read from "Orvan.OUT/beh_" plus the listed name, and step-major files are written to
// "Orvan.OUT/tps_" plus the same name; open_failure serves the first read of the list and
// reread_failure the second.
constexpr SeriesList kOrvanBehaviouralSeries = {
    .list_path = "Orvan.IN/var_file_name.txt",
    .open_failure = "Cannot open input file /Orvan.IN/var_file_name.txt",
    .reread_failure = "Cannot open input file  Orvan.IN/var_file_name.txt",
    .input_prefix = "Orvan.OUT/beh_",
    .tps_prefix = "Orvan.OUT/tps_",
    .names_heading = "------ Read Simulation file names -------\n",
    .name_line = "%s  \n",
    .reread_heading = nullptr,
    .reread_name_line = nullptr,
    .reread_tps_line = nullptr,
};

// Like the behavioural list but with series taken straight from "Orvan.OUT/"; on the re-read each
// name is logged with its 1-based number.
constexpr SeriesList kOrvanSeries = {
    .list_path = "Orvan.IN/var_file_name.txt",
    .open_failure = "Cannot open input file Orvan.IN/var_file_name.txt",
    .reread_failure = "Cannot open input file  Orvan.IN/var_file_name.txt",
    .input_prefix = "Orvan.OUT/",
    .tps_prefix = "Orvan.OUT/tps_",
    .names_heading = nullptr,
    .name_line = "%s  \n",
    .reread_heading = nullptr,
    .reread_name_line = "file_name %i = %s\n",
    .reread_tps_line = nullptr,
};

// The Marlo list also logs each step-major path with its number on the re-read, after all the
// numbered names.
constexpr SeriesList kMarloSeries = {
    .list_path = "Marlo.IN/var_file_name.txt",
    .open_failure = "Cannot open input file Marlo.IN/var_file_name.txt",
    .reread_failure = "Cannot open input file Marlo.IN/var_file_name.txt",
    .input_prefix = "Marlo.OUT/beh_",
    .tps_prefix = "Marlo.OUT/tps_",
    .names_heading = nullptr,
    .name_line = "%s  \n",
    .reread_heading = nullptr,
    .reread_name_line = "file_name %i = %s\n",
    .reread_tps_line = "tps_file_name%i=%s\n",
};

// Builds the quiet StepMajorTexts: no console lines and no out_file echo; only the mismatch text,
// the numbers it takes and the in_file line differ between members.
constexpr StepMajorTexts kQuietTexts(const char* mismatch, MismatchNumbers numbers, const char* in_file_line) {
  return {
      .out_file_line = nullptr,
      .in_file_line = in_file_line,
      .input_console = nullptr,
      .reading_console = nullptr,
      .open_failure = "Cannot open input file %s !\n",
      .mismatch = mismatch,
      .mismatch_numbers = numbers,
      .tps_open_failure = "Cannot open input file no %i= %s !\n",
      .variable_console = nullptr,
      .step_console = nullptr,
  };
}

// The talkative form: both file names are logged, and the console is told of each input file, each
// variable and each step.
constexpr StepMajorTexts kMarloTexts = {
    .out_file_line = "out_file=  %s\n",
    .in_file_line = "in_file=  %s\n",
    .input_console = "input_file= %s \n",
    .reading_console = "reading %s \n",
    .open_failure = "Cannot open input file %s !\n",
    .mismatch = "Error! simulation %i has problems\n",
    .mismatch_numbers = MismatchNumbers::previous_run,
    .tps_open_failure = "Cannot open input file no %i= %s !\n",
    .variable_console = "\n%s\n",
    .step_console = "%s    obs #  %i\n",
};

// ---- Reading ----

// Opens an input, ending the program with `failure` when it cannot be opened and with
// "<file>: the file is empty" when it holds nothing but white space.
void open_input(base::TextReader& in, const char* path, const char* failure, const char* failure_arg = nullptr) {
  // A missing file and one that cannot be opened both end in the same failure text.
  if (!base::file_exists(path) || !in.open(path)) {
    // With failure_arg the failure text is a format that takes it; without it the text is printed
    // through "%s", so any % in it is not read as a conversion.
    if (failure_arg) base::fail(failure, failure_arg);
    base::fail("%s", failure);
  }
  // Skipping white space and testing at_end tells a blank file from one with content; rewind then
  // returns the reader to the start so the caller reads from the first byte.
  in.skip_space();
  if (in.at_end()) base::fail("%s: the file is empty\n", path);
  in.rewind();
}

// The first integer of the current line (blanks before it allowed), then the rest of the line.
bool line_int(base::TextReader& in, int& value) {
  // The line is taken as a view and dropped by skip_line whatever follows the integer, so a
  // comment after a count is ignored and the next read starts on the next line.
  std::string_view line = in.peek_line();
  size_t i = 0;
  while (i < line.size() && base::is_space(static_cast<unsigned char>(line[i]))) ++i;
  int v = 0;
  // A positive return from parse_int counts as success, e.g. "  1000  runs" gives 1000 after the
  // blanks are skipped, while a line that starts with text fails.
  const bool ok = base::parse_int(line.substr(i), v) > 0;
  in.skip_line();
  // value is written only on success, so the caller's starting value survives a failed read.
  if (ok) value = v;
  return ok;
}

// Reads one float, then discards whatever follows it on its line.
void line_float(base::TextReader& in, float& value) {
  in.read_float(value);
  in.skip_line();
}

// Logs only when the member gives a format; a null format silences that line, and this is how the
// tables choose what each member logs.
void echo(base::Log& log, const char* format, auto... values) {
  if (format) log.printf(format, values...);
}

// Reads observed.txt in a fixed order: variable count, goal-function type (with 11 coefficients
// when echoed), threshold, PMNS, then per variable its name, weight, flow threshold, weights below
// and above, Pcnt_Error, observation count, a column header and its rows.
void read_observations(const ObservationEcho& e, scoring::ObservationSet& set, base::Log& log) {
  if (e.heading_before_open) log.put(e.heading_before_open);
  base::TextReader in;
  open_input(in, e.path, e.open_failure);
  if (e.heading_after_open) log.put(e.heading_after_open);

  // count_line, type_line, threshold_line and power_line go straight to log.printf rather than
  // through echo, and every member sets them.
  in.read_count(set.No_Observed_Variables);
  log.printf(e.count_line, set.No_Observed_Variables);
  // No variable, no band: a model without one holds nothing a band can be made of.
  if (set.No_Observed_Variables < 1)
    base::fail("%s: number of variables %i is not possible\n", e.path, set.No_Observed_Variables);
  in.read_count(set.Type_of_Goal_Fn);
  log.printf(e.type_line, set.Type_of_Goal_Fn);
  // The 11 coefficients are read and logged only with echo_coefficients; otherwise Coef is not
  // touched here.
  if (e.echo_coefficients) {
    set.Coef.assign(11, 0.0f);
    for (float& c : set.Coef) {
      in.read_float(c);
      log.printf("%f  ", c);
    }
  }
  // Drops the rest of the type line, with or without coefficients, so the threshold is read from
  // the next line.
  in.skip_line();
  line_float(in, set.Behave_Threshold);
  log.printf(e.threshold_line, set.Behave_Threshold);
  line_float(in, set.PMNS);
  log.printf(e.power_line, set.PMNS);
  echo(log, e.after_power);

  // The tables grow variable by variable: a count beyond what the file holds ends at its end.
  const int V = set.No_Observed_Variables > 0 ? set.No_Observed_Variables : 0;
  // The tables are cleared so that each push_back below lands at index v, and Sum_Var_Wt restarts
  // at 0 for the same reason.
  set.Variable_Name.clear();
  set.Observed_Values.clear();
  set.Variable_Weight.clear();
  set.Constant_Flow_Threshold.clear();
  set.Weight_Below.clear();
  set.Weight_Above.clear();
  set.Pcnt_Error.clear();
  set.No_Observations.clear();
  set.Sum_Var_Wt = 0.0f;

  const VariableEcho& lines = e.variable;
  for (int v = 0; v < V; ++v) {
    // Reaching the end of the file before a variable's block ends the program with the declared
    // count, e.g. a count of 3 with two blocks fails at the third.
    in.skip_space();
    if (in.at_end()) base::fail("%s: number of variables %i is not possible\n", e.path, V);
    {
      // Name and value rows are appended under their own Allocating scopes; the six scalar tables
      // get a 0 each so that index v exists before the reads below.
      base::Allocating scope("memory allocation for Variable_names failed!\n");
      set.Variable_Name.emplace_back();
    }
    {
      base::Allocating scope("memory allocation for Observe_Values  failed!\n");
      set.Observed_Values.emplace_back();
    }
    set.Variable_Weight.push_back(0.0f);
    set.Constant_Flow_Threshold.push_back(0.0f);
    set.Weight_Below.push_back(0.0f);
    set.Weight_Above.push_back(0.0f);
    set.Pcnt_Error.push_back(0.0f);
    set.No_Observations.push_back(0);
    echo(log, lines.head, v + 1);
    // The name is the first word on its line, and the rest of that line is skipped.
    in.read_word(set.Variable_Name[v]);
    in.skip_line();
    echo(log, lines.name, set.Variable_Name[v].c_str());
    line_float(in, set.Variable_Weight[v]);
    // Sum_Var_Wt totals the weights as read, e.g. weights 1, 0.5 and 0.5 give 2.
    set.Sum_Var_Wt += set.Variable_Weight[v];
    echo(log, lines.weight, set.Variable_Weight[v]);
    line_float(in, set.Constant_Flow_Threshold[v]);
    echo(log, lines.flow_threshold, set.Constant_Flow_Threshold[v]);
    line_float(in, set.Weight_Below[v]);
    echo(log, lines.below, set.Weight_Below[v]);
    line_float(in, set.Weight_Above[v]);
    echo(log, lines.above, set.Weight_Above[v]);
    line_float(in, set.Pcnt_Error[v]);
    echo(log, lines.error, set.Pcnt_Error[v]);
    in.read_count(set.No_Observations[v]);
    echo(log, lines.count, set.No_Observations[v]);
    in.skip_line();  // column header
    echo(log, lines.after_header, set.Variable_Name[v].c_str(), set.No_Observations[v]);
    // A max_observations of 0 means no cap; with a cap, a larger count ends the program before any
    // row is read.
    if (e.max_observations > 0 && set.No_Observations[v] > e.max_observations)
      base::fail(e.limit_message, e.max_observations + 1, v + 1);

    // A negative count is treated as 0, so the variable gets no rows and the next block is read
    // straight away.
    const int n = set.No_Observations[v] > 0 ? set.No_Observations[v] : 0;
    {
      base::Allocating scope("memory allocation for Observe_Values  failed!\n");
      // Rows are sized before reading so each value lands by index i, and a failed read leaves no
      // gap unreported.
      set.Observed_Values[v].assign(n, 0.0f);
    }
    int index = 0;
    std::string label;
    for (int i = 0; i < n; ++i) {
      // Index and date label are dropped; a row that cannot be read would leave this and every
      // later value at zero without notice, so it is reported.
      if (!(in.read_int(index) && in.read_word(label) && in.read_float(set.Observed_Values[v][i])))
        base::fail("ERROR! cannot read observation %i of variable no. %i in %s\n", i + 1, v + 1, e.path);
    }
  }
  in.close();
  // Only members that set console_after print it.
  if (e.console_after) base::say("%s", e.console_after);
}

// The settings file is read by form A for the parameter count and the total runs, and by form B
// for N.
constexpr const char* kSettingsPath = "Orvan.IN/par_inf.txt";
constexpr const char* kSettingsFailure = "Cannot open input file Orvan.IN/par_inf.txt";

void open_settings(base::TextReader& in) { open_input(in, kSettingsPath, kSettingsFailure); }

// Form A: the parameter count, for the log only.
void CALL_Par_Inf(base::Log& log) {
  // The file is opened only for the first count, which is logged and not kept.
  base::TextReader in;
  open_settings(in);
  int no_pars = 0;
  in.read_count_ws(no_pars);
  log.printf("number of parameters=   %i\n", no_pars);
}

// Form B: N from line 2 of the settings, whether or not a comment follows each count.
int read_settings_runs(const RunCount& r, base::Log& log) {
  if (r.settings_heading) log.put(r.settings_heading);
  base::TextReader in;
  open_settings(in);
  int no_pars = 0, no_simulations = 0;
  if (!line_int(in, no_pars)) base::fail("Cannot read the number of parameters on line 1 of %s\n", kSettingsPath);
  log.printf("number of parameters=   %i\n", no_pars);
  if (!line_int(in, no_simulations))
    base::fail("Cannot read the number of simulations on line 2 of %s\n", kSettingsPath);
  log.printf(r.simulations_line, no_simulations);
  // The simulation count goes through refuse_no_runs with the settings path, and its result
  // becomes N.
  return refuse_no_runs(kSettingsPath, no_simulations);
}

// Form C: a word and the count.
int read_count_file(const RunCount& r) {
  base::TextReader in;
  // The failure text is a format that takes the count file's path.
  open_input(in, r.count_file, "Cannot open input file %s, there are no behavioral solutions", r.count_file);
  std::string word;
  int N = 0;
  // The leading word is discarded and N is the integer after it, e.g. "runs 250" gives 250.
  in.read_word(word);
  in.read_int(N);
  // A count below 1 ends the program, since there would be no runs to band.
  if (N < 1) base::fail("%s: number of behavioural simulations %i: no runs to band\n", r.count_file, N);
  return N;
}

// The best run's series (CALL_Best_Sim); in form A also N, which must not be 0. The echo of
// its header lines goes to `echo`, for the caller to log where its form logs them.
void read_best_run(const BandProgram& m, const scoring::ObservationSet& obs, std::vector<std::vector<float>>& best,
                   int& N, std::string& echo) {
  base::TextReader in;
  // open_failure is a format that takes the best-run path.
  open_input(in, m.best_run.path, m.best_run.open_failure, m.best_run.path);
  // Forms A and B open with two header lines, each a word and a count, echoed as "word  count";
  // only form A takes the second count as N, and form C files have no such header.
  if (m.form != Form::C) {
    for (int line = 1; line <= 2; ++line) {
      std::string word;
      int count = 0;
      in.read_word(word);
      in.read_int(count);
      echo += base::format("%s  %i\n", word.c_str(), count);
      if (line == 2 && m.form == Form::A) N = count;
    }
  }
  // One row per variable, sized to its observed count, filled in the same variable order as
  // observed.txt.
  const size_t V = obs.Variable_Name.size();
  base::Allocating scope("memory allocation for Best_Sim failed!\n");
  best.assign(V, {});
  for (size_t v = 0; v < V; ++v) {
    const size_t n = obs.Observed_Values[v].size();
    best[v].assign(n, 0.0f);
    std::string word;
    // Three words open each variable's block and are skipped.
    for (int w = 0; w < 3; ++w) in.read_word(word);
    float observed = 0.0f;
    // Each step holds an observed value, which is read and dropped, then the best run's value;
    // e.g. "3.2 2.9" stores 2.9 in best[v][k].
    for (size_t k = 0; k < n; ++k)
      if (!in.read_float(observed) || !in.read_float(best[v][k]))
        base::fail("Cannot read the best run's value %i of variable no. %i in %s\n", static_cast<int>(k + 1),
                   static_cast<int>(v + 1), m.best_run.path);
  }
}

// The series names of the list, logged as the member says; `failure` when it cannot be opened.
std::vector<std::string> read_series_names(const SeriesList& s, int V, const char* failure) {
  // Exactly V names are taken as whitespace-separated words; extra names are ignored, and a short
  // list ends the program naming the first missing index.
  base::TextReader in;
  open_input(in, s.list_path, failure);
  std::vector<std::string> names;
  std::string name;
  for (int v = 0; v < V; ++v) {
    if (!in.read_word(name)) base::fail("%s: series name %i of %i is missing\n", s.list_path, v + 1, V);
    names.push_back(name);
  }
  return names;
}

std::string summary_opening(const BandProgram& m, const scoring::ObservationSet& obs, int N) {
  // CALL_First_Line gives the first line of best_par; if that line is blank, the file is opened
  // again, so a missing or all-blank file ends the program, while a blank line followed by content
  // passes.
  const std::string first = CALL_First_Line(m.results.best_par, "Cannot open input file %s");
  if (first.find_first_not_of(" \t\r\n\v\f") == std::string::npos) {
    base::TextReader in;
    open_input(in, m.results.best_par, "Cannot open input file %s", m.results.best_par);
  }
  switch (m.form) {
    case Form::A: {
      base::TextReader in;
      open_settings(in);
      in.skip_line();
      int total = 0;
      in.read_int(total);
      return "---- Results for behavioral parameters --- \n\n" + first + "\n\n" +
             base::format("Behavioral threshold= %f\n", obs.Behave_Threshold) +
             base::format("Number of behavioral simulations = %i \n", N) +
             base::format("Total number of simulations = %i \n\n", total);
    }
    // Form B adds only a line break to the first line, while form C also appends the behavioural
    // count.
    case Form::B: return first + "\n";
    case Form::C: return first + base::format("number of behavioral simulations= %i\n", N) + "\n";
  }
  // Reached only for a form value outside the three cases.
  return first;
}

}  // namespace

// Runs one member from start to finish and returns 0; a failure anywhere ends the program through
// base::fail instead of returning.
int run_band_program(const BandProgram& m) {
  base::Log log;
  if (!log.open(m.log_path)) base::fail("Cannot open output file %s\n", m.log_path);
  // All four banner_values are passed, and a banner without conversions, such as the recheck_one
  // banner, simply prints none of them.
  log.printf(m.banner, m.banner_values[0], m.banner_values[1], m.banner_values[2], m.banner_values[3]);

  // Every input is opened and checked before the first temporary file is created; the log
  // lines keep their places.
  scoring::ObservationSet obs;
  // best, best_echo and N are filled at different points depending on the form.
  std::vector<std::vector<float>> best;
  std::string best_echo;
  int N = 0;
  switch (m.form) {
    // Form A reads the parameter count, then the observations, then the best run, whose second
    // header count is N; an N of 0 or less ends the program.
    case Form::A:
      CALL_Par_Inf(log);
      read_observations(m.observations, obs, log);
      // A best-run heading is framed by line breaks when the member gives one.
      if (m.best_run.heading) {
        log.put("\n");
        log.put(m.best_run.heading);
        log.put("\n");
      }
      read_best_run(m, obs, best, N, best_echo);
      log.put(best_echo.c_str());
      if (N <= 0)
        base::fail("No behavioral solution was found!\nAdjust behavioral threshold and run post processing again.\n");
      break;
    // Forms B and C know N before the observations, and their best run is read later, once the
    // series list has been read.
    case Form::B:
      N = read_settings_runs(m.run_count, log);
      read_observations(m.observations, obs, log);
      break;
    case Form::C:
      N = read_count_file(m.run_count);
      read_observations(m.observations, obs, log);
      break;
  }
  // V is the number of variable blocks actually read, which equals the declared count because a
  // short file has already failed.
  const int V = static_cast<int>(obs.Variable_Name.size());

  if (m.series.names_heading) log.put(m.series.names_heading);
  // The list is read twice: the first names build the series and step-major paths for
  // transposition, the second the step-major paths used for banding and removal.
  const std::vector<std::string> names = read_series_names(m.series, V, m.series.open_failure);
  for (const std::string& name : names) echo(log, m.series.name_line, name.c_str());
  const std::vector<std::string> again = read_series_names(m.series, V, m.series.reread_failure);
  // For forms B and C the best run is read here; their N is left unchanged, because only form A
  // takes N from that file.
  if (m.form != Form::A) read_best_run(m, obs, best, N, best_echo);
  // The summary opening is built now, so that a missing best_par also fails before any temporary
  // file exists.
  const std::string opening = summary_opening(m, obs, N);
  // Each series file must exist, and check_series_size is given N before any step-major file is
  // written.
  for (int v = 0; v < V; ++v) {
    const std::string path = m.series.input_prefix + names[v];
    if (!base::file_exists(path)) base::fail(m.step_major.open_failure, path.c_str());
    check_series_size(path, N);
  }

  // Transposition: each series file to its step-major file.
  Transposer transposer;
  // Variables are numbered from 1 and carry their observed counts, so each step-major file holds N
  // values for each of its steps.
  for (int v = 0; v < V; ++v)
    transposer.CALL_Transpose(m.step_major, v + 1, obs.Variable_Name[v], m.series.input_prefix + names[v],
                              m.series.tps_prefix + names[v], N, static_cast<int>(obs.Observed_Values[v].size()), log);

  // The temporary paths from the list read again, then (forms B and C) the best run's echo.
  if (m.series.reread_heading) log.put(m.series.reread_heading);
  std::vector<std::string> File_Names(V);
  // All numbered names are logged first, then all step-major paths, so the log holds one block and
  // then the other.
  for (int v = 0; v < V; ++v) echo(log, m.series.reread_name_line, v + 1, again[v].c_str());
  for (int v = 0; v < V; ++v) {
    File_Names[v] = m.series.tps_prefix + again[v];
    echo(log, m.series.reread_tps_line, v + 1, File_Names[v].c_str());
  }
  // For B the best-run header echo comes here, after the list echo, while form C has none to log;
  // form A logged its echo when it read the file.
  if (m.form != Form::A) log.put(best_echo.c_str());

  UncertaintyBand band;
  // Bands are built from the re-read paths, which name the same files the transposition wrote.
  CALL_95PPU(m.step_major, obs, File_Names, N, band);
  // CALL_Convert receives the band, flat and summary paths, the opening text, and the
  // observations, best run and bands.
  CALL_Convert(*m.layout, {m.results.band, m.results.flat, m.results.summary}, opening,
               {obs, best, band.L95PPU, band.M95PPU, band.U95PPU});
  // The step-major files are removed only after the results are written.
  for (const std::string& path : File_Names) remove_temporary(path);
  // The closing console line is printed only by members that set done_line.
  if (m.done_line) base::say("%s\n", m.done_line);
  return 0;
}

// ---- The members ----

const BandProgram kBandOneKept = {
    .form = Form::A,
    .log_path = "ECHO/ECHO_band_one_kept.txt",
    .banner = "---- ECHO of band_one_kept.exe\n"
              "Max size of arrays:\n"
              "Max number of simulations= %i\n"
              "Max number of parameters= %i\n"
              "Max number of observed data= %i\n"
              "Max number of obs. variables= %i\n"
              "-------------------------------------\n\n",
    .banner_values = {1000, 1000, 10000, 301},
    .observations = {
        .path = "Orvan.IN/observed.txt",
        .open_failure = "Cannot open input file  Orvan.IN/observed.txt",
        .heading_before_open = nullptr,
        .heading_after_open = "\n------- ECHO of observed.txt ---------\n\n",
        .count_line = "total number of variables=  %i\n",
        .type_line = "obj_fn_type=  %i\n",
        .echo_coefficients = false,
        .threshold_line = "behavioral threshold=  %f\n",
        .power_line = "Power of MSN=  %f\n\n",
        .after_power = "------------------------\n",
        .variable = kBehaviouralVariableLines,
        .max_observations = 10000,
        .limit_message = "ERROR! NUMBER OF OBSERVATIONS > %i for variable no. %i\n",
        .console_after = nullptr,
    },
    .run_count = kCountFromBestRun,
    .best_run = {
        .path = "Orvan.OUT/Single_Obj_Beh/Single_Obj_Beh_best_sim.txt",
        .open_failure = "Cannot open input file    .. %s\n",
        .heading = "-----read the number of behavioral simulation and best simulation-------\n",
    },
    .series = kOrvanBehaviouralSeries,
    .step_major = kQuietTexts("Error! simulation %i for variable %i has problems\n", MismatchNumbers::run_and_variable,
                              nullptr),
    .layout = &kBehaviouralOneLayout,
    .results = {
        .band = "Orvan.OUT/single_obj_beh/single_obj_beh_95ppu.txt",
        .flat = "Orvan.OUT/single_obj_beh/single_obj_beh_95ppu_g.txt",
        .summary = "Orvan.out/single_obj_beh/single_obj_beh_summary_stat.txt",
        .best_par = "Orvan.OUT/single_obj_beh/single_obj_beh_best_par.txt",
    },
    .done_line = "band_one_kept     ......done",
};

// Form A like band_one_kept but on multi-objective paths; its mismatch text takes only the run
// number (MismatchNumbers::run).
const BandProgram kBandManyKept = {
    .form = Form::A,
    .log_path = "ECHO/ECHO_band_many_kept.txt",
    .banner = "---- ECHO of band_many_kept.exe\n"
              "Array size:\n"
              "Max no. simulations= %i\n"
              "Max no. parameters= %i\n"
              "Max no. observation= %i\n"
              "Max no. observed variables= %i\n"
              "-----------------------------------------\n"
              "\n",
    .banner_values = {1000, 1000, 10000, 300},
    .observations = {
        .path = "Orvan.IN/observed.txt",
        .open_failure = "Cannot open input file  Orvan.IN/observed.txt",
        .heading_before_open = nullptr,
        .heading_after_open = "----- ECHO of observed.txt -------\n\n",
        .count_line = "total number of variables=  %i\n",
        .type_line = "obj_fn_type=  %i\n",
        .echo_coefficients = false,
        .threshold_line = "behavioral threshold=  %f\n",
        .power_line = "Power of MSN=  %f\n",
        .after_power = "------------------------\n",
        .variable = kBehaviouralVariableLines,
        .max_observations = 10000,
        .limit_message = "ERROR! NUMBER OF OBSERVATIONS > %i for variable no. %i\n",
        .console_after = nullptr,
    },
    .run_count = kCountFromBestRun,
    .best_run = {
        .path = "Orvan.OUT/Multi_Obj_Beh/Multi_Obj_Beh_best_sim.txt",
        .open_failure = "Cannot open input file    .. %s\n",
        .heading = "--read the number of behavioral simulation and best simulation-------\n",
    },
    .series = kOrvanBehaviouralSeries,
    .step_major = kQuietTexts("Error! simulation %i has problems\n", MismatchNumbers::run, nullptr),
    .layout = &kBehaviouralManyLayout,
    .results = {
        .band = "Orvan.OUT/Multi_Obj_Beh/Multi_Obj_Beh_95ppu.txt",
        .flat = "Orvan.OUT/Multi_Obj_Beh/Multi_Obj_Beh_95ppu_g.txt",
        .summary = "Orvan.out/Multi_Obj_Beh/Multi_Obj_Beh_summary_stat.txt",
        .best_par = "Orvan.OUT/Multi_Obj_Beh/Multi_Obj_Beh_best_par.txt",
    },
    .done_line = "band_many_kept     ......done",
};

const BandProgram kBandOnePlain = {
    .form = Form::B,
    .log_path = "ECHO/ECHO_band_one_plain.txt",
    .banner = "--- ECHO of band_one_plain.exe\n"
              "Max size of arrays:\n"
              "Max number of simulations= %i\n"
              "Max number of parameters= %i\n"
              "Max number of observed data= %i\n"
              "Max number of obs. variables= %i\n"
              "-------------------------------------\n\n",
    .banner_values = {1000, 1000, 10000, 301},
    .observations = {
        .path = "Orvan.IN/observed.txt",
        .open_failure = "Cannot open input file  Orvan.IN/observed.txt",
        .heading_before_open = "-------------------- Reading observed.txt --------------\n",
        .heading_after_open = nullptr,
        .count_line = "total number of variables=  %i\n",
        .type_line = "obj fn type=  %i\n",
        .echo_coefficients = false,
        .threshold_line = "behavioral threshold=  %f\n",
        .power_line = "Power of MSN=  %f\n",
        .after_power = nullptr,
        .variable = kNoVariableLines,
        .max_observations = 0,
        .limit_message = nullptr,
        .console_after = nullptr,
    },
    .run_count = {.settings_heading = nullptr, .simulations_line = "number of simulation=   %i\n", .count_file = nullptr},
    .best_run = {
        .path = "Orvan.OUT/single_obj/single_obj_best_sim.txt",
        .open_failure = "Cannot open input file  %s",
        .heading = nullptr,
    },
    .series = kOrvanSeries,
    .step_major = kAllRunsTexts,
    .layout = &kAllRunsLayout,
    .results = {
        .band = "Orvan.OUT/single_obj/single_obj_95ppu.txt",
        .flat = "Orvan.OUT/single_obj/single_obj_95ppu_g.txt",
        .summary = "Orvan.out/single_obj/single_obj_summary_stat.txt",
        .best_par = "Orvan.OUT/single_obj/single_obj_best_par.txt",
    },
    .done_line = "band_one_plain     ......done",
};

// Form B that reads and logs the 11 coefficients; its own series list logs a heading and numbered
// names on the re-read, and its quiet texts report the run before the one out of place.
const BandProgram kBandManyPlain = {
    .form = Form::B,
    .log_path = "ECHO/ECHO_band_many_plain.txt",
    .banner = "---------  ECHO of band_many_plain.exe -------\n"
              "Max size of arrays:\n"
              "Max number of simulations= %i\n"
              "Max number of parameters= %i\n"
              "Max number of observed data= %i\n"
              "Max number of obs. variables= %i\n"
              "-------------------------------------\n\n",
    .banner_values = {1000, 1000, 10000, 301},
    .observations = {
        .path = "Orvan.IN/observed.txt",
        .open_failure = "Cannot open input file  Orvan.IN/observed.txt",
        .heading_before_open = "----- ECHO of observed.txt --------------\n\n",
        .heading_after_open = nullptr,
        .count_line = "number of variables=  %i\n",
        .type_line = "obj fn type=  %i\n",
        .echo_coefficients = true,
        .threshold_line = "behavioral threshold=  %f\n",
        .power_line = "Power of MSN=  %f\n\n",
        .after_power = nullptr,
        .variable = kNoVariableLines,
        .max_observations = 0,
        .limit_message = nullptr,
        .console_after = nullptr,
    },
    .run_count = {.settings_heading = "------- ECHO of par_inf.txt------\n\n",
                  .simulations_line = "number of simulation=   %i\n\n",
                  .count_file = nullptr},
    .best_run = {
        .path = "Orvan.OUT/multi_obj/multi_obj_best_sim.txt",
        .open_failure = "Cannot open input file  %s",
        .heading = nullptr,
    },
    .series = {
        .list_path = "Orvan.IN/var_file_name.txt",
        .open_failure = "Cannot open input file Orvan.IN/var_file_name.txt",
        .reread_failure = "Cannot open input file  Orvan.IN/var_file_name.txt",
        .input_prefix = "Orvan.OUT/",
        .tps_prefix = "Orvan.OUT/tps_",
        .names_heading = nullptr,
        .name_line = "%s  \n",
        .reread_heading = "----- ECHO of Simulation files.txt --------------\n\n",
        .reread_name_line = "file_name %i = %s\n",
        .reread_tps_line = nullptr,
    },
    .step_major = kQuietTexts("Error! simulation %i has problems\n", MismatchNumbers::previous_run, nullptr),
    .layout = &kAllRunsLayout,
    .results = {
        .band = "Orvan.OUT/multi_obj/multi_obj_95ppu.txt",
        .flat = "Orvan.OUT/multi_obj/multi_obj_95ppu_g.txt",
        .summary = "Orvan.out/multi_obj/multi_obj_summary_stat.txt",
        .best_par = "Orvan.OUT/multi_obj/multi_obj_best_par.txt",
    },
    .done_line = "band_many_plain     ......done",
};

// Form C: N from the count file, a per-variable echo without a head line, and the Marlo texts and
// layout.
const BandProgram kFlockBandMany = {
    .form = Form::C,
    .log_path = "ECHO/ECHO_flock_band_many.txt",
    .banner = "ECHO of flock_band_many.exe\n"
              "Max size of arrays:\n"
              "Max number of simulations= %i\n"
              "Max number of parameters= %i\n"
              "Max number of observed data= %i\n"
              "Max number of obs. variables= %i\n"
              "-------------------------------------\n\n",
    .banner_values = {10000, 100, 10000, 301},
    .observations = {
        .path = "Marlo.IN/observed.txt",
        .open_failure = "Cannot open input file Marlo.IN/observed.txt",
        .heading_before_open = nullptr,
        .heading_after_open = "------------- Reading Observed file -------------\n",
        .count_line = "no_obs_variables=  %i\n",
        .type_line = "obj_fn_type=  %i\n",
        .echo_coefficients = false,
        .threshold_line = "obj_threshold=  %f\n",
        .power_line = "Power of MSN=  %f\n",
        .after_power = nullptr,
        .variable = {
            .head = nullptr,
            .name = "variable name= %s\n",
            .weight = "variable weight= %f\n",
            .flow_threshold = "constant flow threshold= %f\n",
            .below = "weight below= %f\n",
            .above = "weight above= %f\n",
            .error = "pcnt_error= %f\n",
            .count = "number of observations= %i\n",
            .after_header = nullptr,
        },
        .max_observations = 0,
        .limit_message = nullptr,
        .console_after = "finished reading observation file\n",
    },
    .run_count = {.settings_heading = nullptr, .simulations_line = nullptr,
                  .count_file = "Marlo.OUT/Multi_Obj/Multi_Obj_no_beh_sims.txt"},
    .best_run = {
        .path = "Marlo.OUT/Multi_Obj/Multi_Obj_best_sim.txt",
        .open_failure = "Cannot open input file %s",
        .heading = nullptr,
    },
    .series = kMarloSeries,
    .step_major = kMarloTexts,
    .layout = &kMarloLayout,
    .results = {
        .band = "Marlo.OUT/Multi_Obj/Multi_Obj_95ppu.txt",
        .flat = "Marlo.OUT/Multi_Obj/Multi_Obj_95ppu_g.txt",
        .summary = "Marlo.OUT/Multi_Obj/Multi_Obj_summary_stat.txt",
        .best_par = "Marlo.OUT/Multi_Obj/Multi_Obj_best_par.txt",
    },
    .done_line = nullptr,
};

// Form C on the single-objective paths, using the shared Marlo observation texts.
const BandProgram kFlockBandOne = {
    .form = Form::C,
    .log_path = "ECHO/ECHO_flock_band_one.txt",
    .banner = "ECHO of flock_band_one.exe\n"
              "Max size of arrays:\n"
              "Max number of simulations= %i\n"
              "Max number of parameters= %i\n"
              "Max number of observed data= %i\n"
              "Max number of obs. variables= %i\n"
              "-------------------------------------\n\n",
    .banner_values = {10000, 100, 10000, 101},
    .observations = kMarloObservations,
    .run_count = {.settings_heading = nullptr, .simulations_line = nullptr,
                  .count_file = "Marlo.OUT/Single_Obj/single_obj_no_beh_sims.txt"},
    .best_run = {
        .path = "Marlo.OUT/Single_Obj/Single_Obj_best_sim.txt",
        .open_failure = "Cannot open input file %s",
        .heading = nullptr,
    },
    .series = kMarloSeries,
    .step_major = kMarloTexts,
    .layout = &kMarloLayout,
    .results = {
        .band = "Marlo.OUT/Single_Obj/Single_Obj_95ppu.txt",
        .flat = "Marlo.OUT/Single_Obj/Single_Obj_95ppu_g.txt",
        .summary = "Marlo.OUT/Single_Obj/Single_Obj_summary_stat.txt",
        .best_par = "Marlo.OUT/Single_Obj/Single_Obj_best_par.txt",
    },
    .done_line = nullptr,
};

// Takes N from the single-objective count file but reads the best run and writes the results under
// Validation; the banner prints its sizes as fixed text, so its banner_values are unused.
const BandProgram kFlockBandRecheckOne = {
    .form = Form::C,
    .log_path = "ECHO/ECHO_flock_band_recheck_one.txt",
    .banner = "ECHO of flock_band_recheck_one.exe\n"
              "--------------------------------------\n"
              "Max size of arrays:\n"
              "Max number of simulations=    20,000\n"
              "Max number of observed data=  20,000\n"
              "Max number of obs. variables= 600\n"
              "Max number of parameters=     800\n"
              "-------------------------------------\n"
              "\n",
    .banner_values = {0, 0, 0, 0},
    .observations = kMarloObservations,
    .run_count = {.settings_heading = nullptr, .simulations_line = nullptr,
                  .count_file = "Marlo.OUT/Single_Obj/single_obj_no_beh_sims.txt"},
    .best_run = {
        .path = "Marlo.OUT/Single_Obj/Validation/best_sim.txt",
        .open_failure = "Cannot open input file %s",
        .heading = nullptr,
    },
    .series = kMarloSeries,
    .step_major = kMarloTexts,
    .layout = &kMarloLayout,
    .results = {
        .band = "Marlo.OUT/Single_Obj/Validation/Single_Obj_95ppu.txt",
        .flat = "Marlo.OUT/Single_Obj/Validation/Single_Obj_95ppu_g.txt",
        .summary = "Marlo.OUT/Single_Obj/Validation/Single_Obj_summary_stat.txt",
        .best_par = "Marlo.OUT/Single_Obj/Validation/best_par.txt",
    },
    .done_line = nullptr,
};

// Like the single-objective recheck but on the multi-objective paths, with a banner that prints
// its four banner_values.
const BandProgram kFlockBandRecheckMany = {
    .form = Form::C,
    .log_path = "ECHO/ECHO_flock_band_recheck_many.txt",
    .banner = "ECHO of Valid_Multi_Obj_95ppu.exe\n"
              "Max size of arrays:\n"
              "Max number of simulations= %i\n"
              "Max number of parameters= %i\n"
              "Max number of observed data= %i\n"
              "Max number of obs. variables= %i\n"
              "-------------------------------------\n\n",
    .banner_values = {10000, 100, 10000, 101},
    .observations = kMarloObservations,
    .run_count = {.settings_heading = nullptr, .simulations_line = nullptr,
                  .count_file = "Marlo.OUT/Multi_Obj/Multi_obj_no_beh_sims.txt"},
    .best_run = {
        .path = "Marlo.OUT/Multi_Obj/Validation/best_sim.txt",
        .open_failure = "Cannot open input file %s",
        .heading = nullptr,
    },
    .series = kMarloSeries,
    .step_major = kMarloTexts,
    .layout = &kMarloLayout,
    .results = {
        .band = "Marlo.OUT/Multi_Obj/Validation/Multi_Obj_95ppu.txt",
        .flat = "Marlo.OUT/Multi_Obj/Validation/Multi_Obj_95ppu_g.txt",
        .summary = "Marlo.OUT/Multi_Obj/Validation/Multi_Obj_summary_stat.txt",
        .best_par = "Marlo.OUT/Multi_Obj/Validation/best_par.txt",
    },
    .done_line = nullptr,
};

}  // namespace band
