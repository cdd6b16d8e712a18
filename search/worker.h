// One thread's part of the search: its board, its threat solvers, its move
// lists and principal variation. What threads searching the same move share
// (the transposition table, the node count, the stop) it reaches only
// through the SharedSearch it is given, so that several workers may search
// one root at once.
#pragma once

#include <array>
#include <vector>

#include "engine/position.h"
#include "rules/rules.h"
#include "search/board.h"
#include "search/limits.h"
#include "search/moves.h"
#include "search/search.h"
#include "search/shared.h"
#include "search/vcf.h"
#include "search/vct.h"
#include "search/watch.h"

namespace quorvel {

// Scores beyond this, either sign, are wins or losses.
inline constexpr int decidedScore = winScore - 1000;

class SearchWorker {
 public:
  // Builds the tables every board reads, so that the first move does not.
  explicit SearchWorker(SharedSearch& shared);
  SearchWorker(const SearchWorker&) = delete;
  SearchWorker& operator=(const SearchWorker&) = delete;

  // The move for the side to move of `position`: the forced steps, then the
  // main search. The shared part is started before (its watch with these
  // limits, its table's new search). The result's nodes and time are the
  // caller's to fill from the shared watch: this worker's nodes are in its
  // count when this returns.
  SearchResult search(const Position& position, Rule rule, const SearchLimits& limits);

 private:
  static constexpr int maxPly = 96;

  struct MoveList {
    static constexpr int capacity = 256;
    std::array<Point, capacity> points{};
    int size = 0;
  };
  // The best of the moves searched to the end, if any was.
  struct BestMove {
    Point move = 0;
    int score = 0;
    bool searched = false;
  };

  bool forcedMove(SearchResult& result, const SearchLimits& limits);
  void deepen(SearchResult& result, const SearchLimits& limits);
  BestMove searchRoot(int depth, int alpha, int beta);
  int alphaBeta(int depth, int alpha, int beta, int ply);
  BestMove searchMoves(Point* moves, int count, int childDepth, int alpha, int beta, int ply);
  bool generate(int ply, int width, Point first, bool threatened);
  void setPv(int ply, Point move);
  void endPv(int ply, Point move);
  int findDefences(const PointLine& threat, Point* defences);
  void keepThreatAnswers(const PointLine& threat, int depth);

  SharedSearch& shared;
  TranspositionTable& table;
  Watch watch;
  SearchBoard board;
  VcfSolver fours;
  VctSolver threats;
  std::array<MoveList, maxPly + 1> lists{};
  std::array<std::array<Point, maxPly + 1>, maxPly + 1> pv{};
  std::array<int, maxPly + 1> pvLength{};
  Candidates<grid::points> gathered;
  std::vector<Point> rootMoves = std::vector<Point>(grid::points);
  int rootCount = 0;
};

}  // namespace quorvel
