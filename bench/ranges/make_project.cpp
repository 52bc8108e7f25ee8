// Writes a project folder for one range_refit_one_plain pass: settings, the first lines of an
// observation model, and the single-objective goal table and best parameters of <runs> runs of
// <pars> parameters, in the layouts score_one_plain writes.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/out_file.h"

namespace {

void need(bool ok, const std::string& path) {
  if (!ok) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

int gcd(int a, int b) { return b == 0 ? a : gcd(b, a % b); }

// A parameter value of run k in (0, 1): each parameter takes every stratum of width 1/runs once,
// in an order of its own (k times a multiplier prime to the run count).
double value(int k, int i, int runs) {
  int multiplier = 7 + 30 * i;
  while (gcd(multiplier, runs) != 1) ++multiplier;
  return ((static_cast<long>(k) * multiplier + 13L * i) % runs + 0.5) / runs;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <folder> [runs pars]\n", argv[0]);
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/";
  const int runs = argc > 2 ? std::atoi(argv[2]) : 1000;
  const int pars = argc > 3 ? std::atoi(argv[3]) : 50;
  base::OutFile out;

  need(out.open(dir + "Orvan.IN/par_inf.txt"), "par_inf.txt");
  out.printf("%i  : number of parameters\n%i  : number of simulations\n", pars, runs);
  for (int i = 1; i <= pars; ++i) out.printf("v__P%i.gw  0  1\n", i);
  need(out.open(dir + "Orvan.IN/observed.txt"), "observed.txt");
  out.put("1  : number of observed variables\n5  : objective function type\n");

  need(out.open(dir + "Orvan.OUT/single_obj/single_obj_goal.txt"), "single_obj_goal.txt");
  out.printf("no_pars=  %i\nno_Sims=  %i\ntype_of_goal_fn= Nash_Sutcliff\nSim_No.   ", pars, runs);
  for (int i = 1; i <= pars; ++i) out.printf("  v__P%i.gw ", i);
  out.put("goal_value\n");
  int best = 1;
  double best_goal = -1e30;
  for (int k = 1; k <= runs; ++k) {
    out.printf("%-5i ", k);
    double goal = 1.0;
    for (int i = 0; i < pars; ++i) {
      const double v = value(k, i, runs);
      out.printf("%8.4f ", v);
      goal -= (v - 0.5) * (v - 0.5) * (1.0 + i % 5) / pars;
    }
    out.printf(" %f\n", goal);
    if (goal > best_goal) best_goal = goal, best = k;
  }
  need(out.open(dir + "Orvan.OUT/single_obj/single_obj_best_par.txt"), "single_obj_best_par.txt");
  out.printf("Goal_type= Nash_Sutcliff    No_sims= %i     Best_sim_no= %i    Best_goal = %f\n\n", runs, best, best_goal);
  out.put(" Parameter_Name           Fitted_Value     Min_value      Max_value\n");
  for (int i = 0; i < pars; ++i)
    out.printf("%-20s    %-12f    %-12f   %-12f\n", ("P" + std::to_string(i + 1)).c_str(), value(best, i, runs), 0.0, 1.0);
  return 0;
}
