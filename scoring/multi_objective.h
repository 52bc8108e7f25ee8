// The multi-objective batch scorers: every run under all eleven measures, ranked by the multi
// goal; rows of the same scorer table and pass as the single-objective scorers.
#pragma once
#include "measures.h"
#include "multi_goal.h"
#include "single_objective.h"

namespace scoring {

extern const SingleScorer kScoreManyKept;
extern const SingleScorer kScoreManyPlain;

/// Measure log texts of score_many_kept and of score_many_plain.
extern const MeasureLog kManyKeptLogs[11];
extern const MeasureLog kManyPlainLogs[11];

}  // namespace scoring
