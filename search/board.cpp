#include "search/board.h"

#include <algorithm>
#include <bit>

#include "engine/evaluation.h"
#include "engine/scoreline.h"
#include "search/weights.h"

namespace quorvel {
namespace {

using searchboard::LineCounts;

// Zobrist keys: a fixed sequence (splitmix64), the same on every machine, so
// that a search capped by depth or nodes plays the same move everywhere.
struct Keys {
  std::array<std::array<std::uint64_t, grid::points>, 2> stones;
  std::uint64_t otherToMove;
};

const Keys& keys() {
  static const Keys table = [] {
    Keys made{};
    std::uint64_t state = 0x51a4b0c3d2e1f607u;
    auto next = [&state] {
      std::uint64_t z = (state += 0x9e3779b97f4a7c15u);
      z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
      z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
      return z ^ (z >> 31);
    };
    for (auto& side : made.stones) {
      for (std::uint64_t& key : side) key = next();
    }
    made.otherToMove = next();
    return made;
  }();
  return table;
}

// A line around a point as bit masks: bit 10 + k for the cell k steps forward
// (k from -10 to 10). The edge bits cover everything past the board's edge.
struct LineBits {
  std::array<std::uint32_t, 2> stones{};
  std::uint32_t edge = 0;
  std::uint32_t dead = 0;
};
constexpr int lineMiddle = 10;
constexpr std::uint32_t lineMask = (1u << (2 * lineMiddle + 1)) - 1;

// Reading one side of a point from its wall and stone bits, the bits of the
// cells in order of growing offset.
struct SideTables {
  // Five cells, bit 4 the nearest (backward) or bit 0 the nearest (forward),
  // index wall << 5 | stones; the shape code of search/shape.h.
  std::array<std::uint8_t, 1024> back5{};
  std::array<std::uint8_t, 1024> forward5{};
  // Four cells for the table's line pattern, index wall << 4 | stones: the
  // backward part as LinePattern builds it (leading 1, farthest first), the
  // forward part as its length and bits (nearest first).
  std::array<std::uint16_t, 256> back4{};
  std::array<std::uint8_t, 256> forward4Length{};
  std::array<std::uint8_t, 256> forward4Bits{};
};

const SideTables& sideTables() {
  static const SideTables table = [] {
    SideTables made{};
    for (unsigned wall = 0; wall < 32; ++wall) {
      for (unsigned stones = 0; stones < 32; ++stones) {
        unsigned index = wall << 5 | stones;
        // Backward: the cell k steps back is bit 5 - k.
        unsigned code = 1;
        for (int k = 1; k <= 5; ++k) {
          unsigned bit = 5u - static_cast<unsigned>(k);
          if (wall >> bit & 1) break;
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
          forward = forward << 1 | (stones >> bit & 1);
          forwardCells = k;
        }
        made.forward4Length[index] = static_cast<std::uint8_t>(forwardCells);
        made.forward4Bits[index] = static_cast<std::uint8_t>(forward);
      }
    }
    return made;
  }();
  return table;
}

struct Reading {
  Shape shape;
  Score line;
};

// The window of ten cells each way around the cell at `place` of a line.
template <typename Line>
LineBits windowOf(const Line& line, int place) {
  LineBits bits;
  bits.stones[0] = static_cast<std::uint32_t>((line.stones[0] >> place) & lineMask);
  bits.stones[1] = static_cast<std::uint32_t>((line.stones[1] >> place) & lineMask);
  bits.edge = static_cast<std::uint32_t>((line.edge >> place) & lineMask);
  bits.dead = static_cast<std::uint32_t>((line.dead >> place) & lineMask);
  return bits;
}

// Both readings of a point from its two side codes, for a board where every
// cell is a stone, free or past the edge: the table's line pattern is then
// the exact reading cut to four cells each way.
using ReadingTable = std::array<Reading, sideCodes * sideCodes>;

ReadingTable buildReadings(bool overlineWins) {
  ReadingTable readings{};
  const ShapeTable& shapes = shapeTable(overlineWins);
  for (unsigned back = 1; back < sideCodes; ++back) {
    for (unsigned forward = 1; forward < sideCodes; ++forward) {
      const unsigned backCells = std::min(4u, static_cast<unsigned>(std::bit_width(back)) - 1);
      const unsigned forwardCells =
          std::min(4u, static_cast<unsigned>(std::bit_width(forward)) - 1);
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

const ReadingTable& readingTable(bool overlineWins) {
  static const ReadingTable exactFive = buildReadings(false);
  static const ReadingTable anyFive = buildReadings(true);
  return overlineWins ? anyFive : exactFive;
}

// The shape and the table's line value of a stone of side `own` at bit j.
Reading readAt(const LineBits& bits, int j, std::size_t own, const ReadingTable& readings,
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

// What the four lines of a point make together, for one side.
struct PointKind {
  std::uint8_t threats;
  int worth;
};

PointKind kindOf(LineCounts counts, int lineWorth) {
  const unsigned fours = counts.fours();
  const unsigned threes = counts.openThrees();
  std::uint8_t threats = 0;
  int worth = lineWorth;
  if (counts.fives() > 0) threats |= threat::five;
  if (fours > 0) threats |= threat::four;
  if (counts.twoWins()) {
    threats |= threat::doubleFour;
    worth += evaluationWeights.doubleFour;
  }
  if (threes > 0) threats |= threat::three;
  if (threes > 1) {
    threats |= threat::doubleThree;
    worth += evaluationWeights.doubleThree;
  }
  if (fours > 0 && threes > 0) {
    threats |= threat::fourThree;
    worth += evaluationWeights.fourThree;
  }
  if (counts.overlines() > 0) threats |= threat::overline;
  return {threats, worth};
}

}  // namespace

void SearchBoard::load(const Position& position, Rule rule) {
  rule_ = rule;
  position_ = position;
  toMove_ = position.toMove;
  black_ = blackOf(position);
  overlineWins_[index(Player::one)] = overlineWins(rule, black_ == Player::one);
  overlineWins_[index(Player::two)] = overlineWins(rule, black_ == Player::two);
  historySize_ = 0;
  frameCount_ = 0;
  saving_ = nullptr;
  deadCells_ = false;
  state_.fill(edge);
  nearCount_.fill(0);
  for (auto& side : info_) side.fill(PointInfo{});
  for (Sets& sets : sets_) sets = Sets{};
  worth_ = {};
  nearby_.clear();
  emptyPoints_.clear();
  const Keys& zobrist = keys();
  key_ = toMove_ == Player::two ? zobrist.otherToMove : 0;
  for (int row = 0; row < position.height; ++row) {
    for (int column = 0; column < position.width; ++column) {
      Point point = grid::pointOf(row, column);
      if (position.hasStone(row, column, Player::one)) {
        state_[point] = stoneOne;
        key_ ^= zobrist.stones[0][point];
      } else if (position.hasStone(row, column, Player::two)) {
        state_[point] = stoneTwo;
        key_ ^= zobrist.stones[1][point];
      } else if (position.isPlayable(row, column)) {
        state_[point] = empty;
      } else {
        state_[point] = dead;
        deadCells_ = true;
      }
    }
  }
  buildLines();
  for (int row = 0; row < position.height; ++row) {
    for (int column = 0; column < position.width; ++column) {
      Point point = grid::pointOf(row, column);
      if (state_[point] == stoneOne || state_[point] == stoneTwo) markNearby(point, 1);
    }
  }
  for (int row = 0; row < position.height; ++row) {
    for (int column = 0; column < position.width; ++column) {
      Point point = grid::pointOf(row, column);
      if (state_[point] != empty) continue;
      readLines(point);
      emptyPoints_.insert(point);
      if (nearCount_[point] > 0) nearby_.insert(point);
      for (Player side : {Player::one, Player::two}) {
        PointInfo& cell = info(side, point);
        cell.threats = 0;
        cell.worth = 0;
        classify(side, point);
      }
    }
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
      cell.lineWorth += evaluationWeights.shapes[static_cast<std::size_t>(shape)];
    }
  }
}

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
        cell.lineWorth += evaluationWeights.shapes[static_cast<std::size_t>(reading.shape)] -
                          evaluationWeights.shapes[static_cast<std::size_t>(old)];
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
  const PointKind kind = kindOf(cell.counts, cell.lineWorth);
  const std::uint8_t threats = kind.threats;
  const int worth = kind.worth;
  Sets& sets = sets_[index(side)];
  const std::uint8_t changed = static_cast<std::uint8_t>(threats ^ cell.threats);
  auto follow = [&](std::uint8_t bit, PointSet& set) {
    if (!(changed & bit)) return;
    if (threats & bit) {
      set.insert(point);
    } else {
      set.erase(point);
    }
  };
  follow(threat::five, sets.fives);
  follow(threat::four, sets.fours);
  follow(threat::doubleFour, sets.doubleFours);
  follow(threat::three, sets.threes);
  worth_[index(side)] += worth - cell.worth;
  cell.worth = worth;
  cell.threats = threats;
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
    Sets& sets = sets_[index(side)];
    if (cell.threats & threat::five) sets.fives.insert(point);
    if (cell.threats & threat::four) sets.fours.insert(point);
    if (cell.threats & threat::doubleFour) sets.doubleFours.insert(point);
    if (cell.threats & threat::three) sets.threes.insert(point);
    worth_[index(side)] += cell.worth;
  }
  emptyPoints_.insert(point);
  if (nearCount_[point] > 0) nearby_.insert(point);
}

void SearchBoard::markNearby(Point point, int change) {
  for (int row = -2; row <= 2; ++row) {
    for (int column = -2; column <= 2; ++column) {
      const std::size_t near = static_cast<std::size_t>(point + row * grid::stride + column);
      nearCount_[near] = static_cast<std::uint8_t>(nearCount_[near] + change);
      if (state_[near] != empty) continue;
      if (nearCount_[near] == 0) {
        nearby_.erase(static_cast<Point>(near));
      } else {
        nearby_.insert(static_cast<Point>(near));
      }
    }
  }
}

void SearchBoard::play(Point point) {
  const Player side = toMove_;
  saving_ = nullptr;
  if (frameCount_ < frameCapacity) {
    saving_ = &frames_[static_cast<std::size_t>(frameCount_)];
    saving_->sets = sets_;
    saving_->worth = worth_;
    saving_->count = 0;
  }
  ++frameCount_;
  state_[point] = stoneOf(side);
  setLineStone(point, index(side), true);
  placeStone(position_, grid::rowOf(point), grid::columnOf(point), side);
  withdraw(point);
  markNearby(point, 1);
  refreshAround(point);
  saving_ = nullptr;
  key_ ^= keys().stones[index(side)][point] ^ keys().otherToMove;
  toMove_ = opponent(side);
  position_.toMove = toMove_;
  history_[static_cast<std::size_t>(historySize_++)] = point;
}

void SearchBoard::pass() {
  key_ ^= keys().otherToMove;
  toMove_ = opponent(toMove_);
  position_.toMove = toMove_;
  history_[static_cast<std::size_t>(historySize_++)] = 0;
}

void SearchBoard::undo() {
  const Point point = history_[static_cast<std::size_t>(--historySize_)];
  const Player side = opponent(toMove_);
  toMove_ = side;
  position_.toMove = side;
  key_ ^= keys().otherToMove;
  if (point == 0) return;  // a pass
  key_ ^= keys().stones[index(side)][point];
  state_[point] = empty;
  setLineStone(point, index(side), false);
  clearCell(position_, grid::rowOf(point), grid::columnOf(point));
  markNearby(point, -1);
  --frameCount_;
  if (frameCount_ < frameCapacity) {
    const Frame& frame = frames_[static_cast<std::size_t>(frameCount_)];
    for (int i = frame.count - 1; i >= 0; --i) {
      const SavedPoint& saved = frame.points[static_cast<std::size_t>(i)];
      info_[0][saved.point] = saved.sides[0];
      info_[1][saved.point] = saved.sides[1];
    }
    sets_ = frame.sets;
    worth_ = frame.worth;
    emptyPoints_.insert(point);
    if (nearCount_[point] > 0) nearby_.insert(point);
  } else {
    refreshAround(point);
    restore(point);
  }
}

bool SearchBoard::isForbidden(Point point, Player side) const {
  if (!rule_.renju || side != black_) return false;
  const std::uint8_t threats = info(side, point).threats;
  if (threats & threat::five) return false;
  if (!(threats & (threat::doubleFour | threat::doubleThree | threat::overline))) return false;
  return forbiddenKind(position_, grid::rowOf(point), grid::columnOf(point), black_) !=
         Forbidden::none;
}

bool SearchBoard::isLegal(Point point, Player side) const {
  return state_[point] == empty && !isForbidden(point, side);
}

bool SearchBoard::threatensTwoWins(Player side) const {
  bool found = false;
  doubleFours(side).forEach([&](Point point) {
    if (!found && isLegal(point, side)) found = true;
  });
  return found;
}

// A stone of the side to move at `block` can change only the line it shares
// with `threat`: that line is read again with the stone on it, and the
// point's counts with it.
bool SearchBoard::stillTwoWins(Point threat, Point block) const {
  const int rows = grid::rowOf(block) - grid::rowOf(threat);
  const int columns = grid::columnOf(block) - grid::columnOf(threat);
  int direction = 0;
  int offset = 0;
  if (rows == 0) {
    direction = 0;
    offset = columns;
  } else if (columns == 0) {
    direction = 1;
    offset = rows;
  } else if (rows == columns) {
    direction = 2;
    offset = rows;
  } else if (rows == -columns) {
    direction = 3;
    offset = rows;
  } else {
    return true;
  }
  if (offset > 5 || offset < -5) return true;
  const Player attacker = opponent(toMove_);
  const LinePlace at = places_[static_cast<std::size_t>(direction)][threat];
  LineBits bits = windowOf(lines_[static_cast<std::size_t>(direction)][at.line], at.place);
  bits.stones[index(toMove_)] |= 1u << (lineMiddle + offset);
  const Reading reading =
      readAt(bits, lineMiddle, index(attacker), readingTable(overlineWins_[index(attacker)]),
             sideTables(), deadCells_);
  const PointInfo& cell = info(attacker, threat);
  LineCounts counts = cell.counts;
  counts.change(cell.shapes[static_cast<std::size_t>(direction)], reading.shape);
  return counts.twoWins();
}

bool SearchBoard::answersTwoWins(Point point) {
  const Player other = opponent(toMove_);
  bool answered = true;
  doubleFours(other).forEach([&](Point threat) {
    if (answered && threat != point && isLegal(threat, other) && stillTwoWins(threat, point)) {
      answered = false;
    }
  });
  return answered;
}

int SearchBoard::twoWinAnswers(Point* answers, int capacity) {
  const Player own = toMove_;
  const Player other = opponent(own);
  std::array<Point, 16> threatening{};
  int threats = 0;
  doubleFours(other).forEach([&](Point point) {
    if (threats < static_cast<int>(threatening.size()) && isLegal(point, other)) {
      threatening[static_cast<std::size_t>(threats++)] = point;
    }
  });
  auto reachesAll = [&](Point point) {
    for (int i = 0; i < threats; ++i) {
      if (!grid::sharesLine(point, threatening[static_cast<std::size_t>(i)], 5)) return false;
    }
    return true;
  };
  int count = 0;
  auto consider = [&](Point point) {
    if (count >= capacity || !isLegal(point, own) || !reachesAll(point)) return;
    for (int i = 0; i < count; ++i) {
      if (answers[i] == point) return;
    }
    if (answersTwoWins(point)) answers[count++] = point;
  };
  doubleFours(other).forEach(consider);
  fours(other).forEach(consider);
  return count;
}

Score SearchBoard::tableValue(Point point) const {
  return ownWeight * info(toMove_, point).value + info(opponent(toMove_), point).value;
}

int SearchBoard::evaluation() const {
  return worth_[index(toMove_)] * evaluationWeights.toMoveQuarters / 4 -
         worth_[index(opponent(toMove_))];
}

}  // namespace quorvel
