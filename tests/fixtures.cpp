// The positions several tests share. Nothing here depends on the platform.
#include "bench/middlegame.h"
#include "support.h"

namespace quorvel::testing {

Position openFourRow() {
  Position position;
  position.put(9, 3, 'o').put(9, 10, 'o').put(9, 5, 'x').put(9, 6, 'x').put(9, 8, 'x');
  return position;
}

Position fullBoard() {
  Position position;
  for (int row = 0; row < BoardSize; ++row) {
    for (int column = 0; column < BoardSize; ++column) {
      position.put(row, column, (row / 2 + column) % 2 ? 'o' : 'x');
    }
  }
  return position;
}

Position middleGame() {
  Position position;
  position.rows = bench::middleGameRows();
  return position;
}

}  // namespace quorvel::testing
