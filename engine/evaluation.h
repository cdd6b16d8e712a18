// Valuing an empty cell as the place for the next stone.
#pragma once

#include <array>

#include "engine/linepattern.h"
#include "engine/patterns.h"
#include "gamefiles/board.h"

namespace quorvel {

enum class Direction {
  horizontal,    // along the row
  vertical,      // along the column
  diagonal,      // row and column grow together
  antiDiagonal,  // row grows while column shrinks
};

inline constexpr std::array<Direction, 4> directions = {
    Direction::horizontal, Direction::vertical, Direction::diagonal, Direction::antiDiagonal};

// The line through (row, column) for `side`, read from the board: the cell
// itself and up to four cells each way, stopping at the edge or in front of a
// stone of the other side. The cell's own content is not looked at.
LinePattern buildLine(int row, int column, const Side& side, Direction direction);

// The four lines of the cell, scored and added, for one side.
Score sideScore(int row, int column, const Side& side);

// Building counts five times blocking: the engine's own value of the cell
// weighs five times the opponent's value of it.
Score cellScore(int row, int column, const Side& ownSide, const Side& otherSide);

}  // namespace quorvel
