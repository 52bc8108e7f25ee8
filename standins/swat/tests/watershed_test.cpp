// The stand-in's values: summaries agree with the days, water is routed down the chain,
// soil layers hold the soil store, and every output moves smoothly with every parameter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "standins/swat/watershed.h"
#include "temp_project.h"

namespace swat_test {
namespace {

double num(const std::string& s) { return std::stod(s); }

// Values of one table by (step index, unit): tokens from `first` on.
struct Parsed {
  std::vector<std::vector<std::vector<double>>> steps;  // [step][unit][value]
  std::vector<std::string> mons;
};

Parsed parse(const std::vector<std::string>& lines, size_t header, int units, size_t first_token,
             size_t mon_token = 3) {
  Parsed p;
  for (size_t n = header; n < lines.size(); n += static_cast<size_t>(units)) {
    std::vector<std::vector<double>> block;
    for (int u = 0; u < units; ++u) {
      auto t = tokens(lines[n + static_cast<size_t>(u)]);
      std::vector<double> v;
      for (size_t k = first_token; k < t.size(); ++k) v.push_back(num(t[k]));
      block.push_back(v);
    }
    p.mons.push_back(tokens(lines[n])[mon_token]);
    p.steps.push_back(block);
  }
  return p;
}

void near_rel(double expected, double actual, double rel, const std::string& what) {
  EXPECT_NEAR(actual, expected, rel * std::fabs(expected) + 1e-9) << what;
}

constexpr int kSubs = 3;

// The same project run with print codes daily and monthly: every month, year and the
// average follow from the printed days (means for flows, sums for sediment and water).
TEST(Summaries, MonthlyAnnualAndAverageFollowTheDays) {
  TempProject daily, monthly;
  for (TempProject* p : {&daily, &monthly}) {
    p->control(3, 1999, p == &daily ? 1 : 0, 1);
    p->layout(kSubs, 2, 1, 2, "output.rch\noutput.sub\n");
    ASSERT_EQ(p->run(), "");
  }
  Parsed dr = parse(daily.lines("output.rch"), 9, kSubs, 4);  // AREA first
  Parsed mr = parse(monthly.lines("output.rch"), 9, kSubs, 4);
  // Subbasin lines: MON and AREA run together in token 4, variables from token 5.
  Parsed ds = parse(daily.lines("output.sub"), 9, kSubs, 4);
  Parsed ms = parse(monthly.lines("output.sub"), 9, kSubs, 4);
  ASSERT_EQ(dr.steps.size(), 731u);
  ASSERT_EQ(mr.steps.size(), 27u);  // 2 x (12 months + year) + average
  EXPECT_EQ(mr.mons.back(), "2.0");
  size_t day = 0, block = 0;
  std::vector<std::vector<double>> year_flow(kSubs, std::vector<double>(2)), year_sed = year_flow, year_rain = year_flow;
  for (int y = 0; y < 2; ++y) {
    int year = 2000 + y;
    for (int m = 1; m <= 12; ++m, ++block) {
      const int month_days[12] = {31, year % 4 == 0 ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
      int days = month_days[m - 1];
      std::vector<double> flow(kSubs), sed(kSubs), rain(kSubs);
      for (int k = 0; k < days; ++k, ++day) {
        for (int u = 0; u < kSubs; ++u) {
          flow[static_cast<size_t>(u)] += dr.steps[day][static_cast<size_t>(u)][2];  // FLOW_OUT
          sed[static_cast<size_t>(u)] += dr.steps[day][static_cast<size_t>(u)][5];   // SED_IN
          rain[static_cast<size_t>(u)] += ds.steps[day][static_cast<size_t>(u)][0];  // PRECIP
        }
      }
      ASSERT_EQ(mr.mons[block], std::to_string(m));
      for (int u = 0; u < kSubs; ++u) {
        size_t i = static_cast<size_t>(u);
        std::string at = "year " + std::to_string(year) + " month " + std::to_string(m) + " unit " + std::to_string(u + 1);
        near_rel(flow[i] / days, mr.steps[block][i][2], 1e-3, "FLOW_OUT " + at);
        near_rel(sed[i], mr.steps[block][i][5], 1e-3, "SED_IN " + at);
        near_rel(rain[i], ms.steps[block][i][0], 5e-3, "PRECIP " + at);  // daily values hold 3 digits
        year_flow[i][static_cast<size_t>(y)] += flow[i];
        year_sed[i][static_cast<size_t>(y)] += sed[i];
        year_rain[i][static_cast<size_t>(y)] += rain[i];
      }
    }
    ASSERT_EQ(mr.mons[block], std::to_string(year));
    for (size_t i = 0; i < kSubs; ++i) {
      near_rel(year_flow[i][static_cast<size_t>(y)] / swat::days_in_year(year), mr.steps[block][i][2], 1e-3, "annual flow");
      near_rel(year_sed[i][static_cast<size_t>(y)], mr.steps[block][i][5], 1e-3, "annual sediment");
      near_rel(year_rain[i][static_cast<size_t>(y)], ms.steps[block][i][0], 5e-3, "annual rain");
    }
    ++block;
  }
  for (size_t i = 0; i < kSubs; ++i) {
    near_rel((year_flow[i][0] + year_flow[i][1]) / 731, mr.steps[block][i][2], 1e-3, "average flow over the days");
    near_rel((year_sed[i][0] + year_sed[i][1]) / 2, mr.steps[block][i][5], 1e-3, "average sediment per year");
    near_rel((year_rain[i][0] + year_rain[i][1]) / 2, ms.steps[block][i][0], 5e-3, "average rain per year");
  }
}

// Daily: reach i takes its subbasin's water yield and the outflow above it; the reservoir
// on reach 1 takes that reach's outflow and feeds reach 2; soil layers add up to SW.
TEST(Routing, ReachesReservoirsAndLayersAgree) {
  TempProject p;
  p.control(1, 2001, 1, 0);
  p.layout(kSubs, 2, 1, 3, "output.rch\noutput.sub\noutput.hru\noutput.rsv\noutput.swr\n");
  ASSERT_EQ(p.run(), "");
  Parsed r = parse(p.lines("output.rch"), 9, kSubs, 4);
  Parsed s = parse(p.lines("output.sub"), 9, kSubs, 4);   // token 4 holds MON and AREA
  Parsed h = parse(p.lines("output.hru"), 9, 6, 6);       // variables from token 7
  Parsed v = parse(p.lines("output.rsv"), 9, 1, 3);       // variables from token 4
  auto swr = p.lines("output.swr");
  auto sub_lines = p.lines("output.sub");
  ASSERT_EQ(r.steps.size(), 365u);
  for (size_t d = 0; d < 365; ++d) {
    std::vector<double> local(kSubs);
    for (size_t i = 0; i < kSubs; ++i) {
      double area = num(cols(sub_lines[9 + d * kSubs + i], 26, 35));
      local[i] = s.steps[d][i][8] * area * 1000 / 86400;  // WYLD mm over the subbasin, in m3/s
      const auto& reach = r.steps[d][i];
      // FLOW_OUT = FLOW_IN - EVAP - TLOSS
      near_rel(reach[1] - reach[3] - reach[4], reach[2], 2e-3, "reach balance");
    }
    near_rel(local[0], r.steps[d][0][1], 5e-3, "headwater reach takes its subbasin's yield");
    near_rel(r.steps[d][0][2], v.steps[d][0][1], 1e-3, "reservoir takes reach 1 outflow");
    near_rel(local[1] + v.steps[d][0][2], r.steps[d][1][1], 5e-3, "reach 2 takes the reservoir's release");
    near_rel(local[2] + r.steps[d][1][2], r.steps[d][2][1], 5e-3, "reach 3 takes reach 2 outflow");
    for (size_t hru = 0; hru < 6; ++hru) {
      auto t = tokens(swr[3 + d * 6 + hru]);
      double sum = 0;
      for (size_t k = 3; k < t.size(); ++k) sum += num(t[k]);
      EXPECT_NEAR(sum, h.steps[d][hru][4], 0.002 * sum + 1e-3) << "day " << d + 1 << " hru " << hru + 1;
    }
    // Subbasin precipitation is that of its HRUs (daily subbasin values hold 3 digits).
    near_rel(h.steps[d][0][0], s.steps[d][0][0], 5e-3, "precipitation");
  }
}

// Four subbasins of three HRUs, one reservoir, two soil layers.
swat::Layout small_layout() {
  swat::Layout layout;
  layout.subbasins = 4;
  layout.hrus_per_subbasin = 3;
  layout.reservoirs = 1;
  layout.layers = 2;
  return layout;
}

// Outlet flows, over two years, for a parameter set.
std::vector<double> outlet_flows(const swat::Parameters& par) {
  swat::Watershed model(small_layout(), par);
  std::vector<double> flows;  // m3/s at the outlet, day by day
  long t = 0;
  for (int year = 2001; year <= 2002; ++year)
    for (int d = 1; d <= 365; ++d, ++t) {
      model.simulate_day(t, d, 365);
      flows.push_back(model.reaches().back().flow_out);
    }
  return flows;
}

double mean(const std::vector<double>& v, size_t from, size_t to) {
  double s = 0;
  for (size_t i = from; i < to; ++i) s += v[i];
  return s / static_cast<double>(to - from);
}

// Each parameter moves the flows, and moves them smoothly: a central difference over a
// small step agrees with one over twice the step, so a calibration can climb towards the
// values that made a series.
TEST(Parameters, FlowsRespondSmoothlyToEachParameter) {
  struct Case { const char* name; double swat::Parameters::*field; double step; };
  const Case cases[] = {{"RUNOFF_COEF", &swat::Parameters::runoff_coef, 0.01},
                        {"RECESSION_K", &swat::Parameters::recession_k, 0.01},
                        {"BASEFLOW_SHARE", &swat::Parameters::baseflow_share, 0.01},
                        {"STORAGE_MM", &swat::Parameters::storage_mm, 1.0}};
  for (const Case& c : cases) {
    auto flows_at = [&](double delta) {
      swat::Parameters p;
      p.*c.field += delta;
      return outlet_flows(p);
    };
    auto base = flows_at(0);
    double change = 0;
    for (size_t window = 0; window < base.size(); window += 73) {
      auto slope = [&](double h) {
        auto up = flows_at(h), down = flows_at(-h);
        return (mean(up, window, window + 73) - mean(down, window, window + 73)) / (2 * h);
      };
      double s1 = slope(c.step), s2 = slope(2 * c.step);
      EXPECT_NEAR(s1, s2, 0.05 * std::fabs(s2) + 1e-6) << c.name << " window " << window;
      change += std::fabs(s1);
    }
    EXPECT_GT(change * c.step, 1e-3) << c.name << " barely moves the outlet flow";
  }
}

TEST(Parameters, RunoffRaisesPeaksAndSlowRecessionRaisesLowFlows) {
  swat::Parameters base;
  auto flows = outlet_flows(base);
  swat::Parameters wet = base;
  wet.runoff_coef = 0.6;
  auto wetter = outlet_flows(wet);
  EXPECT_GT(*std::max_element(wetter.begin(), wetter.end()), *std::max_element(flows.begin(), flows.end()));
  // A slower recession spreads the groundwater out: the lowest flows of the second year rise.
  swat::Parameters slow = base;
  slow.recession_k = 0.02;
  auto slower = outlet_flows(slow);
  EXPECT_GT(*std::min_element(slower.begin() + 365, slower.end()), *std::min_element(flows.begin() + 365, flows.end()));
}

// Flows of the first and the last reach; observations are rounded to the 4 digits the reach
// table holds.
std::vector<double> two_reach_flows(const swat::Parameters& par, bool rounded) {
  swat::Watershed model(small_layout(), par);
  std::vector<double> flows;
  long t = 0;
  for (int year = 2001; year <= 2002; ++year)
    for (int d = 1; d <= 365; ++d, ++t) {
      model.simulate_day(t, d, 365);
      for (double q : {model.reaches().front().flow_out, model.reaches().back().flow_out}) {
        double scale = std::pow(10.0, std::floor(std::log10(q)) - 3);
        flows.push_back(rounded ? std::round(q / scale) * scale : q);
      }
    }
  return flows;
}

// Damped Gauss-Newton on the four parameters, started away from the values that made the
// "observed" flows, finds those values again.
TEST(Parameters, KnownValuesAreFoundAgainFromTheFlows) {
  double swat::Parameters::*fields[4] = {&swat::Parameters::runoff_coef, &swat::Parameters::recession_k,
                                         &swat::Parameters::baseflow_share, &swat::Parameters::storage_mm};
  const double scale[4] = {1, 1, 1, 100};  // parameters move in units of their ranges
  swat::Parameters truth;
  truth.runoff_coef = 0.42;
  truth.recession_k = 0.12;
  truth.baseflow_share = 0.55;
  truth.storage_mm = 70;
  const auto observed = two_reach_flows(truth, true);
  double x[4] = {0.3, 0.2, 0.4, 50};  // the defaults
  auto at = [&](const double* v) {
    swat::Parameters p;
    for (int j = 0; j < 4; ++j) p.*fields[j] = v[j];
    return two_reach_flows(p, false);
  };
  auto misfit = [&](const std::vector<double>& sim) {
    double s = 0;
    for (size_t i = 0; i < sim.size(); ++i) s += (sim[i] - observed[i]) * (sim[i] - observed[i]);
    return s;
  };
  double lambda = 1e-3;
  for (int iter = 0; iter < 25; ++iter) {
    auto sim = at(x);
    double f0 = misfit(sim);
    std::vector<std::vector<double>> jac(4);
    for (int j = 0; j < 4; ++j) {
      double h = 1e-4 * scale[j], up[4], down[4];
      for (int k = 0; k < 4; ++k) up[k] = down[k] = x[k];
      up[j] += h;
      down[j] -= h;
      auto a = at(up), b = at(down);
      for (size_t i = 0; i < a.size(); ++i) jac[static_cast<size_t>(j)].push_back((a[i] - b[i]) / (2 * h / scale[j]));
    }
    // Normal equations (J'J + lambda diag) dx = J'r in scaled units, solved by elimination.
    double m[4][5] = {};
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c)
        for (size_t i = 0; i < sim.size(); ++i) m[r][c] += jac[static_cast<size_t>(r)][i] * jac[static_cast<size_t>(c)][i];
      for (size_t i = 0; i < sim.size(); ++i) m[r][4] += jac[static_cast<size_t>(r)][i] * (observed[i] - sim[i]);
      m[r][r] *= 1 + lambda;
    }
    for (int p = 0; p < 4; ++p)
      for (int r = p + 1; r < 4; ++r) {
        double q = m[r][p] / m[p][p];
        for (int c = p; c < 5; ++c) m[r][c] -= q * m[p][c];
      }
    double dx[4];
    for (int r = 3; r >= 0; --r) {
      double v = m[r][4];
      for (int c = r + 1; c < 4; ++c) v -= m[r][c] * dx[c];
      dx[r] = v / m[r][r];
    }
    double trial[4];
    for (int j = 0; j < 4; ++j) trial[j] = x[j] + dx[j] * scale[j];
    if (misfit(at(trial)) < f0) {
      for (int j = 0; j < 4; ++j) x[j] = trial[j];
      lambda = std::max(lambda / 3, 1e-6);
    } else {
      lambda *= 10;
    }
  }
  EXPECT_NEAR(x[0], truth.runoff_coef, 0.002);
  EXPECT_NEAR(x[1], truth.recession_k, 0.002);
  EXPECT_NEAR(x[2], truth.baseflow_share, 0.002);
  EXPECT_NEAR(x[3], truth.storage_mm, 0.2);
}

// The same inputs give the same files, byte for byte.
TEST(Determinism, TwoRunsWriteTheSameTables) {
  TempProject a, b;
  for (TempProject* p : {&a, &b}) {
    p->control(2, 2003, 0, 0);
    p->layout(2, 3, 2, 2, "output.rch\noutput.hru\noutput.rsv\noutput.swr\n");
    p->write("standin.par", "RUNOFF_COEF 0.35\nSTORAGE_MM 42\n");
    ASSERT_EQ(p->run(), "");
  }
  for (const char* name : {"output.rch", "output.hru", "output.rsv", "output.swr"}) EXPECT_EQ(a.text(name), b.text(name)) << name;
}

}  // namespace
}  // namespace swat_test
