// The board's lines as bit masks, and what every empty point reads from them
// kept up to date: after a stone is put or taken back only the points it can
// reach along its four lines are read again, and a point's threats, worth and
// sets follow only when one of its shapes changed.
#include <algorithm>
#include <bit>
#include <cstring>

#include "search/board.h"
#include "search/board/evaluation.h"
#include "search/board/tables.h"
#include "search/weights.h"

namespace quorvel {

using searchboard::kindOf;
using searchboard::LineBits;
using searchboard::LineCounts;
using searchboard::lineMiddle;
using searchboard::PointKind;
using searchboard::readAt;
using searchboard::Reading;
using searchboard::readingTable;
using searchboard::ReadingTable;
using searchboard::SideTables;
using searchboard::sideTables;
using searchboard::windowOf;

// Which line each point of the board lies on in each direction and where,
// and the lines' edges and dead cells.
void SearchBoard::buildLines() {
  const int width = position_.width;
  const int height = position_.height;
  for (auto& direction : lines_) direction.fill(Line{});
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const Point point = grid::pointOf(row, column);
      // Horizontal, vertical, diagonal (row and column grow), anti-diagonal.
      const int firstRow = std::max(0, row + column - (width - 1));
      const std::array<LinePlace, 4> at = {
          LinePlace{static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(column)},
          LinePlace{static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)},
          LinePlace{static_cast<std::uint8_t>(column - row + height - 1),
                    static_cast<std::uint8_t>(std::min(row, column))},
          LinePlace{static_cast<std::uint8_t>(row + column),
                    static_cast<std::uint8_t>(row - firstRow)}};
      for (std::size_t direction = 0; direction < 4; ++direction) {
        places_[direction][point] = at[direction];
        Line& line = lines_[direction][at[direction].line];
        line.length = std::max(line.length, at[direction].place + 1);
        if (state_[point] == dead)
          line.dead |= std::uint64_t{1} << (at[direction].place + lineMiddle);
        if (state_[point] == stoneOne) {
          line.stones[0] |= std::uint64_t{1} << (at[direction].place + lineMiddle);
        }
        if (state_[point] == stoneTwo) {
          line.stones[1] |= std::uint64_t{1} << (at[direction].place + lineMiddle);
        }
      }
    }
  }
  for (auto& direction : lines_) {
    for (Line& line : direction) {
      const std::uint64_t inside = ((std::uint64_t{1} << line.length) - 1) << lineMiddle;
      line.edge = ~inside;
    }
  }
}

void SearchBoard::setLineStone(Point point, std::size_t side, bool present) {
  for (std::size_t direction = 0; direction < 4; ++direction) {
    const LinePlace at = places_[direction][point];
    std::uint64_t& stones = lines_[direction][at.line].stones[side];
    const std::uint64_t bit = std::uint64_t{1} << (at.place + lineMiddle);
    stones = present ? stones | bit : stones & ~bit;
  }
}

// The four lines of one empty point, for both sides, from scratch.
void SearchBoard::readLines(Point point) {
  const SideTables& tables = sideTables();
  for (int direction = 0; direction < 4; ++direction) {
    const LinePlace at = places_[static_cast<std::size_t>(direction)][point];
    const Line& line = lines_[static_cast<std::size_t>(direction)][at.line];
    const LineBits bits = windowOf(line, at.place);
    for (Player side : {Player::one, Player::two}) {
      Reading reading = readAt(bits, lineMiddle, index(side),
                               readingTable(overlineWins_[index(side)]), tables, deadCells_);
      PointInfo& cell = info(side, point);
      cell.shapes[static_cast<std::size_t>(direction)] = reading.shape;
      cell.value += reading.line - cell.lines[static_cast<std::size_t>(direction)];
      cell.lines[static_cast<std::size_t>(direction)] = reading.line;
    }
  }
  for (Player side : {Player::one, Player::two}) {
    PointInfo& cell = info(side, point);
    cell.counts = LineCounts{};
    cell.lineWorth = 0;
    for (Shape shape : cell.shapes) {
      cell.counts.add(shape);
      cell.lineWorth += weights_->shapes[static_cast<std::size_t>(shape)];
    }
  }
}

