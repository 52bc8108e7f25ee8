#include "observation_set.h"

#include <string_view>

#include "base/program.h"
#include "base/text_reader.h"

namespace scoring {
namespace {

// A value first on its line; the rest of the line is a comment, skipped whatever its length.
// A value that cannot be read leaves the field as it was.
void read_line_int(base::TextReader& in, int& value) { in.read_count(value); }

void read_line_float(base::TextReader& in, float& value) {
  in.read_float(value);
  in.skip_line();
}

// A value line read into `field` and echoed to the log with `line`.
void echo_int(base::TextReader& in, base::Log& log, const char* line, int& field) {
  read_line_int(in, field);
  log.printf(line, field);
}

void echo_float(base::TextReader& in, base::Log& log, const char* line, float& field) {
  read_line_float(in, field);
  log.printf(line, field);
}

// A table of `count` default entries, allocated under its own failure message.
template <class T>
void allocate(const char* message, std::vector<T>& table, size_t count) {
  base::Allocating scope(message);
  table.resize(count, T{});
}

}  // namespace

void CALL_Read_Observations(const ObservationReading& how, ObservationSet& set, base::Log& log) {
  base::TextReader in;
  if (!in.open(how.path)) base::fail("%s", how.open_failure);
  log.put(how.header);

  echo_int(in, log, "total number of variables=  %i\n", set.No_Observed_Variables);
  read_line_int(in, set.Type_of_Goal_Fn);
  log.printf(how.type_line, set.Type_of_Goal_Fn);
  if (!how.layout_a) {
    set.Coef.assign(how.coef_count, 0.0f);
    // The weights come from their own line only: a line short of numbers leaves the rest at 0
    // rather than taking the next line's value.
    for (float& c : set.Coef) {
      if (in.peek_line().find_first_not_of(" \t\r\v\f") != std::string_view::npos) in.read_float(c);
      log.printf("%f  ", c);
    }
    in.skip_line();
    if (how.coef_count > 0) log.put(how.coef_end);
  }
  echo_float(in, log, how.threshold_line, set.Behave_Threshold);
  echo_float(in, log, "Power of MSN=  %f\n", set.PMNS);
  log.put("\n");

  // The variable count is not limited, but the variables must be in the file: the tables grow
  // variable by variable, and a count beyond what the file holds ends at the file's end.
  // A model without variables gives nothing to score.
  if (set.No_Observed_Variables <= 0)
    base::fail("%s: number of variables %i is not possible\n", how.path, set.No_Observed_Variables);
  const size_t count = set.No_Observed_Variables > 0 ? static_cast<size_t>(set.No_Observed_Variables) : 0;
  set.Variable_Weight.clear();
  set.Weight_Below.clear();
  set.Weight_Above.clear();
  set.Pcnt_Error.clear();
  set.Variable_Name.clear();
  set.Dynamic_Flow_Separation.clear();
  set.Constant_Flow_Threshold.clear();
  set.No_Observations.clear();
  set.Observed_Values.clear();
  set.Separation_Value.clear();
  set.Sum_Var_Wt = 0.0f;

  for (int v = 0; v < static_cast<int>(count); ++v) {
    in.skip_space();
    if (in.at_end()) base::fail("%s: number of variables %i is not possible\n", how.path, set.No_Observed_Variables);
    allocate("memory allocation for Variable_Weight failed!\n", set.Variable_Weight, v + 1);
    allocate("memory allocation for Weight_Below failed!\n", set.Weight_Below, v + 1);
    allocate("memory allocation for Weight_Above failed!\n", set.Weight_Above, v + 1);
    allocate("memory allocation for Pcnt_Error failed!\n", set.Pcnt_Error, v + 1);
    allocate("memory allocation for Variable_Name failed!\n", set.Variable_Name, v + 1);
    allocate("memory allocation for Dynamic_Flow_Separation failed!\n", set.Dynamic_Flow_Separation, v + 1);
    allocate("memory allocation for Constant_Flow_Threshold failed!\n", set.Constant_Flow_Threshold, v + 1);
    allocate("memory allocation for No_Observations failed!\n", set.No_Observations, v + 1);
    allocate("memory allocation for Observed_Values failed!\n", set.Observed_Values, v + 1);
    allocate("memory allocation for Separation_Value failed!\n", set.Separation_Value, v + 1);
    in.read_word(set.Variable_Name[v]);
    in.skip_line();
    log.printf("variable name= %s\n", set.Variable_Name[v].c_str());
    echo_float(in, log, "variable weight= %f\n", set.Variable_Weight[v]);
    set.Sum_Var_Wt += set.Variable_Weight[v];
    if (how.layout_a) echo_int(in, log, "dynamic flow separation= %i\n", set.Dynamic_Flow_Separation[v]);
    echo_float(in, log, "constant flow threshold= %f\n", set.Constant_Flow_Threshold[v]);
    echo_float(in, log, "weight below= %f\n", set.Weight_Below[v]);
    echo_float(in, log, "weight above= %f\n", set.Weight_Above[v]);
    echo_float(in, log, "percent error= %f\n", set.Pcnt_Error[v]);
    echo_int(in, log, "number of observations= %i\n", set.No_Observations[v]);
    in.skip_line();  // column header
    if (set.No_Observations[v] > how.max_observations)
      base::fail("ERROR! No. OF OBSERVATIONS > %i for variable no. %i\n", how.max_observations + 1, v + 1);

    const int n = set.No_Observations[v] > 0 ? set.No_Observations[v] : 0;
    const bool fourth = how.layout_a && set.Dynamic_Flow_Separation[v] >= 0;
    set.Observed_Values[v].assign(n, 0.0f);
    if (how.layout_a) set.Separation_Value[v].assign(n, 0.0f);
    int index = 0;
    std::string label;
    for (int i = 0; i < n; ++i) {
      // Index and date label are dropped; a row that cannot be read would leave every
      // later value at zero without notice, so it is reported.
      bool ok = in.read_int(index) && in.read_word(label) && in.read_float(set.Observed_Values[v][i]);
      if (ok && fourth) ok = in.read_float(set.Separation_Value[v][i]);
      if (!ok)
        base::fail("ERROR! cannot read observation %i of variable no. %i in %s\n", i + 1, v + 1, how.path);
    }
    log.put(how.variable_end);
  }
  log.put(how.closing);
}

}  // namespace scoring
