// What the search tells someone watching it think: the analysis boards'
// live output and the page's analysis mode are written from these reports.
// The search calls the observer on its own thread, between nodes; an
// observer returns quickly and never calls back into the search.
#pragma once

#include <chrono>
#include <cstdint>

#include "engine/move.h"
#include "search/search.h"

namespace quorvel {

// One of the best moves after a completed depth. With several best moves
// asked for (SearchLimits::bestMoves), one report for each, best first.
struct DepthReport {
  int rank = 0;             // 0 for the best move, 1 for the next, ...
  int ranks = 1;            // how many best moves are reported at this depth
  int depth = 0;            // the main search's completed depth
  int selDepth = 0;         // the deepest ply any line reached, forced replies included
  std::uint64_t nodes = 0;  // of every thread, since the search began
  std::chrono::milliseconds elapsed{};
  int score = 0;  // for the side to move, as SearchResult::score
  SearchReason reason = SearchReason::principalVariation;
  MoveLine line;  // from this move on
};

// The root moves as the main search takes them up.
enum class RootEvent : std::uint8_t {
  started,   // the move's search begins
  done,      // the move was searched to the end at this depth
  lost,      // the move is proven to lose
  best,      // the move is the best so far
  newDepth,  // a new depth begins (the move is none)
};

class SearchObserver {
 public:
  virtual ~SearchObserver() = default;
  // After each completed depth: `count` reports, best first.
  virtual void depthDone(const DepthReport* reports, int count) = 0;
  virtual void rootMove(RootEvent event, Move move) = 0;
};

}  // namespace quorvel
