// The band of one step: the N runs' values sorted, binned into ten bins, and the 2.5 and 97.5
// percent points interpolated between the cumulative percentages at the bin centres.
#pragma once

namespace band {

/// The band of one variable at one step.
struct StepBand {
  float L95PPU = 0.0f;  ///< the 2.5 percent point
  float M95PPU = 0.0f;  ///< the mean of the runs
  float U95PPU = 0.0f;  ///< the 97.5 percent point
};

/// Sorts DATA[0..N) ascending, in the order an exchange sort that swaps only on "later value
/// strictly smaller" gives. Without NaN every ascending sort gives that order; with NaN the
/// exchange sort itself runs, since NaN compares false both ways.
void CALL_Sort(float* DATA, int N);

/// The band of the sorted DATA[0..N), N >= 1, in single precision: mean; bin width and half
/// width; centres and upper bounds by repeated addition; counts with a tolerance of 1e-7 on
/// each upper bound; cumulative percentages; linear interpolation. A bound whose percentage is
/// never reached (NaN values stop the counting) is NaN.
StepBand CALL_Histogram(const float* DATA, int N);

/// The band of one step from its unsorted values: 0, 0, 0 when every value is 0 (no values
/// included), else sorted and binned.
StepBand step_band(float* DATA, int N);

}  // namespace band
