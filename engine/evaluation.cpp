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

}  // namespace quorvel
