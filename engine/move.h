// Choosing the engine's move on the board.
#pragma once

#include <optional>

#include "engine/evaluation.h"
#include "gamefiles/board.h"

namespace quorvel {

struct Move {
  int row;
  int column;
  bool operator==(const Move&) const = default;
};

// The playable cell of highest value for the own side of the marks against
// the other; among equal values the first in reading order (row by row, each
// row from column 0). Nothing when no cell is playable.
std::optional<Move> chooseMove(const SideMarks& marks);

// The same on a 20 x 20 board for ownSide against otherSide: only a "-" cell
// is ever chosen.
std::optional<Move> chooseMove(const Board& board, const Side& ownSide, const Side& otherSide);

}  // namespace quorvel
