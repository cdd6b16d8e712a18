#include "search/vcf.h"

#include <algorithm>

namespace quorvel {

VcfSolver::VcfSolver()
    : ThreatSolverBase(failureBits), candidates_(static_cast<std::size_t>(maxDepth + 1)) {}

bool VcfSolver::solve(SearchBoard& board, Watch& watch, int depth, std::uint64_t maxNodes,
                      PointLine* line, bool* complete) {
  const bool found = deepen(board, watch, std::min(depth, maxDepth), maxNodes, line,
                            [this](int limit) { return attack(limit, 0); }) != 0;
  if (complete) *complete = found || !budget_.cut();
  return found;
}

bool VcfSolver::attack(int depth, int ply) {
  if (budget_.tick()) return false;
  SearchBoard& board = *board_;
  const Player attacker = board.toMove();
  const Immediate now = immediateOf(board);
  if (now.kind == Immediate::Kind::five) {
    line_.endOnFive(ply, now.point);
    return true;
  }
  if (now.kind == Immediate::Kind::lost || depth == 0) return false;
  if (ply + 2 >= PointLine::capacity) return false;
  const std::uint64_t key = board.key();
  if (failures_.failedBefore(key, depth)) return false;

  // The attacker's fours; only the one that also blocks when the defender
  // has a four of its own.
  Candidates<candidateCapacity>& moves = candidates_[static_cast<std::size_t>(depth)];
  moves.clear();
  auto consider = [&](Point point) {
    if (!board.isLegal(point, attacker)) return;
    const std::uint8_t threats = board.threats(attacker, point);
    // Two winning points at once first, then fours that also make a three,
    // then the table's value of the point for the attacker.
    std::uint64_t rank = board.sideValue(attacker, point);
    if (threats & threat::fourThree) rank += std::uint64_t{1} << 40;
    if (threats & threat::doubleFour) rank += std::uint64_t{1} << 41;
    moves.insert(point, rank);
  };
  if (now.kind == Immediate::Kind::block) {
    if (board.fours(attacker).contains(now.point)) consider(now.point);
  } else {
    board.fours(attacker).forEach(consider);
  }

  for (int i = 0; i < moves.size(); ++i) {
    const Point four = moves[i];
    board.play(four);
    // The defender has no five of its own: the four blocked the only one.
    const Immediate reply = fivesToMeet(board);
    bool won = false;
    if (reply.kind == Immediate::Kind::lost) {
      won = true;
      line_.endAfter(ply);
    } else if (reply.kind == Immediate::Kind::block) {
      board.play(reply.point);
      won = attack(depth - 1, ply + 2);
      board.undo();
      if (won) line_.points[static_cast<std::size_t>(ply + 1)] = reply.point;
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
