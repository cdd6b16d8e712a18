#include "pbrain/stones.h"

#include "engine/move.h"

namespace quorvel::pbrain {

std::optional<Point> Stones::chooseEngineMove() const {
  // The marks' edge lies where this board ends, so every line stops there.
  SideMarks marks = emptyMarks(size_.width, size_.height);
  for (int y = 0; y < size_.height; ++y) {
    for (int x = 0; x < size_.width; ++x) {
      if (cells_[y][x] == Stone::own) placeStone(marks, y, x, Valued::own);
      if (cells_[y][x] == Stone::opposing) placeStone(marks, y, x, Valued::other);
    }
  }
  std::optional<Move> move = chooseMove(marks);
  if (!move) return std::nullopt;
  return Point{move->column, move->row};
}

}  // namespace quorvel::pbrain
