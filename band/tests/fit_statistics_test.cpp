// Fit statistics of the best run: cases worked out by hand.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "band/fit_statistics.h"

namespace {

struct FitCase {
  const char* what;
  std::vector<float> o, s, L, U;
  float pcnt_error;
  band::StatisticsForm form;
  std::function<void(const band::FitStatistics&)> check;
};

TEST(FitStatistics, HandWorkedCases) {
  using band::StatisticsForm;
  const std::vector<FitCase> cases = {
      {"best run equal to the observations", {1, 2, 4}, {1, 2, 4}, {0, 1, 3}, {2, 3, 5}, 0, StatisticsForm::orvan,
       [](const band::FitStatistics& f) {
         EXPECT_FLOAT_EQ(f.p_factor, 1.0f);
         EXPECT_FLOAT_EQ(f.NS, 1.0f);
         EXPECT_FLOAT_EQ(f.MSE, 0.0f);
         EXPECT_FLOAT_EQ(f.SSQR, 0.0f);
         EXPECT_FLOAT_EQ(f.PBIAS, 0.0f);
         EXPECT_FLOAT_EQ(f.VOL_FR, 1.0f);
         EXPECT_FLOAT_EQ(f.RSR, 0.0f);
         EXPECT_FLOAT_EQ(f.MNS, 1.0f);
         EXPECT_FLOAT_EQ(f.KGE, 1.0f);
       }},
      // r = -1, beta = alpha = 1: KGE = 1 - 2 with the signed correlation
      {"anti-correlated best run", {1, 2, 3}, {3, 2, 1}, {0, 0, 0}, {4, 4, 4}, 0, StatisticsForm::orvan,
       [](const band::FitStatistics& f) {
         EXPECT_FLOAT_EQ(f.R2, 1.0f);
         EXPECT_FLOAT_EQ(f.bR2, 1.0f);
         EXPECT_FLOAT_EQ(f.KGE, -1.0f);
         EXPECT_FLOAT_EQ(f.SSQR, 0.0f);
       }},
      {"slope of 2", {1, 2, 3}, {2, 4, 6}, {0, 0, 0}, {9, 9, 9}, 0, StatisticsForm::orvan,
       [](const band::FitStatistics& f) {
         EXPECT_FLOAT_EQ(f.R2, 1.0f);
         EXPECT_FLOAT_EQ(f.bR2, 0.5f);
         EXPECT_FLOAT_EQ(f.PBIAS, -100.0f);
         EXPECT_FLOAT_EQ(f.VOL_FR, 0.5f);
       }},
      // tol = |o| / 4: -8 lies exactly at U + tol of [-12, -10], 4 exactly at L - tol of [5, 6], 7 above 5 + 1.75
      {"bounds widened by the error, negative observations too", {-8, 4, 7}, {-8, 4, 7}, {-12, 5, 1}, {-10, 6, 5},
       25, StatisticsForm::orvan,
       [](const band::FitStatistics& f) { EXPECT_FLOAT_EQ(f.p_factor, 2.0f / 3.0f); }},
      {"no widening without an error", {2, 3}, {2, 3}, {1.9f, 3}, {1.9f, 3}, 0, StatisticsForm::orvan,
       [](const band::FitStatistics& f) { EXPECT_FLOAT_EQ(f.p_factor, 0.5f); }},
      // StdDev_obs = 0: the divisor is 1, so the r-factor is the sum of widths
      {"constant observations", {5, 5, 5}, {4, 5, 6}, {4, 4, 4}, {5, 6, 6}, 0, StatisticsForm::orvan,
       [](const band::FitStatistics& f) {
         EXPECT_FLOAT_EQ(f.StdDev_obs, 0.0f);
         EXPECT_FLOAT_EQ(f.r_factor, 5.0f);
       }},
      // mean 2.5, population deviation sqrt(1.25); widths 2 each: 8 / (4 * 1.118034)
      {"r-factor over the deviation", {1, 2, 3, 4}, {1, 2, 3, 4}, {0, 1, 2, 3}, {2, 3, 4, 5}, 0,
       StatisticsForm::orvan, [](const band::FitStatistics& f) { EXPECT_NEAR(f.r_factor, 1.7888544f, 1e-6); }},
      // Marlo: alpha from the coefficients of variation, (sd_s/2)/(sd_o/1) = 1 with s = 2 o
      {"Marlo KGE", {1, 2, 3}, {2, 4, 6}, {0, 0, 0}, {9, 9, 9}, 0, StatisticsForm::marlo,
       [](const band::FitStatistics& f) { EXPECT_FLOAT_EQ(f.KGE, 0.0f); }},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.what);
    c.check(band::CALL_Fit_Statistics(c.o.data(), c.s.data(), c.L.data(), c.U.data(), static_cast<int>(c.o.size()),
                                      c.pcnt_error, 1.0f, c.form));
  }
}

}  // namespace
