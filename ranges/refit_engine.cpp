// The range refit engine: reads an iteration's goal table and best parameters, runs the
// new-range computation and writes the new ranges, logging every step.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/log.h"
#include "base/program.h"
#include "base/text_reader.h"
#include "goal_table.h"
#include "range_steps.h"
#include "refit_family.h"

namespace ranges {
namespace {

// The settings and observed-data paths and their messages serve every member; all other files come
// from the RefitMember.
constexpr const char* kSettingsPath = "Orvan.IN/par_inf.txt";
constexpr const char* kSettingsFailure = "Cannot open input file    .. Orvan.IN/par_inf";
constexpr const char* kObservedPath = "Orvan.IN/observed.txt";
constexpr const char* kObservedFailure = "Cannot open input file    .. Orvan.IN/observed.txt";

size_t at(int i) { return static_cast<size_t>(i); }

// Opens an input: `failure` when it cannot be opened, "<file>: the file is empty" when it holds
// nothing but white space.
void open_input(base::TextReader& in, const char* path, const char* failure) {
  if (!in.open(path)) base::fail("%s", failure);
  // The white-space probe catches an empty file, and rewind returns to the start so the caller
  // reads from the first character.
  in.skip_space();
  if (in.at_end()) base::fail("%s: the file is empty\n", path);
  in.rewind();
}

// The parameter lines of the settings after the two counts: name, minimum and maximum, each
// line logged by `log_line` as it is read. A count beyond the lines of the file ends at its end.
template <class LogLine>
std::vector<std::string> read_parameter_lines(base::TextReader& in, int count, LogLine log_line) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    in.skip_space();
    // A count of 0 or below reads no line and returns no names.
    if (in.at_end()) base::fail("%s: number of parameters %i is not possible\n", kSettingsPath, count);
    float low = 0.0f, high = 0.0f;
    {
      base::Allocating scope("memory allocation for Parameter_Name failed!\n");
      names.emplace_back();
    }
    // The name goes into the entry just added, so the list grows by exactly one entry per line
    // read.
    in.read_word(names.back());
    in.need_float(low);
    in.need_float(high);
    log_line(i, names.back(), low, high);
  }
  return names;
}

// The best run's value and the current range of each parameter, from the best-parameter file.
struct BestParameters {
  std::vector<float> best_par, min, max;
};

class Refit {
 public:
  explicit Refit(const RefitMember& m) : m_(m) {}

  int run() {
    if (!log_.open(m_.log_path)) base::fail("Cannot open output file %s\n", m_.log_path);
    // Both %i of the banner receive banner_capacity.
    log_.printf(m_.banner, m_.banner_capacity, m_.banner_capacity);
    // Order matters: the behavioural path sets N_ from the best-run series and P_ and names_ from
    // the settings before read_rows uses them, while the all-runs path takes P_ and N_ from the
    // goal table's head. refuse_too_few_runs precedes the statistics, and the best parameters are
    // read once runs_.P is final.
    if (m_.kind == RefitKind::behavioural) {
      read_behavioural_count();
      read_settings();
      read_observed();
      read_behavioural_goals();
    } else {
      read_observed();
      read_all_goals();
    }
    refuse_too_few_runs();
    goal_and_parameter_statistics();
    read_best_parameters();
    // new_ranges stops before the new-range file is opened when J'J is singular or a half-width is
    // not finite, so such a run writes no new ranges.
    new_ranges();
    log_.close();
    base::say("%s", m_.done_line);
    return 0;
  }

 private:
  // Behavioural programs: the count N from line 2 of the best-run series.
  void read_behavioural_count() {
    base::TextReader in;
    open_input(in, m_.best_sim_path, m_.best_sim_failure);
    in.skip_line();
    std::string word;
    in.read_word(word);
    in.read_int(N_);
    // Members without a count_line log nothing here.
    if (m_.count_line) log_.printf(m_.count_line, word.c_str(), N_);
    if (N_ <= 0)
      base::fail("No behavioral solution was found!\nAdjust behavioral threshold and run post processing again.\n");
  }

