/*
 * Turns a board into counts, and counts into a value. featuresOf() walks the empty points once and
 * adds up shapes and threats for both sides. From then on worthOf() and evaluate() need only those
 * counts, so new weights can be tried without a board. unquietOf() does read the board, so it must
 * be asked while the position is still loaded.
 */
#include "tune/features.h"

#include <cstddef>

namespace quorvel::tune {
namespace {

// A point adds one shape for each of its four directions, so a side's shape counts sum to four
// times the empty points.
void count(const SearchBoard& board, Player side, Point point, SideFeatures& features) {
  for (int direction = 0; direction < 4; ++direction) {
    ++features[static_cast<std::size_t>(board.shape(side, point, direction))];
  }
  // The lines that work together are the threats the board classified the
  // point by (searchboard::kindOf adds a bonus for exactly these).
  const std::uint8_t threats = board.threats(side, point);
  if (threats & threat::fourThree) ++features[shapeCount];
  if (threats & threat::doubleThree) ++features[shapeCount + 1];
  if (threats & threat::doubleFour) ++features[shapeCount + 2];
}

bool anyLegal(const SearchBoard& board, const PointSet& points, Player side) {
  bool found = false;
  // The walk goes through the whole set, but isLegal() is no longer asked once a point has passed.
  points.forEach([&](Point point) { found = found || board.isLegal(point, side); });
  return found;
}

}  // namespace

Features featuresOf(const SearchBoard& board) {
  Features features;
  const Player own = board.toMove();
  board.emptyPoints().forEach([&](Point point) {
    count(board, own, point, features.toMove);
    count(board, opponent(own), point, features.other);
  });
  return features;
}

long long worthOf(const SideFeatures& features, const EvaluationWeights& weights) {
  const std::array<int, weightCount> list = weightList(weights);
  long long worth = 0;
  for (std::size_t i = 0; i < featureCount; ++i)
    worth += static_cast<long long>(list[i]) * features[i];
  return worth;
}

long long evaluate(const Features& features, const EvaluationWeights& weights) {
  // The board's sums are ints and its quarters divide as ints do.
  const int own = static_cast<int>(worthOf(features.toMove, weights));
  const int other = static_cast<int>(worthOf(features.other, weights));
  // Multiplied before dividing, as the order changes the result: 101 with 6 quarters gives 606 / 4
  // = 151, while 101 / 4 * 6 would give 150.
  return own * weights.toMoveQuarters / 4 - other;
}

Unquiet unquietOf(const SearchBoard& board, bool fourToPlayCounts) {
  const Player own = board.toMove();
  const Player other = opponent(own);
  // The order decides the answer when several hold: a five to make comes before one to block, and
  // a five to block before the side's own double four.
  if (anyLegal(board, board.fives(own), own)) return Unquiet::fiveToPlay;
  if (!board.fives(other).empty()) return Unquiet::mustBlock;
  if (anyLegal(board, board.doubleFours(own), own)) return Unquiet::twoWinsToPlay;
  if (board.threatensTwoWins(other)) return Unquiet::threatened;
  if (fourToPlayCounts && anyLegal(board, board.fours(own), own)) return Unquiet::fourToPlay;
  return Unquiet::none;
}

}  // namespace quorvel::tune
