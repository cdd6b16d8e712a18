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

std::vector<CellBreakdown> bestCells(const GamePosition& position, std::size_t count) {
  const Position marks = toPosition(position);
  std::vector<CellBreakdown> best;
  for (const Move& cell : rankFreeCells(position, count, cellScore)) {
    best.push_back(explainCell(marks, position.ownSide, position.otherSide, cell.row, cell.column));
  }
  return best;
}

std::vector<Move> rankFreeCells(const GamePosition& position, std::size_t count,
                                const CellValue& value) {
  struct Ranked {
    Move cell;
    Score value;
  };
  std::vector<Ranked> cells;
  const Position marks = toPosition(position);
  for (int row = 0; row < BoardSize; ++row) {
    for (int column = 0; column < BoardSize; ++column) {
      if (isFree(position.board[row][column])) {
        cells.push_back({{row, column}, value(marks, row, column)});
      }
    }
  }
  // Stable, so cells of equal value keep the reading order they were found in.
  std::stable_sort(cells.begin(), cells.end(),
                   [](const Ranked& a, const Ranked& b) { return a.value > b.value; });
  cells.resize(std::min(count, cells.size()));

  std::vector<Move> ranked;
  for (const Ranked& cell : cells) ranked.push_back(cell.cell);
  return ranked;
}

int countFreeCells(const Board& board) {
  int free = 0;
  for (const auto& row : board)
    free += static_cast<int>(std::count_if(row.begin(), row.end(), isFree));
  return free;
}

}  // namespace quorvel
