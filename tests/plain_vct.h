// A line of the win-by-threats solver checked plainly, as the game defines
// it, on a Position: slow and independent of the search's board.
#pragma once

#include <string>
#include <vector>

#include "engine/move.h"
#include "engine/position.h"
#include "plain_vcf.h"
#include "search_support.h"

namespace quorvel::testing {

inline std::string cellText(Move cell) {
  return std::to_string(cell.column) + "," + std::to_string(cell.row);
}

// The stone of `side` just put at `cell` made a four: a free cell where the
// side now wins, on a line through it.
inline bool madeFour(const Position& position, const PlainRules& rules, Move cell, Player side) {
  return !rules.winningCellsNear(position, cell, side).empty();
}

// The stone of `side` just put at `cell` made a three in the broad sense the
// solver threatens with: a cell on a line through it, at most four cells
// away, that the side may play and where its stone would leave two winning
// cells (an open four, or two fours).
inline bool madeThree(Position& position, const PlainRules& rules, Move cell, Player side) {
  static constexpr int rowSteps[4] = {0, 1, 1, 1};
  static constexpr int columnSteps[4] = {1, 0, 1, -1};
  for (int direction = 0; direction < 4; ++direction) {
    for (int k = -4; k <= 4; ++k) {
      const Move next{cell.row + k * rowSteps[direction], cell.column + k * columnSteps[direction]};
      if (k == 0 || !position.contains(next.row, next.column)) continue;
      if (!rules.mayPlay(position, next, side)) continue;
      put(position, next, side);
      const bool twoWins = rules.winningCellsNear(position, next, side).size() >= 2;
      lift(position, next);
      if (twoWins) return true;
    }
  }
  return false;
}

// Why `line` (attacker's and defender's moves in turn, from the side to
// move) is not a win by threats as the solver reports one; empty when it is.
// Each attacker's move is legal and blocks the defender's five to come, or
// else makes a four or a three; each defender's move stated is legal, makes
// no five, and takes the winning cell of a four. The line ends with the
// attacker's five, or with a move after which the attacker, whatever the
// defender plays, makes five or wins by one four (one that leaves two
// winning cells, or one the defender may not take).
inline std::string plainThreatLineFault(Position position, const PlainRules& rules,
                                        const std::vector<Move>& line) {
  const Player attacker = position.toMove;
  const Player defender = opponent(attacker);
  if (line.empty()) return "an empty line";
  for (std::size_t i = 0; i < line.size(); i += 2) {
    const std::string at = "move " + std::to_string(i) + " (" + cellText(line[i]) + "): ";
    const Move move = line[i];
    if (!rules.mayPlay(position, move, attacker)) return at + "the attacker may not play it";
    if (rules.wins(position, move, attacker)) {
      return i + 1 == line.size() ? "" : at + "a five before the line's end";
    }
    const std::vector<Move> threats = rules.winningCells(position, defender);
    if (threats.size() > 1) return at + "the defender has two fives";
    const bool blocks = threats.size() == 1;
    if (blocks && !(threats[0] == move)) return at + "the defender's five is not blocked";
    put(position, move, attacker);
    if (!blocks && !madeFour(position, rules, move, attacker) &&
        !madeThree(position, rules, move, attacker)) {
      return at + "neither a four nor a three";
    }
    if (!rules.winningCells(position, defender).empty()) return at + "the defender has a five";

    if (i + 1 == line.size()) {
      position.toMove = defender;
      for (const Move reply : freeCells(position)) {
        if (!rules.mayPlay(position, reply, defender)) continue;
        put(position, reply, defender);
        position.toMove = attacker;
        const bool won = plainWinByFours(position, rules, 1);
        position.toMove = defender;
        lift(position, reply);
        if (!won) return at + "the defender escapes at " + cellText(reply);
      }
      return "";
    }

    const Move reply = line[i + 1];
    const std::string replyAt = "move " + std::to_string(i + 1) + " (" + cellText(reply) + "): ";
    if (!rules.mayPlay(position, reply, defender)) return replyAt + "the defender may not play it";
    const std::vector<Move> fours = rules.winningCells(position, attacker);
    if (fours.size() > 1) return replyAt + "the attacker had two winning cells";
    if (fours.size() == 1 && !(fours[0] == reply)) return replyAt + "the four is not blocked";
    put(position, reply, defender);
  }
  return "the line stops at the defender's move";
}

}  // namespace quorvel::testing
