// The eleven objective functions as numbers: each number's measure, labels and direction, and
// the best-run and behavioural tests that follow from the direction. Nothing else derives them.
#pragma once
#include <array>

namespace scoring {

/// Objective-function numbers. Any other number is scored as kMNS.
enum GoalType : int { kMMSE = 1, kSMSE, kR2, kChi2, kNS, kBR2, kSSQR, kPBIAS, kKGE, kRSR, kMNS };

/// How a goal is better.
enum class Direction {
  minimised,          ///< the smaller goal
  maximised,          ///< the larger goal
  by_absolute_value,  ///< the smaller |goal| (PBIAS)
};

/// One objective number.
struct Objective {
  int measure;              ///< the measure computed (GoalType)
  const char* label;        ///< the word of the goal files: "Multiplicative_MSE"
  const char* short_label;  ///< the word of the logs: "MMSE"
  Direction direction;
};

/// The objectives 1..11, in number order.
extern const std::array<Objective, 11> kObjectives;

/// The row of an objective number: its own for 1..11, that of MNS for any other number.
const Objective& objective(int type);
/// True for the numbers 1..11; any other number has no behavioural runs.
inline bool is_objective_number(int type) { return type >= 1 && type <= 11; }

/// The measure computed for an objective number: the number itself for 1..11, else kMNS.
inline int measure_of(int type) { return objective(type).measure; }
/// Label of an objective number in the goal files; "MNS" for a number outside 1..11.
inline const char* goal_label(int type) { return objective(type).label; }
/// True when the best goal is the smaller one, by value or by absolute value.
inline bool smaller_is_better(int type) { return objective(type).direction != Direction::maximised; }

/// Starting best goal: +infinity where the smaller goal is better, -infinity otherwise.
float initial_best(int type);
/// Strict best-run test of `goal` against the single-precision `best`; on success `best`
/// takes the compared value (|goal| for PBIAS) rounded to single precision.
bool CALL_Best_Test(int type, double goal, float& best);

/// How a scorer selects behavioural runs.
enum class Behavioural {
  none,         ///< never
  absolute,     ///< |G| <= threshold where the smaller goal is better; G >= threshold otherwise
  signed_goal,  ///< G <= threshold where the smaller goal is better; G >= threshold otherwise
};
/// The behavioural test; a number outside 1..11 is never behavioural.
bool is_behavioural(Behavioural rule, int type, double goal, float threshold);

}  // namespace scoring
