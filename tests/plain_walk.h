// The lines and the move choice written out plainly, as the lines are defined,
// over a board of cell texts of any size: what the engine's marks are held
// against.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/move.h"
#include "engine/scoreline.h"
#include "gamefiles/board.h"

namespace quorvel::testing {

// A width x height board of cell texts; row r is cells[r], column 0 first.
struct TextBoard {
  int width;
  int height;
  std::vector<std::vector<CellText>> cells;

  TextBoard(int width, int height)
      : width(width), height(height), cells(height, std::vector<CellText>(width, "-")) {}

  static TextBoard of(const Board& board) {
    TextBoard text(BoardSize, BoardSize);
    for (int row = 0; row < BoardSize; ++row) {
      text.cells[row].assign(board[row].begin(), board[row].end());
    }
    return text;
  }
};

// The line as text: "*" for the cell and the side's stones, "-" for any other
// cell reached, ending at the edge or in front of the opposite symbol.
inline std::string plainLine(const TextBoard& board, int row, int column, const Side& side,
                             int rowStep, int columnStep) {
  const Side wall = opposite(side);
  auto reached = [&](int k, std::string& into, bool inFront) {
    int r = row + k * rowStep;
    int c = column + k * columnStep;
    if (r < 0 || r >= board.height || c < 0 || c >= board.width) return false;
    const CellText& cell = board.cells[r][c];
    if (cell == wall) return false;
    char mark = cell == side ? '*' : '-';
    into.insert(inFront ? into.begin() : into.end(), mark);
    return true;
  };
  std::string line = "*";
  for (int k = -1; k >= -4 && reached(k, line, true); --k) {
  }
  for (int k = 1; k <= 4 && reached(k, line, false); ++k) {
  }
  return line;
}

inline Score plainSideScore(const TextBoard& board, int row, int column, const Side& side) {
  const int steps[4][2] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}};
  Score sum = 0;
  for (const auto& step : steps) {
    sum += scoreLine(LinePattern::fromText(plainLine(board, row, column, side, step[0], step[1])));
  }
  return sum;
}

inline Score plainCellScore(const TextBoard& board, int row, int column, const Side& own,
                            const Side& other) {
  return 5 * plainSideScore(board, row, column, own) + plainSideScore(board, row, column, other);
}

// The free cell of highest value, the first in reading order among equals.
inline std::optional<Move> plainChoice(const TextBoard& board, const Side& own, const Side& other) {
  std::optional<Move> best;
  Score bestScore = 0;
  for (int row = 0; row < board.height; ++row) {
    for (int column = 0; column < board.width; ++column) {
      if (!isFree(board.cells[row][column])) continue;
      Score score = plainCellScore(board, row, column, own, other);
      if (!best || score > bestScore) {
        best = Move{row, column};
        bestScore = score;
      }
    }
  }
  return best;
}

// The sizes every walk is tried on, as width x height: the smallest board
// where a five fits, small boards, the common tournament sizes, the largest,
// and two rectangles standing each way.
struct BoardShape {
  int width;
  int height;
};
inline const BoardShape boardShapes[] = {{5, 5},   {6, 6},   {15, 15}, {19, 19},
                                         {20, 20}, {32, 32}, {7, 25},  {25, 7}};

inline std::string shapeName(BoardShape shape) {
  return std::to_string(shape.width) + "x" + std::to_string(shape.height);
}

inline void PrintTo(BoardShape shape, std::ostream* out) { *out << shapeName(shape); }

}  // namespace quorvel::testing
