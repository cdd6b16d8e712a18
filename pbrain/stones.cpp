#include "pbrain/stones.h"

#include "engine/move.h"

namespace quorvel::pbrain {

std::optional<Point> Stones::chooseEngineMove() const {
  SideMarks marks = emptyMarks(BoardSize, BoardSize);
  for (int y = 0; y < BoardSize; ++y) {
    for (int x = 0; x < BoardSize; ++x) {
      if (cells_[y][x] == Stone::own) placeStone(marks, y, x, Valued::own);
      if (cells_[y][x] == Stone::opposing) placeStone(marks, y, x, Valued::other);
    }
  }
  std::optional<Move> move = chooseMove(marks);
  if (!move) return std::nullopt;
  return Point{move->column, move->row};
}

}  // namespace quorvel::pbrain
