// The board the search plays on: stones put and taken back one at a time,
// and everything the search asks of a position kept up to date around the
// last stone, so that no question rescans the board.
//
// For every empty point and each side it holds what a stone there would
// make along each line (its Shape, read exactly, see search/shape.h) and the
// table's value of each line as the rule counts it (ruleLineScore: scoreLine
// of the line pattern buildLine reads, nothing for a row of six that does
// not win),
// and from those: the points where a side wins, makes a four, an open four or
// two fours, an open three; the sum the evaluation adds up; the table's value
// of the point, which orders the moves.
//
// One idea a file, under search/board/: tables.h reads a line from bit
// masks; lines.cpp keeps the board's lines and every point's readings up to
// date; play.cpp loads, plays and takes back, with the position's key and
// the frames a play saves; evaluation.h and evaluation.cpp say what points
// and positions are worth; answers.cpp finds the moves that answer a threat
// of two winning points; counts.h packs a point's counts.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/patterns.h"
#include "engine/position.h"
#include "rules/rules.h"
#include "search/board/counts.h"
#include "search/points.h"
#include "search/shape.h"
#include "search/weights.h"

namespace quorvel {

// What a stone of one side on an empty point would make, all lines together.
namespace threat {
inline constexpr std::uint8_t five = 1;          // wins at once
inline constexpr std::uint8_t four = 2;          // a four in some line
inline constexpr std::uint8_t doubleFour = 4;    // two winning points: an open four or two fours
inline constexpr std::uint8_t three = 8;         // an open three in some line
inline constexpr std::uint8_t fourThree = 16;    // a four and an open three in another line
inline constexpr std::uint8_t doubleThree = 32;  // open threes in two lines
inline constexpr std::uint8_t overline = 64;     // a row of six that does not win
}  // namespace threat

class SearchBoard {
 public:
  // Takes the position and the rule; allocates nothing.
  void load(const Position& position, Rule rule);

  Player toMove() const { return toMove_; }
  Player black() const { return black_; }
  Rule rule() const { return rule_; }
  const Position& position() const { return position_; }
  int width() const { return position_.width; }
  int height() const { return position_.height; }
  std::uint64_t key() const { return key_; }
  int moveCount() const { return historySize_; }

  // A stone of the side to move on an empty point; the other side moves next.
  void play(Point point);
  // The side to move lets the other move (a null move).
  void pass();
  // Takes back the last play or pass.
  void undo();

  bool isEmpty(Point point) const { return state_[point] == empty; }
  bool hasStone(Point point, Player side) const { return state_[point] == stoneOf(side); }
  // An empty point the side may play: under renju not one of black's
  // forbidden points.
  bool isLegal(Point point, Player side) const {
    return state_[point] == empty && !isForbidden(point, side);
  }
  // A forbidden point for black under renju (false for white, and under the
  // other rules).
  bool isForbidden(Point point, Player side) const {
    return rule_.renju && side == black_ && forbiddenForBlack(point);
  }

  std::uint8_t threats(Player side, Point point) const { return info(side, point).threats; }
  Shape shape(Player side, Point point, int direction) const {
    return info(side, point).shapes[static_cast<std::size_t>(direction)];
  }
  // Where the side wins at once, makes a four, makes two winning points
  // (an open four or two fours), makes an open three.
  const PointSet& fives(Player side) const { return sets_[index(side)].fives; }
  const PointSet& fours(Player side) const { return sets_[index(side)].fours; }
  const PointSet& doubleFours(Player side) const { return sets_[index(side)].doubleFours; }
  const PointSet& threes(Player side) const { return sets_[index(side)].threes; }
  // True when `side` has a point it may play where it makes two winning
  // points at once (an open four or two fours): a threat the other side must
  // answer now.
  bool threatensTwoWins(Player side) const;
  // True when the side to move, playing `point`, leaves the other side no
  // such point.
  bool answersTwoWins(Point point);
  // Every point where the side to move answers the other side's threat of
  // two winning points (its own fours aside), into `answers`, at most
  // `capacity`; their number. Only a point on a line with every threatening
  // point, within five cells, can change them all, so only those are tried.
  int twoWinAnswers(Point* answers, int capacity);

  // Empty points within two cells of a stone.
  const PointSet& nearby() const { return nearby_; }
  // Every empty point of the board.
  const PointSet& emptyPoints() const { return emptyPoints_; }

