// The engine values cells from SideMarks, the board read once per move. Here
// the marks are held against a plain walk over the cell texts, written out as
// the lines are defined, on many random positions with odd cells.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/evaluation.h"
#include "engine/move.h"
#include "engine/scoreline.h"
#include "gamefiles/board.h"

namespace quorvel {
namespace {

// The random position the plain walk and the engine both look at.
Board board;

// The line as text: "*" for the cell and the side's stones, "-" for any other
// cell reached, ending at the edge or in front of the opposite symbol.
std::string referenceLine(int row, int column, const Side& side, int rowStep, int columnStep) {
  const Side wall = opposite(side);
  auto reached = [&](int k, std::string& into, bool inFront) {
    int r = row + k * rowStep;
    int c = column + k * columnStep;
    if (r < 0 || r >= BoardSize || c < 0 || c >= BoardSize) return false;
    const CellText& cell = board[r][c];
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

Score referenceSideScore(int row, int column, const Side& side) {
  const int steps[4][2] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}};
  Score sum = 0;
  for (const auto& step : steps) {
    sum += scoreLine(LinePattern::fromText(referenceLine(row, column, side, step[0], step[1])));
  }
  return sum;
}

Score referenceCellScore(int row, int column, const Side& own, const Side& other) {
  return 5 * referenceSideScore(row, column, own) + referenceSideScore(row, column, other);
}

std::optional<Move> referenceChoice(const Side& ownSide, const Side& otherSide) {
  std::optional<Move> best;
  Score bestScore = 0;
  for (int row = 0; row < BoardSize; ++row) {
    for (int column = 0; column < BoardSize; ++column) {
      if (!isFree(board[row][column])) continue;
      Score score = referenceCellScore(row, column, ownSide, otherSide);
      if (!best || score > bestScore) {
        best = Move{row, column};
        bestScore = score;
      }
    }
  }
  return best;
}

// A random board: stones on about `stonesInHundred` cells in a hundred, free
// cells, and a few cells of texts the engine must treat as neither symbol nor
// free.
void fillRandomBoard(std::mt19937& numbers, std::uint32_t stonesInHundred) {
  static const CellText odd[] = {"", "X", "O", ".", "*"};
  for (auto& row : board) {
    for (CellText& cell : row) {
      std::uint32_t roll = numbers() % 100;
      if (roll < 3) {
        cell = odd[numbers() % std::size(odd)];
      } else if (roll < stonesInHundred) {
        cell = CellText(1, numbers() % 2 ? 'x' : 'o');
      } else {
        cell = CellText(1, '-');
      }
    }
  }
}

struct SidePair {
  Side own;
  Side other;
};

// The engine's two pairs, and pairs it never meets, where the walls and
// stones of the two sides fall apart differently.
const SidePair sidePairs[] = {{"x", "o"}, {"o", "x"}, {"x", "x"}, {"o", ""}, {"", "x"}};

TEST(MarksAgreeWithPlainWalk, MarksValueEveryCellAsTheTextWalkDoes) {
  std::mt19937 numbers(1);
  for (int trial = 0; trial < 101; ++trial) {
    fillRandomBoard(numbers, trial);
    for (const SidePair& sides : sidePairs) {
      const SideMarks marks = markSides(board, sides.own, sides.other);
      for (int row = 0; row < BoardSize; ++row) {
        for (int column = 0; column < BoardSize; ++column) {
          Score expected = referenceCellScore(row, column, sides.own, sides.other);
          ASSERT_EQ(cellScore(marks, row, column), expected)
              << "trial " << trial << " sides " << sides.own << "/" << sides.other << " at " << row
              << "," << column;
          ASSERT_EQ(cellScore(board, row, column, sides.own, sides.other), expected);
        }
      }
    }
  }
}

TEST(MarksAgreeWithPlainWalk, ChoosesTheMoveOfTheTextWalk) {
  std::mt19937 numbers(2);
  int boardsWithoutMove = 0;
  // Every density from an empty board to a full one, several times over.
  for (int trial = 0; trial < 505; ++trial) {
    fillRandomBoard(numbers, trial % 101);
    const SidePair& sides = sidePairs[trial % 2];
    std::optional<Move> expected = referenceChoice(sides.own, sides.other);
    if (!expected) ++boardsWithoutMove;
    ASSERT_EQ(chooseMove(board, sides.own, sides.other), expected) << "trial " << trial;
  }
  // Full boards came up, so the no-move path was taken too.
  EXPECT_GT(boardsWithoutMove, 0);
}

}  // namespace
}  // namespace quorvel