  // Behavioural programs: the parameter count and names of the settings.
  void read_settings() {
    log_.put("------------------ reading par_inf.txt-------\n");
    base::TextReader in;
    open_input(in, kSettingsPath, kSettingsFailure);
    int sims = 0;
    // P_ is read first, then the simulation count, which is only logged.
    in.read_count_ws(P_);
    in.read_count_ws(sims);
    log_.printf("number of parameters=   %i\n", P_);
    log_.printf("number of simulation=   %i\n", sims);
    log_.put("\n");
    names_ = read_parameter_lines(in, P_, [&](int i, const std::string& name, float low, float high) {
      log_.printf("%i  %-30s  ", i + 1, name.c_str());
      log_.printf("   %f   %f\n", low, high);
    });
    // A negative count read no lines above; the clamp keeps every later size at zero.
    if (P_ < 0) P_ = 0;
    log_.put("-----------\n");
  }

  void read_observed() {
    log_.put(m_.observed_heading);
    base::TextReader in;
    open_input(in, kObservedPath, kObservedFailure);
    int variables = 0;
    // The variable count is only logged; the objective type is read only by members that set
    // reads_objective_type.
    in.read_count(variables);
    log_.printf("total number of variables=  %i\n", variables);
    if (m_.reads_objective_type) {
      in.read_count(Type_of_Goal_Fn_);
      log_.printf("obj fn type=  %i\n", Type_of_Goal_Fn_);
    }
  }

  // Row k (from 1) of the goal table, one line of the run number, P values and the goal, into
  // run k - 1; a row missing or out of place ends the program. The tables grow row by row, so a
  // count beyond the table ends at its end.
  void read_rows(GoalTableReader& table) {
    const int P = P_ > 0 ? P_ : 0;
    // The tables start empty and grow per accepted row, so runs_.N always equals the number of
    // rows stored.
    runs_.size_for(0, P);
    std::vector<float> values(at(P));
    for (int k = 1; k <= N_; ++k) {
      int number = 0;
      float goal = 0.0f;
      // A row that cannot be read, or whose run number is not k, stops the program: rows numbered
      // 1, 2, 4 fail at k = 3.
      if (!table.read_row_line(m_.goal_path, number, values.data(), P, goal) || number != k)
        base::fail(m_.missing_row, k);
      base::Allocating scope("memory allocation for parameter failed!\n");
      runs_.goal.push_back(goal);
      runs_.parameter.insert(runs_.parameter.end(), values.begin(), values.end());
      runs_.N = k;
    }
  }

  // Differences of N runs span at most N - 1 directions: J'J is singular unless the runs are
  // more than the parameters, and no range can be drawn from it.
  void refuse_too_few_runs() {
    // Example: 3 runs for 3 parameters give at most 2 independent differences, so the program
    // stops; 4 runs pass.
    if (runs_.N > runs_.P) return;
    std::string lines = base::format(
        "!! %i %s for %i parameters: J'J is singular unless the runs are more than the parameters, so no "
        "parameter has a confidence limit:\n",
        runs_.N, runs_.N == 1 ? "run" : "runs", runs_.P);
    // Every parameter is named, so names_ must hold at least P entries by now.
    for (int i = 0; i < runs_.P; ++i) lines += base::format("!! parameter %i %s\n", i + 1, name(i));
    base::say("%s", lines.c_str());
    log_.put(lines.c_str());
    base::fail("!! Too few runs for the number of parameters, or a degenerate goal table: no new parameter "
               "ranges were written\n");
  }

  void open_goal_table(GoalTableReader& table) {
    {
      // The probe gives the open-failure and empty-file messages before the goal table is opened
      // by its own reader.
      base::TextReader probe;
      open_input(probe, m_.goal_path, m_.goal_failure);
    }
    if (!table.open(m_.goal_path)) base::fail("%s", m_.goal_failure);
  }

  void read_behavioural_goals() {
    log_.put(m_.goal_heading);
    GoalTableReader table;
    open_goal_table(table);
    GoalTableHead head;
    table.read_head(head);
    // Here the head and column names are only read past; P_ and N_ were set before from the
    // settings and the best-run series.
    table.skip_column_names();
    read_rows(table);
    // The behavioural extent of each parameter.
    bmin_.assign(at(runs_.P), 0.0f);
    bmax_.assign(at(runs_.P), 0.0f);
    for (int k = 0; k < runs_.N; ++k)
      for (int i = 0; i < runs_.P; ++i) {
        const float value = runs_.value(k, i);
        // The first run seeds both extents and later runs widen them, so values 3, 5, 2 give 2 and
        // 5.
        if (k == 0) {
          bmin_[at(i)] = bmax_[at(i)] = value;
          continue;
        }
        if (value <= bmin_[at(i)]) bmin_[at(i)] = value;
        if (value >= bmax_[at(i)]) bmax_[at(i)] = value;
      }
    log_.put("behavioral min and max parameter values\n");
    for (int i = 0; i < runs_.P; ++i) log_.printf("par %i    %f  %f\n", i + 1, bmin_[at(i)], bmax_[at(i)]);
    log_.put("\n");
  }

