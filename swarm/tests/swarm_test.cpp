// The swarm's arithmetic: initial positions and velocities from the generator, the velocity
// update and its clamp, the inertia weight, and the goal tests of each direction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/out_file.h"
#include "base/random15.h"
#include "swarm/swarm.h"

namespace {

using swarm::Direction;

std::string f6(float v) { return base::format("%f", v); }

TEST(InitialSwarm, FirstEightDrawsWithAZeroWidthRange) {
  // Draws 41, 18467, 6334, 26500, 19169, 15724, 11478, 29358 over 2 particles x 2 parameters;
  // the second range has width 0: position 5 whatever the draw, velocity 0 negated (-0) when
  // its draw exceeds 0.5, as all three of them do.
  base::Random15 generator;
  swarm::Swarm s;
  s.allocate(2, 2, {0.1f, 5.0f}, {0.6f, 5.0f});
  swarm::initial_swarm(s, [&] { return swarm::random_no(generator.next()); });
  const std::vector<std::vector<std::string>> expected = {
      // particle, parameter: position, velocity, personal-best position
      {"0.100626", "-0.140896", "0.100626"},  // 41/32767 * 0.5 + 0.1; -(0.25 * 18467/32767)
      {"5.000000", "-0.000000", "5.000000"},  // 26500/32767 > 0.5
      {"0.392505", "0.119968", "0.392505"},   // 19169/32767 * 0.5 + 0.1; 0.25 * 15724/32767
      {"5.000000", "-0.000000", "5.000000"},  // 29358/32767 > 0.5
  };
  for (int p = 0; p < 2; ++p)
    for (int i = 0; i < 2; ++i) {
      const auto& want = expected[p * 2 + i];
      EXPECT_EQ(f6(s.at(s.par_value, i, p)), want[0]) << p << "," << i;
      EXPECT_EQ(f6(s.at(s.par_velocity, i, p)), want[1]) << p << "," << i;
      EXPECT_EQ(f6(s.at(s.pbest_par, i, p)), want[2]) << p << "," << i;
    }
  EXPECT_EQ(generator.next(), 26962);  // exactly eight draws were taken
  EXPECT_EQ(f6(s.max_velocity[0]), "0.250000");
  EXPECT_EQ(f6(s.max_velocity[1]), "0.000000");
}

TEST(MoveParticle, VelocityTermsLeadAndClamp) {
  // One parameter in [0, 10] (velocity limit 5), inertia 0.5, draws r1 = 0.25, r2 = 0.5:
  // v = v * 0.5 + (own best - x) * 0.5 + (lead's best - x) * 1.
  struct Case {
    const char* what;
    int lead;
    float lead_best;  // personal-best position of particle 2
    int particle;
    float velocity, position;
  };
  const std::vector<Case> cases = {
      {"attracted by its own best only", 0, 9.0f, 0, 3.5f, 5.5f},   // 0.5 + 1 + 2
      {"attracted by the lead, clamped above", 1, 9.0f, 0, 5.0f, 7.0f},  // 0.5 + 1 + 7 = 8.5
      {"within the limit", 0, 9.0f, 1, -1.0f, 5.0f},                 // -0.5 + 1.5 - 2
      {"clamped below", 1, -20.0f, 1, -5.0f, 1.0f},                  // -0.5 + 1.5 - 26
  };
  for (const Case& c : cases) {
    swarm::Swarm s;
    s.allocate(2, 1, {0.0f}, {10.0f});
    s.par_value = {2.0f, 6.0f};
    s.par_velocity = {1.0f, -1.0f};
    s.pbest_par = {4.0f, 9.0f};
    if (c.lead == 1) s.pbest_par[1] = c.lead_best;
    s.lead_particle = c.lead;
    const std::vector<float> draws = {0.25f, 0.5f};
    size_t next = 0;
    swarm::move_particle(s, c.particle, 0.5f, [&] { return draws[next++ % 2]; });
    EXPECT_EQ(next, 2u) << c.what;
    EXPECT_FLOAT_EQ(s.at(s.par_velocity, 0, c.particle), c.velocity) << c.what;
    EXPECT_FLOAT_EQ(s.at(s.new_par, 0, c.particle), c.position) << c.what;
    EXPECT_FLOAT_EQ(s.at(s.par_value, 0, c.particle), c.particle == 0 ? 2.0f : 6.0f) << c.what;  // moves later
  }
}

TEST(InertiaWeight, FallsToPointFourInTheLastIteration) {
  EXPECT_EQ(f6(swarm::inertia_weight(3, 1, 0.9f)), "0.733333");
  EXPECT_EQ(f6(swarm::inertia_weight(3, 2, 0.9f)), "0.566667");
  EXPECT_EQ(f6(swarm::inertia_weight(3, 3, 0.9f)), "0.400000");
  // No iterations asked for: the one iteration made is the last.
  EXPECT_EQ(f6(swarm::inertia_weight(0, 1, 0.9f)), "0.400000");
  EXPECT_EQ(f6(swarm::inertia_weight(-2, 1, 0.9f)), "0.400000");
}

TEST(GoalTests, StrictInEveryDirection) {
  struct Case {
    int type;
    float goal, than;
    bool better;
  };
  const std::vector<Case> cases = {
      {1, 0.5f, 0.6f, true},   {1, 0.6f, 0.6f, false}, {10, 0.7f, 0.6f, false},
      {5, 0.7f, 0.6f, true},   {5, 0.6f, 0.6f, false}, {11, 0.5f, 0.6f, false},
      {8, -0.5f, 0.6f, true},  {8, -0.6f, 0.6f, false}, {8, 0.7f, 0.6f, false},
      {0, -9.0f, 0.6f, false}, {12, 9.0f, 0.6f, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(swarm::is_better(swarm::direction_of_type(c.type), c.goal, c.than), c.better)
        << "type " << c.type << " goal " << c.goal;
  EXPECT_EQ(swarm::kept_value(Direction::minimise_abs, -0.25f), 0.25f);
  EXPECT_EQ(swarm::kept_value(Direction::minimise, -0.25f), -0.25f);
}

TEST(PersonalBest, FirstIterationSetsLaterImprovementLeads) {
  swarm::Swarm s;
  s.allocate(2, 1, {0.0f}, {1.0f});
  s.par_value = {0.25f, 0.75f};
  // First iteration: set, never an improvement, the lead stays particle 1.
  EXPECT_FALSE(swarm::update_personal_best(s, 1, -0.4f, Direction::minimise_abs, true));
  EXPECT_EQ(s.pbest[1], 0.4f);
  EXPECT_EQ(s.lead_particle, 0);
  s.par_value = {0.25f, 0.5f};
  EXPECT_FALSE(swarm::update_personal_best(s, 1, 0.4f, Direction::minimise_abs, false));  // equal
  EXPECT_TRUE(swarm::update_personal_best(s, 1, -0.1f, Direction::minimise_abs, false));
  EXPECT_EQ(s.pbest[1], 0.1f);
  EXPECT_EQ(s.lead_particle, 1);
  EXPECT_EQ(s.at(s.pbest_par, 0, 1), 0.5f);
  // Outside 1..11 nothing improves.
  EXPECT_FALSE(swarm::update_personal_best(s, 0, 99.0f, Direction::none, false));
  EXPECT_FALSE(swarm::update_personal_best(s, 0, -99.0f, Direction::none, false));
}

}  // namespace

#include "base/tests/test_files.h"
#include "swarm/swarm_files.h"

namespace {

TEST(ObjectiveWeightTable, MissingCountFileMeansNoRows) {
  TempFolder folder;
  std::filesystem::create_directories(folder.root / "Marlo.OUT" / "Multi_Obj");
  folder.write("Marlo.OUT/cumulative_multi_obj.txt", "header\n1 1 1 1 1 1 1 1 1 1 1 1\n");
  swarm::CALL_OF_Weights("Marlo.OUT/Multi_Obj/OF_weights.txt", "Marlo.OUT/Multi_Obj/Multi_Obj_no_beh_sims.txt");
  base::close_all_outputs();
  const std::string table = folder.read("Marlo.OUT/Multi_Obj/OF_weights.txt");
  const std::string header = table.substr(0, table.find('\n') + 1);
  std::string expected = header + header + "\n---------------------------------------\navg:  ";
  for (int c = 0; c < 11; ++c) expected += "0.000000    ";
  expected += "\n1/avg:  ";
  for (int c = 0; c < 11; ++c) expected += "0.000           ";
  EXPECT_EQ(table, expected);
}

}  // namespace
