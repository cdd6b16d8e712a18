// What the two threat solvers (search/vcf.h, search/vct.h) share: the line
// they report, the limits of one run, the positions they learnt to fail, and
// the iterative deepening that drives their search.
#pragma once

#include <array>
#include <cstdint>

#include "search/board.h"
#include "search/failures.h"
#include "search/watch.h"

namespace quorvel {

// A line of points, attacker's and defender's moves in turn.
struct PointLine {
  static constexpr int capacity = 160;
  std::array<Point, capacity> points{};
  int size = 0;
  // The last point is the attacker's five; otherwise a move the defender
  // cannot meet (a four with two winning points, or one it may not take, or
  // a threat with no answer).
  bool endsInFive = false;

  // The attacker's five at `ply` ends the line.
  void endOnFive(int ply, Point five) {
    points[static_cast<std::size_t>(ply)] = five;
    size = ply + 1;
    endsInFive = true;
  }
  // The attacker's move at `ply`, which the search fills in as it unwinds,
  // is one the defender cannot meet: the line ends with it.
  void endAfter(int ply) {
    size = ply + 1;
    endsInFive = false;
  }
};

class ThreatSolverBase {
 public:
  // Forgets what earlier searches learnt (call at the start of each move, so
  // that a search capped by nodes does the same work every time).
  void forget() { failures_.forget(); }

 protected:
  explicit ThreatSolverBase(int failureBits) : failures_(failureBits) {}

  // Runs attack(limit) for limits 1, 2, ... up to `depth` on `board`, until
  // one finds a win or the budget (`maxNodes` and the watch's limits) cuts
  // the run short. Shorter wins first: a win found at a small depth is not
  // searched deeper, and what a shallow pass proved impossible speeds up the
  // deeper one. The depth of the win, its line copied into `line`; 0 when
  // none was found.
  template <typename Attack>
  int deepen(SearchBoard& board, Watch& watch, int depth, std::uint64_t maxNodes, PointLine* line,
             Attack&& attack) {
    board_ = &board;
    budget_.start(watch, maxNodes);
    for (int limit = 1; limit <= depth && !budget_.cut(); ++limit) {
      line_.size = 0;
      if (attack(limit)) {
        if (line) *line = line_;
        return limit;
      }
    }
    return 0;
  }

  SearchBoard* board_ = nullptr;
  SolverBudget budget_;
  FailureTable failures_;
  PointLine line_;
};

}  // namespace quorvel
