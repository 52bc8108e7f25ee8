// Writes a project folder for one score_one_plain pass: settings, observation model (type 5),
// parameter sets and numbered series files of <runs> runs x <variables> x <steps> rows.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/out_file.h"

namespace {

// A smooth series: a seasonal wave shaped by two run parameters.
double value(int variable, int step, double a, double b) {
  // One seasonal period spans 365 steps, phase-shifted by the variable index taken as radians.
  const double season = std::sin(2.0 * M_PI * step / 365.0 + variable);
  // The level is 10 * (variable + 1): variable 1 with a 0.3 swings between 14 and 26, and the
  // cosine term adds at most b either way.
  return 10.0 * (variable + 1) * (1.0 + a * season) + b * std::cos(step / 17.0);
}

// Any output that cannot be opened ends the program with status 1.
void need(bool ok, const std::string& path) {
  if (!ok) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <folder> [runs variables steps]\n", argv[0]);
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/";
  // Defaults are 1000 runs, 5 variables and 3650 steps; an argument atoi cannot read becomes 0.
  const int runs = argc > 2 ? std::atoi(argv[2]) : 1000;
  const int variables = argc > 3 ? std::atoi(argv[3]) : 5;
  const int steps = argc > 4 ? std::atoi(argv[4]) : 3650;
  base::OutFile out;

  need(out.open(dir + "Orvan.IN/par_inf.txt"), "par_inf.txt");
  out.printf("2  : number of parameters\n%i  : number of simulations\nv__ALPHA.gw  0  1\nv__BETA.bsn  0  4\n", runs);
  need(out.open(dir + "Par_Name.out"), "Par_Name.out");
  out.put("ALPHA\nBETA\n");
  need(out.open(dir + "Orvan.IN/par_val.txt"), "par_val.txt");
  // The values stay within the ranges written above: run 40 gives 3/37 ≈ 0.081 for ALPHA (0 to 1)
  // and 7 * 0.4 = 2.8 for BETA (0 to 4).
  for (int r = 1; r <= runs; ++r) out.printf("%i   %f  %f  \n", r, (r % 37) / 37.0, (r % 11) * 0.4);

  need(out.open(dir + "Orvan.IN/observed.txt"), "observed.txt");
  out.printf("%i  : number of observed variables\n5  : objective function type\n", variables);
  out.put("0 0 0 0 1 0 0 0 0 0 0  : objective weights\n0.5  : behavioural threshold\n1  : power\n");
  for (int v = 0; v < variables; ++v) {
    out.printf("FLOW_OUT_%i\n1  : weight\n%f  : threshold\n1\n1\n10\n%i  : observations\nno  date  value\n", v + 1,
               v % 2 ? 10.0 * (v + 1) : 0.0, steps);
    // Observations use the fixed a = 0.3 and b = 1.2, so no run matches them exactly.
    for (int t = 1; t <= steps; ++t) out.printf("%i  d%i  %f\n", t, t, value(v, t, 0.3, 1.2));
  }
  need(out.open(dir + "Orvan.IN/var_file_name.txt"), "var_file_name.txt");
  for (int v = 0; v < variables; ++v) out.printf("FLOW_OUT_%i.txt\n", v + 1);

  for (int v = 0; v < variables; ++v) {
    const std::string path = dir + "Orvan.OUT/FLOW_OUT_" + std::to_string(v + 1) + ".txt";
    need(out.open(path), path);
    for (int r = 1; r <= runs; ++r) {
      // Each run's block begins with a line holding only the run number.
      out.printf("   %i \n", r);
      // The same formulas as in par_val.txt, so each run's series follows its own parameter set.
      const double a = (r % 37) / 37.0, b = (r % 11) * 0.4;
      for (int t = 1; t <= steps; ++t) out.printf("%i  %e\n", t, value(v, t, a, b));
    }
  }
  out.close();
  return 0;
}
