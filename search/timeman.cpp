#include "search/timeman.h"

#include <algorithm>

namespace quorvel {
namespace {

// What stays unused of a turn's limit: a fixed part for the answer's way
// back and the manager's overhead, and a part that grows with the limit for
// a machine busier than expected.
constexpr long long turnMarginMs = 25;
constexpr long long turnMarginFifths = 1;
// The match time left is spread over this many moves to come, after a
// reserve is set aside.
constexpr long long movesToCome = 20;
constexpr long long reserveMs = 50;
constexpr long long reserveTwentieths = 1;

long long turnBudget(long long turnMs) {
  if (turnMs <= 0) return 0;
  return std::max(0LL, turnMs - turnMarginMs - turnMs * turnMarginFifths / 5);
}

}  // namespace

std::chrono::milliseconds moveBudget(const TimeControl& time) {
  long long budget = turnBudget(time.turnMs.value_or(defaultTurnMs));
  std::optional<long long> left = time.leftMs;
  if (!left && time.matchMs && *time.matchMs > 0) left = time.matchMs;
  if (left && *left < unlimitedMs) {
    const long long usable = *left - reserveMs - *left * reserveTwentieths / 20;
    budget = std::min(budget, std::max(0LL, usable / movesToCome));
  }
  return std::chrono::milliseconds(budget);
}

SearchLimits moveLimits(const TimeControl& time, int maxDepth, std::uint64_t maxNodes) {
  SearchLimits limits;
  if (maxDepth > 0) limits.maxDepth = maxDepth;
  if (maxNodes > 0) limits.maxNodes = maxNodes;
  const bool timeGiven = time.turnMs || time.matchMs || time.leftMs;
  if (timeGiven || (maxDepth <= 0 && maxNodes == 0)) limits.budget = moveBudget(time);
  return limits;
}

}  // namespace quorvel
