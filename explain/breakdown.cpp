#include "explain/breakdown.h"

#include <algorithm>

#include "engine/scoreline.h"

namespace quorvel {

SideBreakdown explainSide(const Position& position, int row, int column, Player side,
                          const Side& name) {
  SideBreakdown result{name, {}, sideScore(position, row, column, side)};
  for (std::size_t i = 0; i < directions.size(); ++i) {
    LinePattern pattern = buildLine(position, row, column, side, directions[i]);
    result.lines[i] = {directions[i], pattern, scoreLine(pattern), explainLine(pattern), false};
  }
  return result;
}

CellBreakdown explainCell(const Position& marks, const Side& own, const Side& other, int row,
                          int column) {
  return {row,
          column,
          cellScore(marks, row, column),
          explainSide(marks, row, column, marks.own(), own),
          explainSide(marks, row, column, marks.other(), other),
          {}};
}

CellBreakdown explainCell(const GamePosition& position, int row, int column) {
  return explainCell(toPosition(position), position.ownSide, position.otherSide, row, column);
}

std::vector<ValuedCell> rankCells(const Position& marks, std::size_t count,
                                  const CellValue& value) {
  std::vector<ValuedCell> cells;
  for (int row = 0; row < marks.height; ++row) {
    for (int column = 0; column < marks.width; ++column) {
      if (marks.isPlayable(row, column))
        cells.push_back({{row, column}, value(marks, row, column)});
    }
  }
  // Stable, so cells of equal value keep the reading order they were found in.
  std::stable_sort(cells.begin(), cells.end(),
                   [](const ValuedCell& a, const ValuedCell& b) { return a.value > b.value; });
  cells.resize(std::min(count, cells.size()));
  return cells;
}

std::vector<CellBreakdown> bestCells(const GamePosition& position, std::size_t count) {
  const Position marks = toPosition(position);
  std::vector<CellBreakdown> best;
  for (const ValuedCell& ranked : rankCells(marks, count, cellScore)) {
    best.push_back(explainCell(marks, position.ownSide, position.otherSide, ranked.cell.row,
                               ranked.cell.column));
  }
  return best;
}

int countFreeCells(const Board& board) {
  int free = 0;
  for (const auto& row : board)
    free += static_cast<int>(std::count_if(row.begin(), row.end(), isFree));
  return free;
}

}  // namespace quorvel
