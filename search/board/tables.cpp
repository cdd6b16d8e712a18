/*
 * Works out ahead of play what each pattern of walls and stones beside a point means. One builder
 * turns the raw bits of each side into compact codes; the other pairs two such codes into a shape
 * and a line score. A lookup therefore goes from masks to side codes, then to a reading.
 */
#include "search/board/tables.h"

#include <algorithm>
#include <bit>

namespace quorvel::searchboard {

SideTables buildSideTables() {
  SideTables made{};
  for (unsigned wall = 0; wall < 32; ++wall) {
    for (unsigned stones = 0; stones < 32; ++stones) {
      unsigned index = wall << 5 | stones;
      // Backward: the cell k steps back is bit 5 - k.
      unsigned code = 1;
      for (int k = 1; k <= 5; ++k) {
        unsigned bit = 5u - static_cast<unsigned>(k);
        if (wall >> bit & 1) break;
        // Moves the leading 1 up a place and puts the cell's stone bit where it stood, so the code
        // holds its own length. A stone, a free cell, then a wall gives 1, 11, 101 in binary; a
        // wall at once leaves 1.
        code = (code & ~(1u << (k - 1))) | (1u << k) | ((stones >> bit & 1) << (k - 1));
      }
      made.back5[index] = static_cast<std::uint8_t>(code);
      // Forward: the cell k steps ahead is bit k - 1.
      code = 1;
      for (int k = 1; k <= 5; ++k) {
        unsigned bit = static_cast<unsigned>(k) - 1;
        if (wall >> bit & 1) break;
        code = (code & ~(1u << (k - 1))) | (1u << k) | ((stones >> bit & 1) << (k - 1));
      }
      made.forward5[index] = static_cast<std::uint8_t>(code);
    }
  }
  for (unsigned wall = 0; wall < 16; ++wall) {
    for (unsigned stones = 0; stones < 16; ++stones) {
      unsigned index = wall << 4 | stones;
      unsigned back = 0;
      int backCells = 0;
      for (int k = 1; k <= 4; ++k) {
        unsigned bit = 4u - static_cast<unsigned>(k);
        if (wall >> bit & 1) break;
        back |= (stones >> bit & 1) << (k - 1);
        backCells = k;
      }
      made.back4[index] = static_cast<std::uint16_t>(1u << backCells | back);
      unsigned forward = 0;
      int forwardCells = 0;
      for (int k = 1; k <= 4; ++k) {
        unsigned bit = static_cast<unsigned>(k) - 1;
        if (wall >> bit & 1) break;
        // The nearest cell ends up highest, so a free cell then a stone gives bits 01; the length
        // is kept apart because leading zeros would be lost.
        forward = forward << 1 | (stones >> bit & 1);
        forwardCells = k;
      }
      made.forward4Length[index] = static_cast<std::uint8_t>(forwardCells);
      made.forward4Bits[index] = static_cast<std::uint8_t>(forward);
    }
  }
  return made;
}

ReadingTable buildReadings(bool overlineWins) {
  ReadingTable readings{};
  const ShapeTable& shapes = shapeTable(overlineWins);
  for (unsigned back = 1; back < sideCodes; ++back) {
    for (unsigned forward = 1; forward < sideCodes; ++forward) {
      // The leading 1 is not a cell, hence the minus one; a fifth cell counts for the shape but is
      // cut from the pattern.
      const unsigned backCells = std::min(4u, static_cast<unsigned>(std::bit_width(back)) - 1);
      const unsigned forwardCells =
          std::min(4u, static_cast<unsigned>(std::bit_width(forward)) - 1);
      // Back 101 and forward 10 give 101, then 1011 with the stone itself, then 10110.
      unsigned pattern = (1u << backCells) | (back & ((1u << backCells) - 1));
      pattern = pattern << 1 | 1;
      for (unsigned k = 1; k <= forwardCells; ++k)
        pattern = pattern << 1 | (forward >> (k - 1) & 1);
      // A line where the stone stands in a row of six that does not win
      // counts for nothing, as the table counts it under the rule.
      const Shape shape = shapes[back * sideCodes + forward];
      readings[back * sideCodes + forward] = {
          shape, shape == Shape::overline
                     ? 0
                     : scoreLine(LinePattern{static_cast<std::uint16_t>(pattern)})};
    }
  }
  return readings;
}

}  // namespace quorvel::searchboard
