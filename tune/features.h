// What the evaluation counts in a position, read once from the search's
// board, so that the tuner values any weights with a sum instead of a board:
// per side, how many lines of empty points make each shape and how many
// empty points have each kind of lines working together. The side to move's
// counts are kept apart from the other side's, because its worth is raised
// by toMoveQuarters.
#pragma once

#include <array>
#include <cstdint>

#include "search/board.h"
#include "search/weights.h"
#include "tune/weights_file.h"

namespace quorvel::tune {

// Per side: the shapes (search/shape.h order), then fourThree, doubleThree,
// doubleFour, as the weights name them (the last weight, toMoveQuarters,
// counts nothing).
inline constexpr int featureCount = weightCount - 1;
using SideFeatures = std::array<std::int32_t, featureCount>;

struct Features {
  SideFeatures toMove{};
  SideFeatures other{};
};

Features featuresOf(const SearchBoard& board);

// The side's worth: the weights summed over its counts.
long long worthOf(const SideFeatures& features, const EvaluationWeights& weights);

// The position's value for the side to move as SearchBoard::evaluation()
// gives it under these weights, to the unit.
long long evaluate(const Features& features, const EvaluationWeights& weights);

// Why a position's static value says little about it, so that it is left
// out of the fit: where the search would not stop at it either (a five to
// play, two winning points to make, a five to block, the other side about to
// make an open four), or, when asked, where the side to move can make a four.
enum class Unquiet : std::uint8_t {
  none,
  fiveToPlay,
  twoWinsToPlay,
  mustBlock,
  threatened,
  fourToPlay,
};
inline constexpr int unquietKinds = 6;

Unquiet unquietOf(const SearchBoard& board, bool fourToPlayCounts);

}  // namespace quorvel::tune
