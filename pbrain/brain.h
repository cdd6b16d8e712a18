// The engine's side of the game: which move to play, at the level and under
// the rule the manager asked for, and the swap2 opening choices.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "pbrain/settings.h"
#include "pbrain/stones.h"
#include "search/search.h"

namespace quorvel::pbrain {

// A move, or why there is none (the reason follows "ERROR " in the answer).
struct MoveAnswer {
  std::optional<Point> move;
  std::string error;
};

// What the engine answers to a SWAP2BOARD block: the stones it places, or
// nothing placed when it swaps.
struct Swap2Answer {
  bool swap = false;
  std::vector<Point> stones;
};

class Brain {
 public:
  Brain();
  ~Brain();
  Brain(const Brain&) = delete;
  Brain& operator=(const Brain&) = delete;

  // Makes ready the memory the search needs: its transposition table sized
  // within `maxMemory` (tableBytesFor), or its default size when no limit was
  // given. Called
  // when a game starts and when the limit or the level changes, none of which
  // the manager times, so that no move waits for memory. The table's level
  // needs none.
  void prepare(const Settings& settings);

  MoveAnswer chooseMove(const Stones& stones, const Settings& settings);

  // `opening` holds 0, 3 or 5 stones, black's first, then alternating; the
  // board is empty otherwise. The choice is the level's chooseSwap2
  // (search/swap.h).
  Swap2Answer chooseSwap2(Size size, const std::vector<Point>& opening, const Settings& settings);

  // A flag that ends every search from now on, when another thread sets it,
  // with the best move found so far; none for searches that run their course.
  void setStop(const std::atomic<bool>* stop) { stop_ = stop; }

 private:
  SearchResult searchMove(const Position& position, const Settings& settings);

  std::unique_ptr<Searcher> searcher_;
  const std::atomic<bool>* stop_ = nullptr;
};

// The search's limits for one move: the budget from the clock; a depth or
// node cap alone (no time key given) makes the move depend on the position
// only.
SearchLimits searchLimits(const Settings& settings);

}  // namespace quorvel::pbrain
