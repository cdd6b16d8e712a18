// The time manager: the protocol's time keys in, this move's budget out.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "search/search.h"
#include "search/timeman.h"

namespace quorvel {
namespace {

struct Case {
  std::string name;
  TimeControl time;
  long long targetMs;
  long long limitMs;
};

TEST(TimeManager, TimesForTheProtocolsTimeKeys) {
  const Case cases[] = {
      {"no time given: a second's turn", {}, 782, 920},
      {"100 ms a move", {.turnMs = 100}, 55, 65},
      {"200 ms a move", {.turnMs = 200}, 136, 160},
      {"5 s a move", {.turnMs = 5000}, 4012, 4720},
      {"as fast as it can", {.turnMs = 0}, 0, 0},
      {"a turn shorter than the margin", {.turnMs = 20}, 0, 0},
      {"plenty of match time: the turn decides",
       {.turnMs = 5000, .matchMs = 180000, .leftMs = 100000},
       4012,
       4720},
      {"little match time left: a twentieth after the reserve, three at most",
       {.turnMs = 5000, .matchMs = 180000, .leftMs = 10000},
       472,
       1416},
      {"half a second left", {.turnMs = 5000, .matchMs = 180000, .leftMs = 500}, 21, 63},
      {"nearly nothing left", {.turnMs = 5000, .matchMs = 180000, .leftMs = 40}, 0, 0},
      {"time left unlimited", {.turnMs = 200, .matchMs = 0, .leftMs = unlimitedMs}, 136, 160},
      {"a match limit and no time left yet: the whole match is left",
       {.turnMs = 5000, .matchMs = 10000},
       472,
       1416},
      {"no match limit", {.turnMs = 1000, .matchMs = 0}, 782, 920},
  };
  for (const Case& test : cases) {
    const MoveTime move = moveTime(test.time);
    EXPECT_EQ(move.target.count(), test.targetMs) << test.name;
    EXPECT_EQ(move.limit.count(), test.limitMs) << test.name;
  }
}

// Down to 100 ms a move the limit leaves the answer's way back and the
// manager's overhead at least 30 ms and a twentieth of the turn, yet uses
// most of it; below, it stays under the turn; it never shrinks as the turn
// grows, and the target is never past it.
TEST(TimeManager, WellUnderEveryTurnLimitAndGrowingWithIt) {
  long long previous = 0;
  for (long long turn = 1; turn <= 100000; turn += turn < 1000 ? 1 : 97) {
    const MoveTime move = moveTime({.turnMs = turn});
    const long long limit = move.limit.count();
    EXPECT_GE(limit, previous) << turn;
    EXPECT_LT(limit, turn) << turn;
    EXPECT_LE(move.target.count(), limit) << turn;
    if (turn >= 100) {
      EXPECT_GE(turn - limit, 30 + turn / 20) << turn;
      EXPECT_GE(limit, turn * 13 / 20) << turn;
      EXPECT_GE(move.target.count(), turn / 2) << turn;
    }
    previous = limit;
  }
}

// The limits a front end gets: the time keys give a target and a limit; a
// cap alone gives no clock, so that the move depends on the position only.
TEST(TimeManager, LimitsOfAMove) {
  const SearchLimits timed = moveLimits({.turnMs = 200}, 0, 0);
  ASSERT_TRUE(timed.budget && timed.target);
  EXPECT_EQ(timed.budget->count(), 160);
  EXPECT_EQ(timed.target->count(), 136);
  const SearchLimits capped = moveLimits({}, 6, 0);
  EXPECT_FALSE(capped.budget || capped.target);
  EXPECT_EQ(capped.maxDepth, 6);
}

// Whether another iteration begins, after iterations that ended at the
// times given with the best moves and scores given.
struct Iteration {
  int move;
  int score;
  int endedMs;
};
struct TimerCase {
  std::string name;
  std::optional<int> targetMs;
  std::optional<int> limitMs;
  std::vector<Iteration> iterations;
  bool another;  // after the last
};

TEST(IterationTimer, BeginsAnotherIterationOnlyWhenItIsWorthIt) {
  const TimerCase cases[] = {
      {"no clock: always", std::nullopt, std::nullopt, {{1, 0, 5000}, {1, 0, 90000}}, true},
      {"a third of the next one, three times the last, ends before the limit",
       100,
       150,
       {{1, 0, 1}, {1, 0, 3}, {1, 0, 9}, {1, 0, 27}},
       true},
      {"a third of the next one would likely not end before the limit",
       80,
       85,
       {{1, 0, 2}, {1, 0, 6}, {1, 0, 18}, {1, 0, 54}},
       false},
      {"the growth measured, not assumed: half again the last still fits",
       85,
       90,
       {{1, 0, 20}, {1, 0, 40}, {1, 0, 70}},
       true},
      {"the target spent", 50, 150, {{1, 0, 20}, {1, 0, 30}, {1, 0, 45}, {1, 0, 52}}, false},
      {"a move standing four iterations: three quarters of the target",
       100,
       500,
       {{1, 0, 40}, {1, 0, 50}, {1, 0, 60}, {1, 0, 70}, {1, 0, 80}},
       false},
      {"the same, the best move just changed: the target stretched",
       100,
       500,
       {{1, 0, 40}, {1, 0, 50}, {1, 0, 60}, {1, 0, 70}, {2, 0, 120}},
       true},
      {"the score fell: the target stretched",
       100,
       500,
       {{1, 0, 40}, {1, 0, 60}, {1, 0, 80}, {1, -100, 110}},
       true},
      {"the score held: the target stands",
       100,
       500,
       {{1, 0, 40}, {1, 0, 60}, {1, 0, 80}, {1, -10, 110}},
       false},
      {"no target: the limit alone", std::nullopt, 150, {{1, 0, 10}, {1, 0, 30}, {1, 0, 60}}, true},
      {"already past the limit", 100, 150, {{1, 0, 160}}, false},
  };
  using std::chrono::milliseconds;
  for (const TimerCase& test : cases) {
    auto duration = [](std::optional<int> ms) -> std::optional<IterationTimer::Duration> {
      if (!ms) return std::nullopt;
      return milliseconds(*ms);
    };
    IterationTimer timer(duration(test.targetMs), duration(test.limitMs));
    bool another = true;
    for (const Iteration& iteration : test.iterations) {
      another = timer.another(iteration.move, iteration.score, milliseconds(iteration.endedMs));
    }
    EXPECT_EQ(another, test.another) << test.name;
  }
}

// The protocol's max_memory: the table takes half of what the rest leaves,
// in a power of two.
TEST(TimeManager, TableSizeForTheMemoryLimit) {
  const std::size_t mebibyte = std::size_t{1} << 20;
  EXPECT_EQ(tableBytesFor(0), defaultTableBytes);
  EXPECT_EQ(tableBytesFor(70 * mebibyte), 16 * mebibyte);
  EXPECT_EQ(tableBytesFor(44 * mebibyte), 16 * mebibyte);
  EXPECT_EQ(tableBytesFor(43 * mebibyte), 8 * mebibyte);
  EXPECT_EQ(tableBytesFor(std::size_t{1} << 40), 4 * defaultTableBytes);
  EXPECT_EQ(tableBytesFor(mebibyte), std::size_t{64} << 10);
}

}  // namespace
}  // namespace quorvel
