// Several threads searching one move (Lazy SMP): the move is legal and the
// limits hold for all threads together; the forced steps are the main
// worker's alone; a stop ends every thread; several best moves stay ranked;
// back on one thread the search is what it is on a searcher that never had
// more. Run under ThreadSanitizer too (docs/testing.md).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include "plain_vcf.h"
#include "positions/forcing.h"
#include "search/reason.h"
#include "search/search.h"
#include "search_support.h"

namespace quorvel {
namespace {

using testing::freeCells;
using testing::PlainRules;
using testing::randomPosition;

constexpr Rule renju{.exactFive = false, .renju = true};
constexpr Rule exactFive{.exactFive = true, .renju = false};
constexpr Rule allRules[] = {freestyle, exactFive, renju};

bool mayPlay(const Position& position, Rule rule, Move move) {
  return PlainRules{rule, blackOf(position)}.mayPlay(position, move, position.toMove);
}

// A move to play, and the result's fields agreeing on it, whichever thread
// found it.
void expectMove(const Position& position, Rule rule, const SearchResult& result) {
  ASSERT_TRUE(result.move);
  EXPECT_TRUE(mayPlay(position, rule, *result.move))
      << "column " << result.move->column << " row " << result.move->row;
  ASSERT_GE(result.bestMoveCount, 1);
  EXPECT_EQ(result.bestMoves[0].move, *result.move);
  EXPECT_EQ(result.bestMoves[0].score, result.score);
  ASSERT_FALSE(result.line.empty());
  EXPECT_EQ(result.line.moves[0], *result.move);
}

TEST(SearchThreads, TheCountIsTakenWithinItsRange) {
  Searcher searcher(1 << 16);
  EXPECT_EQ(searcher.threads(), 1);
  const struct {
    int asked;
    int taken;
  } cases[] = {{3, 3}, {0, 1}, {-7, 1}, {2, 2}, {1, 1}};
  for (const auto& test : cases) {
    searcher.setThreads(test.asked);
    EXPECT_EQ(searcher.threads(), test.taken) << test.asked;
  }
}

// The caps and the deadline count every thread; the move is legal and the
// result speaks of it throughout, the helpers' deeper iteration or not.
TEST(SearchThreads, LegalMovesWithinTheLimitsOfAllThreads) {
  std::mt19937 numbers(5);
  for (const int threads : {2, 3}) {
    Searcher searcher(1 << 20);
    searcher.setThreads(threads);
    for (int trial = 0; trial < 6; ++trial) {
      const Rule rule = allRules[static_cast<std::size_t>(trial) % 3];
      const Position position = randomPosition(numbers, 15, 15, 4 + trial * 3);
      SCOPED_TRACE(::testing::Message() << threads << " threads, trial " << trial);

      SearchLimits capped;
      capped.maxNodes = 20'000;
      const SearchResult byNodes = searcher.search(position, rule, capped);
      EXPECT_LE(byNodes.nodes, capped.maxNodes);
      expectMove(position, rule, byNodes);

      SearchLimits shallow;
      shallow.maxDepth = 4;
      const SearchResult byDepth = searcher.search(position, rule, shallow);
      EXPECT_LE(byDepth.depth, shallow.maxDepth);
      expectMove(position, rule, byDepth);

      // Generous, so that a busy machine does not fail it: it catches a
      // helper that never stops.
      SearchLimits timed;
      timed.budget = std::chrono::milliseconds(40);
      const SearchResult quick = searcher.search(position, rule, timed);
      EXPECT_LT(quick.elapsed, std::chrono::milliseconds(1000));
      expectMove(position, rule, quick);
    }
  }
}

// The forced steps run before any helper starts, on the main worker, with
// their own node limits: a forced move and its reason are those of one
// thread.
TEST(SearchThreads, ForcedMovesAreThoseOfOneThread) {
  Searcher alone(1 << 20);
  Searcher helped(1 << 20);
  helped.setThreads(2);
  SearchLimits limits;
  limits.maxDepth = 3;
  int forced = 0;
  for (const ForcingPosition& forcing : forcingPositions()) {
    SCOPED_TRACE(forcing.name);
    const Position position = positionOf(forcing);
    const SearchResult one = alone.search(position, forcing.rule, limits);
    const SearchResult two = helped.search(position, forcing.rule, limits);
    if (one.reason == SearchReason::principalVariation) continue;
    ++forced;
    EXPECT_EQ(two.move, one.move);
    EXPECT_EQ(reasonLine(two), reasonLine(one));
  }
  EXPECT_GT(forced, 3);
}

// A stop from another thread ends the helpers with the main worker, and the
// next search starts them again; a stop set before the search still gives a
// move.
TEST(SearchThreads, AStopEndsEveryThread) {
  std::mt19937 numbers(3);
  Searcher searcher(1 << 20);
  searcher.setThreads(3);
  for (const Rule rule : allRules) {
    const Position position = randomPosition(numbers, 15, 15, 8);
    std::atomic<bool> stop{true};
    SearchLimits limits;
    limits.stop = &stop;
    const SearchResult early = searcher.search(position, rule, limits);
    ASSERT_TRUE(early.move);
    EXPECT_TRUE(mayPlay(position, rule, *early.move));

    stop = false;
    std::thread stopper([&stop] {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      stop = true;
    });
    const SearchResult stopped = searcher.search(position, rule, limits);
    stopper.join();
    expectMove(position, rule, stopped);
  }
}

// With several best moves the helpers only fill the table: the lines are
// the main worker's, ranked as with one thread.
TEST(SearchThreads, SeveralBestMovesStayRanked) {
  std::mt19937 numbers(9);
  Searcher searcher(1 << 20);
  searcher.setThreads(2);
  for (const Rule rule : allRules) {
    const Position position = randomPosition(numbers, 15, 15, 10);
    SearchLimits limits;
    limits.maxDepth = 4;
    limits.bestMoves = 3;
    const SearchResult result = searcher.search(position, rule, limits);
    expectMove(position, rule, result);
    EXPECT_EQ(result.bestMoveCount, 3);
    std::vector<Move> seen;
    for (int i = 0; i < result.bestMoveCount; ++i) {
      const RankedMove& ranked = result.bestMoves[static_cast<std::size_t>(i)];
      EXPECT_TRUE(mayPlay(position, rule, ranked.move));
      EXPECT_EQ(std::count(seen.begin(), seen.end(), ranked.move), 0);
      seen.push_back(ranked.move);
      if (i > 0) {
        EXPECT_LE(ranked.score, result.bestMoves[static_cast<std::size_t>(i - 1)].score);
      }
    }
  }
}

// Back on one thread, a fixed depth or node cap gives what a searcher that
// only ever had one gives: the helpers are gone and left nothing that
// counts.
TEST(SearchThreads, BackOnOneThreadTheSearchIsRepeatable) {
  std::mt19937 numbers(4);
  for (int trial = 0; trial < 3; ++trial) {
    const Rule rule = allRules[static_cast<std::size_t>(trial)];
    const Position position = randomPosition(numbers, 15, 15, 6 + trial * 4);
    SearchLimits limits;
    if (trial == 1) {
      limits.maxNodes = 10'000;
    } else {
      limits.maxDepth = 4;
    }
    Searcher fresh(1 << 20);
    const SearchResult once = fresh.search(position, rule, limits);
    Searcher used(1 << 20);
    used.setThreads(3);
    used.search(position, rule, limits);
    used.setThreads(1);
    const SearchResult again = used.search(position, rule, limits);
    EXPECT_EQ(again.move, once.move);
    EXPECT_EQ(again.score, once.score);
    EXPECT_EQ(again.nodes, once.nodes);
    EXPECT_EQ(reasonLine(again), reasonLine(once));
  }
}

}  // namespace
}  // namespace quorvel