// Every empty point within five cells of `center` along one line, after the
// center changed.
void SearchBoard::refreshLine(Point center, int direction) {
  const SideTables& tables = sideTables();
  const int step = grid::steps[static_cast<std::size_t>(direction)];
  const LinePlace at = places_[static_cast<std::size_t>(direction)][center];
  const Line& line = lines_[static_cast<std::size_t>(direction)][at.line];
  const LineBits bits = windowOf(line, at.place);
  const int reachBack = at.place;
  const int reachForward = line.length - 1 - at.place;
  const std::array<const ReadingTable*, 2> readings = {&readingTable(overlineWins_[0]),
                                                       &readingTable(overlineWins_[1])};
  // A side's reading of a point changes only if no cell that stops the
  // side's lines stands between it and the center (the table's lines go
  // through cells that take no stone, so with those every point is read).
  std::array<int, 2> from{};
  std::array<int, 2> to{};
  for (std::size_t side = 0; side < 2; ++side) {
    const std::uint32_t walls =
        (bits.stones[1 - side] | bits.edge | (deadCells_ ? 0 : bits.dead)) & ~(1u << lineMiddle);
    const int ahead = std::countr_zero(walls >> (lineMiddle + 1) | 1u << 10);
    const int behind = std::countl_zero((walls << (31 - (lineMiddle - 1))) | 1u << 21);
    from[side] = -std::min({5, reachBack, behind});
    to[side] = std::min({5, reachForward, ahead});
  }
  for (int k = std::min(from[0], from[1]); k <= std::max(to[0], to[1]); ++k) {
    Point point = static_cast<Point>(center + k * step);
    // The center's own readings stay as they were while it holds a stone:
    // taking the stone back restores exactly the lines they were read from.
    if (k == 0 || state_[point] != empty) continue;
    if (saving_ != nullptr) {
      saving_->points[static_cast<std::size_t>(saving_->count++)] = {
          point, {info_[0][point], info_[1][point]}};
    }
    const int j = lineMiddle + k;
    for (std::size_t side = 0; side < 2; ++side) {
      if (k < from[side] || k > to[side]) continue;
      Reading reading = readAt(bits, j, side, *readings[side], tables, deadCells_);
      PointInfo& cell = info_[side][point];
      cell.value += reading.line - cell.lines[static_cast<std::size_t>(direction)];
      cell.lines[static_cast<std::size_t>(direction)] = reading.line;
      const Shape old = cell.shapes[static_cast<std::size_t>(direction)];
      if (old != reading.shape) {
        cell.shapes[static_cast<std::size_t>(direction)] = reading.shape;
        cell.counts.change(old, reading.shape);
        cell.lineWorth += weights_->shapes[static_cast<std::size_t>(reading.shape)] -
                          weights_->shapes[static_cast<std::size_t>(old)];
        classify(side == 0 ? Player::one : Player::two, point);
      }
    }
  }
}

void SearchBoard::refreshAround(Point point) {
  for (int direction = 0; direction < 4; ++direction) refreshLine(point, direction);
}

// The threats and the worth of an empty point for one side, from its shapes;
// the sets and the side's total follow.
void SearchBoard::classify(Player side, Point point) {
  PointInfo& cell = info(side, point);
  const PointKind kind = kindOf(cell.counts, cell.lineWorth, *weights_);
  const std::uint8_t threats = kind.threats;
  const int worth = kind.worth;
  if (threats != cell.threats) placeInSets(side, point, threats);
  worth_[index(side)] += worth - cell.worth;
  cell.worth = worth;
  cell.threats = threats;
}

// The sets that hold an empty point for one side, from its threats.
void SearchBoard::placeInSets(Player side, Point point, std::uint8_t threats) {
  Sets& sets = sets_[index(side)];
  sets.fives.assign(point, (threats & threat::five) != 0);
  sets.fours.assign(point, (threats & threat::four) != 0);
  sets.doubleFours.assign(point, (threats & threat::doubleFour) != 0);
  sets.threes.assign(point, (threats & threat::three) != 0);
}

// A point that takes a stone leaves the sets and the totals; its readings
// stay as they were, for when the stone is taken back.
void SearchBoard::withdraw(Point point) {
  for (Player side : {Player::one, Player::two}) {
    const PointInfo& cell = info(side, point);
    Sets& sets = sets_[index(side)];
    sets.fives.erase(point);
    sets.fours.erase(point);
    sets.doubleFours.erase(point);
    sets.threes.erase(point);
    worth_[index(side)] -= cell.worth;
  }
  emptyPoints_.erase(point);
  nearby_.erase(point);
}

void SearchBoard::restore(Point point) {
  for (Player side : {Player::one, Player::two}) {
    const PointInfo& cell = info(side, point);
    placeInSets(side, point, cell.threats);
    worth_[index(side)] += cell.worth;
  }
  emptyPoints_.insert(point);
  if (nearCount_[point] > 0) nearby_.insert(point);
}

// The counts of a row of five cells move together as one eight-byte word
// (no count passes 25, so no byte carries into the next); a cell joins the
// nearby points when its count leaves 0 and leaves them when it comes back.
void SearchBoard::markNearby(Point point, int change) {
  static_assert(std::endian::native == std::endian::little, "a byte a cell, lowest first");
  constexpr std::uint64_t fiveOnes = 0x0101010101;
  constexpr std::uint64_t low7 = 0x7F7F7F7F7F;
  constexpr std::uint64_t high = 0x8080808080;
  // Gathers bits 7, 15, 23, 31 and 39 into bits 32 to 36 (no two products
  // land on one bit, so nothing carries).
  constexpr std::uint64_t gather =
      (1ull << 32) | (1ull << 25) | (1ull << 18) | (1ull << 11) | (1ull << 4);
  for (int row = -2; row <= 2; ++row) {
    const auto first = static_cast<Point>(point + row * grid::stride - 2);
    std::uint64_t counts = 0;
    std::memcpy(&counts, &nearCount_[first], sizeof counts);
    counts = change > 0 ? counts + fiveOnes : counts - fiveOnes;
    std::memcpy(&nearCount_[first], &counts, sizeof counts);
    if (change > 0) {
      nearby_.insertRun(first, emptyPoints_.run(first, 5));
    } else {
      const std::uint64_t zeros = ~(((counts & low7) + low7) | counts | low7) & high;
      nearby_.eraseRun(first, static_cast<std::uint32_t>((zeros >> 7) * gather >> 32 & 31));
    }
  }
}

}  // namespace quorvel
