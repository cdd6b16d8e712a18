#include "explain/rulebreakdown.h"

#include "engine/move.h"
#include "engine/scoreline.h"

namespace quorvel {
namespace {

// The side's lines with the rule's scores: a line the rule does not count is
// kept in view with its pattern and tier, and marked.
SideBreakdown ruleSide(const Position& marks, int row, int column, Player side, const Side& name,
                       Rule rule, bool isBlack) {
  SideBreakdown result = explainSide(marks, row, column, side, name);
  for (LineBreakdown& line : result.lines) {
    const Score counted = ruleLineScore(marks, row, column, side, line.direction, rule, isBlack);
    line.overline = counted != line.score;
    line.score = counted;
  }
  result.total = ruleSideScore(marks, row, column, side, rule, isBlack);
  return result;
}

CellBreakdown explainRuleCell(const Position& marks, const Side& ownName, const Side& otherName,
                              int row, int column, Rule rule) {
  const Player black = blackOf(marks);
  const bool ownIsBlack = marks.own() == black;
  CellBreakdown cell{row,
                     column,
                     ruleCellScore(marks, row, column, rule, black),
                     ruleSide(marks, row, column, marks.own(), ownName, rule, ownIsBlack),
                     ruleSide(marks, row, column, marks.other(), otherName, rule, !ownIsBlack),
                     {}};
  if (makesWin(marks, row, column, marks.own(), rule, ownIsBlack)) cell.ruling = "wins";
  const Forbidden kind = rule.renju ? forbiddenKind(marks, row, column, black) : Forbidden::none;
  if (kind != Forbidden::none) {
    // Worth nothing to black, as ruleCellScore counts it; white may still
    // win there.
    (ownIsBlack ? cell.own : cell.other).total = 0;
    const Side& blackName = ownIsBlack ? ownName : otherName;
    if (!cell.ruling.empty()) cell.ruling += "; ";
    cell.ruling += "forbidden for " + blackName + ": " + std::string(forbiddenName(kind));
  }
  return cell;
}

}  // namespace

CellBreakdown explainCell(const Position& marks, const Side& own, const Side& other, int row,
                          int column, Rule rule) {
  if (rule == freestyle) return explainCell(marks, own, other, row, column);
  return explainRuleCell(marks, own, other, row, column, rule);
}

const Side& blackSide(const Position& marks, const Side& own, const Side& other) {
  return blackOf(marks) == marks.own() ? own : other;
}

const Side& blackSide(const GamePosition& position) {
  return blackSide(toPosition(position), position.ownSide, position.otherSide);
}

RuleMove tableMove(const GamePosition& position, Rule rule) {
  return chooseTableMove(toPosition(position), rule);
}

CellValue ruleValue(const Position& marks, Rule rule) {
  if (rule == freestyle) return cellScore;
  const Player black = blackOf(marks);
  return [rule, black](const Position& valued, int row, int column) {
    return ruleCellScore(valued, row, column, rule, black);
  };
}

CellValue ruleValue(const GamePosition& position, Rule rule) {
  return ruleValue(toPosition(position), rule);
}

CellBreakdown explainCell(const GamePosition& position, int row, int column, Rule rule) {
  if (rule == freestyle) return explainCell(position, row, column);
  return explainRuleCell(toPosition(position), position.ownSide, position.otherSide, row, column,
                         rule);
}

std::vector<CellBreakdown> bestCells(const GamePosition& position, std::size_t count, Rule rule) {
  if (rule == freestyle) return bestCells(position, count);
  const Position marks = toPosition(position);
  std::vector<CellBreakdown> best;
  for (const ValuedCell& ranked : rankCells(marks, count, ruleValue(marks, rule))) {
    best.push_back(explainRuleCell(marks, position.ownSide, position.otherSide, ranked.cell.row,
                                   ranked.cell.column, rule));
  }
  return best;
}

std::vector<ForbiddenPoint> forbiddenPoints(const Position& marks, Rule rule, Player black) {
  std::vector<ForbiddenPoint> points;
  if (!rule.renju) return points;
  for (int row = 0; row < marks.height; ++row) {
    for (int column = 0; column < marks.width; ++column) {
      const Forbidden kind = forbiddenKind(marks, row, column, black);
      if (kind != Forbidden::none) points.push_back({{row, column}, kind});
    }
  }
  return points;
}

std::vector<ForbiddenPoint> forbiddenPoints(const GamePosition& position, Rule rule) {
  const Position marks = toPosition(position);
  return forbiddenPoints(marks, rule, blackOf(marks));
}

std::optional<Direction> winningRow(const Position& marks, int row, int column, Rule rule,
                                    bool isBlack) {
  if (!marks.contains(row, column)) return std::nullopt;
  Player side = Player::one;
  if (marks.hasStone(row, column, Player::two)) {
    side = Player::two;
  } else if (!marks.hasStone(row, column, Player::one)) {
    return std::nullopt;
  }
  // The rules judge a stone about to be put on a free cell.
  Position before = marks;
  clearCell(before, row, column);
  if (!makesWin(before, row, column, side, rule, isBlack)) return std::nullopt;
  for (const Direction direction : directions) {
    const int length = rowLength(before, row, column, side, direction);
    if (length == 5 || (length > 5 && overlineWins(rule, isBlack))) return direction;
  }
  return std::nullopt;
}

}  // namespace quorvel
