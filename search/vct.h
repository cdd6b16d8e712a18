// The threat-space solver: a win by continuous threats (VCT) for the side to
// move, fours and open threes.
//
// The attacker plays a four or a move that makes an open four (or two
// fours) possible next; against a four the defender's reply is forced,
// against the other threat it may take any point that leaves the attacker
// no such move, or make a four of its own (which the attacker must block;
// its threat still stands). The attacker wins when every defence loses.
// Depth counts the attacker's threats; a block of a four costs none. After
// its first threat, each threat of the attacker shares a line, within four
// cells, with one of its earlier stones of the sequence: the threats build
// on each other (threat-space search's dependency), which keeps the tree
// small.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "search/board.h"
#include "search/moves.h"
#include "search/solver.h"
#include "search/watch.h"

namespace quorvel {

class VctSolver : public ThreatSolverBase {
 public:
  static constexpr int maxDepth = 12;

  VctSolver();

  // Looks for a win by threats for the side to move, at most `depth` threats
  // deep, within `maxNodes` nodes and the watch's limits. True when found:
  // the line holds the attacker's threats and, for each, the defender's
  // first answer, ending with the move that wins (a five, or a threat the
  // defender cannot answer).
  // `found` receives the depth of the win.
  bool solve(SearchBoard& board, Watch& watch, int depth, std::uint64_t maxNodes,
             PointLine* line = nullptr, int* found = nullptr);

 private:
  static constexpr int failureBits = 16;
  static constexpr int candidateCapacity = 96;
  static constexpr int maxPly = PointLine::capacity - 2;

  bool attack(int depth, int ply);
  bool defend(int depth, int ply);

  // The attacker's threats or the defender's answers, by ply.
  std::vector<Candidates<candidateCapacity>> candidates_;
  // The moves of the line being tried, by ply.
  std::array<Point, PointLine::capacity> path_{};
};

}  // namespace quorvel