  void read_all_goals() {
    log_.put(m_.goal_heading);
    GoalTableReader table;
    open_goal_table(table);
    GoalTableHead head;
    table.read_head(head);
    log_.printf("%s  %i\n", head.pars_word.c_str(), head.No_Pars);
    log_.printf("%s  %i\n", head.sims_word.c_str(), head.No_Sims);
    log_.printf("%s  %s\n", head.objective_word.c_str(), head.objective_label.c_str());
    log_.put("\n");
    // A limit of 0 turns its check off.
    if (m_.max_pars > 0 && head.No_Pars > m_.max_pars) base::fail(m_.too_many_pars, m_.max_pars);
    if (m_.max_runs > 0 && head.No_Sims > m_.max_runs) base::fail(m_.too_many_runs, m_.max_runs);
    // The goal table's head sets both counts and the objective label shown with the goal moments.
    P_ = head.No_Pars;
    N_ = head.No_Sims;
    objective_label_ = head.objective_label;
    {
      base::Allocating scope("memory allocation for dum_par_name failed!\n");
      table.read_column_names(P_, names_);
    }
    for (size_t i = 0; i < names_.size(); ++i) log_.printf("%i   %s\n", static_cast<int>(i + 1), names_[i].c_str());
    read_rows(table);
    log_.put("---------------   parameters   ---------------\n");
    log_.put("\n");
  }

  // Goal and parameter means and variances; the Jacobian's sums.
  void goal_and_parameter_statistics() {
    goal_ = goal_moments(runs_);
    log_.put(m_.goal_moments_heading);
    log_.put("\n");
    log_.printf("average of goal  = %f\n", goal_.average);
    log_.printf("Variance of goal = %f\n", goal_.variance);
    // number shows the objective type read from the observed data, label the goal table's
    // objective label, and fixed the member's own line as it stands.
    switch (m_.objective_shown) {
      case ObjectiveShown::number: log_.printf(m_.objective_line, Type_of_Goal_Fn_); break;
      case ObjectiveShown::label: log_.printf(m_.objective_line, objective_label_.c_str()); break;
      case ObjectiveShown::fixed: log_.put(m_.objective_line); break;
    }
    log_.put("\n");

    {
      base::Allocating scope("memory allocation for avg_par failed!\n");
      parameters_ = parameter_moments(runs_);
    }
    log_.put("---------------average and variance of parameters---------------\n");
    log_.put("          avg_par      var_par\n");
    for (int i = 0; i < runs_.P; ++i)
      log_.printf("%4i %12f %12f\n", i + 1, parameters_[at(i)].average, parameters_[at(i)].variance);
    log_.put("\n");

    {
      base::Allocating scope("memory allocation for jacobian failed!\n");
      // Only the sums are kept, so the Jacobian headings below enclose no rows.
      sums_ = jacobian_sums(runs_);
    }
    // The row count appears twice on this line.
    log_.printf("count = %li  jrow= %li\n", sums_.rows, sums_.rows);
    log_.put("--------------------------- Jacobian  -----------------\n");
    log_.put("\n");
    log_.put("****** end of Jacobian *******\n");
    log_.put("\n");
  }

  void read_best_parameters() {
    log_.put("---------------------- best parameters ---------------\n");
    base::TextReader in;
    open_input(in, m_.best_par_path, m_.best_par_failure);
    // Three header lines come first; then row i gives parameter i's name, best value and current
    // minimum and maximum.
    in.skip_lines(3);
    log_.put("\n");
    {
      base::Allocating scope("memory allocation for best_par failed!\n");
      best_.best_par.assign(at(runs_.P), 0.0f);
      best_.min.assign(at(runs_.P), 0.0f);
      best_.max.assign(at(runs_.P), 0.0f);
    }
    std::string name;
    for (int i = 0; i < runs_.P; ++i) {
      name.clear();
      // This name is only logged; output names come from names_ or the settings.
      in.read_word(name);
      in.need_float(best_.best_par[at(i)]);
      in.need_float(best_.min[at(i)]);
      in.need_float(best_.max[at(i)]);
      log_.printf("%5i%30s%12f%12f%12f\n", i + 1, name.c_str(), best_.best_par[at(i)], best_.min[at(i)],
                  best_.max[at(i)]);
    }
  }

