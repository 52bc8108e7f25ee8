/*
 * Particle-swarm arithmetic covers objective directions and goal tests, draws from the process
 * generator, and the per-parameter, per-particle tables a search steps through. A search sizes the
 * tables with allocate and seeds them with initial_swarm. Each iteration then updates personal
 * bests, writes every particle's next position to new_par with move_particle, and commits all of
 * them together with take_moves. lead_particle links these steps: update_personal_best sets it,
 * and move_particle pulls every particle toward its best position.
 */
#include "swarm.h"

#include <cmath>

#include "base/random15.h"

namespace swarm {

// Any number outside 1..11 maps to none, under which is_better never succeeds.
Direction direction_of_type(int type) {
  switch (type) {
    case 1: case 2: case 4: case 7: case 10: return Direction::minimise;
    case 3: case 5: case 6: case 9: case 11: return Direction::maximise;
    case 8: return Direction::minimise_abs;
    default: return Direction::none;
  }
}

float kept_value(Direction d, float goal) { return d == Direction::minimise_abs ? std::fabs(goal) : goal; }

bool is_better(Direction d, float goal, float than) {
  switch (d) {
    case Direction::minimise: return goal < than;
    case Direction::maximise: return goal > than;
    // `than` is already a kept, absolute value, so only the goal is made absolute: goal -0.2
    // against 0.3 counts as better.
    case Direction::minimise_abs: return std::fabs(goal) < than;
    case Direction::none: return false;
  }
  return false;
}

float random_no(int value) { return static_cast<float>(value / 32767.0); }

float CALL_random_no() { return random_no(base::rand15()); }

float max_velocity_of(float minimum, float maximum) { return static_cast<float>((maximum - minimum) * 0.5); }

void Swarm::allocate(int n_particles, int n_parameters, const std::vector<float>& minimum,
                     const std::vector<float>& maximum) {
  // Negative counts become 0, and the bounds are cut or padded with 0 to one entry per parameter,
  // so bounds 10..150 give a velocity limit of 70.
  particles = n_particles > 0 ? n_particles : 0;
  parameters = n_parameters > 0 ? n_parameters : 0;
  min_par_value = minimum;
  max_par_value = maximum;
  min_par_value.resize(parameters, 0.0f);
  max_par_value.resize(parameters, 0.0f);
  max_velocity.assign(parameters, 0.0f);
  for (int i = 0; i < parameters; ++i) max_velocity[i] = max_velocity_of(min_par_value[i], max_par_value[i]);
  const size_t cells = static_cast<size_t>(particles) * parameters;
  par_value.assign(cells, 0.0f);
  par_velocity.assign(cells, 0.0f);
  pbest_par.assign(cells, 0.0f);
  new_par.assign(cells, 0.0f);
  pbest.assign(particles, 0.0f);
  lead_particle = 0;
}

void initial_swarm(Swarm& s, const Draw& draw) {
  for (int p = 0; p < s.particles; ++p) {
    for (int i = 0; i < s.parameters; ++i) {
      float r = draw();
      s.at(s.par_value, i, p) = r * (s.max_par_value[i] - s.min_par_value[i]) + s.min_par_value[i];
      s.at(s.pbest_par, i, p) = s.at(s.par_value, i, p);
      float r2 = draw();
      float v = s.max_velocity[i] * r2;
      // A draw above 0.5 gives a downward velocity of more than half the limit; otherwise the
      // velocity is upward and at most half the limit.
      s.at(s.par_velocity, i, p) = r2 > 0.5f ? -v : v;
    }
  }
}

float inertia_weight(int iterations, int m, float w0) {
  if (iterations < 1) return 0.4f;
  // With 3 iterations and w0 0.9, iteration 1 gives 2*0.5/3+0.4 ≈ 0.733 and iteration 3 gives 0.4.
  return static_cast<float>(static_cast<double>(iterations - m) * (w0 - 0.4) / iterations + 0.4);
}

bool update_personal_best(Swarm& s, int p, float goal, Direction d, bool first_iteration) {
  if (first_iteration) s.pbest[p] = kept_value(d, goal);
  // On the first iteration the goal is tested against itself, so the strict test fails and nothing
  // else changes.
  if (!is_better(d, goal, s.pbest[p])) return false;
  s.pbest[p] = kept_value(d, goal);
  // The lead is the latest particle to improve its own best; its best is not compared with the
  // other particles' bests.
  s.lead_particle = p;
  for (int i = 0; i < s.parameters; ++i) s.at(s.pbest_par, i, p) = s.at(s.par_value, i, p);
  return true;
}

void move_particle(Swarm& s, int p, float w, const Draw& draw) {
  const int lead = s.lead_particle;
  for (int i = 0; i < s.parameters; ++i) {
    float r1 = draw();
    float r2 = draw();
    const float x = s.at(s.par_value, i, p);
    float v = s.at(s.par_velocity, i, p) * w + (s.at(s.pbest_par, i, p) - x) * (r1 + r1) +
              (s.at(s.pbest_par, i, lead) - x) * (r2 + r2);
    if (v > s.max_velocity[i]) {
      v = s.max_velocity[i];
    } else if (v < -s.max_velocity[i]) {
      v = -s.max_velocity[i];
    }
    s.at(s.par_velocity, i, p) = v;
  }
  for (int i = 0; i < s.parameters; ++i) s.at(s.new_par, i, p) = s.at(s.par_value, i, p) + s.at(s.par_velocity, i, p);
}

void take_moves(Swarm& s) { s.par_value = s.new_par; }

}  // namespace swarm
