// The observation model: observed variables, their weights, thresholds and observed values.
#pragma once
#include <string>
#include <vector>

#include "base/log.h"

namespace scoring {

/// The observation model of one pass; per-variable tables indexed from 0 (variable v is
/// entry v - 1), observations likewise.
struct ObservationSet {
  int No_Observed_Variables = 0;
  int Type_of_Goal_Fn = 0;              ///< objective-function number
  float PMNS = 0.0f;                    ///< power of the modified efficiency
  float Behave_Threshold = 0.0f;
  float Sum_Var_Wt = 0.0f;              ///< float sum of the variable weights
  std::vector<float> Coef;              ///< objective weights (multi-objective readers)
  std::vector<std::string> Variable_Name;
  std::vector<float> Variable_Weight;
  std::vector<int> Dynamic_Flow_Separation;  ///< separation flag (second layout)
  std::vector<float> Constant_Flow_Threshold;
  std::vector<float> Weight_Below;
  std::vector<float> Weight_Above;
  std::vector<float> Pcnt_Error;
  std::vector<int> No_Observations;
  std::vector<std::vector<float>> Observed_Values;
  std::vector<std::vector<float>> Separation_Value;  ///< fourth column (second layout)
};

/// How a program reads its observation model.
struct ObservationReading {
  const char* path;          ///< "Orvan.IN/observed.txt"
  const char* open_failure;  ///< console text when it cannot be opened
  bool layout_a;             ///< the older layout: no weights line, a separation flag per variable
  int coef_count;            ///< numbers read from the weights line; 0 skips the line whole
  const char* header;        ///< first log line
  const char* type_line;     ///< log line of the objective number ("%i", or a text ignoring it)
  const char* closing;       ///< log lines after the last variable
  int max_observations;      ///< observations per variable accepted
  const char* threshold_line = "behavioral threshold=  %f\n";  ///< log line of the threshold ("%f")
  const char* coef_end = "\n";      ///< log text after the weights, when they are read
  const char* variable_end = "\n";  ///< log text after each variable's rows
};

/// Reads the observation model into `set`, echoing to `log`. Ends the program with its
/// message on a failure.
void CALL_Read_Observations(const ObservationReading& how, ObservationSet& set, base::Log& log);

}  // namespace scoring
