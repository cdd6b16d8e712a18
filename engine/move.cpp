#include "engine/move.h"

namespace quorvel {

std::optional<Move> chooseMove(const SideMarks& marks) {
  std::optional<Move> best;
  Score bestScore = 0;
  for (int row = 0; row < marks.height; ++row) {
    for (int column = 0; column < marks.width; ++column) {
      if (!isPlayable(marks, row, column)) continue;
      Score score = cellScore(marks, row, column);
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

std::optional<Move> chooseMove(const Board& board, const Side& ownSide, const Side& otherSide) {
  return chooseMove(markSides(board, ownSide, otherSide));
}

}  // namespace quorvel