  // names_ is indexed without a check, so it must hold at least P entries.
  const char* name(int i) const { return names_[at(i)].c_str(); }

  void log_name_header() {
    log_.put("               ");
    for (int i = 0; i < runs_.P; ++i) log_.printf("%30s ", name(i));
    log_.put("\n");
  }

  // Sensitivities and ranking, J'J and its inverse, covariance, correlation, half-widths, new ranges.
  void new_ranges() {
    const int P = runs_.P;
    const std::vector<float> sensitivity = sensitivities(sums_, parameters_);
    // The ranking is only logged; the new ranges keep the parameter order.
    const Ranking ranking = rank_sensitivities(sensitivity);
    log_.put("\n\n");
    log_.put("--------------------------- Sensitivity -----------------\n");
    for (int k = 0; k < P; ++k)
      log_.printf("%4i %30s %12f\n", k + 1, name(ranking.order[at(k)]), ranking.sorted[at(k)]);
    log_.put("\n");

    // LUdecompose overwrites sums_.jtj with its factors, which is why J'J is logged first and the
    // inverse is built from the factored matrix.
    Matrix& jtj = sums_.jtj;
    log_.put("---------------------- J^TJ -----------------\n");
    for (int r = 0; r < P; ++r) {
      for (int s = 0; s < P; ++s) log_.printf("%i  %12.4e", r + 1, jtj(r, s));
      log_.put("\n");
    }
    log_.put("\n");

    log_.put("--------------decomposing matrix-----------------\n");
    std::vector<int> permutation;
    // On a zero row the matrix is left unfactored and the program stops here.
    if (!LUdecompose(permutation, jtj)) base::fail("!!!!    Singular matrix in routine LUDCMP    !!!!");
    Matrix c;
    {
      base::Allocating scope("memory allocation for jtji failed!\n");
      c = inverse_from_lu(permutation, jtj);
    }
    log_.put("---------------------- JTJI -----------------\n");
    for (int r = 0; r < P; ++r) {
      for (int s = 0; s < P; ++s) log_.printf(" %15.5e ", c(r, s));
      log_.put("\n");
    }
    log_.put("\n");

    // The scaling is in place, so from here c holds the inverse of J'J times the goal variance.
    scale_to_covariance(goal_.variance, c);
    log_.put("---------------------- Covariance matrix C -----------------\n");
    log_name_header();
    for (int r = 0; r < P; ++r) {
      log_.printf("%30s ", name(r));
      for (int s = 0; s < P; ++s) log_.printf(" %15.5e ", c(r, s));
      log_.put("\n");
    }
    log_.put("\n");

    std::vector<float> corr;
    {
      base::Allocating scope("memory allocation for corr failed!\n");
      corr = correlation(c);
    }
    log_.put("---------------------- correlation matrix -----------------\n");
    log_.put("\n");
    log_name_header();
    for (int r = 0; r < P; ++r) {
      log_.printf("%30s ", name(r));
      // Only the lower triangle, diagonal included, is logged, since the matrix is symmetric.
      for (int s = 0; s <= r; ++s) log_.printf(" %15.5e ", corr[at(r) * at(P) + at(s)]);
      log_.put("\n");
    }
    log_.put("\n");

    // N - P is at least 1 after refuse_too_few_runs: 12 runs and 4 parameters give 8 and t =
    // 2.306.
    const float t = Calculate_t(runs_.N - P);
    const std::vector<float> confidence = confidence_half_widths(c, t);
    log_.put("---------------------- confidence limits ---------------\n");
    for (int i = 0; i < P; ++i) log_.printf("%i  %30s    %f\n", i + 1, name(i), confidence[at(i)]);
    log_.put("\n");
    // This check precedes the output file, so a non-finite limit never reaches it.
    refuse_undefined_half_widths(c, confidence);

    Calc_New_Par_Range(confidence);
  }

