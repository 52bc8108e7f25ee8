// The arithmetic floor of a range refit: reads the project's goal table and does only the J'J
// multiply-adds of its N(N-1)/2 pairwise rows (each row formed by subtractions alone), the full
// P x P matrix in single precision. Prints "<seconds> <rows>".
#include <chrono>
#include <cstdio>
#include <vector>

#include "ranges/goal_table.h"

int main() {
  ranges::GoalTableReader table;
  if (!table.open("Orvan.OUT/single_obj/single_obj_goal.txt")) return 2;
  ranges::GoalTableHead head;
  table.read_head(head);
  table.skip_column_names();
  const size_t n = static_cast<size_t>(head.No_Sims), p = static_cast<size_t>(head.No_Pars);
  std::vector<float> values(n * p), goals(n);
  for (size_t k = 0; k < n; ++k) {
    int number = 0;
    if (!table.read_row(number, values.data() + k * p, head.No_Pars, goals[k])) return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  std::vector<float> jtj(p * p, 0.0f), row(p);
  long rows = 0;
  for (size_t a = 0; a + 1 < n; ++a)
    for (size_t b = a + 1; b < n; ++b, ++rows) {
      const float dg = goals[b] - goals[a];
      for (size_t i = 0; i < p; ++i) row[i] = dg - (values[b * p + i] - values[a * p + i]);
      for (size_t r = 0; r < p; ++r) {
        const float jr = row[r];
        float* acc = jtj.data() + r * p;
        for (size_t s = 0; s < p; ++s) acc[s] += jr * row[s];
      }
    }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  float check = 0.0f;
  for (float v : jtj) check += v;
  std::printf("%.4f %li %g\n", seconds, rows, static_cast<double>(check));
  return 0;
}
