// What the four lines of an empty point make together for one side: the
// threats that put it in the board's sets, and its worth to the evaluation.
// Inline here because the board classifies a point each time one of its lines
// changes shape (search/board/lines.cpp).
#pragma once

#include <cstdint>

#include "search/board.h"
#include "search/board/counts.h"
#include "search/weights.h"

namespace quorvel::searchboard {

struct PointKind {
  std::uint8_t threats;
  int worth;
};

// `lineWorth`: the worth of the four lines each on its own; lines that work
// together at the point add theirs here, by the rule's weights.
inline PointKind kindOf(LineCounts counts, int lineWorth, const EvaluationWeights& weights) {
  const unsigned fours = counts.fours();
  const unsigned threes = counts.openThrees();
  std::uint8_t threats = 0;
  int worth = lineWorth;
  if (counts.fives() > 0) threats |= threat::five;
  if (fours > 0) threats |= threat::four;
  if (counts.twoWins()) {
    threats |= threat::doubleFour;
    worth += weights.doubleFour;
  }
  if (threes > 0) threats |= threat::three;
  if (threes > 1) {
    threats |= threat::doubleThree;
    worth += weights.doubleThree;
  }
  if (fours > 0 && threes > 0) {
    threats |= threat::fourThree;
    worth += weights.fourThree;
  }
  if (counts.overlines() > 0) threats |= threat::overline;
  return {threats, worth};
}

}  // namespace quorvel::searchboard
