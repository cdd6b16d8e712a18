#include "engine/evaluation.h"

#include "engine/scoreline.h"

namespace quorvel {
namespace {

constexpr int reach = 4;  // cells looked at on each side of the evaluated one

struct Step {
  int row;
  int column;
};

// One step forward in each direction, by Direction; a step backward is the
// reverse. Forward always moves to a later character of the pattern.
constexpr std::array<Step, 4> forwardSteps = {{{0, 1}, {1, 0}, {1, 1}, {1, -1}}};

// The cells one walk reaches, nearest first: how many, and which of them hold
// the side's stones (bit k for the cell k + 1 steps away).
struct Walk {
  int cells = 0;
  unsigned stones = 0;
};

Walk walk(int row, int column, int rowStep, int columnStep, const Side& side, const Side& other) {
  Walk result;
  for (int k = 1; k <= reach; ++k) {
    int r = row + k * rowStep;
    int c = column + k * columnStep;
    if (r < 0 || r >= BoardSize || c < 0 || c >= BoardSize) break;
    const CellText& cell = board[r][c];
    if (cell == other) break;
    if (cell == side) result.stones |= 1u << (k - 1);
    result.cells = k;
  }
  return result;
}

LinePattern lineBetweenWalls(int row, int column, const Side& side, const Side& other,
                             Direction direction) {
  Step step = forwardSteps[static_cast<int>(direction)];
  Walk back = walk(row, column, -step.row, -step.column, side, other);
  Walk ahead = walk(row, column, step.row, step.column, side, other);
  LinePattern pattern;
  for (int k = back.cells - 1; k >= 0; --k) pattern.append(back.stones >> k & 1);
  pattern.append(true);
  for (int k = 0; k < ahead.cells; ++k) pattern.append(ahead.stones >> k & 1);
  return pattern;
}

}  // namespace

LinePattern buildLine(int row, int column, const Side& side, Direction direction) {
  return lineBetweenWalls(row, column, side, opposite(side), direction);
}

Score sideScore(int row, int column, const Side& side) {
  const Side other = opposite(side);
  Score sum = 0;
  for (Direction direction : directions) {
    sum += scoreLine(lineBetweenWalls(row, column, side, other, direction));
  }
  return sum;
}

Score cellScore(int row, int column, const Side& ownSide, const Side& otherSide) {
  return 5 * sideScore(row, column, ownSide) + sideScore(row, column, otherSide);
}

namespace {

// What a mark says about a cell, for the side whose lines are built.
struct MarkBits {
  std::uint8_t stone;  // the cell holds this side's stone
  std::uint8_t wall;   // the cell stops this side's lines
};

constexpr MarkBits ownBits = {1, 2};
constexpr MarkBits otherBits = {4, 8};
constexpr std::uint8_t offBoard = ownBits.wall | otherBits.wall;

// Steps through the marks, by Direction: the same moves as forwardSteps.
constexpr std::array<int, 4> markSteps = {1, SideMarks::stride, SideMarks::stride + 1,
                                          SideMarks::stride - 1};

// The pattern code of one line, as lineBetweenWalls builds it: the backward
// cells farthest first, the evaluated cell, then the forward cells nearest
// first.
LinePattern lineFromMarks(const std::uint8_t* cell, int step, MarkBits bits) {
  unsigned back = 0;
  int backCells = 0;
  for (int k = 1; k <= reach; ++k) {
    std::uint8_t mark = cell[-k * step];
    if (mark & bits.wall) break;
    back |= static_cast<unsigned>((mark & bits.stone) != 0) << (k - 1);
    backCells = k;
  }
  unsigned code = ((1u << backCells | back) << 1) | 1u;
  for (int k = 1; k <= reach; ++k) {
    std::uint8_t mark = cell[k * step];
    if (mark & bits.wall) break;
    code = code << 1 | static_cast<unsigned>((mark & bits.stone) != 0);
  }
  return LinePattern{static_cast<std::uint16_t>(code)};
}

Score sideScoreFromMarks(const std::uint8_t* cell, MarkBits bits) {
  Score sum = 0;
  for (int step : markSteps) sum += scoreLine(lineFromMarks(cell, step, bits));
  return sum;
}

}  // namespace

SideMarks markSides(const Side& ownSide, const Side& otherSide) {
  // The walls are looked up once here rather than per cell: opposite() builds
  // a new text every time.
  const Side ownWall = opposite(ownSide);
  const Side otherWall = opposite(otherSide);
  SideMarks marks;
  marks.cells.fill(offBoard);
  for (int row = 0; row < BoardSize; ++row) {
    for (int column = 0; column < BoardSize; ++column) {
      const CellText& cell = board[row][column];
      std::uint8_t mark = 0;
      if (cell == ownSide) mark |= ownBits.stone;
      if (cell == ownWall) mark |= ownBits.wall;
      if (cell == otherSide) mark |= otherBits.stone;
      if (cell == otherWall) mark |= otherBits.wall;
      marks.cells[(row + SideMarks::margin) * SideMarks::stride + column + SideMarks::margin] =
          mark;
    }
  }
  return marks;
}

Score cellScore(int row, int column, const SideMarks& marks) {
  const std::uint8_t* cell =
      &marks.cells[(row + SideMarks::margin) * SideMarks::stride + column + SideMarks::margin];
  return 5 * sideScoreFromMarks(cell, ownBits) + sideScoreFromMarks(cell, otherBits);
}

}  // namespace quorvel
