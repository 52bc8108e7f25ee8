#include "recheck.h"

#include <string>
#include <vector>

#include "base/command.h"
#include "base/log.h"
#include "base/program.h"
#include "base/text_reader.h"
#include "output.h"
#include "sampling/parameter_files.h"
#include "swarm_files.h"

namespace swarm {

const RecheckMember kFlockRecheckOne = {
    .parameter_sets = "Marlo.OUT/Single_Obj/Single_Obj_beh_pars.txt",
    .count = "Marlo.OUT/Single_Obj/Single_Obj_no_beh_sims.txt",
    .counter_start = nullptr,
    .log_path = "ECHO/ECHO_flock_recheck_one.txt",
    .log_first_line = "ECHO of ECHO/ECHO_flock_recheck_one.exe\n",
    .count_failure = "Cannot open input file  Marlo.OUT/Single_Obj/Single_Obj_no_beh_sims.txt\n",
    .sets_failure = "Cannot open input file  Marlo.OUT/Single_Obj/Single_Obj_beh_pars.txt\n",
};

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

}  // namespace

int run_recheck(const RecheckMember& member) {
  if (member.counter_start) {
    base::OutFile counter;
    open_output(counter, kCounterPath);
    counter.put(member.counter_start);
  }
  base::Log log;
  open_output(log, member.log_path);
  log.put(member.log_first_line);
  log.put("Maximum Array dimensions:\n");
  log.printf("Max number of observations= %i\n", 10000);
  log.printf("Max number of parameters= %i\n", 100);
  log.printf("Max number of variables= %i\n", 100);

  int count = 0;
  {
    base::TextReader in;
    if (!in.open(member.count)) base::fail("%s", member.count_failure);
    std::string label;
    in.read_word(label);
    in.read_int(count);
    log.printf("%s  %i\n", label.c_str(), count);
  }

  std::vector<std::string> parameter_names;
  {
    base::TextReader in;
    if (!in.open(kSettingsPath)) base::fail("Cannot open input file  par_inf.txt\n");
    int swarm_size = 0, iterations = 0, use_pre_best = 0, no_pars = 0;
    float weight = 0.0f;
    in.read_count(swarm_size);
    log.printf("no of simulations=  %i\n", swarm_size);
    in.read_count(iterations);
    log.printf("no_iterations=  %i\n", iterations);
    in.read_float(weight);
    in.skip_line();
    log.printf("weight=  %f\n", weight);
    in.read_count(use_pre_best);
    log.printf("use_pre_best=  %i\n", use_pre_best);
    in.read_count(no_pars);
    log.printf("no_parameters=  %i\n", no_pars);
    // The names grow entry by entry: a count beyond what the file holds ends at its end.
    for (int i = 0; i < no_pars; ++i) {
      in.skip_space();
      if (in.at_end()) base::fail("%s: number of parameters %i is not possible\n", kSettingsPath, no_pars);
      {
        base::Allocating scope("memory allocation for par_name failed!\n");
        parameter_names.emplace_back();
      }
      std::string& name = parameter_names.back();
      float minimum = 0.0f, maximum = 0.0f;
      in.read_word(name);
      in.read_float(minimum);
      in.read_float(maximum);
      log.printf("%-40s %-15f %-15f\n", name.c_str(), minimum, maximum);
    }
    log.put("\n");
  }

  ObservationModel model;
  read_observation_model(kRecheckObservations, model, log);

  base::TextReader sets;
  if (!sets.open(member.parameter_sets)) base::fail("%s", member.sets_failure);
  std::vector<std::string> names;
  if (!read_series_names(model.No_Observed_Variables, names))
    base::fail("Cannot open input file %s !\n", kSeriesListPath);
  for (const std::string& name : names) log.printf("%s\n", name.c_str());

  std::vector<float> values(parameter_names.size(), 0.0f);
  for (int j = 1; j <= count; ++j) {
    // The whole set is read before model.in is written: a short file ends the runs.
    int number = 0;
    if (!sets.read_int(number))
      base::fail("!ERROR behavioural set %i in %s is missing or has a problem\n", j, member.parameter_sets);
    base::say("sim= %i\n", number);
    for (float& value : values)
      if (!sets.read_float(value))
        base::fail("!ERROR behavioural set %i in %s is missing or has a problem\n", j, member.parameter_sets);
    if (!sampling::write_model_input(kModelInputPath, parameter_names, values, "%s    %f\n"))
      base::fail("Cannot open output file %s\n", kModelInputPath);
    base::run_command("programbatch.bat");
    for (size_t k = 0; k < names.size(); ++k) {
      const std::string series_path = kOutputFolder + names[k];
      const std::string behavioural_path = kBehaviouralPrefix + names[k];
      base::TextReader in;
      if (!in.open(series_path)) base::fail("Cannot open input file %s !\n", series_path.c_str());
      base::OutFile out;
      if (!out.open(behavioural_path, base::OpenMode::append))
        base::fail("Cannot open input file %s !\n", behavioural_path.c_str());
      out.printf("  %i \n", number);
      int step = 0;
      float value = 0.0f;
      for (int i = 0; i < model.No_Observations[k]; ++i) {
        in.read_int(step);
        in.read_float(value);
        out.printf("%i  %f\n", step, value);
      }
    }
  }
  return 0;
}

int run_step_run_counter() {
  int run = 0;
  switch (sampling::read_run_counter(kCounterPath, run)) {
    case sampling::CounterRead::ok: break;
    case sampling::CounterRead::missing: base::fail("Cannot open input file  Marlo.IN/trk.txt");
    case sampling::CounterRead::unreadable: base::fail("ERROR! no run number in %s\n", kCounterPath);
  }
  base::say("simulation number   %i\n\n\n", run + 1);
  if (!sampling::write_run_counter(kCounterPath, " %i", run + 1)) base::fail("Cannot open output file %s\n", kCounterPath);
  return 0;
}

}  // namespace swarm