  // The table's value of the point for one side: its four lines scored as
  // the rule counts them (ruleSideScore).
  Score sideValue(Player side, Point point) const { return info(side, point).value; }
  // The table's value of the point for the side to move: ownWeight times its
  // own value plus the other side's (cellScore, as the rule counts lines; a
  // point forbidden for black keeps its value, the moves leave it out).
  Score tableValue(Point point) const;

  // What the shapes of all empty points are worth to one side.
  int worth(Player side) const { return worth_[index(side)]; }
  // The position's worth to the side to move: its own worth, raised by
  // the weights' share for having the move, minus the other side's.
  int evaluation() const;

 private:
  static constexpr std::uint8_t empty = 0, stoneOne = 1, stoneTwo = 2, dead = 3, edge = 4;
  static constexpr std::uint8_t stoneOf(Player side) {
    return side == Player::one ? stoneOne : stoneTwo;
  }
  static constexpr std::size_t index(Player side) { return side == Player::one ? 0 : 1; }

  struct PointInfo {
    std::array<Shape, 4> shapes{};
    std::array<Score, 4> lines{};
    Score value = 0;
    // The four shapes summed: their counts and their worth, before the
    // lines that work together add theirs (kindOf).
    searchboard::LineCounts counts;
    int lineWorth = 0;
    int worth = 0;
    std::uint8_t threats = 0;
  };
  struct Sets {
    PointSet fives, fours, doubleFours, threes;
  };

  PointInfo& info(Player side, Point point) { return info_[index(side)][point]; }
  const PointInfo& info(Player side, Point point) const { return info_[index(side)][point]; }

  // A line of the board in one direction as bit masks, bit place + 10 for
  // the cell `place` steps from its start; the edge covers every bit past
  // either end, so that a window of ten cells each way reads straight out.
  struct Line {
    std::array<std::uint64_t, 2> stones{};
    std::uint64_t edge = 0;
    std::uint64_t dead = 0;
    int length = 0;
  };
  struct LinePlace {
    std::uint8_t line = 0;
    std::uint8_t place = 0;
  };
  static constexpr int linesPerDirection = 2 * Position::maxSize;

  // Asked of every candidate move, so the rule's quick answers above are
  // inline and the rules are asked only here (play.cpp), for a point whose
  // lines make a shape that can be forbidden.
  bool forbiddenForBlack(Point point) const;
  bool stillTwoWins(Point threat, Point block) const;  // answers.cpp
  // The lines and every point's readings kept up to date (lines.cpp).
  void buildLines();
  void setLineStone(Point point, std::size_t side, bool present);
  void readLines(Point point);
  void refreshAround(Point point);
  void refreshLine(Point center, int direction);
  void classify(Player side, Point point);
  void withdraw(Point point);
  void restore(Point point);
  void placeInSets(Player side, Point point, std::uint8_t threats);
  void markNearby(Point point, int change);

  Rule rule_;
  const EvaluationWeights* weights_ = &evaluationWeights;  // the rule's (weightsFor)
  Player black_ = Player::one;
  Player toMove_ = Player::one;
  std::array<bool, 2> overlineWins_{};
  bool deadCells_ = false;  // some cell takes no stone
  Position position_;
  std::uint64_t key_ = 0;
  std::array<std::uint8_t, grid::points> state_{};
  std::array<std::uint8_t, grid::points> nearCount_{};
  std::array<std::array<LinePlace, grid::points>, 4> places_{};
  std::array<std::array<Line, linesPerDirection>, 4> lines_{};
  std::array<std::array<PointInfo, grid::points>, 2> info_{};
  std::array<Sets, 2> sets_{};
  std::array<int, 2> worth_{};
  PointSet nearby_;
  PointSet emptyPoints_;
  static constexpr int historyCapacity = 4096;
  std::array<Point, historyCapacity> history_{};

  // What a play changed, so that taking it back copies it back instead of
  // reading the lines again: the totals, and both sides' readings of every
  // point it read anew (at most ten on each of the four lines). The sets are
  // not copied: a point's place in them follows from its threats, so taking
  // a play back mends the sets at those points alone.
  struct SavedPoint {
    Point point;
    std::array<PointInfo, 2> sides;
  };
  struct Frame {
    std::array<int, 2> worth;
    int count;
    std::array<SavedPoint, 40> points;
  };
  // Deeper than any search goes; a play past it is taken back the slow way.
  static constexpr int frameCapacity = 512;
  std::vector<Frame> frames_ = std::vector<Frame>(frameCapacity);
  int frameCount_ = 0;
  Frame* saving_ = nullptr;  // the frame of the play being made, if any
  int historySize_ = 0;
};

}  // namespace quorvel
