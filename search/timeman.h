// The time manager: how long this move may think, from the tournament
// protocol's time keys. Pure: it reads no clock.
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

// The search's budget for this move: well under the turn's limit (a fixed
// margin plus a fifth of the limit, for starting, answering and the
// manager's own overhead), and a share of the match time left that keeps a
// reserve. Zero when the move must come as fast as it can; the search then
// still answers, with its first iteration.
std::chrono::milliseconds moveBudget(const TimeControl& time);

// The limits of a move: the caps given (0: none) and, when any time is given
// or no cap is, moveBudget's budget. A cap alone searches with no clock, so
// that the move depends on the position, the rule and the caps only.
SearchLimits moveLimits(const TimeControl& time, int maxDepth, std::uint64_t maxNodes);

}  // namespace quorvel
