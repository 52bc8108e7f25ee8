/*
 * Computes each observed variable's fit statistics for the best run against its observations and
 * 95PPU band, then writes the band file, the flat band table and the statistics summary.
 * CALL_Convert first runs CALL_Fit_Statistics for every variable, and only then opens the three
 * outputs. It writes the band block and summary line of each variable in one pass, and the flat
 * table in a second pass. The four layouts pick the statistics form and the header texts.
 * CALL_First_Line gives the summary's opening text, which the caller reads before conversion.
 */
#include "fit_statistics.h"

#include <cmath>

#include "base/out_file.h"
#include "base/program.h"
#include "base/text_reader.h"
#include "step_band.h"

namespace band {

const ResultLayout kAllRunsLayout = {
    .statistics = StatisticsForm::orvan,
    .band_header = "observed          L95PPU         U95PPU         Best_Sim       M95PPU\n",
    .r_factor_line = "r-factor= %.2f\n",
    .summary_header = "Variable           p-factor  r-factor  R2    NS     bR2      MSE       SSQR       PBIAS  KGE  RSR  "
                      " MNS   VOL_FR  ---  Mean_sim(Mean_obs)   StdDev_sim(StdDev_obs)\n",
    .summary_ending = "",
    .flat_header = "Stname  observed          L95PPU          U95PPU        Best_Sim\n",
    .flat_name_prefix = "",
};

// The two behavioural layouts differ only in the spacing of the flat header; both label the band
// width "d_factor" and put "beh_" before flat names.
const ResultLayout kBehaviouralOneLayout = {
    .statistics = StatisticsForm::orvan,
    .band_header = "observed       L95PPU         U95PPU         Best_Sim       M95PPU\n",
    .r_factor_line = "d_factor= %.2f\n",
    .summary_header = kAllRunsLayout.summary_header,
    .summary_ending = "",
    .flat_header = "Stname               observed       L95PPU         U95PPU         Best_Sim\n",
    .flat_name_prefix = "beh_",
};

const ResultLayout kBehaviouralManyLayout = {
    .statistics = StatisticsForm::orvan,
    .band_header = "observed       L95PPU         U95PPU         Best_Sim       M95PPU\n",
    .r_factor_line = "d_factor= %.2f\n",
    .summary_header = kAllRunsLayout.summary_header,
    .summary_ending = "",
    .flat_header = "Stname           observed       L95PPU         U95PPU         Best_Sim\n",
    .flat_name_prefix = "beh_",
};

// The Marlo summary takes two fewer columns (no MNS) and ends with two blank lines, unlike the
// Orvan layouts' empty ending.
const ResultLayout kMarloLayout = {
    .statistics = StatisticsForm::marlo,
    .band_header = "observed       L95PPU         U95PPU         Best_Sim       M95PPU\n",
    .r_factor_line = "r-factor= %.2f\n",
    .summary_header = "Variable        p-factor  r-factor    R2      NS       bR2       MSE      SSQR    PBIAS    KGE   "
                      "  RSR    VOL_FR  ---  Mean(sim)    StdDev(sim)\n",
    .summary_ending = "\n\n",
    .flat_header = "Stname           observed       L95PPU         U95PPU         Best_Sim\n",
    .flat_name_prefix = "",
};

namespace {

// Each term is squared in double, but callers add it to a float sum and cast back at every step,
// so accumulation stays single precision.
double square(float x) { return std::pow(static_cast<double>(x), 2.0); }

// Ascending copy, in the order of the exchange sort.
std::vector<float> sorted(const float* x, int n) {
  // A negative n gives an empty copy instead of a vector built from a reversed range.
  std::vector<float> copy(x, x + (n > 0 ? n : 0));
  CALL_Sort(copy.data(), n > 0 ? n : 0);
  return copy;
}

}  // namespace

FitStatistics CALL_Fit_Statistics(const float* o, const float* s, const float* L, const float* U, int n,
                                  float Pcnt_Error, float PMNS, StatisticsForm form) {
  // After clamping, n == 0 leaves every division by fn unguarded.
  if (n < 0) n = 0;
  FitStatistics f;
  const float fn = static_cast<float>(n);

  // SSQR pairs sorted observations with sorted simulations, so it ignores timing: o = {1, 3}, s =
  // {3, 1} give SSQR 0 but MSE 4.
  const std::vector<float> so = sorted(o, n), ss = sorted(s, n);
  float sq = 0.0f;
  for (int k = 0; k < n; ++k) sq = static_cast<float>(sq + square(so[k] - ss[k]));
  f.SSQR = sq / fn;

  float sum_o = 0.0f, sum_s = 0.0f;
  for (int k = 0; k < n; ++k) {
    sum_o += o[k];
    sum_s += s[k];
  }
  f.Mean_obs = sum_o / fn;
  f.Mean_sim = sum_s / fn;
  // VOL_FR is observed over simulated volume, while beta runs the other way, simulated mean over
  // observed mean.
  f.VOL_FR = sum_o / sum_s;
  const float beta = f.Mean_sim / f.Mean_obs;

  float SSo = 0.0f, SSs = 0.0f;
  for (int k = 0; k < n; ++k) {
    SSo = static_cast<float>(SSo + square(o[k] - f.Mean_obs));
    SSs = static_cast<float>(SSs + square(s[k] - f.Mean_sim));
  }
  f.StdDev_obs = static_cast<float>(std::sqrt(static_cast<double>(SSo / fn)));
  f.StdDev_sim = static_cast<float>(std::sqrt(static_cast<double>(SSs / fn)));
  // Orvan takes the ratio of deviations, Marlo the ratio of coefficients of variation, so Marlo's
  // alpha also divides by both means.
  const float alpha = form == StatisticsForm::orvan
                          ? f.StdDev_sim / f.StdDev_obs
                          : (f.StdDev_sim / f.Mean_sim) / (f.StdDev_obs / f.Mean_obs);

  int inside = 0;
  float width = 0.0f, c = 0.0f, SSE = 0.0f, A1 = 0.0f, A2 = 0.0f, diff = 0.0f, obs = 0.0f;
  for (int k = 0; k < n; ++k) {
    // The band is widened by Pcnt_Error percent of |o|: o = 10 and Pcnt_Error = 5 give tol 0.5, so
    // o counts as inside when it lies in [L - 0.5, U + 0.5].
    const double tol = std::fabs(static_cast<double>(o[k])) * (0.01 * Pcnt_Error);
    if (o[k] <= U[k] + tol && o[k] >= L[k] - tol) ++inside;
    width += U[k] - L[k];
    c += (o[k] - f.Mean_obs) * (s[k] - f.Mean_sim);
    SSE = static_cast<float>(SSE + square(o[k] - s[k]));
    if (form == StatisticsForm::orvan) {
      // Only the Orvan form sums the PMNS-th powers needed for MNS; for Marlo, MNS stays 0.
      A1 = static_cast<float>(A1 + std::pow(std::fabs(static_cast<double>(o[k] - s[k])), static_cast<double>(PMNS)));
      A2 = static_cast<float>(A2 + std::pow(std::fabs(static_cast<double>(o[k] - f.Mean_obs)), static_cast<double>(PMNS)));
    }
    diff += o[k] - s[k];
    obs += o[k];
  }
  f.MSE = SSE / fn;
  f.p_factor = static_cast<float>(inside) / fn;
  // The floor keeps small spreads from inflating the r-factor: n = 10 with StdDev_obs = 0.05 gives
  // 0.5, raised to 1, so r_factor is the summed band width.
  float d = fn * f.StdDev_obs;
  if (d < 1.0f) d = 1.0f;
  f.r_factor = width / d;
  f.R2 = static_cast<float>(square(c) / (SSo * SSs));
  f.NS = 1.0f - SSE / SSo;
  if (form == StatisticsForm::orvan) f.MNS = 1.0f - A1 / A2;
  // b is the absolute regression slope; a slope above 1 divides R2 instead, so b = 2 yields R2 /
  // 2, just as b = 0.5 yields R2 * 0.5.
  const float b = std::fabs(c / SSo);
  f.bR2 = b <= 1.0f ? b * f.R2 : f.R2 / b;
  f.PBIAS = 100.0f * diff / obs;
  // r keeps its sign, so a negative correlation lowers KGE, while R2 squares the sign away.
  const float r = static_cast<float>(c / std::sqrt(static_cast<double>(SSo * SSs)));
  f.KGE = static_cast<float>(1.0 - std::sqrt(square(r - 1.0f) + square(beta - 1.0f) + square(alpha - 1.0f)));
  f.RSR = static_cast<float>(std::sqrt(static_cast<double>(SSE)) / std::sqrt(static_cast<double>(SSo)));
  return f;
}

namespace {

void open_result(base::OutFile& out, const std::string& path) {
  if (!out.open(path)) base::fail("Cannot open output file %s\n", path.c_str());
}

}  // namespace

// Each of best_run, L95PPU, U95PPU and M95PPU must hold at least as many values per variable as
// that variable's observations, since all are indexed by the observation count.
void CALL_Convert(const ResultLayout& layout, const ResultPaths& paths, const std::string& summary_opening,
                  const ResultInputs& in) {
  const scoring::ObservationSet& obs = in.observations;
  const int V = static_cast<int>(obs.Variable_Name.size());
  std::vector<FitStatistics> stats(V);
  for (int v = 0; v < V; ++v)
    stats[v] = CALL_Fit_Statistics(obs.Observed_Values[v].data(), in.best_run[v].data(), in.L95PPU[v].data(),
                                   in.U95PPU[v].data(), static_cast<int>(obs.Observed_Values[v].size()),
                                   obs.Pcnt_Error[v], obs.PMNS, layout.statistics);

  base::OutFile band, flat, summary;
  open_result(band, paths.band);
  open_result(flat, paths.flat);
  open_result(summary, paths.summary);

  // The opening text comes before the column header, so the summary starts with the caller's line,
  // such as the best-parameter file's first line.
  summary.put(summary_opening.c_str());
  summary.put(layout.summary_header);
  for (int v = 0; v < V; ++v) {
    const char* name = obs.Variable_Name[v].c_str();
    const std::vector<float>& o = obs.Observed_Values[v];
    band.printf(" %s\n", name);
    band.put(layout.band_header);
    for (size_t k = 0; k < o.size(); ++k)
      band.printf("%-15f %-15f %-15f %-15f %-15f\n", o[k], in.L95PPU[v][k], in.U95PPU[v][k], in.best_run[v][k],
                  in.M95PPU[v][k]);
    const FitStatistics& f = stats[v];
    band.put("\n");
    band.printf("p-factor= %.2f\n", f.p_factor);
    band.printf(layout.r_factor_line, f.r_factor);
    band.printf("R2= %.2f\n", f.R2);
    band.printf("Nash_Sutclif= %.2f\n", f.NS);
    // Orvan prints MNS and each simulated value before its observed one; Marlo prints observed
    // before simulated and has no MNS column.
    if (layout.statistics == StatisticsForm::orvan)
      summary.printf("%-18s %-6.2f    %-6.2f    %-6.2f%-6.2f %-8.4f %-6.1e  %-6.1e   %-6.1f%-6.2f%-5.2f %-6.2f%-6.2f "
                     "%13.2f(%.2f)  %13.2f(%.2f)\n",
                     name, f.p_factor, f.r_factor, f.R2, f.NS, f.bR2, f.MSE, f.SSQR, f.PBIAS, f.KGE, f.RSR, f.MNS,
                     f.VOL_FR, f.Mean_sim, f.Mean_obs, f.StdDev_sim, f.StdDev_obs);
    else
      summary.printf("%-18s %-8.2f %-8.2f %-8.2f %-8.2f %-8.4f %-6.1e %-6.1e %-8.1f %-6.2f %6.2f %-6.2f %10.2f(%.2f) "
                     "%6.2f(%.2f)\n",
                     name, f.p_factor, f.r_factor, f.R2, f.NS, f.bR2, f.MSE, f.SSQR, f.PBIAS, f.KGE, f.RSR, f.VOL_FR,
                     f.Mean_obs, f.Mean_sim, f.StdDev_obs, f.StdDev_sim);
    band.put("\n\n");
  }
  summary.put(layout.summary_ending);

  flat.put(layout.flat_header);
  for (int v = 0; v < V; ++v) {
    // The prefix is joined to the name, so a "beh_" layout writes "beh_" followed by the variable
    // name on every row.
    const std::string name = layout.flat_name_prefix + obs.Variable_Name[v];
    const std::vector<float>& o = obs.Observed_Values[v];
    for (size_t k = 0; k < o.size(); ++k)
      flat.printf("%s     %-15f %-15f %-15f %-15f\n", name.c_str(), o[k], in.L95PPU[v][k], in.U95PPU[v][k],
                  in.best_run[v][k]);
  }
  band.close();
  flat.close();
  summary.close();
}

std::string CALL_First_Line(const std::string& path, const char* failure) {
  base::TextReader in;
  if (!base::file_exists(path) || !in.open(path)) base::fail(failure, path.c_str());
  // The line break is added back only when more text follows, so a file of one line with no break
  // comes back unchanged.
  std::string line(in.peek_line());
  in.advance(line.size());
  if (!in.at_end()) line += '\n';
  return line;
}

}  // namespace band
