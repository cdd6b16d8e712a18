// The view's figures under the rule a game is played by: the table's move,
// the values of lines and cells as the rule counts them, black's forbidden
// points and the row that wins. Every figure comes from the rules' own
// functions; under freestyle each is the engine's, so the view shows what
// quorvel plays. Each works on the engine's position of any size; the game
// files' position, which quorvel-explain reads, is one of them.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "explain/breakdown.h"
#include "gamefiles/gamefiles.h"
#include "rules/rulemove.h"
#include "rules/rules.h"

namespace quorvel {

// The symbol of black, the side that moved first: the side to move when both
// have as many stones on the board, otherwise its opponent.
const Side& blackSide(const GamePosition& position);

// The same in the engine's position `marks`, its side to move named `own`
// and the other side `other`.
const Side& blackSide(const Position& marks, const Side& own, const Side& other);

// The table's move under the rule. Under freestyle it is the engine's own
// chooseMove, the very move quorvel writes.
RuleMove tableMove(const GamePosition& position, Rule rule);

// A free cell's value as the rule counts it, for ranking and shading cells of
// `marks`: ruleCellScore with the position's black. Under freestyle the
// engine's cellScore, the same figure found without asking about black.
CellValue ruleValue(const Position& marks, Rule rule);
CellValue ruleValue(const GamePosition& position, Rule rule);

// A free cell taken apart as the rule counts it: each line's ruleLineScore, each
// side's ruleSideScore (nothing for black on a point forbidden to it), the
// cell's ruleCellScore, and the ruling on the point: "wins" where the side to
// move makes a row that wins under the rule, and under renju
// "forbidden for B: KIND" (both, "; " between, where white wins on black's
// forbidden point). Under freestyle, explainCell without a rule.
CellBreakdown explainCell(const GamePosition& position, int row, int column, Rule rule);

// The same for a cell of the engine's position `marks` of any size, its side
// to move named `own` and the other side `other`.
CellBreakdown explainCell(const Position& marks, const Side& own, const Side& other, int row,
                          int column, Rule rule);

// The free cells best first by ruleCellScore, equal values in reading order,
// at most `count` of them, each taken apart as explainCell does.
std::vector<CellBreakdown> bestCells(const GamePosition& position, std::size_t count, Rule rule);

struct ForbiddenPoint {
  Move point;
  Forbidden kind;
  bool operator==(const ForbiddenPoint&) const = default;
};

// Black's forbidden points in reading order; none unless the rule is renju.
std::vector<ForbiddenPoint> forbiddenPoints(const GamePosition& position, Rule rule);

// The same in the engine's position `marks` for the player `black`, whoever
// is to move: a person may ask where black could not play next.
std::vector<ForbiddenPoint> forbiddenPoints(const Position& marks, Rule rule, Player black);

// The row that the stone on (row, column) wins with under the rule, for its
// side, black when `isBlack`: the direction of a row of exactly five through
// it, or of six or more where that wins for the side. Nothing when the
// stone's rows win nothing, or the cell holds no stone.
std::optional<Direction> winningRow(const Position& marks, int row, int column, Rule rule,
                                    bool isBlack);

}  // namespace quorvel
