#include "engine/move.h"

#include "engine/evaluation.h"

namespace quorvel {

std::optional<Move> chooseMove() {
  std::optional<Move> best;
  Score bestScore = 0;
  const SideMarks marks = markSides(ownSide, otherSide);
  for (int row = 0; row < BoardSize; ++row) {
    for (int column = 0; column < BoardSize; ++column) {
      if (!isFree(board[row][column])) continue;
      Score score = cellScore(row, column, marks);
      // The first free cell is taken even at 0, so a crowded board whose lines
      // are all too short still gets a legal move.
      if (!best || score > bestScore) {
        best = Move{row, column};
        bestScore = score;
      }
    }
  }
  return best;
}

}  // namespace quorvel
