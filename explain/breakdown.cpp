#include "explain/breakdown.h"

#include <algorithm>

#include "engine/scoreline.h"

namespace quorvel {

SideBreakdown explainSide(int row, int column, const SideMarks& marks, Valued side) {
  SideBreakdown result{
      side == Valued::own ? ownSide : otherSide, {}, sideScore(row, column, marks, side)};
  for (std::size_t i = 0; i < directions.size(); ++i) {
    LinePattern pattern = buildLine(row, column, marks, side, directions[i]);
    result.lines[i] = {directions[i], pattern, scoreLine(pattern), explainLine(pattern)};
  }
  return result;
}

CellBreakdown explainCell(int row, int column) {
  const SideMarks marks = markSides(ownSide, otherSide);
  return {row, column, cellScore(row, column, marks), explainSide(row, column, marks, Valued::own),
          explainSide(row, column, marks, Valued::other)};
}

std::vector<CellBreakdown> bestCells(std::size_t count) {
  struct Ranked {
    int row;
    int column;
    Score value;
  };
  std::vector<Ranked> cells;
  const SideMarks marks = markSides(ownSide, otherSide);
  for (int row = 0; row < BoardSize; ++row) {
    for (int column = 0; column < BoardSize; ++column) {
      if (isFree(board[row][column])) {
        cells.push_back({row, column, cellScore(row, column, marks)});
      }
    }
  }
  // Stable, so cells of equal value keep the reading order they were found in.
  std::stable_sort(cells.begin(), cells.end(),
                   [](const Ranked& a, const Ranked& b) { return a.value > b.value; });
  cells.resize(std::min(count, cells.size()));

  std::vector<CellBreakdown> best;
  for (const Ranked& cell : cells) best.push_back(explainCell(cell.row, cell.column));
  return best;
}

int countFreeCells() {
  int free = 0;
  for (const auto& row : board)
    free += static_cast<int>(std::count_if(row.begin(), row.end(), isFree));
  return free;
}

}  // namespace quorvel
