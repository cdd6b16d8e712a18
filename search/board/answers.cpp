// Whether a side threatens two winning points at once (an open four or two
// fours), and which moves answer it. The search asks the first at every node
// and gathers the answers wherever the threat stands, as does the threat
// solver; so a move is judged by reading again only the line it shares with
// each threatening point, never by playing it out.
#include <array>

#include "search/board.h"
#include "search/board/counts.h"
#include "search/board/tables.h"
#include "search/moves.h"

namespace quorvel {

using searchboard::LineBits;
using searchboard::LineCounts;
using searchboard::lineMiddle;
using searchboard::readAt;
using searchboard::Reading;
using searchboard::readingTable;
using searchboard::sideTables;
using searchboard::windowOf;

bool SearchBoard::threatensTwoWins(Player side) const {
  return firstLegal(*this, doubleFours(side), side) != 0;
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
    if (answersTwoWins(point)) answers[count++] = point;
  };
  // The threatening points first. Every one of them is a four as well, and
  // was judged already: the fours after them are only the others.
  doubleFours(other).forEach(consider);
  fours(other).forEach([&](Point point) {
    if (!doubleFours(other).contains(point)) consider(point);
  });
  return count;
}

}  // namespace quorvel
