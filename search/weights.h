// What the evaluation counts for the empty points of one side.
#pragma once

#include <array>

#include "rules/rules.h"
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

  bool operator==(const EvaluationWeights&) const = default;
};

// The weights the search plays with, compiled in when the build is
// configured: search/weights.txt under freestyle and exact five,
// search/weights-renju.txt under renju. Each rule plays with the weights
// that played best under it: weights fitted to games scored better than the
// hand weights under renju and lost to them under freestyle at 200 ms a move
// (docs/strength.md).
extern const EvaluationWeights evaluationWeights;
extern const EvaluationWeights renjuWeights;

inline const EvaluationWeights& weightsFor(Rule rule) {
  return rule.renju ? renjuWeights : evaluationWeights;
}

// The weights as they were first set by hand, where the tuner starts
// (tune/, scripts/tune) and what its results are held against.
inline constexpr EvaluationWeights handWeights = {
    .shapes = {0, 1, 3, 10, 12, 40, 50, 200, 1000, 0},
    .fourThree = 300,
    .doubleThree = 150,
    .doubleFour = 500,
    .toMoveQuarters = 6,
};

}  // namespace quorvel
