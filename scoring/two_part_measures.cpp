#include "two_part_measures.h"

#include <algorithm>
#include <cmath>

#include "base/program.h"
#include "objectives.h"

namespace scoring {
namespace {

// A squared (or powered) term is formed in double precision, added to the single-precision
// running sum in double precision and stored back.
inline float add_square(float sum, float d) {
  return static_cast<float>(static_cast<double>(sum) + static_cast<double>(d) * static_cast<double>(d));
}

inline float add_power(float sum, float d, float power) {
  return static_cast<float>(static_cast<double>(sum) + std::pow(std::fabs(static_cast<double>(d)), static_cast<double>(power)));
}

// A weight of 0 contributes exactly 0, even when its measure is undefined.
inline float weighted(float weight, float x) { return weight == 0.0f ? 0.0f : weight * x; }

inline float root(float x) { return static_cast<float>(std::sqrt(static_cast<double>(x))); }

// NaN sorts last, so that the order is total.
inline bool ascending(float a, float b) { return a < b || (!std::isnan(a) && std::isnan(b)); }

// Calls f(i) for every observation i whose lower flag says it belongs to `part`.
template <class F>
inline void for_part(const std::vector<uint8_t>& lower, uint8_t want_lower, F f) {
  for (size_t i = 0; i < lower.size(); ++i)
    if (lower[i] == want_lower) f(i);
}

// The variance of a part; a part of at most one step has none and takes 0.
inline float variance(float q, int n) { return n <= 1 ? 0.0f : q / static_cast<float>(n - 1); }

constexpr const char* kTwoBlanks = "var=%4i  lower_contribution=%12f  higher_contribution=%12f  partial_goal=%12f\n";
constexpr const char* kOneBlank = "var=%4i lower_contribution=%12f  higher_contribution=%12f  partial_goal=%12f\n";

}  // namespace

constexpr TwoPartMeasures kTwoPartMeasures = {{
    {.variable_line = "var=%4i  lower_contribution=%12e  higher_contribution=%12e  partial_goal=%12e\n",
     .result_line = "MMSE= %f\n", .console_line = "%i    MMSE=  %f\n"},
    {.variable_line = kTwoBlanks, .result_line = "SMSE= %f\n", .console_line = "%i    SMSE=  %f\n"},
    {.variable_line = kOneBlank, .result_line = "R2= %f\n", .console_line = "%i    R2=  %f\n"},
    {.variable_line = kOneBlank, .result_line = "Chi2= %f\n", .console_line = "%i    Chi2=  %f\n"},
    {.variable_line = kTwoBlanks, .result_line = "NS= %f\n", .console_line = "%i    NS=  %f\n"},
    {.variable_line = kOneBlank, .result_line = "bR2= %f\n", .console_line = "%i    bR2=  %f\n"},
    {.variable_line = "var=%4i  contribution=%12f  partial_goal=%12f\n", .result_line = "SSQR= %f\n",
     .console_line = "%i    SSQR=  %f\n"},
    {.variable_line = kTwoBlanks, .result_line = "PBIAS= %f\n", .console_line = "%i    PBIAS=  %f\n"},
    {.variable_line = kOneBlank, .result_line = "KGE= %f\n", .console_line = "%i    KGE=  %f\n"},
    {.variable_line = kTwoBlanks, .result_line = "RRS= %f\n", .console_line = "%i    RRS=  %f\n"},
    {.variable_line = kTwoBlanks, .result_line = "MNS= %f\n", .console_line = "%i    MNS=  %f\n"},
}};

TwoPartEngine::TwoPartEngine(const ObservationSet& obs, const TwoPartMeasures& measures)
    : obs_(obs), measures_(measures) {
  const size_t count = obs.Observed_Values.size();
  {
    base::Allocating scope("memory allocation for the part tables failed!\n");
    vars_.resize(count);
  }
  for (size_t v = 0; v < count; ++v) {
    Variable& var = vars_[v];
    const std::vector<float>& o = obs.Observed_Values[v];
    const int flag = obs.Dynamic_Flow_Separation[v];
    const float threshold = obs.Constant_Flow_Threshold[v];
    const std::vector<float>& separation = obs.Separation_Value[v];
    // An observation at or below its split value is lower; the constant threshold splits
    // whatever its sign.
    auto split = [&](bool by_separation, std::vector<uint8_t>& lower) {
      base::Allocating scope("memory allocation for the part tables failed!\n");
      lower.resize(o.size());
      for (size_t i = 0; i < o.size(); ++i) lower[i] = o[i] <= (by_separation ? separation[i] : threshold);
    };
    split(flag >= 1, var.stats_lower);
    split(flag == 1, var.error_lower);

    // The observed side of the part statistics is the same in every run.
    for (int part = kLower; part <= kHigher; ++part) {
      TwoPartStats& st = var.stats[part];
      const uint8_t want = part == kLower;
      for_part(var.stats_lower, want, [&](size_t i) {
        ++st.n;
        st.So += o[i];
      });
      st.mo = st.n == 0 ? 0.0f : st.So / static_cast<float>(st.n);
      for_part(var.stats_lower, want, [&](size_t i) { st.Qo = add_square(st.Qo, o[i] - st.mo); });
      st.Vo = variance(st.Qo, st.n);
      for (size_t i = 0; i < o.size(); ++i) {
        var.D[part] = add_square(var.D[part], o[i] - st.mo);
        var.Dp[part] = add_power(var.Dp[part], o[i] - st.mo, obs.PMNS);
      }
    }
    base::Allocating scope("memory allocation for the sorted observations failed!\n");
    var.sorted_observed = o;
    std::sort(var.sorted_observed.begin(), var.sorted_observed.end(), ascending);
  }
}

void TwoPartEngine::statistics(int v, const float* sim, base::Log& log) {
  Variable& var = vars_[v];
  var.sim = sim;
  for (int part = kLower; part <= kHigher; ++part) {
    TwoPartStats& st = var.stats[part];
    const uint8_t want = part == kLower;
    st.Ss = 0.0f;
    for_part(var.stats_lower, want, [&](size_t i) { st.Ss += sim[i]; });
    st.ms = st.n == 0 ? 0.0f : st.Ss / static_cast<float>(st.n);
    float qs = 0.0f;
    for_part(var.stats_lower, want, [&](size_t i) { qs = add_square(qs, sim[i] - st.ms); });
    st.Qs = qs;
    st.Vs = variance(st.Qs, st.n);
  }
  const TwoPartStats& lo = var.stats[kLower];
  const TwoPartStats& hi = var.stats[kHigher];
  const int n = v + 1;
  log.printf("var= %i  cntr_lower= %i  cntr_higher=%i\n", n, lo.n, hi.n);
  log.printf("%i  obs_avg_lower=  %f\n", n, lo.mo);
  log.printf("%i  sim_avg_lower=  %f\n", n, lo.ms);
  log.printf("%i  obs_avg_higher=  %f\n", n, hi.mo);
  log.printf("%i  sim_avg_higher=  %f\n", n, hi.ms);
  log.printf("%i  obs_variance_lower=  %f\n", n, lo.Vo);
  log.printf("%i  sim_variance_lower=  %f\n", n, lo.Vs);
  log.printf("%i  obs_variance_higher=  %f\n", n, hi.Vo);
  log.printf("%i  sim_variance_higher=  %f\n", n, hi.Vs);
}

float TwoPartEngine::mse(int measure, int v, Part part) const {
  const Variable& var = vars_[v];
  const std::vector<float>& o = obs_.Observed_Values[v];
  const float* s = var.sim;
  int n = 0;
  float e = 0.0f;
  for_part(var.error_lower, part == kLower, [&](size_t i) {
    ++n;
    e = add_square(e, o[i] - s[i]);
  });
  if (n == 0) n = 1;  // an empty part counts as one step
  // MMSE of two or more variables scales each part's sum by a thousand steps per step.
  if (measure == kMMSE && obs_.No_Observed_Variables > 1) n *= 1000;
  return e / static_cast<float>(n);
}

float TwoPartEngine::ssqr(int v) {
  const Variable& var = vars_[v];
  const std::vector<float>& o = var.sorted_observed;
  sorted_s_.assign(var.sim, var.sim + o.size());
  std::sort(sorted_s_.begin(), sorted_s_.end(), ascending);
  float sum = 0.0f;
  for (size_t i = 0; i < o.size(); ++i) sum = add_square(sum, o[i] - sorted_s_[i]);
  return sum / static_cast<float>(obs_.No_Observations[v]);
}

TwoPartEngine::PartValue TwoPartEngine::part_value(int measure, int v, Part part) const {
  const Variable& var = vars_[v];
  const TwoPartStats& st = var.stats[part];
  const std::vector<float>& o = obs_.Observed_Values[v];
  const float* s = var.sim;
  const uint8_t want = part == kLower;
  // Measures 1, 2, 5 and 11 split by their own rule; the others as the statistics.
  const bool error_split = measure == kMMSE || measure == kSMSE || measure == kNS || measure == kMNS;
  const std::vector<uint8_t>& lower = error_split ? var.error_lower : var.stats_lower;

  int n = 0;
  float e = 0.0f;
  for_part(lower, want, [&](size_t i) {
    ++n;
    e = add_square(e, o[i] - s[i]);
  });
  auto r2 = [&] {
    float c = 0.0f;
    for_part(lower, want, [&](size_t i) { c += (s[i] - st.ms) * (o[i] - st.mo); });
    if (c <= 0.0f) return 0.0f;
    return static_cast<float>(static_cast<double>(c) * static_cast<double>(c) / (st.Qs * st.Qo));
  };

  switch (measure) {
    case kMMSE:
    case kSMSE:
      return {.x = mse(measure, v, part), .r = 0};
    case kR2:
      return {.x = r2(), .r = 0};
    case kChi2:
      // A part of at most one step has no variance: it scores as an empty part.
      return {.x = n <= 1 ? 0.0f : e / st.Vo, .r = 0};
    case kNS:
      if (n == 0) return {.x = 0.0f, .r = 0};   // an empty part
      if (e == 0.0f) return {.x = 1.0f, .r = 0};  // a perfect fit
      return {.x = 1.0f - e / var.D[part], .r = 0};
    case kBR2: {
      const float rr = r2();
      if (var.D[part] == 0.0f) return {.x = 0.0f, .r = 0};  // no slope: every observation at the mean
      float num = 0.0f;  // over every step, about the part's means
      for (size_t i = 0; i < o.size(); ++i) num += (o[i] - st.mo) * (s[i] - st.ms);
      const float b = std::fabs(num / var.D[part]);
      return {.x = b <= 1.0f ? rr * b : rr / b, .r = 0};
    }
    case kPBIAS: {
      float bias = 0.0f;
      for_part(lower, want, [&](size_t i) { bias += o[i] - s[i]; });
      float divisor = st.So;
      // The lower part, and an empty higher part, divide by 1 where their sum is 0.
      if (divisor == 0.0f && (part == kLower || st.n == 0)) divisor = 1.0f;
      return {.x = 100.0f * bias / divisor, .r = 0};
    }
    case kKGE: {
      const float rr = r2();
      const float r = rr <= 0.0f ? 0.0f : root(rr);
      if (r <= 0.0f) return {.x = 0.0f, .r = r};
      const float beta = st.ms / st.mo;
      const float alpha = static_cast<float>(std::sqrt(static_cast<double>(st.Vs)) / std::sqrt(static_cast<double>(st.Vo)));
      const double a = alpha - 1.0f, q = r - 1.0f, g = beta - 1.0f;
      return {.x = static_cast<float>(1.0 - std::sqrt(a * a + q * q + g * g)), .r = r};
    }
    case kRSR:
      if (st.Qo <= 0.0f) return {.x = 0.0f, .r = 0};
      return {.x = static_cast<float>(std::sqrt(static_cast<double>(e)) / std::sqrt(static_cast<double>(st.Qo))), .r = 0};
    default: {  // kMNS
      if (n == 0) return {.x = 0.0f, .r = 0};  // an empty part
      float ep = 0.0f;
      for_part(lower, want, [&](size_t i) { ep = add_power(ep, o[i] - s[i], obs_.PMNS); });
      if (ep == 0.0f) return {.x = 1.0f, .r = 0};  // a perfect fit
      return {.x = 1.0f - ep / var.Dp[part], .r = 0};
    }
  }
}

double TwoPartEngine::goal(int type, int run, base::Log& log) {
  const int measure = measure_of(type);
  const TwoPartTexts& texts = measures_.texts[measure - 1];
  const int count = static_cast<int>(vars_.size());
  double g = 1.0;
  for (int v = 0; v < count; ++v) {
    const int n = v + 1;
    if (measure == kMMSE) {
      // The product of the parts' MSEs, of the higher part alone when the lower one is not above 0.
      const float lo = mse(measure, v, kLower), hi = mse(measure, v, kHigher);
      g *= static_cast<double>(lo > 0.0f ? hi * lo : hi);
      log.printf(texts.variable_line, n, lo, hi, g);
      continue;
    }
    const float weight = obs_.Variable_Weight[v];
    if (measure == kSSQR) {
      const float value = ssqr(v);
      g += static_cast<double>(weighted(weight, value));
      log.printf(texts.variable_line, n, weighted(obs_.Weight_Below[v], value), g - 1.0);
      continue;
    }
    const PartValue lo = part_value(measure, v, kLower);
    const PartValue hi = part_value(measure, v, kHigher);
    const float below = obs_.Weight_Below[v], above = obs_.Weight_Above[v];
    const float lower_part = weighted(below, lo.x), higher_part = weighted(above, hi.x);
    // Divided by the sum of the part weights only when both parts have a value (KGE: both
    // correlation coefficients).
    const bool both = measure == kKGE ? lo.r != 0.0f && hi.r != 0.0f : lo.x != 0.0f && hi.x != 0.0f;
    const float sum = higher_part + lower_part;
    const float x = both ? sum / (above + below) : sum;
    g += static_cast<double>(weighted(weight, x));
    log.printf(texts.variable_line, n, lower_part, higher_part, g - 1.0);
  }
  if (measure != kMMSE) g = (g - 1.0) / static_cast<double>(obs_.Sum_Var_Wt);
  log.printf(texts.result_line, g);
  base::say(texts.console_line, run, g);
  return g;
}

}  // namespace scoring
