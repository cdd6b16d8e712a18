#include "pbrain/stones.h"

#include "engine/move.h"

namespace quorvel::pbrain {
namespace {

CellText cellTextOf(Stone stone) {
  switch (stone) {
    case Stone::own: return "x";
    case Stone::opposing: return "o";
    case Stone::none: break;
  }
  return "-";
}

}  // namespace

std::optional<Point> Stones::chooseEngineMove() const {
  for (int y = 0; y < BoardSize; ++y) {
    for (int x = 0; x < BoardSize; ++x) board[y][x] = cellTextOf(cells_[y][x]);
  }
  ownSide = Side("x");
  otherSide = opposite(ownSide);
  std::optional<Move> move = chooseMove();
  if (!move) return std::nullopt;
  return Point{move->column, move->row};
}

}  // namespace quorvel::pbrain
