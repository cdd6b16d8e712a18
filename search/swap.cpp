#include "search/swap.h"

#include <algorithm>

#include "rules/rulemove.h"

namespace quorvel {
namespace {

bool isEmpty(const Position& position) {
  for (int row = 0; row < position.height; ++row) {
    for (int column = 0; column < position.width; ++column) {
      if (position.hasStone(row, column, Player::one) ||
          position.hasStone(row, column, Player::two)) {
        return false;
      }
    }
  }
  return true;
}

// True when `side` makes a five under the rule on some free cell.
bool hasFive(const Position& position, Player side, Rule rule, Player black) {
  const bool isBlack = side == black;
  for (int row = 0; row < position.height; ++row) {
    for (int column = 0; column < position.width; ++column) {
      if (position.isPlayable(row, column) &&
          makesWin(position, row, column, side, rule, isBlack)) {
        return true;
      }
    }
  }
  return false;
}

// The three stones of the empty board's opening: the centre is as good a
// first stone as any, and the table answers for each side in turn.
Swap2Choice openingStones(const Position& empty, Rule rule) {
  std::vector<Move> stones{{empty.height / 2, empty.width / 2}};
  for (int placed = 1; placed < 3; ++placed) {
    const RuleMove next = chooseTableMove(openingPosition(empty.width, empty.height, stones), rule);
    // A board of five by five or more with one or two stones always has a move.
    if (next.outcome != RuleMove::Outcome::move) break;
    stones.push_back(next.move);
  }
  return {false, stones};
}

// The most a single stone is worth to `side`'s own lines anywhere on the
// board, as the rule counts them.
Score bestOwnValue(const Position& position, Player side, Rule rule, Player black) {
  Score best = 0;
  for (int row = 0; row < position.height; ++row) {
    for (int column = 0; column < position.width; ++column) {
      if (!position.isPlayable(row, column)) continue;
      best = std::max(best, ruleSideScore(position, row, column, side, rule, side == black));
    }
  }
  return best;
}

}  // namespace

Position openingPosition(int width, int height, std::span<const Move> stones) {
  Position position = emptyPosition(width, height);
  const bool blackToMove = stones.size() % 2 == 0;
  for (std::size_t i = 0; i < stones.size(); ++i) {
    const bool black = i % 2 == 0;
    placeStone(position, stones[i].row, stones[i].column,
               black == blackToMove ? Player::one : Player::two);
  }
  return position;
}

Swap2Choice chooseSwap2(const Position& opening, Rule rule) {
  if (isEmpty(opening)) return openingStones(opening, rule);
  const Player black = blackOf(opening);
  if (bestOwnValue(opening, opening.other(), rule, black) >
      bestOwnValue(opening, opening.own(), rule, black)) {
    return {true, {}};
  }
  const RuleMove move = chooseTableMove(opening, rule);
  if (move.outcome != RuleMove::Outcome::move) return {true, {}};
  return {false, {move.move}};
}

Swap2Choice chooseSwap2(const Position& opening, Rule rule, Searcher& searcher,
                        const SearchLimits& limits) {
  if (isEmpty(opening)) return openingStones(opening, rule);
  const SearchResult result = searcher.search(opening, rule, limits);
  if (!result.move) return {true, {}};
  // A forced block of a five comes without a score: it saves the side to
  // move unless the other side still has a five after it (an open four).
  if (result.reason == SearchReason::blocksFive) {
    Position after = opening;
    placeStone(after, result.move->row, result.move->column, opening.own());
    if (hasFive(after, opening.other(), rule, blackOf(opening))) return {true, {}};
  } else if (result.score < 0) {
    return {true, {}};
  }
  return {false, {*result.move}};
}

}  // namespace quorvel