  // A half-width that is not a finite number gives no range: report every such parameter and stop.
  void refuse_undefined_half_widths(const Matrix& c, const std::vector<float>& confidence) {
    bool refused = false;
    for (int i = 0; i < runs_.P; ++i) {
      if (std::isfinite(confidence[at(i)])) continue;
      const double variance = c(i, i);
      // The cases are tested in this order; a finite, non-negative variance reaches the last one
      // when its root times t overflows a float, e.g. 1e80 gives 1e40, beyond the float maximum of
      // about 3.4e38.
      const char* why = std::isnan(variance) ? "is not a number"
                        : variance < 0       ? "is negative"
                        : std::isinf(variance) ? "is infinite"
                                             : "is too large for a half-width";
      const std::string line = base::format(
          "!! parameter %i %s: its variance in the covariance matrix (%e) %s, so its confidence limit is not a "
          "finite number\n",
          i + 1, name(i), variance, why);
      base::say("%s", line.c_str());
      log_.put(line.c_str());
      refused = true;
    }
    // Every such parameter is reported before the program stops.
    if (refused)
      base::fail("!! Too few runs for the number of parameters, or a degenerate goal table: no new parameter "
                 "ranges were written\n");
  }

  // The all-runs programs take the names of the new-range file from the parameter settings.
  std::vector<std::string> settings_names() {
    log_.put("------------------ reading par_inf.txt-------\n");
    base::TextReader in;
    open_input(in, kSettingsPath, kSettingsFailure);
    int count = 0, sims = 0;
    // These counts belong to the settings file and only govern reading its name lines; runs_.P may
    // differ.
    in.read_count_ws(count);
    in.read_count_ws(sims);
    log_.printf("number of parameters=   %i\n", count);
    log_.printf("number of simulation=   %i\n", sims);
    log_.put("\n");
    std::vector<std::string> par_name =
        read_parameter_lines(in, count, [&](int i, const std::string& name, float, float) {
          log_.printf(m_.settings_name_line, i + 1, name.c_str());
        });
    {
      base::Allocating scope("memory allocation for par_name failed!\n");
      // A shorter list is padded with empty names, so the output loop can index all P parameters.
      if (par_name.size() < at(runs_.P)) par_name.resize(at(runs_.P));
    }
    log_.put("\n");
    base::write_dashes(log_, 45);
    log_.put("\n");
    base::write_dashes(log_, 53);
    return par_name;
  }

  void Calc_New_Par_Range(const std::vector<float>& confidence) {
    const bool behavioural = m_.kind == RefitKind::behavioural;
    // Behavioural members reuse the names read from the settings earlier; all-runs members read
    // them now.
    const std::vector<std::string> file_names = behavioural ? names_ : settings_names();
    base::OutFile out;
    if (!out.open(m_.new_pars_path)) base::fail("Cannot open output file %s\n", m_.new_pars_path);
    log_.put("print the best parameters along with the sorted best\n");
    base::write_dashes(log_, 53);
    log_.put("        best_par   sorted_best_par\n");
    log_.put("\n");
    out.printf("%s\n", m_.new_pars_head);
    base::write_dashes(out, 72);
    log_.printf("%s\n", m_.log_new_pars_head);
    base::write_dashes(log_, 72);
    for (int i = 0; i < runs_.P; ++i) {
      const float best = best_.best_par[at(i)];
      // Behavioural members spread from the behavioural extent, the others from half the distance
      // to the current bounds of the best-parameter file.
      const NewRange range =
          behavioural ? new_par_range(Spread::behavioural, best, bmin_[at(i)], bmax_[at(i)], confidence[at(i)])
                      : new_par_range(Spread::all_runs, best, best_.min[at(i)], best_.max[at(i)], confidence[at(i)]);
      const char* file_name = file_names[at(i)].c_str();
      out.printf(m_.new_pars_row, file_name, range.min, range.max);
      log_.printf("%i %25s       %12f %12f\n", i + 1, file_name, range.min, range.max);
    }
    out.close();
  }

  // Every path, text and switch comes from this member, held by reference for the whole run.
  const RefitMember& m_;
  base::Log log_;
  int N_ = 0;                 // runs used
  int P_ = 0;                 // parameters
  int Type_of_Goal_Fn_ = 0;
  std::string objective_label_;
  std::vector<std::string> names_;  // Parameter_Name, or dum_par_name of the goal table
  RunTable runs_;
  // Filled only on the behavioural path.
  std::vector<float> bmin_, bmax_;
  Moments goal_;
  std::vector<Moments> parameters_;
  // Its jtj is factored in place by new_ranges.
  JacobianSums sums_;
  BestParameters best_;
};

}  // namespace

// The member is held by reference, so it must outlive the call; the family's rows are
// namespace-scope constants.
int run_range_refit(const RefitMember& member) { return Refit(member).run(); }

}  // namespace ranges
