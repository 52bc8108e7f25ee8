/*
 * Scores one run against fixed observations under eleven goodness-of-fit measures and combines the
 * per-variable values into one weighted goal. The constructor forms, once, everything that depends
 * only on the observed values: the split of each variable at its Constant_Flow_Threshold into
 * lower and higher parts, each part's count, mean, squared deviations, the reference sums D and
 * Dp, and a sorted copy of the observations. For each run, statistics() is called for every
 * variable, keeping a pointer to that run's values and forming the per-run sums. goal() reads them
 * afterwards, through mse, ssqr or part_value. The MeasureVariant sets the caps, single-precision
 * rounding of the running goal, guards on degenerate parts and the log texts, of which kKeptLogs
 * and kPlainLogs are two tables.
 */
#include "measures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "base/program.h"

namespace scoring {
namespace {

// A squared term is formed in double precision, added to the single-precision running sum
// in double precision and stored back (d * d of a float is exact in double, as pow gives it).
inline float add_square(float sum, float d) {
  return static_cast<float>(static_cast<double>(sum) + static_cast<double>(d) * static_cast<double>(d));
}

// The powers 1 and 2 are exact without pow: |d| itself, and d * d, exact in double for a float d.
inline float add_power(float sum, float d, float power) {
  const double a = std::fabs(static_cast<double>(d));
  // Any other power goes through pow on |d|, so a non-integer PMNS never sees a negative base.
  const double term = power == 1.0f ? a : power == 2.0f ? a * a : std::pow(a, static_cast<double>(power));
  return static_cast<float>(static_cast<double>(sum) + term);
}

// A weight of 0 contributes exactly 0, even when its measure is undefined.
inline float weighted(float weight, float x) { return weight == 0.0f ? 0.0f : weight * x; }

inline float root(float x) { return static_cast<float>(std::sqrt(static_cast<double>(x))); }

// Sorts NaN last so that the order is total; values are compared as the exchange sort does.
inline bool ascending(float a, float b) { return a < b || (!std::isnan(a) && std::isnan(b)); }

// Ascending order of NaN-free values: a least-significant-digit radix sort of their bit patterns,
// three passes of 11 bits, for long series (SSQR sorts every variable of every run); -0 goes before
// +0, which compare equal and square alike. Short series take std::sort.
void sort_numbers(float* values, size_t n, std::vector<uint32_t>& keys, std::vector<uint32_t>& scratch) {
  // Below 256 values the three counting passes cost more than a comparison sort.
  if (n < 256) {
    std::sort(values, values + n);
    return;
  }
  keys.resize(n);
  scratch.resize(n);
  for (size_t i = 0; i < n; ++i) {
    uint32_t u;
    std::memcpy(&u, &values[i], sizeof u);
    // Maps each float to an unsigned key whose unsigned order is the numeric order: a negative
    // value has every bit inverted, so larger magnitudes sort lower, and a non-negative value gets
    // its sign bit set, so it sorts above every negative.
    keys[i] = (u & 0x80000000u) ? ~u : (u | 0x80000000u);
  }
  // Shifts 0, 11 and 22 take bits 0-10, 11-21 and 22-31, so three stable passes order the full
  // 32-bit key.
  for (int shift = 0; shift < 32; shift += 11) {
    size_t start[2048] = {};
    for (size_t i = 0; i < n; ++i) ++start[(keys[i] >> shift) & 2047u];
    size_t total = 0;
    // Turns the bucket counts into exclusive prefix sums: each bucket's start is the total of the
    // buckets before it.
    for (size_t& c : start) total += std::exchange(c, total);
    // Places keys in bucket order while keeping their earlier relative order, which makes each
    // pass stable and the least-significant-digit sort correct.
    for (size_t i = 0; i < n; ++i) scratch[start[(keys[i] >> shift) & 2047u]++] = keys[i];
    keys.swap(scratch);
  }
  for (size_t i = 0; i < n; ++i) {
    const uint32_t k = keys[i];
    // Undoes the key mapping of the first loop: a set sign bit marks an originally non-negative
    // value, a clear one a negative value whose bits were inverted.
    const uint32_t u = (k & 0x80000000u) ? (k & 0x7fffffffu) : ~k;
    std::memcpy(&values[i], &u, sizeof u);
  }
}

// Calls f(i) for every observation i of a part: every observation of a whole variable
// (lower == nullptr), else those whose flag equals `want`. In observation order.
template <class F>
inline void for_part(const uint8_t* lower, uint8_t want, size_t size, F f) {
  if (!lower) {
    for (size_t i = 0; i < size; ++i) f(i);
    return;
  }
  for (size_t i = 0; i < size; ++i)
    if (lower[i] == want) f(i);
}

}  // namespace

MeasureEngine::MeasureEngine(const ObservationSet& obs, const MeasureVariant& variant)
    : obs_(obs), variant_(variant) {
  const size_t count = obs.Observed_Values.size();
  split_.assign(count, 0);
  in_lower_.assign(count, {});
  sim_.assign(count, nullptr);
  parts_.assign(count, {});
  sorted_observed_.assign(count, {});
  for (size_t v = 0; v < count; ++v) {
    const std::vector<float>& o = obs.Observed_Values[v];
    // A threshold of 0 or below leaves the variable whole; an observation equal to the
    // threshold is lower. Only the observed value decides.
    const float threshold = obs.Constant_Flow_Threshold[v];
    // The flag also selects the parts formed below: lower and higher for a split variable, whole
    // otherwise.
    split_[v] = threshold > 0.0f;
    if (split_[v]) {
      in_lower_[v].resize(o.size());
      for (size_t i = 0; i < o.size(); ++i) in_lower_[v][i] = o[i] <= threshold;
    }
    // The observed side of every part is the same in every run.
    for (int part = split_[v] ? kLower : kWhole; part <= (split_[v] ? kHigher : kWhole); ++part) {
      // For a split part, lower points at the per-observation flags and want picks 1 for the lower
      // part and 0 for the higher one.
      PartState& p = parts_[v][part];
      const uint8_t* lower = part == kWhole ? nullptr : in_lower_[v].data();
      const uint8_t want = part == kLower;
      PartStats& st = p.st;
      for_part(lower, want, o.size(), [&](size_t i) {
        ++st.n;
        st.So += o[i];
      });
      // An empty part gives a mean of 0/0; the measures test n before relying on it.
      st.mo = st.So / static_cast<float>(st.n);
      for_part(lower, want, o.size(), [&](size_t i) { st.Qo = add_square(st.Qo, o[i] - st.mo); });
      // Sample variance with divisor n - 1; under the guards a part of 0 or 1 steps gets 0 in
      // place of a division by zero or by -1.
      st.Vo = variant_.degenerate_guards && st.n <= 1 ? 0.0f : st.Qo / static_cast<float>(st.n - 1);
      // Runs over every observation, not only the part, so split parts judge NS and MNS against
      // deviations from their own mean across the whole series.
      for (size_t i = 0; i < o.size(); ++i) {
        p.D = add_square(p.D, o[i] - st.mo);
        p.Dp = add_power(p.Dp, o[i] - st.mo, obs.PMNS);
      }
    }
    // SSQR pairs these sorted observations with the sorted simulated values of each run.
    sorted_observed_[v] = o;
    std::sort(sorted_observed_[v].begin(), sorted_observed_[v].end(), ascending);
  }
}

void MeasureEngine::statistics(int v, const float* sim, base::Log& log) {
  sim_[v] = sim;
  const std::vector<float>& o = obs_.Observed_Values[v];
  const size_t size = o.size();

  // Re-forms the per-run fields of one part; the observed fields stay as the constructor left
  // them.
  auto form = [&](PartState& p, Part part) {
    const uint8_t* lower = part == kWhole ? nullptr : in_lower_[v].data();
    const uint8_t want = part == kLower;
    PartStats& st = p.st;
    // Zeroed because Ss is accumulated with += and would otherwise carry over from the previous
    // run.
    st.Ss = st.Qs = p.E = 0.0f;
    for_part(lower, want, size, [&](size_t i) { st.Ss += sim[i]; });
    st.ms = st.Ss / static_cast<float>(st.n);
    float qs = 0.0f, e = 0.0f, c = 0.0f, bias = 0.0f;
    for_part(lower, want, size, [&](size_t i) {
      qs = add_square(qs, sim[i] - st.ms);
      e = add_square(e, o[i] - sim[i]);
      c += (sim[i] - st.ms) * (o[i] - st.mo);  // the co-deviation of R2, bR2 and KGE, formed once
      bias += o[i] - sim[i];
    });
    st.Qs = qs;
    p.E = e;
    p.C = c;
    p.bias = bias;
    // Same n - 1 divisor and guard as the observed variance in the constructor.
    st.Vs = variant_.degenerate_guards && st.n <= 1 ? 0.0f : st.Qs / static_cast<float>(st.n - 1);
  };

  const int var = v + 1;
  log.put("\n");
  if (!split_[v]) {
    form(parts_[v][kWhole], kWhole);
    const PartStats& st = parts_[v][kWhole].st;
    log.printf("var= %i  cntr= %i  obs_sum= %f obs_avg= %f\n", var, st.n, st.So, st.mo);
    log.printf("var= %i  cntr= %i  sim_sum= %f sim_avg= %f\n", var, st.n, st.Ss, st.ms);
    log.printf("var= %i  obs_variance=  %f  sim_variance=  %f\n", var, st.Vo, st.Vs);
    return;
  }
  form(parts_[v][kLower], kLower);
  form(parts_[v][kHigher], kHigher);
  const PartStats& lo = parts_[v][kLower].st;
  const PartStats& hi = parts_[v][kHigher].st;
  log.printf("var= %i  cntr_lower= %i  obs_sum_lower= %f  obs_avg_lower= %f\n", var, lo.n, lo.So, lo.mo);
  log.printf("var= %i  cntr_lower= %i  sim_sum_lower= %f  sim_avg_lower= %f\n", var, lo.n, lo.Ss, lo.ms);
  log.printf("var= %i  cntr_higher= %i  obs_sum_higher= %f  obs_avg_higher= %f\n", var, hi.n, hi.So, hi.mo);
  log.printf("var= %i  cntr_higher= %i  sim_sum_higher= %f  sim_avg_higher= %f\n", var, hi.n, hi.Ss, hi.ms);
  log.printf("var= %i  obs_variance_lower=  %f  sim_variance_lower=  %f\n", var, lo.Vo, lo.Vs);
  log.printf("var= %i  obs_variance_higher= %f  sim_variance_higher=  %f\n", var, hi.Vo, hi.Vs);
}

// The run's mean squared error of a part: E, capped at the variant's cap, divided by the step
// count.
float MeasureEngine::mse(int v, Part part) {
  const PartState& p = parts_[v][part];
  // An empty part of a split variable; a whole variable without observations is 0/0.
  if (p.st.n == 0 && part != kWhole) return 1.0f;
  float e = p.E;
  if (e > variant_.cap) e = variant_.cap;
  float m = e / static_cast<float>(p.st.n);
  // A zero error, a perfect fit, gives 1 rather than 0, so it cannot zero the product of MMSE.
  if (m <= 0.0f) m = 1.0f;
  return m;
}

float MeasureEngine::ssqr(int v) {
  const std::vector<float>& o = sorted_observed_[v];
  const float* s = sim_[v];
  // Copies the run's values, so sorting them leaves the values that statistics() pointed at
  // unchanged.
  sorted_s_.assign(s, s + o.size());
  // The order of `ascending`, faster: NaN moved last, the rest sorted as numbers.
  const auto numbers_end = std::partition(sorted_s_.begin(), sorted_s_.end(), [](float x) { return !std::isnan(x); });
  // Only the NaN-free prefix is sorted, which sort_numbers requires; the NaN values stay after it,
  // as ascending would place them.
  sort_numbers(sorted_s_.data(), static_cast<size_t>(numbers_end - sorted_s_.begin()), sort_keys_, sort_scratch_);
  float sum = 0.0f;
  // Pairs the i-th smallest observation with the i-th smallest simulated value, comparing the two
  // distributions regardless of timing.
  for (size_t i = 0; i < o.size(); ++i) sum = add_square(sum, o[i] - sorted_s_[i]);
  return sum / static_cast<float>(obs_.No_Observations[v]);
}

float MeasureEngine::part_value(int measure, int v, Part part, float* slope) {
  if (measure == kMMSE || measure == kSMSE) return mse(v, part);
  const PartState& p = parts_[v][part];
  const PartStats& st = p.st;
  const bool split_part = part != kWhole;
  const bool guards = variant_.degenerate_guards;
  const std::vector<float>& o = obs_.Observed_Values[v];
  const float* s = sim_[v];
  const size_t size = o.size();
  const uint8_t* lower = split_part ? in_lower_[v].data() : nullptr;
  const uint8_t want = part == kLower;

  // R2 as C^2 / (Qs * Qo), with the square formed in double; a non-positive co-deviation gives 0,
  // so anti-correlated runs score no better than uncorrelated ones.
  auto r2 = [&](float& c) {
    c = p.C;
    if (c <= 0.0f) return 0.0f;
    return static_cast<float>(static_cast<double>(c) * static_cast<double>(c) / (st.Qs * st.Qo));
  };

  switch (measure) {
    case kR2: {
      float c;
      return r2(c);
    }
    case kChi2: {
      // An empty split part contributes 0; a whole variable's zero variance is only guarded when
      // the variant asks.
      if (split_part && st.n < 1) return 0.0f;
      if (guards && !split_part && !(st.Vo > 0.0f)) return 0.0f;
      return p.E / st.Vo;
    }
    case kNS: {
      if (st.n == 0 && split_part) return 0.0f;  // an empty part
      if (st.n > 0 && p.E == 0.0f) return 1.0f;  // a perfect fit; without observations 0/0
      if (guards && !split_part && p.D == 0.0f) return 0.0f;
      return 1.0f - p.E / p.D;        // D over every step of the variable, about the part's mean
    }
    case kBR2: {
      float c;
      const float rr = r2(c);
      if (split_part && rr == 0.0f) return 0.0f;
      // Over every step of the variable, about the part's means: for a whole variable the
      // co-deviation C itself (the same products in the same order).
      float num = c;
      if (split_part) {
        num = 0.0f;
        for (size_t i = 0; i < size; ++i) num += (o[i] - st.mo) * (s[i] - st.ms);
      }
      // Slope of the regression through the origin-free deviations; for example rr 0.9 with b 0.5
      // gives 0.45, and with b 2 gives 0.9 / 2 = 0.45, so slopes away from 1 either way are
      // penalised alike.
      const float b = num / p.D;
      if (slope) *slope = b;
      if (guards && !split_part && !(p.D > 0.0f)) return 0.0f;
      const float ab = std::fabs(b);
      return ab <= 1.0f ? rr * ab : rr / ab;
    }
    case kPBIAS: {
      const float bias = p.bias;
      // PBIAS is the summed error as a percentage of the summed observations: a bias of 5 over So
      // 200 gives 2.5.
      float divisor = st.So;
      if (split_part && divisor == 0.0f) {
        if (guards) return 0.0f;
        divisor = 1.0f;
      }
      return bias / divisor * 100.0f;
    }
    case kKGE: {
      float c;
      const float rr = r2(c);
      // Without guards a 0 here also makes the function return 0 below, after alpha and beta are
      // formed.
      const float r = c <= 0.0f ? 0.0f : root(rr);
      const float beta = st.ms / st.mo;
      const float alpha = static_cast<float>(std::sqrt(static_cast<double>(st.Vs)) / std::sqrt(static_cast<double>(st.Vo)));
      if (r <= 0.0f) return 0.0f;
      // Distance from the ideal point alpha = r = beta = 1: for example r 1, alpha 1 and beta 1.1
      // give 1 - 0.1 = 0.9.
      const double a = alpha - 1.0f, q = r - 1.0f, g = beta - 1.0f;
      return static_cast<float>(1.0 - std::sqrt(a * a + q * q + g * g));
    }
    case kRSR: {
      // Ratio of the error root to the observed spread root, both from unnormalised sums, so the
      // step counts cancel.
      if (st.Qo <= 0.0f) return 0.0f;
      return static_cast<float>(std::sqrt(static_cast<double>(p.E)) / std::sqrt(static_cast<double>(st.Qo)));
    }
    default: {  // kMNS
      if (st.n == 0) return 0.0f;  // an empty part
      float e = 0.0f;
      // Unlike E, this power-error sum is not kept by statistics() and is formed here on each
      // call.
      for_part(lower, want, size, [&](size_t i) { e = add_power(e, o[i] - s[i], obs_.PMNS); });
      if (e == 0.0f) return 1.0f;  // a perfect fit
      if (guards && split_part && p.Dp == 0.0f) return 0.0f;
      return 1.0f - e / p.Dp;      // D' over every step of the variable, about the part's mean
    }
  }
}

// Additive measures start g at 1 and sum weighted values into it; MMSE multiplies its factors into
// the same starting 1.
double MeasureEngine::goal(int type, bool first_run, base::Log& log) {
  const int measure = measure_of(type);
  const MeasureLog& texts = variant_.logs[measure - 1];
  const int count = static_cast<int>(obs_.Observed_Values.size());
  log.put(texts.header);
  double g = 1.0;
  for (int v = 0; v < count; ++v) {
    const int var = v + 1;
    if (measure == kMMSE) {
      if (split_[v]) {
        const float lo = mse(v, kLower), hi = mse(v, kHigher);
        // The product of the two parts' MSEs takes the variable's place; weights play no part in
        // MMSE.
        g = keep(g * static_cast<double>(lo * hi));
        log.printf(texts.split, var, lo, hi, g);
      } else {
        const float m = mse(v, kWhole);
        g = keep(g * static_cast<double>(m));
        log.printf(texts.whole, var, m);
      }
      // Capped after every variable, so the product stays within the cap as it grows.
      if (g > variant_.cap) g = variant_.cap;
      continue;
    }
    const float weight = obs_.Variable_Weight[v];
    if (measure == kSSQR) {
      // A weight of 0 adds nothing even if SSQR of that variable is undefined.
      g = keep(g + static_cast<double>(weighted(weight, ssqr(v))));
      // Logs the running sum without the starting 1.
      log.printf(texts.whole, var, keep(g - 1.0));
      continue;
    }
    float slope = 0.0f;
    if (!split_[v]) {
      const float x = part_value(measure, v, kWhole, &slope);
      // Only the first variable of the first run, and only a whole variable, since split parts
      // pass no slope pointer.
      if (measure == kBR2 && variant_.print_slope && first_run && v == 0) base::say("reg_coeff= %f\n", slope);
      g = keep(g + static_cast<double>(weighted(weight, x)));
      if (measure == kSMSE)
        log.printf(texts.whole, var, x);
      else
        log.printf(texts.whole, var, keep(g - 1.0));
    } else {
      const float lo = part_value(measure, v, kLower, nullptr);
      const float hi = part_value(measure, v, kHigher, nullptr);
      const float below = obs_.Weight_Below[v], above = obs_.Weight_Above[v];
      const float lower_part = weighted(below, lo), higher_part = weighted(above, hi);
      // Weighted mean of the parts: Weight_Below 1, Weight_Above 3, lower 0.4 and higher 0.8 give
      // (2.4 + 0.4) / 4 = 0.7.
      const float x = (higher_part + lower_part) / (above + below);
      g = keep(g + static_cast<double>(weighted(weight, x)));
      if (measure == kSMSE && variant_.smse_split_line == SmseSplitLine::parts_and_goal)
        log.printf(texts.split, var, lo, hi, g);
      else if (measure == kSMSE && variant_.smse_split_line == SmseSplitLine::weighted_and_goal)
        log.printf(texts.split, var, lower_part, higher_part, g);
      else
        log.printf(texts.split, var, lower_part, higher_part, keep(g - 1.0));
    }
    // Only SMSE caps its running goal here; the other additive measures run uncapped.
    if (measure == kSMSE && g > variant_.cap) g = variant_.cap;
  }
  // Removes the starting 1 and averages by the total variable weight: values 0.8 (weight 1) and
  // 0.5 (weight 2) give g = 2.8 and, with Sum_Var_Wt 3, (2.8 - 1) / 3 = 0.6.
  if (measure != kMMSE) g = keep((g - 1.0) / static_cast<double>(obs_.Sum_Var_Wt));
  // SSQR's cap applies only to the finished goal, after the averaging.
  if (measure == kSSQR && g > variant_.ssqr_cap) g = variant_.ssqr_cap;
  log.printf(texts.result, g);
  log.put(texts.closing);
  return g;
}

// Eleven entries indexed by measure number minus one, MMSE first; each holds header, whole line,
// split line, result line and closing text, the split line left empty for SSQR.
constexpr MeasureLog kKeptLogs[11] = {
    {" ...... goal MMSE\n ...... goal MMSE\n", "var=%4i  partial_goal=%12e\n\n",
     "var=%4i  lower_contribution=%12e  higher_contribution=%12e  partial_goal=%12e\n\n", "MMSE= %f\n",
     "------------------------\n"},
    {" ...... \n ...... goal SMSE\n", "var=%4i  partial_goal=%12e\n\n",
     "var=%4i  lower_contribution=%12e  higher_contribution=%12e  partial_goal=%12e\n\n", "SMSE= %f\n",
     " .....................\n"},
    {" ...... \n ...... goal R2\n", "var=%4i partial_goal=%12f\n",
     "var=%4i lower_contribution=%12f  higher_contribution=%12f  partial_goal=%12f\n", "R2= %f\n", ""},
    {" ...... \n ...... goal Chi2\n", "var=%4i  partial_goal=%12f\n",
     "var=%4i lower_contribution=%12f  higher_contribution=%12f  partial_goal=%12f\n", "Chi2= %f\n",
     "---------------------------\n"},
    {" ...... \n ...... goal NS\n", "var=%4i  partial_goal=%12f\n",
     "var=%4i  lower_contribution=%12f  higher_contribution=%12f  partial_goal=%12f\n", "NS= %f\n",
     "---------------------------\n"},
    {" ...... \n ...... goal bR2\n", "var=%4i   partial_goal=%12f\n",
     "var=%4i lower_contribution=%12f  higher_contribution=%12f  partial_goal=%12f\n", "bR2= %f\n",
     "--------------------\n"},
    {" ...... \n ...... goal SSQR\n", "var=%4i   partial_goal=%12f\n", "", "SSQR= %f\n", ""},
    {" ...... \n ...... goal PBIAS\n", "var=%4i  partial_goal=%12f\n",
     "var=%4i  lower_contribution=%12f  higher_contribution=%12f  partial_goal=%12f\n", "PBIAS= %f\n",
     "-----------------------\n"},
    {" ...... \n ...... goal KGE\n", "var=%4i partial_goal=%12f\n",
     "var=%4i lower_contribution=%12f  higher_contribution=%12f  partial_goal=%12f\n", "KGE= %f\n",
     "-------------------\n"},
    {" ...... \n ...... goal RSR\n", "var=%4i partial_goal=%12f\n",
     "var=%4i  lower_contribution=%12f  higher_contribution=%12f  partial_goal=%12f\n", "RRS= %f\n",
     "--------------------\n"},
    {" ...... \n ...... goal MNS\n", "var=%4i  partial_goal=%12f\n",
     "var=%4i  lower_contribution=%12f  higher_contribution=%12f  partial_goal=%12f\n", "MNS= %f\n",
     "----------------------\n"},
};

// As score_one_kept, with closing lines after R2 and SSQR.
constexpr MeasureLog kPlainLogs[11] = {
    kKeptLogs[0],
    kKeptLogs[1],
    {" ...... \n ...... goal R2\n", "var=%4i partial_goal=%12f\n",
     "var=%4i lower_contribution=%12f  higher_contribution=%12f  partial_goal=%12f\n", "R2= %f\n",
     "---------------------------\n"},
    kKeptLogs[3],
    kKeptLogs[4],
    kKeptLogs[5],
    {" ...... \n ...... goal SSQR\n", "var=%4i   partial_goal=%12f\n", "", "SSQR= %f\n", "--------------------\n"},
    kKeptLogs[7],
    kKeptLogs[8],
    kKeptLogs[9],
    kKeptLogs[10],
};

}  // namespace scoring
