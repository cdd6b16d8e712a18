#include "search/vct.h"

#include <algorithm>

namespace quorvel {

VctSolver::VctSolver()
    : ThreatSolverBase(failureBits), candidates_(static_cast<std::size_t>(maxPly + 1)) {}

bool VctSolver::solve(SearchBoard& board, Watch& watch, int depth, std::uint64_t maxNodes,
                      PointLine* line, int* found) {
  const int won = deepen(board, watch, std::min(depth, maxDepth), maxNodes, line,
                         [this](int limit) { return attack(limit, 0); });
  if (won && found) *found = won;
  return won != 0;
}

// The attacker to move.
bool VctSolver::attack(int depth, int ply) {
  if (budget_.tick()) return false;
  SearchBoard& board = *board_;
  const Player attacker = board.toMove();
  const Player defender = opponent(attacker);
  if (ply >= maxPly) return false;
  const Immediate now = immediateOf(board);
  switch (now.kind) {
    case Immediate::Kind::five: line_.endOnFive(ply, now.point); return true;
    case Immediate::Kind::lost: return false;
    case Immediate::Kind::block: {
      // The block comes first; the attack goes on only if it is a threat
      // itself or the last threat still stands.
      path_[static_cast<std::size_t>(ply)] = now.point;
      board.play(now.point);
      const bool won = defend(depth, ply + 1);
      board.undo();
      if (won) line_.points[static_cast<std::size_t>(ply)] = now.point;
      return won;
    }
    case Immediate::Kind::open: break;
  }
  const Point doubleFour = firstLegal(board, board.doubleFours(attacker), attacker);
  if (doubleFour != 0) {
    line_.points[static_cast<std::size_t>(ply)] = doubleFour;
    line_.endAfter(ply);
    return true;
  }
  if (depth == 0) return false;
  const std::uint64_t key = board.key();
  if (failures_.failedBefore(key, depth)) return false;

  // Fours and moves that make an open three; those that make two threats
  // first, then by the table's value of the point for the attacker.
  Candidates<candidateCapacity>& moves = candidates_[static_cast<std::size_t>(ply)];
  moves.clear();
  auto builds = [&](Point point) {
    if (ply == 0) return true;
    for (int earlier = ply - 2; earlier >= 0; earlier -= 2) {
      if (grid::sharesLine(point, path_[static_cast<std::size_t>(earlier)], 4)) return true;
    }
    return false;
  };
  auto consider = [&](Point point) {
    if (!moves.offer(point) || !builds(point) || !board.isLegal(point, attacker)) return;
    const std::uint8_t threats = board.threats(attacker, point);
    std::uint64_t rank = board.sideValue(attacker, point) + board.sideValue(defender, point) / 4;
    if (threats & (threat::fourThree | threat::doubleThree)) rank += std::uint64_t{1} << 40;
    moves.insert(point, rank);
  };
  board.fours(attacker).forEach(consider);
  board.threes(attacker).forEach(consider);

  for (int i = 0; i < moves.size(); ++i) {
    const Point move = moves[i];
    path_[static_cast<std::size_t>(ply)] = move;
    board.play(move);
    const bool won = defend(depth - 1, ply + 1);
    board.undo();
    if (won) {
      line_.points[static_cast<std::size_t>(ply)] = move;
      return true;
    }
    if (budget_.cut()) return false;
  }
  failures_.remember(key, depth);
  return false;
}

// The defender to move, after the attacker's threat.
bool VctSolver::defend(int depth, int ply) {
  if (budget_.tick()) return false;
  SearchBoard& board = *board_;
  const Player defender = board.toMove();
  const Player attacker = opponent(defender);
  if (ply >= maxPly) return false;
  const Immediate now = immediateOf(board);
  switch (now.kind) {
    case Immediate::Kind::five: return false;
    case Immediate::Kind::lost: line_.endAfter(ply - 1); return true;
    case Immediate::Kind::block: {
      path_[static_cast<std::size_t>(ply)] = now.point;
      board.play(now.point);
      const bool won = attack(depth, ply + 1);
      board.undo();
      if (won) line_.points[static_cast<std::size_t>(ply)] = now.point;
      return won;
    }
    case Immediate::Kind::open: break;
  }
  if (!board.threatensTwoWins(attacker)) return false;

  // Every answer: the points that leave the attacker no open four to come,
  // and the defender's own fours.
  Candidates<candidateCapacity>& answers = candidates_[static_cast<std::size_t>(ply)];
  answers.clear();
  answers.pushFrom([&](Point* out, int room) { return board.twoWinAnswers(out, room); });
  // The defender's fours are most often none: the points above are counted
  // as offered only once one comes.
  bool offered = false;
  board.fours(defender).forEach([&](Point point) {
    if (!board.isLegal(point, defender)) return;
    if (!offered) answers.offerAll();
    offered = true;
    answers.add(point);
  });
  if (answers.empty()) {
    line_.endAfter(ply - 1);
    return true;
  }
  // The first answer last, so that the line left behind is its line.
  for (int i = answers.size() - 1; i >= 0; --i) {
    const Point answer = answers[i];
    path_[static_cast<std::size_t>(ply)] = answer;
    board.play(answer);
    const bool won = attack(depth, ply + 1);
    board.undo();
    if (!won) return false;
    line_.points[static_cast<std::size_t>(ply)] = answer;
  }
  return true;
}

}  // namespace quorvel
