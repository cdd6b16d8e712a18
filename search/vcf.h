// The threat solver: a win by continuous fours (VCF) for the side to move.
//
// The attacker plays only fours; the defender's reply to each is forced (the
// one point that completes it), unless the defender can make five, which
// ends the line for the attacker. A four that leaves two winning points, or
// one the defender may not take (black's forbidden point under renju), wins.
// The attacker's fours are legal moves: black never plays a forbidden point.
#pragma once

#include <cstdint>
#include <vector>

#include "search/board.h"
#include "search/moves.h"
#include "search/solver.h"
#include "search/watch.h"

namespace quorvel {

class VcfSolver : public ThreatSolverBase {
 public:
  // The deepest line, in attacker's fours.
  static constexpr int maxDepth = 40;

  VcfSolver();

  // Looks for a win by fours for the side to move, at most `depth` fours long
  // and within `maxNodes` nodes and the watch's limits. True when found: the
  // line then starts with the attacker's first four and ends with its
  // winning move (a five, or a four the defender cannot stop). `complete`
  // tells whether the search ran to its end: false when it was cut short.
  bool solve(SearchBoard& board, Watch& watch, int depth, std::uint64_t maxNodes,
             PointLine* line = nullptr, bool* complete = nullptr);

 private:
  static constexpr int failureBits = 17;
  static constexpr int candidateCapacity = 128;

  bool attack(int depth, int ply);

  // The attacker's fours, by depth left.
  std::vector<Candidates<candidateCapacity>> candidates_;
};

}  // namespace quorvel
