#include "engine/evaluation.h"

#include <algorithm>

#include "engine/scoreline.h"

namespace quorvel {
namespace {

constexpr int reach = 4;  // cells looked at on each side of the evaluated one
static_assert(SideMarks::margin >= reach, "a line never walks past the margin");

// What a mark says about a cell, for the side whose lines are built.
struct MarkBits {
  std::uint8_t stone;  // the cell holds this side's stone
  std::uint8_t wall;   // the cell stops this side's lines
};

constexpr MarkBits ownBits = {1, 2};
constexpr MarkBits otherBits = {4, 8};
constexpr std::uint8_t offBoard = ownBits.wall | otherBits.wall;
constexpr std::uint8_t playable = 16;

constexpr MarkBits bitsOf(Valued side) { return side == Valued::own ? ownBits : otherBits; }

// One step forward through the marks in each direction, by Direction: along
// the row, down the column, down and right, down and left. A step backward is
// the reverse; forward always moves to a later character of the pattern.
constexpr std::array<int, 4> forwardSteps = {1, SideMarks::stride, SideMarks::stride + 1,
                                             SideMarks::stride - 1};

constexpr std::size_t markIndex(int row, int column) {
  return static_cast<std::size_t>((row + SideMarks::margin) * SideMarks::stride + column +
                                  SideMarks::margin);
}

const std::uint8_t* markOf(const SideMarks& marks, int row, int column) {
  return &marks.cells[markIndex(row, column)];
}

// The backward cells farthest first, the evaluated cell, then the forward
// cells nearest first.
LinePattern lineFrom(const std::uint8_t* cell, int step, MarkBits bits) {
  unsigned back = 0;  // bit k - 1 for the cell k steps back
  int backCells = 0;
  for (int k = 1; k <= reach; ++k) {
    std::uint8_t mark = cell[-k * step];
    if (mark & bits.wall) break;
    back |= static_cast<unsigned>((mark & bits.stone) != 0) << (k - 1);
    backCells = k;
  }
  // With the leading 1 bit in front, bit k - 1 of `back` already stands where
  // the cell k steps back belongs: the farthest first.
  LinePattern pattern{static_cast<std::uint16_t>(1u << backCells | back)};
  pattern.append(true);
  for (int k = 1; k <= reach; ++k) {
    std::uint8_t mark = cell[k * step];
    if (mark & bits.wall) break;
    pattern.append((mark & bits.stone) != 0);
  }
  return pattern;
}

Score sideScoreAt(const std::uint8_t* cell, MarkBits bits) {
  Score sum = 0;
  for (int step : forwardSteps) sum += scoreLine(lineFrom(cell, step, bits));
  return sum;
}

}  // namespace

SideMarks emptyMarks(int width, int height) {
  SideMarks marks;
  marks.width = width;
  marks.height = height;
  marks.cells.fill(offBoard);
  for (int row = 0; row < height; ++row) {
    std::uint8_t* line = &marks.cells[markIndex(row, 0)];
    std::fill(line, line + width, playable);
  }
  return marks;
}

void placeStone(SideMarks& marks, int row, int column, Valued whose) {
  // A stone of one side is a wall for the other.
  marks.cells[markIndex(row, column)] =
      whose == Valued::own ? ownBits.stone | otherBits.wall : otherBits.stone | ownBits.wall;
}

SideMarks markSides(const Board& board, const Side& ownSide, const Side& otherSide) {
  const Side ownWall = opposite(ownSide);
  const Side otherWall = opposite(otherSide);
  auto markOfText = [&](const CellText& cell) {
    std::uint8_t mark = isFree(cell) ? playable : 0;
    if (cell == ownSide) mark |= ownBits.stone;
    if (cell == ownWall) mark |= ownBits.wall;
    if (cell == otherSide) mark |= otherBits.stone;
    if (cell == otherWall) mark |= otherBits.wall;
    return mark;
  };
  // Almost every cell is one character: it is compared as a byte with the
  // sides that are one character, which no other text can equal.
  auto soleByte = [](const std::string& text) {
    return text.size() == 1 ? static_cast<int>(static_cast<unsigned char>(text[0])) : -1;
  };
  const int own = soleByte(ownSide), ownStop = soleByte(ownWall);
  const int other = soleByte(otherSide), otherStop = soleByte(otherWall);

  SideMarks marks;
  marks.cells.fill(offBoard);
  for (int row = 0; row < BoardSize; ++row) {
    for (int column = 0; column < BoardSize; ++column) {
      const CellText& cell = board[row][column];
      std::uint8_t mark;
      if (cell.size() == 1) {
        int c = static_cast<unsigned char>(cell[0]);
        mark = static_cast<std::uint8_t>(
            (c == '-' ? playable : 0) | (c == own ? ownBits.stone : 0) |
            (c == ownStop ? ownBits.wall : 0) | (c == other ? otherBits.stone : 0) |
            (c == otherStop ? otherBits.wall : 0));
      } else {
        mark = markOfText(cell);
      }
      marks.cells[markIndex(row, column)] = mark;
    }
  }
  return marks;
}

bool isPlayable(const SideMarks& marks, int row, int column) {
  return (*markOf(marks, row, column) & playable) != 0;
}

LinePattern buildLine(const SideMarks& marks, int row, int column, Valued side,
                      Direction direction) {
  return lineFrom(markOf(marks, row, column), forwardSteps[static_cast<int>(direction)],
                  bitsOf(side));
}

Score sideScore(const SideMarks& marks, int row, int column, Valued side) {
  return sideScoreAt(markOf(marks, row, column), bitsOf(side));
}

Score cellScore(const SideMarks& marks, int row, int column) {
  const std::uint8_t* cell = markOf(marks, row, column);
  return ownWeight * sideScoreAt(cell, ownBits) + sideScoreAt(cell, otherBits);
}

LinePattern buildLine(const Board& board, int row, int column, const Side& side,
                      Direction direction) {
  return buildLine(markSides(board, side, opposite(side)), row, column, Valued::own, direction);
}

Score sideScore(const Board& board, int row, int column, const Side& side) {
  return sideScore(markSides(board, side, opposite(side)), row, column, Valued::own);
}

Score cellScore(const Board& board, int row, int column, const Side& ownSide,
                const Side& otherSide) {
  return cellScore(markSides(board, ownSide, otherSide), row, column);
}

}  // namespace quorvel
