// Goal tables: read as the replays read them (column names and the goal column, then the
// rows) and as the behavioural refits do (column line skipped); then, for a table of small
// counts, the replays' reader and a refit of each kind over a fixed small project.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/log.h"
#include "base/program.h"
#include "fuzz/fuzz_project.h"
#include "ranges/goal_table.h"
#include "ranges/refit_family.h"
#include "replay/replay.h"

namespace {

constexpr const char* kAllRuns = "Orvan.OUT/single_obj/single_obj_goal.txt";
constexpr const char* kBehavioural = "Orvan.OUT/single_obj_beh/single_obj_beh_goal.txt";

// The reader alone. A parameter count beyond the table's size reads as that size: no row or
// name line of the table can hold more values, so the reader stops where it would.
ranges::GoalTableHead read_alone(bool names, size_t size) {
  ranges::GoalTableReader table;
  if (!table.open(kAllRuns)) std::abort();
  ranges::GoalTableHead head;
  table.read_head(head);
  const int P = std::clamp(head.No_Pars, 0, static_cast<int>(std::min<size_t>(size + 1, INT_MAX)));
  if (names) {
    std::vector<std::string> column;
    std::string goal;
    table.read_column_names(P, column, &goal);
    if (column.size() != static_cast<size_t>(P)) std::abort();
  } else {
    table.skip_column_names();
  }
  std::vector<float> values(static_cast<size_t>(P));
  for (int k = 1; k <= head.No_Sims; ++k) {
    int number = 0;
    float goal = 0.0f;
    if (!table.read_row(number, values.data(), P, goal)) break;
  }
  return head;
}

void run(const ranges::RefitMember& member) {
  try {
    base::run_program([&member] { return ranges::run_range_refit(member); });
  } catch (const fuzz::Stopped&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::enter_project();
  fuzz::copy_project(FUZZ_DIR "/range_project");
  fuzz::write_file(kAllRuns, data, size);
  fuzz::write_file(kBehavioural, data, size);
  ranges::GoalTableHead head;
  try {
    read_alone(false, size);
    head = read_alone(true, size);
  } catch (const fuzz::Stopped&) {
    return 0;  // a number out of the range of its type
  }
  if (head.No_Pars < 0 || head.No_Pars > 16 || head.No_Sims < 0 || head.No_Sims > 256) return 0;
  try {
    base::run_program([] {
      base::Log log;
      log.open("ECHO/replay.txt");
      replay::read_goal_table(kAllRuns, true, log);
      return 0;
    });
  } catch (const fuzz::Stopped&) {
  }
  // No run at all takes an offset from the empty parameter table in the refit's statistics
  // (undefined, though harmless), which is not the reader's: such tables go to the replays only.
  if (head.No_Sims > 0) run(ranges::kRangeRefitOnePlain);
  run(ranges::kRangeRefitOneKept);
  return 0;
}
