/*
 * Re-runs the behavioural parameter sets that a search saved, and steps the run counter.
 * run_recheck reads the count file, the settings' parameter names, the observation model, the
 * series names and every set before it writes anything. Then it resets the counter if the member
 * asks, empties the behavioural series files, and for each set writes the model input, runs
 * programbatch.bat, reads the run's series and appends them as one block per series file. The two
 * member records differ only in the search folder they read, their log texts and whether the
 * counter is reset.
 */
#include "recheck.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "base/command.h"
#include "base/log.h"
#include "base/number_parse.h"
#include "base/program.h"
#include "base/text_reader.h"
#include "output.h"
#include "sampling/parameter_files.h"
#include "swarm_files.h"

namespace swarm {

// Leaves the run counter as it is, since counter_start is nullptr.
const RecheckMember kFlockRecheckOne = {
    .parameter_sets = "Marlo.OUT/Single_Obj/Single_Obj_beh_pars.txt",
    .count = "Marlo.OUT/Single_Obj/Single_Obj_no_beh_sims.txt",
    .counter_start = nullptr,
    .log_path = "ECHO/ECHO_flock_recheck_one.txt",
    .log_first_line = "ECHO of ECHO/ECHO_flock_recheck_one.exe\n",
    .count_failure = "Cannot open input file  Marlo.OUT/Single_Obj/Single_Obj_no_beh_sims.txt\n",
    .sets_failure = "Cannot open input file  Marlo.OUT/Single_Obj/Single_Obj_beh_pars.txt\n",
};

// Rewrites the run counter to "   0 \n" before the first re-run.
const RecheckMember kFlockRecheckMany = {
    .parameter_sets = "Marlo.OUT/Multi_Obj/Multi_Obj_beh_pars.txt",
    .count = "Marlo.OUT/Multi_Obj/Multi_Obj_no_beh_sims.txt",
    .counter_start = "   0 \n",
    .log_path = "ECHO/ECHO_flock_recheck_many.txt",
    .log_first_line = "ECHO of flock_recheck_many.exe\n",
    .count_failure = "Cannot open input file  Marlo.OUT/Multi_Obj/Multi_Obj_no_beh_sims.txt\n",
    .sets_failure = "Cannot open input file  Marlo.OUT/Multi_Obj/Multi_Obj_beh_pars.txt\n",
};

namespace {

// The log texts that read_observation_model writes while a recheck reads the observation model.
const ObservationTexts kRecheckObservations = {
    .open_failure = "Cannot open input file  Marlo.IN/observed.txt",
    .heading = "",
    .opened_line = "----- Reading observed file ------\n",
    .count_line = "total number of variables=  %i\n",
    .type_line = "obj fn type=  %i\n",
    .threshold_line = "behavioral threshold=  %f\n",
    .power_line = "Power of MSN=  %f\n\n",
    .name_line = "variable name= %s\n",
    .weight_line = "variable weight= %f\n",
    .flow_threshold_line = "constant flow threshold= %f\n",
    .below_line = "weight below= %f\n",
    .above_line = "weight above= %f\n",
    .error_line = "percent error= %f\n",
    .observations_line = "number of observations= %i\n",
    .variable_end = "------ end of observation file\n",
    .closing = "\n-----------------end of observation----------------------------\n\n",
};

// Reads set `position` of the behavioural parameter sets: one line holding the set's number and
// `values.size()` values (blank lines between sets are passed over). A file that ends first, a
// line with more or fewer items, or an item that is not a number ends the program naming the line.
void read_set(base::TextReader& in, const char* path, int position, int count, int& number,
              std::vector<float>& values) {
  // Blank lines before a set are skipped; reaching the end first means the count file promises
  // more sets than this file holds, so the message names that count.
  std::string_view line;
  while (true) {
    if (in.at_end()) base::fail("%s: number of behavioural sets %i is not possible\n", path, count);
    line = in.peek_line();
    if (line.find_first_not_of(" \t\r\v\f") != std::string_view::npos) break;
    in.skip_line();
  }
  // Kept before splitting, because the final skip_line moves the reader past this line and the
  // messages must name it.
  const long line_number = in.line_number();
  std::vector<std::string_view> items;
  // Splits on blanks: `at` moves to each token's end, and min() turns npos into the line's length
  // for the last token; for example "3  0.5 1.2" gives "3", "0.5" and "1.2".
  for (size_t at = 0;;) {
    const size_t start = line.find_first_not_of(" \t\r\v\f", at);
    if (start == std::string_view::npos) break;
    const size_t end = std::min(line.find_first_of(" \t\r\v\f", start), line.size());
    items.push_back(line.substr(start, end - start));
    at = end;
  }
  // With two parameters, a line must hold exactly three items: the set number first, then one
  // value per parameter.
  if (items.size() != values.size() + 1)
    base::fail("%s line %ld: set %i holds %i items where its number and %i values are due\n", path, line_number,
               position, static_cast<int>(items.size()), static_cast<int>(values.size()));
  // The whole token must be taken as an integer; a parse that stops short of its length ends the
  // program.
  if (base::parse_int(items[0], number) != items[0].size())
    base::fail("%s line %ld: '%s' is not a set number\n", path, line_number, base::shown_token(items[0]).c_str());
  for (size_t i = 0; i < values.size(); ++i)
    if (!base::parse_float_token(items[i + 1], values[i]))
      base::fail("%s line %ld: '%s' is not a number\n", path, line_number, base::shown_token(items[i + 1]).c_str());
  // Moves past the set's line so the next call starts on the following set.
  in.skip_line();
}

}  // namespace

// Returns 0 once every set has run, or 1 as soon as a batch step fails; every input failure ends
// the program before any output is touched.
int run_recheck(const RecheckMember& member) {
  base::Log log;
  open_output(log, member.log_path);
  log.put(member.log_first_line);
  log.put("Maximum Array dimensions:\n");
  // These capacities are only printed; nothing below is limited by them.
  log.printf("Max number of observations= %i\n", 10000);
  log.printf("Max number of parameters= %i\n", 100);
  log.printf("Max number of variables= %i\n", 100);

  // Every input is read and checked before any output is written: a recheck that cannot make
  // all its runs makes none.
  int count = 0;
  {
    base::TextReader in;
    // The count file holds a label word and then the number of sets; both are echoed to the log.
    if (!in.open(member.count)) base::fail("%s", member.count_failure);
    std::string label;
    in.read_word(label);
    in.read_int(count);
    log.printf("%s  %i\n", label.c_str(), count);
  }

  std::vector<std::string> parameter_names;
  {
    base::TextReader in;
    // Only the parameter names are kept from the settings: each set brings its own values, and the
    // ranges are just logged.
    if (!in.open(kSettingsPath)) base::fail("Cannot open input file  par_inf.txt\n");
    refuse_empty(in);
    int swarm_size = 0, iterations = 0, use_pre_best = 0, no_pars = 0;
    float weight = 0.0f;
    need_count(in, swarm_size);
    log.printf("no of simulations=  %i\n", swarm_size);
    need_count(in, iterations);
    log.printf("no_iterations=  %i\n", iterations);
    // The weight is read as a float and the rest of its line is passed over before the next count.
    in.need_float(weight);
    in.skip_line();
    log.printf("weight=  %f\n", weight);
    need_count(in, use_pre_best);
    log.printf("use_pre_best=  %i\n", use_pre_best);
    need_count(in, no_pars);
    log.printf("no_parameters=  %i\n", no_pars);
    // The names grow entry by entry: a count beyond what the file holds ends at its end.
    for (int i = 0; i < no_pars; ++i) {
      in.skip_space();
      if (in.at_end()) base::fail("%s: number of parameters %i is not possible\n", kSettingsPath, no_pars);
      {
        // The scope covers only the growth of the name table, which gives its allocation failure
        // this message.
        base::Allocating scope("memory allocation for par_name failed!\n");
        parameter_names.emplace_back();
      }
      std::string& name = parameter_names.back();
      float minimum = 0.0f, maximum = 0.0f;
      in.read_word(name);
      in.need_float(minimum);
      in.need_float(maximum);
      log.printf("%-40s %-15f %-15f\n", name.c_str(), minimum, maximum);
    }
    log.put("\n");
  }

  ObservationModel model;
  // The model's number of observed variables decides how many series names are read next.
  read_observation_model(kRecheckObservations, model, log);

  base::TextReader sets;
  if (!sets.open(member.parameter_sets)) base::fail("%s", member.sets_failure);
  std::vector<std::string> names;
  if (!read_series_names(model.No_Observed_Variables, names))
    base::fail("Cannot open input file %s !\n", kSeriesListPath);
  for (const std::string& name : names) log.printf("%s\n", name.c_str());

  // The sets re-run, read whole before the first run.
  std::vector<int> numbers;
  std::vector<std::vector<float>> set_values;
  // Positions count from 1 for the messages; a count of zero or below reads no set and makes no
  // run.
  for (int j = 1; j <= count; ++j) {
    int number = 0;
    // Sized to the parameter count, so read_set demands exactly that many values per line.
    std::vector<float> values(parameter_names.size(), 0.0f);
    read_set(sets, member.parameter_sets, j, count, number, values);
    numbers.push_back(number);
    set_values.push_back(std::move(values));
  }
  sets.close();
  // The batch command is only required when there is a set to run.
  if (count > 0) need_command("programbatch.bat");

  // The outputs. The behavioural series are emptied before the first re-run, as they must hold
  // the re-runs' blocks from their start; without a set to re-run they are left as they are.
  if (member.counter_start) {
    base::OutFile counter;
    open_output(counter, kCounterPath);
    counter.put(member.counter_start);
  }
  // Only here, after all reads passed and with at least one set, are the old behavioural series
  // removed.
  if (count > 0)
    for (const std::string& name : names) remove_result(kBehaviouralPrefix + name);

  RunSeries series;
  // Sets run in file order; `number` is the set's own number from its line, used on the console,
  // for the step and in the block header.
  for (int j = 0; j < count; ++j) {
    const int number = numbers[static_cast<size_t>(j)];
    base::say("sim= %i\n", number);
    // Each run's model input pairs every parameter name with this set's value, one per line.
    if (!sampling::write_model_input(kModelInputPath, parameter_names, set_values[static_cast<size_t>(j)], "%s    %f\n"))
      base::fail("Cannot open output file %s\n", kModelInputPath);
    // A failed step stops the runs: no set gets another set's series.
    if (!base::run_step("programbatch.bat", number)) return 1;
    // The series are read right after the step, so each block holds the output of this set's run,
    // headed by "  %i \n" with its number.
    read_run_series(names, model, series);
    append_behavioural_blocks(names, series, number, "  %i \n", "  ");
  }
  return 0;
}

// The counter's first integer plus one is shown and rewritten as " %i"; for example a counter
// holding 4 is rewritten as " 5".
int run_step_run_counter() {
  const int run = read_counter_to_step("Cannot open input file  Marlo.IN/trk.txt");
  base::say("simulation number   %i\n\n\n", run + 1);
  if (!sampling::write_run_counter(kCounterPath, " %i", run + 1)) base::fail("Cannot open output file %s\n", kCounterPath);
  return 0;
}

}  // namespace swarm
