// The scoring pass in the forms the later scorers take: parameter sets from memory, a per-run
// pass without sets over the current run's series, and the best-run number and last-goal files.
// Each form is checked against the file form of score_one_plain on the same runs.
#include "scoring/goal_pass.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/tests/test_files.h"
#include "scoring/single_objective.h"

namespace fs = std::filesystem;

namespace {

using scoring::kScoreOnePlain;

// The plain_ns project: two variables (the second split), three runs numbered 11 to 13.
struct Project : TempFolder {
  scoring::ParameterTable pars;
  scoring::ObservationSet obs;
  base::Log log;  // not open: writes nothing

  Project() {
    fs::copy(fs::path(SCORING_CASES_DIR) / "plain_ns" / "given", root, fs::copy_options::recursive);
    scoring::CALL_Read_Inf(kScoreOnePlain.inf, pars, log);
    scoring::CALL_Read_Observations(kScoreOnePlain.observations, obs, log);
  }
};

TEST(GoalPass, SetsFromMemoryScoreAsTheFileRows) {
  Project p;
  const scoring::PassResult from_file = scoring::CALL_Calc_Goal(kScoreOnePlain.pass, p.pars, p.obs, p.log);
  const std::string file_table = p.read("Orvan.OUT/single_obj/single_obj_goal.txt");

  scoring::PassRow row = kScoreOnePlain.pass;
  row.sets = {.source = scoring::SetSource::memory, .path = nullptr, .open_failure = nullptr};
  row.files.best_number_path = "Orvan.OUT/single_obj/best_sim_nr.txt";
  row.files.best_number_line = " %i\n";
  const std::vector<std::vector<float>> sets = {{-10, 0.25f}, {0, 0.5f}, {10, 0.75f}};
  const scoring::PassResult from_memory = scoring::CALL_Calc_Goal(row, p.pars, p.obs, p.log, &sets);

  // The rows are numbered by position instead of by the file's run numbers 11 to 13.
  std::string expected = file_table;
  for (const char* number : {"\n11", "\n12", "\n13"}) expected.replace(expected.find(number), 3, std::string{'\n', number[2], ' '});
  EXPECT_EQ(p.read("Orvan.OUT/single_obj/single_obj_goal.txt"), expected);
  EXPECT_EQ(from_memory.goals.Best_Run, from_file.goals.Best_Run);
  EXPECT_EQ(from_memory.goals.Best_Parameters, from_file.goals.Best_Parameters);
  EXPECT_EQ(from_memory.sims.Best_Simulation, from_file.sims.Best_Simulation);
  EXPECT_EQ(from_memory.sims.Names, (std::vector<std::string>{"flow_out_1.txt", "FLOW_OUT_3.txt"}));
  EXPECT_EQ(from_memory.runs, 3);
  EXPECT_EQ(p.read("Orvan.OUT/single_obj/best_sim_nr.txt"), " 2\n");
}

TEST(GoalPass, PerRunPassOverTheCurrentRun) {
  // The third block of each series file alone, without its number line, in Marlo.OUT/.
  Project p;
  const scoring::PassResult all = scoring::CALL_Calc_Goal(kScoreOnePlain.pass, p.pars, p.obs, p.log);
  fs::create_directory(p.root / "Marlo.OUT");
  for (const char* name : {"FLOW_OUT_1.txt", "FLOW_OUT_3.txt"}) {  // as on disk
    const std::string series = p.read(std::string("Orvan.OUT/") + name);
    p.write(std::string("Marlo.OUT/") + name, series.substr(series.find("   3 \n") + 6));
  }
  fs::remove_all(p.root / "Orvan.OUT" / "single_obj");

  scoring::PassRow row = kScoreOnePlain.pass;
  row.sets = {.source = scoring::SetSource::none, .path = nullptr, .open_failure = nullptr};
  row.series.output_folder = "Marlo.OUT/";
  row.series_form = scoring::SeriesForm::current_run;
  row.best_test = false;
  row.goal_rows = scoring::GoalRows::none;
  row.files = {.goal_path = nullptr, .goal_type_line = nullptr, .goal_column_head = nullptr,
               .goal_column_tail = nullptr, .goal_row_number = nullptr, .goal_row_value = nullptr,
               .goal_row_goal = nullptr, .best_sim_path = nullptr, .best_sim_count = nullptr,
               .best_sim_gap = false, .best_par_path = nullptr, .best_par_head_min = nullptr,
               .best_par_head_max = nullptr, .reports_behavioural = false, .best_number_path = nullptr,
               .best_number_line = nullptr, .last_goal_path = "model.out", .last_goal_line = "%f\n"};
  const scoring::PassResult one = scoring::CALL_Calc_Goal(row, p.pars, p.obs, p.log);

  EXPECT_EQ(one.runs, 1);
  EXPECT_EQ(one.last_goal, all.last_goal);
  EXPECT_EQ(p.read("model.out"), "0.696296\n");
  EXPECT_EQ(one.goals.Best_Run, 0);  // no best test
  EXPECT_FALSE(fs::exists(p.root / "Orvan.OUT" / "single_obj"));
}

}  // namespace
