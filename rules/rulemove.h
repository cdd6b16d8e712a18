// The table's move under a rule: the engine's values of cells, with the rule
// deciding which rows win, which lines count and which points black may take.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/evaluation.h"
#include "engine/move.h"
#include "engine/position.h"
#include "rules/rules.h"

namespace quorvel {

// The engine's value of one line through (row, column) for `side`, as the
// rule counts it: a line on which the side's stone there would stand in a
// row of six or more is worth nothing to a side that an overline does not
// make win. `isBlack` says whether `side` is black.
Score ruleLineScore(const Position& position, int row, int column, Player side, Direction direction,
                    Rule rule, bool isBlack);

// The four lines of the cell as the rule counts them, added, for one side.
Score ruleSideScore(const Position& position, int row, int column, Player side, Rule rule,
                    bool isBlack);

// ownWeight times the value for the side to move plus the value for the
// other, as the rule counts them; under renju a point forbidden for black is
// worth nothing to black, whichever side values it. With freestyle this is
// the engine's cellScore.
Score ruleCellScore(const Position& position, int row, int column, Rule rule, Player black);

struct RuleMove {
  enum class Outcome : std::uint8_t {
    move,                 // `move` is the cell to play
    noFreeCell,           // the board has no playable cell
    everyPointForbidden,  // black is to move under renju and each free cell is forbidden
  };
  Outcome outcome = Outcome::noFreeCell;
  Move move{-1, -1};
};

// The table's move for the side to move under the rule:
//   - a point that wins under the rule comes before any other;
//   - under renju, black never takes a forbidden point;
//   - among several winning points, the first in reading order; with
//     freestyle, the one of highest value, as the engine plays;
//   - otherwise the cell of highest ruleCellScore, among equal values the
//     first in reading order.
// With freestyle this is the engine's chooseMove on every position: the
// engine's values already put each winning point above every other cell, and
// among winning points its choice is the one of highest value, which is the
// one taken here too.
RuleMove chooseRuleMove(const Position& position, Rule rule);

// The table level's move under the rule, as every front end plays it: under
// freestyle the engine's own chooseMove (the same move as chooseRuleMove,
// found faster: no win check, no forbidden points), otherwise
// chooseRuleMove.
RuleMove chooseTableMove(const Position& position, Rule rule);

// The cell chooseRuleMove plays, or nothing when it has none.
std::optional<Move> chooseMove(const Position& position, Rule rule);

}  // namespace quorvel
