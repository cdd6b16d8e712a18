// The table's move under a rule. The values are the engine's: its line
// patterns and scores, read through buildLine, scoreLine and sideScore; the
// rule only takes away what it does not count.
#include "rules/rulemove.h"

#include <vector>

#include "engine/scoreline.h"

namespace quorvel {
namespace {

// True when the side's stone on the cell would stand in a row that counts for
// nothing: six or more, for a side whose overline does not win.
bool deadLongLine(const Position& position, int row, int column, Player side, Direction direction,
                  Rule rule, bool isBlack) {
  return !overlineWins(rule, isBlack) && rowLength(position, row, column, side, direction) > 5;
}

bool isForbiddenForBlack(const Position& position, int row, int column, Rule rule, Player black) {
  return rule.renju && forbiddenKind(position, row, column, black) != Forbidden::none;
}

// The cell's value with black's part counted only when `blackMayTake` says
// the point is not forbidden; asked only when that part is worth something.
template <typename BlackMayTake>
Score valueOf(const Position& position, int row, int column, Rule rule, bool ownIsBlack,
              BlackMayTake blackMayTake) {
  Score own = ruleSideScore(position, row, column, position.own(), rule, ownIsBlack);
  Score other = ruleSideScore(position, row, column, position.other(), rule, !ownIsBlack);
  Score& blacks = ownIsBlack ? own : other;
  if (blacks > 0 && !blackMayTake()) blacks = 0;
  return ownWeight * own + other;
}

}  // namespace

Score ruleLineScore(const Position& position, int row, int column, Player side, Direction direction,
                    Rule rule, bool isBlack) {
  if (deadLongLine(position, row, column, side, direction, rule, isBlack)) return 0;
  return scoreLine(buildLine(position, row, column, side, direction));
}

Score ruleSideScore(const Position& position, int row, int column, Player side, Rule rule,
                    bool isBlack) {
  // The engine's value of the four lines, less any line the rule does not
  // count: the same sum as adding ruleLineScore over the directions.
  Score score = sideScore(position, row, column, side);
  if (overlineWins(rule, isBlack)) return score;
  for (Direction direction : directions) {
    if (deadLongLine(position, row, column, side, direction, rule, isBlack)) {
      score -= scoreLine(buildLine(position, row, column, side, direction));
    }
  }
  return score;
}

Score ruleCellScore(const Position& position, int row, int column, Rule rule, Player black) {
  return valueOf(position, row, column, rule, position.own() == black,
                 [&] { return !isForbiddenForBlack(position, row, column, rule, black); });
}

namespace {

// A free cell as the move choice sees it before and after black's claim on
// it is judged.
struct Candidate {
  Move move;
  Score value;      // ruleCellScore, or more while the point is not judged yet
  Score blackPart;  // what black's part adds to the value
  bool wins;
  bool judged;  // whether the point was judged for black
  bool barred;  // black is to move and the point is forbidden
};

// One side's part of a cell, as ruleSideScore counts it, and, when asked,
// whether the side's stone there makes a row that wins: both from the same
// rows.
struct SidePart {
  Score score;
  bool wins;
};

SidePart sidePart(const Position& position, int row, int column, Player side, Rule rule,
                  bool isBlack, bool askWin) {
  SidePart part{sideScore(position, row, column, side), false};
  const bool overline = overlineWins(rule, isBlack);
  if (overline && !askWin) return part;
  for (Direction direction : directions) {
    const int length = rowLength(position, row, column, side, direction);
    part.wins = part.wins || length == 5 || (length > 5 && overline);
    if (length > 5 && !overline) {
      part.score -= scoreLine(buildLine(position, row, column, side, direction));
    }
  }
  return part;
}

// True when `a` is the better move: a win first, then the higher value, then
// the first in reading order. The values alone already rank a win first (a
// five's line outweighs twenty of any other); the rule says so here in its
// own words, whatever the tier tables hold. Under a rule other than
// freestyle the first winning point in reading order is played; freestyle
// keeps the engine's own choice among several, the one of highest value.
bool isBetter(const Candidate& a, const Candidate& b, bool firstWinInReadingOrder) {
  if (a.wins != b.wins) return a.wins;
  if (!(a.wins && firstWinInReadingOrder) && a.value != b.value) return a.value > b.value;
  if (a.move.row != b.move.row) return a.move.row < b.move.row;
  return a.move.column < b.move.column;
}

}  // namespace

RuleMove chooseRuleMove(const Position& position, Rule rule) {
  const Player black = blackOf(position);
  const bool ownIsBlack = position.own() == black;
  // Every cell's value as if no point were forbidden: judging black's points
  // costs more than valuing them, and only lowers a value (or, with black to
  // move, takes the point away). So the points are judged from the best down,
  // only until the best is one that has been judged.
  std::vector<Candidate> candidates;
  candidates.reserve(static_cast<std::size_t>(position.width * position.height));
  for (int row = 0; row < position.height; ++row) {
    for (int column = 0; column < position.width; ++column) {
      if (!position.isPlayable(row, column)) continue;
      const SidePart own = sidePart(position, row, column, position.own(), rule, ownIsBlack, true);
      const SidePart other =
          sidePart(position, row, column, position.other(), rule, !ownIsBlack, false);
      const Score blackPart = ownIsBlack ? ownWeight * own.score : other.score;
      candidates.push_back({{row, column},
                            ownWeight * own.score + other.score,
                            blackPart,
                            own.wins,
                            !rule.renju || (blackPart == 0 && !ownIsBlack),
                            false});
    }
  }
  if (candidates.empty()) return {RuleMove::Outcome::noFreeCell, {-1, -1}};
  for (;;) {
    Candidate* best = nullptr;
    for (Candidate& candidate : candidates) {
      if (!candidate.barred && (best == nullptr || isBetter(candidate, *best, rule != freestyle))) {
        best = &candidate;
      }
    }
    if (best == nullptr) return {RuleMove::Outcome::everyPointForbidden, {-1, -1}};
    if (best->judged) return {RuleMove::Outcome::move, best->move};
    best->judged = true;
    if (forbiddenKind(position, best->move.row, best->move.column, black) == Forbidden::none) {
      continue;
    }
    // Black to move may not take the point; white's value of it loses the
    // part that was black's.
    if (ownIsBlack) {
      best->barred = true;
    } else {
      best->value -= best->blackPart;
    }
  }
}

RuleMove chooseTableMove(const Position& position, Rule rule) {
  if (rule != freestyle) return chooseRuleMove(position, rule);
  const std::optional<Move> move = chooseMove(position);
  if (!move) return {RuleMove::Outcome::noFreeCell, {-1, -1}};
  return {RuleMove::Outcome::move, *move};
}

std::optional<Move> chooseMove(const Position& position, Rule rule) {
  const RuleMove chosen = chooseRuleMove(position, rule);
  if (chosen.outcome != RuleMove::Outcome::move) return std::nullopt;
  return chosen.move;
}

}  // namespace quorvel
