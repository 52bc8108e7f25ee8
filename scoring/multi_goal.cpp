/*
 * Combines a run's eleven measures with the observation weights into one multi goal, and keeps
 * what a multi-objective pass carries from run to run. For each run, goal() stores the values, and
 * select() and then write_weight_row() read them, so the three must be called in that order. After
 * the last run, finish_weights() turns the selected sums into averages and weights, and
 * write_best_par() reports the best run.
 */
#include "multi_goal.h"

#include <cmath>
#include <limits>

#include "objectives.h"

namespace scoring {
namespace {

// A weight of 0 contributes exactly 0, even when its measure is undefined.
inline float weighted(float weight, float value) { return weight == 0.0f ? 0.0f : weight * value; }

}  // namespace

// Weights are indexed by objective number less one, so coef needs at least 11 entries. The nine
// plain terms are summed in float, and the PBIAS and RSR terms are then added in double. Example:
// C3 = 1 with R2 = 0.9, C8 = 1 with PBIAS = -5, C10 = 2 with RSR = 0.5 and every other weight 0
// gives M = 0.9 - (5 + 1) = -5.1.
float multi_goal(const ObjectiveValues& g, const std::vector<float>& coef, RsrTerm rsr) {
  auto term = [&](int type) { return weighted(coef[type - 1], g[type - 1]); };
  const float maximised = term(kR2) + term(kNS) + term(kBR2) + term(kKGE) + term(kMNS);
  const float minimised = term(kMMSE) + term(kSMSE) + term(kChi2) + term(kSSQR);
  double subtracted = static_cast<double>(minimised);
  subtracted += std::fabs(static_cast<double>(term(kPBIAS)));
  const double rsr_term = static_cast<double>(term(kRSR));
  subtracted += rsr == RsrTerm::with_sign ? rsr_term : std::fabs(rsr_term);
  return static_cast<float>(static_cast<double>(maximised) - subtracted);
}

// Example: an R2 sum of 2.4 with count 3 gives average 0.8 and weight 1.25, and a PBIAS sum of -12
// gives average 4 and weight 0.25. A count of 0 makes every average a division by zero.
WeightSummary summarise_weights(const ObjectiveValues& sums, int count) {
  WeightSummary out{};
  const float k = static_cast<float>(count);
  for (int t = 1; t <= 11; ++t) {
    float& a = out.average[t - 1];
    a = t == kPBIAS ? static_cast<float>(std::fabs(static_cast<double>(sums[t - 1])) / count) : sums[t - 1] / k;
    // An average that is not a number gives a weight that is not a number.
    out.weight[t - 1] = a == 0.0f ? 0.0f : std::fabs(1.0f / a);
  }
  return out;
}

// row_ is a reference, so the MultiGoal must outlive the pass.
MultiObjectivePass::MultiObjectivePass(const MultiGoal& row, base::Log& log) : row_(row) {
  if (row.pass_heading) log.put(row.pass_heading);
}

void MultiObjectivePass::open_weights() {
  if (!row_.weights_path) return;  // rows and averages then go nowhere
  open_output(weights_, row_.weights_path);
  weights_.put(
      "sim_no   goal_mmse    goal_smse    goal_r2    goal_chi2    goal_ns    goal_br2    goal_ssqr    goal_pbias    "
      "goal_kge    goal_rsr    goal_mns\n");
}

float MultiObjectivePass::initial_best() { return -std::numeric_limits<float>::infinity(); }

bool MultiObjectivePass::best_test(double goal, float& best) {
  if (!(goal > best)) return false;
  best = static_cast<float>(goal);
  return true;
}

double MultiObjectivePass::goal(MeasureEngine& engine, const ObservationSet& obs, base::Log& log, bool first_run) {
  for (int type = kMMSE; type <= kMNS; ++type) values_[type - 1] = static_cast<float>(engine.goal(type, first_run, log));
  const float m = multi_goal(values_, obs.Coef, row_.rsr_term);
  log.printf(row_.goal_line, m);
  return m;
}

// Must follow goal() for the same run, because the sums take values_. The best behavioural index
// is the run's position among behavioural runs: if runs 2 and 4 are behavioural with goals 0.3 and
// 0.5, the index is 2. Counted mode lists every run but always returns false.
bool MultiObjectivePass::select(double goal, float threshold) {
  if (row_.selection == MultiSelection::none) {
    listed_ = false;
    return false;
  }
  const bool behavioural = row_.selection == MultiSelection::behavioural;
  const bool selected = behavioural ? goal > threshold : goal >= threshold;
  if (selected) {
    ++count_;
    for (size_t t = 0; t < sums_.size(); ++t) sums_[t] += values_[t];
    if (behavioural && goal > best_behavioural_) {
      best_behavioural_ = static_cast<float>(goal);
      best_behavioural_index_ = count_;
    }
  }
  listed_ = selected || !behavioural;
  return behavioural && selected;
}

// s is only printed; the values come from the last goal() call.
void MultiObjectivePass::write_weight_row(int s) {
  if (!listed_) return;
  const ObjectiveValues& v = values_;
  weights_.printf("%i     %f  %f   %f   %f   %f   %f   %f   %f   %f   %f   %f\n", s, v[0], v[1], v[2], v[3], v[4], v[5],
                  v[6], v[7], v[8], v[9], v[10]);
}

void MultiObjectivePass::finish_weights() {
  const WeightSummary w = summarise_weights(sums_, count_);
  const ObjectiveValues& a = w.average;
  const ObjectiveValues& x = w.weight;
  weights_.put("----------------------------------------------------------------------\n\n");
  weights_.put(
      "        goal_mmse    goal_smse    goal_r2    goal_chi2    goal_ns    goal_br2    goal_ssqr    goal_pbias    "
      "goal_kge    goal_rsr    goal_mns\n");
  weights_.printf("avg     %.2f     %.2f      %f    %f   %f   %f   %.2f     %f     %f   %f   %f\n\n\n", a[0], a[1], a[2],
                  a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10]);
  weights_.printf("1/avg     %f    %f     %f   %f   %f   %f    %f     %f     %f   %f   %f\n", x[0], x[1], x[2], x[3], x[4],
                  x[5], x[6], x[7], x[8], x[9], x[10]);
  weights_.close();
}

void MultiObjectivePass::write_best_par(int runs, const ParameterTable& pars, const GoalTable& goals) const {
  if (!row_.best_par_path) return;
  base::OutFile out;
  open_output(out, row_.best_par_path);
  if (row_.best_par_counts == BestParCounts::behavioural)
    out.printf(row_.best_par_head, count_, best_behavioural_index_, goals.Best_Run_Goal);
  else
    out.printf(row_.best_par_head, runs, goals.Best_Run, goals.Best_Run_Goal);
  write_best_par_table(out, pars.Par_Names, pars, goals);
}

}  // namespace scoring
