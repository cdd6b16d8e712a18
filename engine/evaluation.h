// Valuing an empty cell as the place for the next stone.
#pragma once

#include <array>
#include <cstdint>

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

// The board read once for a pair of sides, so that valuing every cell does
// not compare cell texts again for each of its eight lines. Each cell keeps
// only what the lines look at: whose stone it holds and whose lines it stops.
// A margin of four cells around the board stops every line, like the edge.
struct SideMarks {
  static constexpr int margin = 4;
  static constexpr int stride = BoardSize + 2 * margin;
  std::array<std::uint8_t, stride * stride> cells;
};

SideMarks markSides(const Side& ownSide, const Side& otherSide);

// The same value as cellScore above with the same sides, from the marks.
Score cellScore(int row, int column, const SideMarks& marks);

}  // namespace quorvel
