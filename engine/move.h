// Choosing the engine's move on the board.
#pragma once

#include <optional>

namespace quorvel {

struct Move {
  int row;
  int column;
  bool operator==(const Move&) const = default;
};

// The free cell of highest value for ownSide against otherSide; among equal
// values the first in reading order (row by row, each row from column 0).
// Only a "-" cell is ever chosen; nothing when the board has none.
std::optional<Move> chooseMove();

}  // namespace quorvel
