// The engine's side of the game: which move to play, at the level and under
// the rule the manager asked for, and the swap2 opening choices.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "pbrain/settings.h"
#include "pbrain/stones.h"
#include "search/progress.h"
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

  // Makes ready the memory and the threads the search needs: its
  // transposition table of tableBytesOf(settings), and settings.threads
  // threads. Called when a game starts and when the limit, the size asked
  // for, the threads or the level change, none of which the manager times,
  // so that no move waits for them. The table's level needs none.
  void prepare(const Settings& settings);

  // Forgets what the search learnt, keeping its memory.
  void clearTable();

  // The move for the side to move. With `bestMoves` above one the search
  // weighs that many best moves (the observer hears of each); the move is
  // still the best one. The table's level has one move and no observer.
  MoveAnswer chooseMove(const Stones& stones, const Settings& settings, int bestMoves = 1);

  // `opening` holds 0, 3 or 5 stones, black's first, then alternating; the
  // board is empty otherwise. The choice is the level's chooseSwap2
  // (search/swap.h).
  Swap2Answer chooseSwap2(Size size, const std::vector<Point>& opening, const Settings& settings);

  // A flag that ends every search from now on, when another thread sets it,
  // with the best move found so far; none for searches that run their course.
  void setStop(const std::atomic<bool>* stop) { stop_ = stop; }
  // Who hears of a move's search while it thinks; none for a quiet search.
  // Swap2 choices are always quiet.
  void setObserver(SearchObserver* observer) { observer_ = observer; }

 private:
  SearchResult searchMove(const Position& position, const Settings& settings, int bestMoves);

  std::unique_ptr<Searcher> searcher_;
  const std::atomic<bool>* stop_ = nullptr;
  SearchObserver* observer_ = nullptr;
};

// The search's limits for one move: the budget from the clock; a depth or
// node cap alone (no time key given) makes the move depend on the position
// only. A clock that meansNoLimit gives no budget: the search runs until it
// is stopped, reaches a cap, or has nothing left to prove.
SearchLimits searchLimits(const Settings& settings);

// The transposition table's size: tableBytesFor(maxMemory) unless hash_size
// asks for another, which is then taken as a power of two from 64 KiB up to
// largestTableBytes.
std::size_t tableBytesOf(const Settings& settings);

// The largest table hash_size may ask for: what max_memory alone would give
// when it is set (so that the limit holds), otherwise hashSizeCeiling.
inline constexpr std::size_t hashSizeCeiling = std::size_t{1} << 30;
std::size_t largestTableBytes(const Settings& settings);

}  // namespace quorvel::pbrain
