// What the threads searching one move share: the transposition table, the
// watch over the caller's limits (the start, the nodes every thread
// counted, the stop), and the depth the main worker is searching. Each
// thread's own part is a SearchWorker.
#pragma once

#include <atomic>

#include "search/table.h"
#include "search/watch.h"

namespace quorvel {

struct SharedSearch {
  TranspositionTable table;
  SharedWatch watch;
  // The main worker's iteration; a helper begins each of its own deeper
  // than this, so that the threads do not fall into step on one depth.
  std::atomic<int> mainDepth{0};
};

}  // namespace quorvel
