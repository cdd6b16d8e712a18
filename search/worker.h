// One thread's part of the search: its board, its threat solvers, its move
// lists and principal variation. What threads searching the same move share
// (the transposition table, the node count, the stop) it reaches only
// through the SharedSearch it is given, so that several workers may search
// one root at once.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/position.h"
#include "rules/rules.h"
#include "search/board.h"
#include "search/limits.h"
#include "search/moves.h"
#include "search/progress.h"
#include "search/search.h"
#include "search/shared.h"
#include "search/vcf.h"
#include "search/vct.h"
#include "search/watch.h"

namespace quorvel {

// Scores beyond this, either sign, are wins or losses.
inline constexpr int decidedScore = winScore - 1000;

// The transposition table as one worker's search uses it: the search's own
// entries, or aside (TranspositionTable::storeAside) while the lines below
// the first of several best moves are searched, so that the first line's
// search finds the table as it would alone.
class TableView {
 public:
  explicit TableView(TranspositionTable& table) : table_(table) {}
  void setAside(bool aside) { aside_ = aside; }
  std::optional<TranspositionTable::Entry> probe(std::uint64_t key) const {
    return aside_ ? table_.probeAside(key) : table_.probe(key);
  }
  void store(std::uint64_t key, int score, Point move, int depth, TranspositionTable::Bound bound) {
    if (aside_) {
      table_.storeAside(key, score, move, depth, bound);
    } else {
      table_.store(key, score, move, depth, bound);
    }
  }

 private:
  TranspositionTable& table_;
  bool aside_ = false;
};

// The threads that help the main worker search a move (Lazy SMP; see
// search/threads.h): told when the main search over the root moves begins,
// and when it ends, to stop the helpers and take what they found.
class SearchHelp {
 public:
  virtual void begin(const Point* rootMoves, int rootCount) = 0;
  virtual void end(SearchResult& result) = 0;

 protected:
  ~SearchHelp() = default;
};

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

  // Who helps this worker's main search; none for a search alone.
  void setHelp(SearchHelp* help) { help_ = help; }

  // The last iteration a helper completed: its depth (0 for none), its best
  // root move, that move's score and principal variation.
  struct Iteration {
    int depth = 0;
    Move move{};
    int score = 0;
    MoveLine line;
  };
  // A helper's part in a search: the root moves the main worker searches,
  // from the same position, one iteration deeper each time from
  // `firstDepth`, and never at or below the depth the main worker is on,
  // until the limits' depth, a decided score or the watch's stop. No forced
  // steps, no observer; the shared part is started before.
  Iteration help(const Position& position, Rule rule, const SearchLimits& limits,
                 const Point* moves, int count, int firstDepth);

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
  void forcedLines(SearchResult& result, const SearchLimits& limits);
  void deepen(SearchResult& result, const SearchLimits& limits, const RankedMove* pinned);
  bool searchLine(int index, int first, int depth, SearchReason reason);
  BestMove searchRoot(Point* moves, int count, int depth, int alpha, int beta, bool lead,
                      bool announce);
  MoveLine rootLine(Point move) const;
  void report(const RankedMove* moves, int count, int depth);
  int alphaBeta(int depth, int alpha, int beta, int ply);
  BestMove searchMoves(Point* moves, int count, int childDepth, int alpha, int beta, int ply);
  bool generate(int ply, int width, Point first, bool threatened);
  void setPv(int ply, Point move);
  void endPv(int ply, Point move);
  int findDefences(const PointLine& threat, Point* defences);
  void keepThreatAnswers(const PointLine& threat, int depth);

  SharedSearch& shared;
  SearchHelp* help_ = nullptr;
  TableView table;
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

  // What this search was asked besides its move: who watches it, and how
  // many best moves.
  SearchObserver* observer = nullptr;
  int wanted = 1;
  bool reported = false;
  // The deepest ply a node was reached at in this iteration.
  int selDepth = 0;
  // This iteration's lines, and those of the last one completed.
  std::array<RankedMove, maxBestMoves> depthLines{};
  std::array<RankedMove, maxBestMoves> doneLines{};
  std::array<Point, maxBestMoves> linePoints{};
  std::vector<Point> otherMoves = std::vector<Point>(grid::points);
  std::array<DepthReport, maxBestMoves> reports{};
};

}  // namespace quorvel
