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

// Which of the two sides of the marks a line is built for.
enum class Valued { own, other };

// A board read once for a pair of sides, so that valuing every cell does not
// compare cell texts again for each of its eight lines. Each cell keeps only
// what the lines and the move choice look at: whose stone it holds, whose
// lines it stops and whether a stone may be put there. A margin of four cells
// around the board stops every line, like the edge. The grid has room for
// any board up to maxSize on a side; the file engine's board is 20 x 20.
struct SideMarks {
  static constexpr int maxSize = 32;
  static constexpr int margin = 4;
  static constexpr int stride = maxSize + 2 * margin;
  int width = BoardSize;   // columns
  int height = BoardSize;  // rows
  std::array<std::uint8_t, stride * stride> cells;
};

// A width x height board of free cells and nothing else; false sizes are
// the caller's error (1 to maxSize each).
SideMarks emptyMarks(int width, int height);

// Puts a stone of the own side or of the other side on a cell of the marks.
void placeStone(SideMarks& marks, int row, int column, Valued whose);

// The 20 x 20 board as `ownSide` and `otherSide` see it; each side's lines
// stop at the other's stones (the opposite() of the side, whatever the other
// side is). Only a "-" cell may take a stone.
SideMarks markSides(const Board& board, const Side& ownSide, const Side& otherSide);

// True when the cell of the marks may take a stone.
bool isPlayable(const SideMarks& marks, int row, int column);

// The line through (row, column): the cell itself and up to four cells each
// way, stopping at the edge or in front of a stone of the opposing side. The
// cell's own content is not looked at.
LinePattern buildLine(const SideMarks& marks, int row, int column, Valued side,
                      Direction direction);
// The four lines of the cell, scored and added, for one side.
Score sideScore(const SideMarks& marks, int row, int column, Valued side);
// ownWeight times the own side's value plus the other side's value.
Score cellScore(const SideMarks& marks, int row, int column);

// The same read straight from a board, for a single question; valuing many
// cells wants the marks read once.
LinePattern buildLine(const Board& board, int row, int column, const Side& side,
                      Direction direction);
Score sideScore(const Board& board, int row, int column, const Side& side);
Score cellScore(const Board& board, int row, int column, const Side& ownSide,
                const Side& otherSide);

}  // namespace quorvel
