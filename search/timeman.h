// The time manager: how long this move may think, from the tournament
// protocol's time keys, and whether another iteration is worth beginning.
// Pure: it reads no clock.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "search/limits.h"

namespace quorvel {

// The protocol's values in milliseconds, as the manager sent them; none for
// a key it did not send.
struct TimeControl {
  std::optional<long long> turnMs = {};   // timeout_turn: 0 = as fast as it can
  std::optional<long long> matchMs = {};  // timeout_match: 0 = no limit for the match
  std::optional<long long> leftMs = {};   // time_left: unlimitedMs = no limit
};

inline constexpr long long unlimitedMs = 2147483647;

// With no time given at all, a move is given this long.
inline constexpr long long defaultTurnMs = 1000;

// A move's time: what it should take when nothing calls for more (no new
// iteration begins past it), and the limit it never passes (the iteration in
// progress is cut there). Both zero when the move must come as fast as it
// can; the search then still answers, with its first iteration.
struct MoveTime {
  std::chrono::milliseconds target{0};
  std::chrono::milliseconds limit{0};
};

// The limit keeps clear of the turn's end by a fixed margin for the answer's
// way back and the manager's overhead, and a part that grows with the turn
// for a machine busier than expected; the target is a share of it. The
// match time left, after a reserve, is spread over the moves to come, and a
// move may take a few times its share when the search asks for it.
MoveTime moveTime(const TimeControl& time);

// The limits of a move: the caps given (0: none) and, when any time is given
// or no cap is, moveTime's target and limit. A cap alone searches with no
// clock, so that the move depends on the position, the rule and the caps
// only.
SearchLimits moveLimits(const TimeControl& time, int maxDepth, std::uint64_t maxNodes);

// Judges after each completed iteration whether to begin another: not when
// the next one, taking a few times as long as the last, would likely not
// end before the limit, nor once the target is spent. The target stretches
// while the best move keeps changing or the score falls, and shrinks when
// one move has stood for several iterations.
class IterationTimer {
 public:
  using Duration = std::chrono::steady_clock::duration;

  // No target: the limit alone; no limit: always another.
  IterationTimer(std::optional<Duration> target, std::optional<Duration> limit);

  // After an iteration that ended `elapsed` after the move began, with this
  // best move and score: true when another may begin.
  bool another(int move, int score, Duration elapsed);

 private:
  std::optional<Duration> target_;
  std::optional<Duration> limit_;
  Duration lastElapsed_{0};
  Duration lastIteration_{0};
  int iterations_ = 0;
  int lastMove_ = -1;
  int lastScore_ = 0;
  int standing_ = 0;  // iterations the best move has stood
  int unrest_ = 0;    // changes of the best move, halved each iteration, in hundredths
};

}  // namespace quorvel
