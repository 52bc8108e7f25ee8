/*
 * Maps each objective number to its measure, labels and direction, and derives from that direction
 * the starting best, the best-run test and the behavioural test.
 */
#include "objectives.h"

#include <cmath>
#include <limits>

namespace scoring {

// objective() indexes by type - 1, so the rows must stay in enum order, each with a measure equal
// to its number.
constexpr std::array<Objective, 11> kObjectives = {{
    {.measure = kMMSE, .label = "Multiplicative_MSE", .short_label = "MMSE", .direction = Direction::minimised},
    {.measure = kSMSE, .label = "Summation_MSE", .short_label = "SMSE", .direction = Direction::minimised},
    {.measure = kR2, .label = "R2", .short_label = "R2", .direction = Direction::maximised},
    {.measure = kChi2, .label = "Chi2", .short_label = "Chi2", .direction = Direction::minimised},
    {.measure = kNS, .label = "Nash_Sutcliff", .short_label = "NS", .direction = Direction::maximised},
    {.measure = kBR2, .label = "bR2", .short_label = "bR2", .direction = Direction::maximised},
    {.measure = kSSQR, .label = "SSQR", .short_label = "SSQR", .direction = Direction::minimised},
    {.measure = kPBIAS, .label = "PBIAS", .short_label = "PBIAS", .direction = Direction::by_absolute_value},
    {.measure = kKGE, .label = "KGE", .short_label = "KGE", .direction = Direction::maximised},
    {.measure = kRSR, .label = "RSR", .short_label = "RSR", .direction = Direction::minimised},
    {.measure = kMNS, .label = "MNS", .short_label = "MNS", .direction = Direction::maximised},
}};

const Objective& objective(int type) { return kObjectives[(is_objective_number(type) ? type : kMNS) - 1]; }

float initial_best(int type) {
  const float inf = std::numeric_limits<float>::infinity();
  return smaller_is_better(type) ? inf : -inf;
}

// PBIAS compares |goal|: a goal of -3 against a best of 4 wins, and the best becomes 3. The
// comparison is strict, so ties never win, and neither does a goal that is not a number.
bool CALL_Best_Test(int type, double goal, float& best) {
  const Direction direction = objective(type).direction;
  const double compared = direction == Direction::by_absolute_value ? std::fabs(goal) : goal;
  const bool better = direction == Direction::maximised ? compared > best : compared < best;
  if (better) best = static_cast<float>(compared);
  return better;
}

// Maximised objectives pass at goal >= threshold under either rule. For minimised ones, absolute
// compares |goal|: a PBIAS of -20 with threshold 10 fails under absolute but passes under
// signed_goal.
bool is_behavioural(Behavioural rule, int type, double goal, float threshold) {
  if (rule == Behavioural::none || !is_objective_number(type)) return false;
  if (!smaller_is_better(type)) return goal >= threshold;
  return (rule == Behavioural::absolute ? std::fabs(goal) : goal) <= threshold;
}

}  // namespace scoring
