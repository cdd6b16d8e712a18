#include "search/vct.h"

#include <algorithm>

namespace quorvel {
VctSolver::VctSolver()
    : failures_(failureBits), candidates_(static_cast<std::size_t>(maxPly + 1)) {}

void VctSolver::forget() { failures_.forget(); }

bool VctSolver::solve(SearchBoard& board, Watch& watch, int depth, std::uint64_t maxNodes,
                      PointLine* line, int* found) {
  board_ = &board;
  budget_.start(watch, maxNodes);
  bool won = false;
  depth = std::min(depth, maxDepth);
  int limit = 1;
  for (; limit <= depth && !budget_.cut(); ++limit) {
    line_.size = 0;
    won = attack(limit, 0);
    if (won) break;
  }
  if (won && line) *line = line_;
  if (won && found) *found = limit;
  return won;
}

// The attacker to move.
bool VctSolver::attack(int depth, int ply) {
  if (budget_.tick()) return false;
  SearchBoard& board = *board_;
  const Player attacker = board.toMove();
  const Player defender = opponent(attacker);
  if (ply >= maxPly) return false;
  if (!board.fives(attacker).empty()) {
    line_.points[static_cast<std::size_t>(ply)] = board.fives(attacker).first();
    line_.size = ply + 1;
    line_.endsInFive = true;
    return true;
  }
  const PointSet& defenderFives = board.fives(defender);
  if (!defenderFives.empty()) {
    // The block comes first; the attack goes on only if it is a threat
    // itself or the last threat still stands.
    if (defenderFives.hasMany()) return false;
    const Point block = defenderFives.first();
    if (!board.isLegal(block, attacker)) return false;
    path_[static_cast<std::size_t>(ply)] = block;
    board.play(block);
    const bool won = defend(depth, ply + 1);
    board.undo();
    if (won) line_.points[static_cast<std::size_t>(ply)] = block;
    return won;
  }
  Point doubleFour = 0;
  board.doubleFours(attacker).forEach([&](Point point) {
    if (doubleFour == 0 && board.isLegal(point, attacker)) doubleFour = point;
  });
  if (doubleFour != 0) {
    line_.points[static_cast<std::size_t>(ply)] = doubleFour;
    line_.size = ply + 1;
    line_.endsInFive = false;
    return true;
  }
  if (depth == 0) return false;
  const std::uint64_t key = board.key();
  if (failures_.failedBefore(key, depth)) return false;

  // Fours and moves that make an open three; those that make two threats
  // first, then by the table's value of the point for the attacker.
  auto& moves = candidates_[static_cast<std::size_t>(ply)];
  std::array<std::uint64_t, candidateCapacity> order{};
  int count = 0;
  auto builds = [&](Point point) {
    if (ply == 0) return true;
    for (int earlier = ply - 2; earlier >= 0; earlier -= 2) {
      if (grid::sharesLine(point, path_[static_cast<std::size_t>(earlier)], 4)) return true;
    }
    return false;
  };
  auto consider = [&](Point point) {
    if (!builds(point)) return;
    if (!board.isLegal(point, attacker)) return;
    for (int i = 0; i < count; ++i) {
      if (moves[static_cast<std::size_t>(i)] == point) return;
    }
    const std::uint8_t threats = board.threats(attacker, point);
    std::uint64_t rank = board.sideValue(attacker, point) + board.sideValue(defender, point) / 4;
    if (threats & (threat::fourThree | threat::doubleThree)) rank += std::uint64_t{1} << 40;
    if (count == candidateCapacity) {
      if (rank <= order[static_cast<std::size_t>(count - 1)]) return;
      --count;
    }
    int at = count++;
    while (at > 0 && order[static_cast<std::size_t>(at - 1)] < rank) {
      order[static_cast<std::size_t>(at)] = order[static_cast<std::size_t>(at - 1)];
      moves[static_cast<std::size_t>(at)] = moves[static_cast<std::size_t>(at - 1)];
      --at;
    }
    order[static_cast<std::size_t>(at)] = rank;
    moves[static_cast<std::size_t>(at)] = point;
  };
  board.fours(attacker).forEach(consider);
  board.threes(attacker).forEach(consider);

  for (int i = 0; i < count; ++i) {
    const Point move = moves[static_cast<std::size_t>(i)];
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
  if (!board.fives(defender).empty()) return false;
  const PointSet& attackerFives = board.fives(attacker);
  if (!attackerFives.empty()) {
    if (attackerFives.hasMany()) {
      line_.size = ply;
      line_.endsInFive = false;
      return true;
    }
    const Point block = attackerFives.first();
    if (!board.isLegal(block, defender)) {
      line_.size = ply;
      line_.endsInFive = false;
      return true;
    }
    path_[static_cast<std::size_t>(ply)] = block;
    board.play(block);
    const bool won = attack(depth, ply + 1);
    board.undo();
    if (won) line_.points[static_cast<std::size_t>(ply)] = block;
    return won;
  }
  if (!board.threatensTwoWins(attacker)) return false;

  // Every answer: the points that leave the attacker no open four to come,
  // and the defender's own fours.
  auto& answers = candidates_[static_cast<std::size_t>(ply)];
  int count = 0;
  auto add = [&](Point point) {
    if (count == candidateCapacity || !board.isLegal(point, defender)) return;
    for (int i = 0; i < count; ++i) {
      if (answers[static_cast<std::size_t>(i)] == point) return;
    }
    answers[static_cast<std::size_t>(count++)] = point;
  };
  count = board.twoWinAnswers(answers.data(), candidateCapacity);
  board.fours(defender).forEach(add);
  if (count == 0) {
    line_.size = ply;
    line_.endsInFive = false;
    return true;
  }
  // The first answer last, so that the line left behind is its line.
  for (int i = count - 1; i >= 0; --i) {
    const Point answer = answers[static_cast<std::size_t>(i)];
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
