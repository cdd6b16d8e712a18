// The `search` level: the table's knowledge with look-ahead.
//
// The move is forced when it can be, in this order:
//   1. a five;
//   2. the block of the opponent's five;
//   3. a win by continuous fours (VCF) of our own;
//   4. a win by continuous threats (VCT, fours and open threes) of our own;
//   5. the opponent's win by fours, as if it moved now: the moves that stop
//      it become the only ones searched;
//   6. failing that, the opponent's win by threats, as if it moved now: of
//      the moves that may answer it, those after which it has no win by
//      fours and none by threats as deep are kept.
// Otherwise an alpha-beta search (principal variation search, iterative
// deepening, a transposition table) over the moves left: against an open
// three or two fours in the making only the defences and one's own fours,
// otherwise the points the table values most near the stones. Black never
// plays a forbidden point under renju, and a row of six wins only where the
// rule says so.
//
// No input or output, no allocation while a move is searched: the Searcher
// takes all its memory, and starts its threads, when it is made, resized or
// given a thread count. Inside, the search is one worker per thread (board,
// solvers, move lists) and a part that workers share (the transposition
// table, the node count, the stop). With one thread (the default) the
// search runs on the caller's thread alone; with more, helpers search the
// same root beside it (search/threads.h).
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/move.h"
#include "engine/position.h"
#include "rules/rules.h"
#include "search/limits.h"

namespace quorvel {

// A short line of moves: a forcing line or a principal variation.
struct MoveLine {
  static constexpr int capacity = 160;
  std::array<Move, capacity> moves{};
  int size = 0;

  void push(Move move) {
    if (size < capacity) moves[static_cast<std::size_t>(size++)] = move;
  }
  bool empty() const { return size == 0; }
  const Move* begin() const { return moves.data(); }
  const Move* end() const { return moves.data() + size; }
};

enum class SearchReason : std::uint8_t {
  noMove,              // no point the side to move may play
  winInOne,            // the move makes five
  blocksFive,          // the move takes the point where the opponent would make five
  winsByFours,         // the move starts a win by fours, `line`
  winsByThreats,       // the move starts a win by threats, `line`
  stopsFours,          // the opponent had a win by fours, `threat`; the move stops it
  principalVariation,  // the main search's choice: `line` and `score`
};

// One of the several best moves (SearchLimits::bestMoves).
struct RankedMove {
  Move move{};
  int score = 0;  // as SearchResult::score
  SearchReason reason = SearchReason::principalVariation;
  MoveLine line;  // from the move on
};

// The most best moves one search reports; a larger SearchLimits::bestMoves
// counts as this many. The analysis boards ask for a handful, and the result
// holds them without allocating.
inline constexpr int maxBestMoves = 10;

struct SearchResult {
  std::optional<Move> move;
  SearchReason reason = SearchReason::noMove;
  // winsByFours: the forcing line from the move, the attacker's fours and the
  // defender's only replies in turn, ending with the attacker's five or a four
  // the defender cannot stop. winsByThreats: the attacker's threats (fours
  // and open threes) and the defender's first answer to each, ending with the
  // move that wins. stopsFours and principalVariation: the principal
  // variation from the move. winInOne and blocksFive: the move.
  MoveLine line;
  // stopsFours: the opponent's win by fours that the move stops.
  MoveLine threat;
  // For the side to move, in the evaluation's units; a win or a loss is
  // ±(winScore - n), the five then being the n-th ply from now, 0 the move
  // itself (see pliesToFive).
  int score = 0;
  int depth = 0;  // of the main search's last completed iteration
  std::uint64_t nodes = 0;
  std::chrono::microseconds elapsed{};
  // The best moves, best first, as many as SearchLimits::bestMoves asked
  // for (at most maxBestMoves), fewer when fewer root moves were searched;
  // the first is `move` with its reason, score and line. Their scores never
  // rise down the list. When a forced step decides the move: after a five,
  // the other fives; after a block of the opponent's five, nothing (every
  // other move loses at once); after a win by fours or by threats, the best
  // of the other moves the main search finds, each shown no higher than the
  // win. Empty when there is no move.
  std::array<RankedMove, maxBestMoves> bestMoves{};
  int bestMoveCount = 0;
};

inline constexpr int winScore = 1'000'000;

// For a won or lost score: how many plies from now the five is played (0: the
// move itself). Nothing for any other score.
std::optional<int> pliesToFive(int score);

inline constexpr std::size_t defaultTableBytes = std::size_t{16} << 20;

// The transposition table's size for a process that may use `maxMemory`
// bytes in all (the protocol's max_memory; 0 for no limit, which gives the
// default): half of what is left after the program and the search's other
// memory, rounded down to a power of two, at most four times the default.
std::size_t tableBytesFor(std::size_t maxMemory);

class Searcher {
 public:
  // Takes all the memory the search needs: its working space and a
  // transposition table of about `tableBytes`.
  explicit Searcher(std::size_t tableBytes = defaultTableBytes);
  ~Searcher();
  Searcher(const Searcher&) = delete;
  Searcher& operator=(const Searcher&) = delete;

  // Gives the transposition table about `bytes` of memory. It allocates:
  // call it between moves (when a game starts), never while one is searched.
  void resizeTable(std::size_t bytes);
  std::size_t tableBytes() const;
  // Forgets what the transposition table holds, keeping its memory; between
  // moves, like resizeTable.
  void clearTable();

  // The threads that search each move, the caller's included: 1 (the
  // default) to maxThreads, a count outside taken as the nearest. Starts or
  // ends threads: between moves, like resizeTable.
  static constexpr int maxThreads = 256;
  void setThreads(int threads);
  int threads() const;

  // The move for the side to move of `position`, under `rule`, within the
  // limits, with the reason. With one thread and no time budget the result
  // depends only on the position, the rule and the limits; with more, the
  // threads' timing decides which of them gets deepest first.
  SearchResult search(const Position& position, Rule rule, const SearchLimits& limits);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace quorvel
