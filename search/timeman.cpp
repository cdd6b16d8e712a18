#include "search/timeman.h"

#include <algorithm>

namespace quorvel {
namespace {

// What stays unused of a turn's limit: a fixed part for the answer's way
// back and the manager's overhead, and a part that grows with the turn for
// a machine busier than expected.
constexpr long long turnMarginMs = 30;
constexpr long long turnMarginDivisor = 20;
// The share of the limit a move should take when nothing calls for more, in
// hundredths: the rest is for the moves whose best move keeps changing.
constexpr long long targetPercent = 85;
// The match time left is spread over this many moves to come, after a
// reserve is set aside; one move may take this many shares at most.
constexpr long long movesToCome = 20;
constexpr long long reserveMs = 50;
constexpr long long reserveTwentieths = 1;
constexpr long long mostShares = 3;

// How much longer than the last an iteration is taken to be when the last
// two say nothing better: too short to time, or growing out of bounds.
constexpr int defaultGrowthPercent = 300;
constexpr int leastGrowthPercent = 150;
constexpr int mostGrowthPercent = 500;
// An iteration is begun when this share of its predicted length fits
// before the limit: its first moves, the best so far among them, take the
// most of it, and a better move found before the cut is played.
constexpr int neededPercent = 33;
constexpr auto shortestTimedIteration = std::chrono::microseconds(500);
// A score that falls this much from one iteration to the next, or a best
// move that changes, asks for more time; a move standing this many
// iterations for less.
constexpr int scoreDrop = 30;
constexpr int standingIterations = 4;
constexpr int unrestStretchTenths = 6;  // of the unrest's hundredths
constexpr int dropStretchPercent = 30;
constexpr int standingPercent = 75;

MoveTime turnTime(long long turnMs) {
  if (turnMs <= 0) return {};
  const long long limit = std::max(0LL, turnMs - turnMarginMs - turnMs / turnMarginDivisor);
  return {std::chrono::milliseconds(limit * targetPercent / 100), std::chrono::milliseconds(limit)};
}

}  // namespace

MoveTime moveTime(const TimeControl& time) {
  MoveTime move = turnTime(time.turnMs.value_or(defaultTurnMs));
  std::optional<long long> left = time.leftMs;
  if (!left && time.matchMs && *time.matchMs > 0) left = time.matchMs;
  if (left && *left < unlimitedMs) {
    const long long usable = std::max(0LL, *left - reserveMs - *left * reserveTwentieths / 20);
    const long long share = usable / movesToCome;
    move.target = std::min(move.target, std::chrono::milliseconds(share));
    move.limit = std::min(move.limit, std::chrono::milliseconds(share * mostShares));
  }
  return move;
}

SearchLimits moveLimits(const TimeControl& time, int maxDepth, std::uint64_t maxNodes) {
  SearchLimits limits;
  if (maxDepth > 0) limits.maxDepth = maxDepth;
  if (maxNodes > 0) limits.maxNodes = maxNodes;
  const bool timeGiven = time.turnMs || time.matchMs || time.leftMs;
  if (timeGiven || (maxDepth <= 0 && maxNodes == 0)) {
    const MoveTime move = moveTime(time);
    limits.target = move.target;
    limits.budget = move.limit;
  }
  return limits;
}

IterationTimer::IterationTimer(std::optional<Duration> target, std::optional<Duration> limit)
    : target_(target), limit_(limit) {}

bool IterationTimer::another(int move, int score, Duration elapsed) {
  const Duration iteration = elapsed - lastElapsed_;
  int growthPercent = defaultGrowthPercent;
  if (iterations_ > 0 && lastIteration_ >= shortestTimedIteration &&
      iteration >= shortestTimedIteration) {
    growthPercent = static_cast<int>(std::clamp<long long>(
        iteration.count() * 100 / lastIteration_.count(), leastGrowthPercent, mostGrowthPercent));
  }
  const bool changed = iterations_ > 0 && move != lastMove_;
  const bool dropped = iterations_ > 0 && score < lastScore_ - scoreDrop;
  unrest_ = unrest_ / 2 + (changed ? 100 : 0);
  standing_ = changed || iterations_ == 0 ? 0 : standing_ + 1;
  ++iterations_;
  lastMove_ = move;
  lastScore_ = score;
  lastElapsed_ = elapsed;
  lastIteration_ = iteration;

  int stretchPercent =
      100 + unrest_ * unrestStretchTenths / 10 + (dropped ? dropStretchPercent : 0);
  if (stretchPercent == 100 && standing_ >= standingIterations) stretchPercent = standingPercent;
  if (!limit_) return true;
  if (target_ && elapsed >= *target_ * stretchPercent / 100) return false;
  return elapsed + iteration * growthPercent / 100 * neededPercent / 100 <= *limit_;
}

}  // namespace quorvel
