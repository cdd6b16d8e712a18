// How long a search may run and how deep.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>

namespace quorvel {

class SearchObserver;

struct SearchLimits {
  // The time this move may take at most, counted from the call: the
  // iteration in progress is cut there. None for no time limit (then depth and nodes alone stop the
  // search, and the same position always gives the same move).
  std::optional<std::chrono::milliseconds> budget;
  // What the move should take when nothing calls for more, within the
  // budget: past it no new iteration begins, and the forced steps take
  // their shares of it. None: the budget alone, each new iteration begun
  // only when it is likely to end within it.
  std::optional<std::chrono::milliseconds> target;
  // The deepest main search, in plies; forced replies to fours do not count.
  int maxDepth = 64;
  // Nodes of every part of the search together: the solvers and the main
  // search.
  std::uint64_t maxNodes = std::numeric_limits<std::uint64_t>::max();
  // Set by another thread to end the search at once: the search then answers
  // with the best move it has found so far. The caller owns the flag and
  // clears it before the search begins, so that a stop sent just as a search
  // starts is never lost.
  const std::atomic<bool>* stop = nullptr;
  // How many best moves to search, each with its own score and line (the
  // analysis boards' several best moves); the move played is the first, the
  // same move a search for one alone finds at a fixed depth. Taken as 1
  // below 1 and as maxBestMoves (search.h) above it. Each move after the
  // first costs about another search of the moves left.
  int bestMoves = 1;
  // Told of each completed depth and of the root moves while the search
  // thinks (search/progress.h); none for a quiet search.
  SearchObserver* observer = nullptr;
};

}  // namespace quorvel
