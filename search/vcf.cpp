#include "search/vcf.h"

#include <algorithm>

namespace quorvel {

VcfSolver::VcfSolver()
    : failures_(failureBits), candidates_(static_cast<std::size_t>(maxDepth + 1)) {}

void VcfSolver::forget() { failures_.forget(); }

bool VcfSolver::solve(SearchBoard& board, Watch& watch, int depth, std::uint64_t maxNodes,
                      PointLine* line, bool* complete) {
  board_ = &board;
  budget_.start(watch, maxNodes);
  bool found = false;
  depth = std::min(depth, maxDepth);
  // Shorter wins first: a win found at a small depth is not searched deeper,
  // and what a shallow pass proved impossible speeds up the deeper one.
  for (int limit = 1; limit <= depth && !found && !budget_.cut(); ++limit) {
    line_.size = 0;
    found = attack(limit, 0);
  }
  if (found && line) *line = line_;
  if (complete) *complete = found || !budget_.cut();
  return found;
}

bool VcfSolver::attack(int depth, int ply) {
  if (budget_.tick()) return false;
  SearchBoard& board = *board_;
  const Player attacker = board.toMove();
  const Player defender = opponent(attacker);
  if (!board.fives(attacker).empty()) {
    line_.points[static_cast<std::size_t>(ply)] = board.fives(attacker).first();
    line_.size = ply + 1;
    line_.endsInFive = true;
    return true;
  }
  const PointSet& defenderFives = board.fives(defender);
  const int defenderWins = defenderFives.empty() ? 0 : defenderFives.hasMany() ? 2 : 1;
  if (defenderWins >= 2 || depth == 0) return false;
  if (ply + 2 >= PointLine::capacity) return false;
  const std::uint64_t key = board.key();
  if (failures_.failedBefore(key, depth)) return false;

  // The attacker's fours; only the one that also blocks when the defender
  // has a four of its own.
  std::array<Point, candidateCapacity>& moves = candidates_[static_cast<std::size_t>(depth)];
  std::array<std::uint64_t, candidateCapacity> order{};
  int count = 0;
  auto consider = [&](Point point) {
    if (count >= candidateCapacity || !board.isLegal(point, attacker)) return;
    const std::uint8_t threats = board.threats(attacker, point);
    // Two winning points at once first, then fours that also make a three,
    // then the table's value of the point for the attacker.
    std::uint64_t rank = board.sideValue(attacker, point);
    if (threats & threat::fourThree) rank += std::uint64_t{1} << 40;
    if (threats & threat::doubleFour) rank += std::uint64_t{1} << 41;
    int at = count++;
    while (at > 0 && order[static_cast<std::size_t>(at - 1)] < rank) {
      order[static_cast<std::size_t>(at)] = order[static_cast<std::size_t>(at - 1)];
      moves[static_cast<std::size_t>(at)] = moves[static_cast<std::size_t>(at - 1)];
      --at;
    }
    order[static_cast<std::size_t>(at)] = rank;
    moves[static_cast<std::size_t>(at)] = point;
  };
  if (defenderWins == 1) {
    const Point block = defenderFives.first();
    if (board.fours(attacker).contains(block)) consider(block);
  } else {
    board.fours(attacker).forEach(consider);
  }

  for (int i = 0; i < count; ++i) {
    const Point four = moves[static_cast<std::size_t>(i)];
    board.play(four);
    const PointSet& wins = board.fives(attacker);
    const int points = wins.empty() ? 0 : wins.hasMany() ? 2 : 1;
    bool won = false;
    if (points >= 2) {
      won = true;
      line_.size = ply + 1;
      line_.endsInFive = false;
    } else if (points == 1) {
      const Point reply = wins.first();
      if (board.isForbidden(reply, defender)) {
        won = true;
        line_.size = ply + 1;
        line_.endsInFive = false;
      } else {
        board.play(reply);
        won = attack(depth - 1, ply + 2);
        board.undo();
        if (won) line_.points[static_cast<std::size_t>(ply + 1)] = reply;
      }
    }
    board.undo();
    if (won) {
      line_.points[static_cast<std::size_t>(ply)] = four;
      return true;
    }
    if (budget_.cut()) return false;
  }
  failures_.remember(key, depth);
  return false;
}

}  // namespace quorvel
