// The particle swarm of the Marlo searches: positions, velocities, personal bests, goal tests.
#pragma once
#include <functional>
#include <vector>

namespace swarm {

/// How goals compare under an objective.
enum class Direction {
  minimise,      ///< types 1, 2, 4, 7, 10
  maximise,      ///< types 3, 5, 6, 9, 11
  minimise_abs,  ///< type 8: the absolute value is kept and compared
  none,          ///< any other type: no test ever succeeds
};

/// The direction of an objective-function number.
Direction direction_of_type(int type);

/// The value kept for a goal (its absolute value under minimise_abs).
float kept_value(Direction d, float goal);

/// True when `goal` is strictly better than `than` (a kept value or a threshold).
bool is_better(Direction d, float goal, float than);

/// A draw in [0, 1]: the generator's value divided by 32767.0, stored in single precision.
float random_no(int value);
/// The next draw of the process's generator.
float CALL_random_no();

using Draw = std::function<float()>;

/// Velocity limit of a parameter: half its range.
float max_velocity_of(float minimum, float maximum);

/// The swarm's tables, single precision, particle p and parameter i counted from 0.
struct Swarm {
  int particles = 0;
  int parameters = 0;
  std::vector<float> min_par_value, max_par_value, max_velocity;  ///< per parameter
  std::vector<float> par_value, par_velocity, pbest_par, new_par;  ///< [i * particles + p]
  std::vector<float> pbest;                                        ///< per particle
  int lead_particle = 0;  ///< particle whose personal-best position attracts the others

  /// Sizes the tables; max_velocity is half of each range.
  void allocate(int particles, int parameters, const std::vector<float>& minimum, const std::vector<float>& maximum);
  float& at(std::vector<float>& table, int i, int p) { return table[static_cast<size_t>(i) * particles + p]; }
  float at(const std::vector<float>& table, int i, int p) const { return table[static_cast<size_t>(i) * particles + p]; }
};

/// The initial positions (personal bests alike) and velocities: per particle, per parameter,
/// one draw for the position and one for the velocity, negated when that draw exceeds 0.5.
void initial_swarm(Swarm& s, const Draw& draw);

/// Inertia weight of iteration m (from 1) of `iterations`: falls linearly from w0 to 0.4 in
/// the last iteration. With no iterations asked for the one iteration run is the last (0.4).
float inertia_weight(int iterations, int m, float w0);

/// Personal best after particle p's goal: the first iteration sets it; later a strictly
/// better goal replaces it, takes the position and makes p the lead particle. True on improvement.
bool update_personal_best(Swarm& s, int p, float goal, Direction d, bool first_iteration);

/// The velocity of every parameter of particle p (two draws each, clamped to max_velocity),
/// and its next position in new_par. Positions are not held to the ranges.
void move_particle(Swarm& s, int p, float w, const Draw& draw);

/// Every particle takes its next position.
void take_moves(Swarm& s);

}  // namespace swarm
