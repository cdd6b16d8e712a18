// A fixed middle-game position for measuring the engine, and for the tests
// that want a real game's board: 60 stones grown as a cluster from the
// centre, so that most free cells near them carry live lines of every tier,
// as in a real game.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>

namespace quorvel::bench {

inline constexpr int middleGameStones = 60;

// The board file's 20 rows. mt19937 with a fixed seed gives the same numbers
// everywhere, and only its raw output is used (the distributions may differ
// between libraries), so the position never changes.
inline std::array<std::string, 20> middleGameRows() {
  constexpr int size = 20;
  std::array<std::string, size> rows;
  rows.fill(std::string(size, '-'));
  std::mt19937 numbers(20020417u);
  int placedRows[middleGameStones];
  int placedColumns[middleGameStones];
  int placed = 0;
  while (placed < middleGameStones) {
    // Next to an earlier stone (within two cells), or the centre for the first.
    int row = size / 2 - 1;
    int column = size / 2 - 1;
    if (placed > 0) {
      int near = static_cast<int>(numbers() % static_cast<std::uint32_t>(placed));
      row = placedRows[near] + static_cast<int>(numbers() % 5) - 2;
      column = placedColumns[near] + static_cast<int>(numbers() % 5) - 2;
    }
    if (row < 0 || row >= size || column < 0 || column >= size) continue;
    char& cell = rows[row][column];
    if (cell != '-') continue;
    cell = placed % 2 == 0 ? 'x' : 'o';
    placedRows[placed] = row;
    placedColumns[placed] = column;
    ++placed;
  }
  return rows;
}

}  // namespace quorvel::bench
