// What the evaluation counts for the empty points of one side.
#pragma once

#include <array>

#include "search/shape.h"

namespace quorvel {

struct EvaluationWeights {
  // One line of an empty point, by the shape a stone there would make.
  std::array<int, shapeCount> shapes;
  // Lines that work together at one point.
  int fourThree;
  int doubleThree;
  int doubleFour;
  // The side to move's worth counts this many quarters of itself: its
  // threes and fours are a move nearer to five than the other side's, which
  // must answer them first.
  int toMoveQuarters;
};

extern const EvaluationWeights evaluationWeights;

}  // namespace quorvel
