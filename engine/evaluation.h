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

// Building counts five times blocking: the engine's own value of a cell
// weighs five times the opponent's value of it.
inline constexpr Score ownWeight = 5;

// The board read once for a pair of sides, so that valuing every cell does
// not compare cell texts again for each of its eight lines. Each cell keeps
// only what the lines look at: whose stone it holds and whose lines it stops.
// A margin of four cells around the board stops every line, like the edge.
struct SideMarks {
  static constexpr int margin = 4;
  static constexpr int stride = BoardSize + 2 * margin;
  std::array<std::uint8_t, stride * stride> cells;
};

// The board as `ownSide` and `otherSide` see it; each side's lines stop at
// the other's stones (the opposite() of the side, whatever the other side is).
SideMarks markSides(const Side& ownSide, const Side& otherSide);

// Which of the two sides of the marks a line is built for.
enum class Valued { own, other };

// The line through (row, column): the cell itself and up to four cells each
// way, stopping at the edge or in front of a stone of the opposing side. The
// cell's own content is not looked at.
LinePattern buildLine(int row, int column, const SideMarks& marks, Valued side,
                      Direction direction);
// The four lines of the cell, scored and added, for one side.
Score sideScore(int row, int column, const SideMarks& marks, Valued side);
// ownWeight times the own side's value plus the other side's value.
Score cellScore(int row, int column, const SideMarks& marks);

// The same read straight from the board, for a single question; valuing many
// cells wants the marks read once.
LinePattern buildLine(int row, int column, const Side& side, Direction direction);
Score sideScore(int row, int column, const Side& side);
Score cellScore(int row, int column, const Side& ownSide, const Side& otherSide);

}  // namespace quorvel
