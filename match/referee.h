// The referee of one game: it keeps the board and judges every answer an
// engine gives, by the rules' plain reference rather than the fast
// classifier, so that a fault in the engines' rules cannot hide in the
// judgement of their games.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/position.h"
#include "match/point.h"
#include "rules/rules.h"

namespace quorvel::match {

// An answer to a request for a move, judged.
enum class Verdict {
  move,       // a legal move; the game goes on
  five,       // a legal move that wins
  fullBoard,  // a legal move that fills the board without winning: a draw
  malformed,  // not "x,y" in decimal
  offBoard,   // a cell outside the board
  occupied,   // a cell that holds a stone
  forbidden,  // under renju, a point black may not play
};

struct Judgement {
  Verdict verdict = Verdict::malformed;
  Point point{-1, -1};                    // the cell named, when the answer named one
  Forbidden forbidden = Forbidden::none;  // why, for Verdict::forbidden
};

// True for the verdicts that keep the stone on the board.
constexpr bool isLegal(Verdict verdict) {
  return verdict == Verdict::move || verdict == Verdict::five || verdict == Verdict::fullBoard;
}

// "x,y" with nothing else but spaces around it, each number decimal digits;
// nothing when the text is anything else.
std::optional<Point> parseMove(std::string_view answer);

// Black is the side that plays the first stone, whether in the opening or
// answering BEGIN; the sides then alternate.
class Referee {
 public:
  // An empty size x size board.
  Referee(int size, Rule rule);

  // The side to move puts a stone on a free cell of the board without being
  // judged: the opening's stones are the runner's, not an engine's.
  void placeOpeningStone(Point point);

  // Judges the answer of the side to move and, when it is legal, plays it.
  Judgement playAnswer(std::string_view answer);

  bool blackToMove() const { return position_.toMove == black; }
  const std::vector<Point>& moves() const { return moves_; }
  const Position& position() const { return position_; }
  int size() const { return position_.width; }

  static constexpr Player black = Player::one;

 private:
  Judgement judge(Point point) const;
  void put(Point point);

  Position position_;
  Rule rule_;
  std::vector<Point> moves_;
};

}  // namespace quorvel::match
