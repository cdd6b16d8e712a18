// Reading one line of a point from the board's bit masks: the shape a stone
// there would make (search/shape.h) and the table's value of the line, by two
// table lookups instead of a walk along the cells. The board keeps every line
// as masks (search/board/lines.cpp); these tables turn a window of those masks
// into readings.
//
// Small and called for every point a stone reaches, so inline here: the board's
// files that read lines must not pay a call for each.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/linepattern.h"
#include "engine/patterns.h"
#include "engine/scoreline.h"
#include "search/shape.h"

namespace quorvel::searchboard {

// A line around a point as bit masks: bit 10 + k for the cell k steps forward
// (k from -10 to 10). The edge bits cover everything past the board's edge.
struct LineBits {
  std::array<std::uint32_t, 2> stones{};
  std::uint32_t edge = 0;
  std::uint32_t dead = 0;
};
inline constexpr int lineMiddle = 10;
inline constexpr std::uint32_t lineMask = (1u << (2 * lineMiddle + 1)) - 1;

// The window of ten cells each way around the cell at `place` of a line kept
// as masks with bit place + 10 for each cell (SearchBoard::Line).
template <typename Line>
LineBits windowOf(const Line& line, int place) {
  LineBits bits;
  bits.stones[0] = static_cast<std::uint32_t>((line.stones[0] >> place) & lineMask);
  bits.stones[1] = static_cast<std::uint32_t>((line.stones[1] >> place) & lineMask);
  bits.edge = static_cast<std::uint32_t>((line.edge >> place) & lineMask);
  bits.dead = static_cast<std::uint32_t>((line.dead >> place) & lineMask);
  return bits;
}

// Reading one side of a point from its wall and stone bits, the bits of the
// cells in order of growing offset.
struct SideTables {
  // Five cells, bit 4 the nearest (backward) or bit 0 the nearest (forward),
  // index wall << 5 | stones; the side code of search/shape.h.
  std::array<std::uint8_t, 1024> back5{};
  std::array<std::uint8_t, 1024> forward5{};
  // Four cells for the table's line pattern, index wall << 4 | stones: the
  // backward part as LinePattern builds it (leading 1, farthest first), the
  // forward part as its length and bits (nearest first).
  std::array<std::uint16_t, 256> back4{};
  std::array<std::uint8_t, 256> forward4Length{};
  std::array<std::uint8_t, 256> forward4Bits{};
};

SideTables buildSideTables();

inline const SideTables& sideTables() {
  static const SideTables table = buildSideTables();
  return table;
}

struct Reading {
  Shape shape;
  Score line;
};

// Both readings of a point from its two side codes, indexed back * sideCodes +
// forward, for a board where every cell is a stone, free or past the edge:
// the table's line pattern is then the exact reading cut to four cells each
// way.
using ReadingTable = std::array<Reading, sideCodes * sideCodes>;

ReadingTable buildReadings(bool overlineWins);

inline const ReadingTable& readingTable(bool overlineWins) {
  static const ReadingTable exactFive = buildReadings(false);
  static const ReadingTable anyFive = buildReadings(true);
  return overlineWins ? anyFive : exactFive;
}

// The shape and the table's line value of a stone of side `own` at bit j.
// `deadCells`: some cell of the board takes no stone.
inline Reading readAt(const LineBits& bits, int j, std::size_t own, const ReadingTable& readings,
                      const SideTables& tables, bool deadCells) {
  const std::uint32_t stones = bits.stones[own];
  const std::uint32_t tableWall = bits.stones[1 - own] | bits.edge;
  const std::uint32_t exactWall = tableWall | bits.dead;
  const unsigned back =
      tables.back5[((exactWall >> (j - 5)) & 31) << 5 | ((stones >> (j - 5)) & 31)];
  const unsigned forward =
      tables.forward5[((exactWall >> (j + 1)) & 31) << 5 | ((stones >> (j + 1)) & 31)];
  Reading reading = readings[back * sideCodes + forward];
  if (deadCells) {
    // A cell that takes no stone stops the exact reading, not the table's line.
    const unsigned back4 =
        tables.back4[((tableWall >> (j - 4)) & 15) << 4 | ((stones >> (j - 4)) & 15)];
    const unsigned forwardIndex = ((tableWall >> (j + 1)) & 15) << 4 | ((stones >> (j + 1)) & 15);
    const unsigned forwardLength = tables.forward4Length[forwardIndex];
    const unsigned pattern =
        ((back4 << 1 | 1) << forwardLength) | tables.forward4Bits[forwardIndex];
    if (reading.shape != Shape::overline) {
      reading.line = scoreLine(LinePattern{static_cast<std::uint16_t>(pattern)});
    }
  }
  return reading;
}

}  // namespace quorvel::searchboard
