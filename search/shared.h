// What the threads searching one move share: the transposition table, and
// the watch over the caller's limits (the start, the nodes every thread
// counted, the stop). Each thread's own part is a SearchWorker.
#pragma once

#include "search/table.h"
#include "search/watch.h"

namespace quorvel {

struct SharedSearch {
  TranspositionTable table;
  SharedWatch watch;
};

}  // namespace quorvel
