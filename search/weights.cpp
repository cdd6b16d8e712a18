/*
 * Defines the weights that weightsFor picks when the rule is not renju.
 */
#include "search/weights.h"

namespace quorvel {

// With toMoveQuarters at 6, the side to move's worth counts 1.5 times.
const EvaluationWeights evaluationWeights = {
    .shapes = {0, 1, 3, 10, 12, 40, 50, 200, 1000, 0},
    .fourThree = 300,
    .doubleThree = 150,
    .doubleFour = 500,
    .toMoveQuarters = 6,
};

}  // namespace quorvel
