// What the search guarantees whatever the position: a legal point (never an
// occupied one, never one forbidden to black under renju), no move only when
// there is none to play; a five when it has one; the block of the other
// side's five; the same move again at a fixed depth or node cap; an answer
// within its limits.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "plain_vcf.h"
#include "positions/bench.h"
#include "positions/forcing.h"
#include "search/reason.h"
#include "search/search.h"
#include "search_support.h"

namespace quorvel {
namespace {

using testing::freeCells;
using testing::PlainRules;
using testing::positionOf;
using testing::randomPosition;

constexpr Rule renju{.exactFive = false, .renju = true};
constexpr Rule exactFive{.exactFive = true, .renju = false};
constexpr Rule allRules[] = {freestyle, exactFive, renju};

SearchLimits nodes(std::uint64_t count) {
  SearchLimits limits;
  limits.maxNodes = count;
  return limits;
}

SearchLimits depth(int plies) {
  SearchLimits limits;
  limits.maxDepth = plies;
  return limits;
}

// The cells the side to move may play under the rule.
std::vector<Move> legalCells(const Position& position, Rule rule) {
  const PlainRules rules{rule, blackOf(position)};
  std::vector<Move> cells;
  for (const Move cell : freeCells(position)) {
    if (rules.mayPlay(position, cell, position.toMove)) cells.push_back(cell);
  }
  return cells;
}

void expectLegal(const Position& position, Rule rule, const SearchResult& result) {
  const std::vector<Move> legal = legalCells(position, rule);
  if (legal.empty()) {
    EXPECT_FALSE(result.move);
    EXPECT_EQ(result.reason, SearchReason::noMove);
    return;
  }
  ASSERT_TRUE(result.move);
  EXPECT_NE(std::find(legal.begin(), legal.end(), *result.move), legal.end())
      << "column " << result.move->column << " row " << result.move->row;
}

TEST(SearchMove, AlwaysALegalPointOnRandomPositionsOfEverySize) {
  std::mt19937 numbers(11);
  Searcher searcher(1 << 20);
  for (int size = 5; size <= 32; ++size) {
    for (int density : {0, 30, 70, 95}) {
      const int width = size;
      const int height = size % 3 == 0 ? 37 - size : size;  // some rectangles too
      const Rule rule = allRules[static_cast<std::size_t>(size + density) % 3];
      const Position position = randomPosition(numbers, width, height, density);
      SCOPED_TRACE(::testing::Message() << width << "x" << height << " density " << density);
      expectLegal(position, rule, searcher.search(position, rule, nodes(3000)));
    }
  }
}

TEST(SearchMove, NearlyFullBoardsAndBoardsWithoutAFreeCell) {
  std::mt19937 numbers(5);
  Searcher searcher(1 << 20);
  for (int size : {5, 6, 15, 20, 32}) {
    for (const Rule rule : allRules) {
      SCOPED_TRACE(::testing::Message() << size << "x" << size);
      // Full, then one free cell, then two.
      for (int free = 0; free <= 2; ++free) {
        Position position = randomPosition(numbers, size, size, 100);
        std::vector<Move> cells = freeCells(position);
        ASSERT_TRUE(cells.empty());
        for (int i = 0; i < free; ++i) {
          clearCell(position, static_cast<int>(numbers() % static_cast<unsigned>(size)),
                    static_cast<int>(numbers() % static_cast<unsigned>(size)));
        }
        const SearchResult result = searcher.search(position, rule, nodes(2000));
        expectLegal(position, rule, result);
        if (!result.move) {
          EXPECT_EQ(reasonLine(result), "no move");
        }
      }
    }
  }
  // A board where every cell takes no stone.
  Position dead = emptyPosition(7, 7);
  for (int row = 0; row < 7; ++row) {
    for (int column = 0; column < 7; ++column) markDead(dead, row, column);
  }
  EXPECT_FALSE(searcher.search(dead, freestyle, nodes(100)).move);
}

TEST(SearchMove, TakesAFiveAndBlocksTheOtherSidesFive) {
  struct Case {
    std::string name;
    Position position;
    Rule rule;
    SearchReason reason;
    Move move;
  };
  const std::vector<Case> cases = {
      {"a five of its own before the block",
       positionOf({"........", ".xxxx...", "........", "xoooo...", "........"}, Player::two),
       freestyle,
       SearchReason::winInOne,
       {3, 5}},
      {"the other side's five blocked",
       positionOf({"........", "oxxxx...", "........", "..oo....", "o......."}, Player::two),
       freestyle,
       SearchReason::blocksFive,
       {1, 5}},
      {"exact five: six does not win, so the other side's five is blocked",
       positionOf({"..........", "xxxx.x....", "..........", "xoooo.....", ".........."},
                  Player::one),
       exactFive,
       SearchReason::blocksFive,
       {3, 5}},
      {"renju: white's six wins, so black blocks it",
       positionOf({"..........", "ooo.oo....", "..........", ".x.x...x..", "......x..x"},
                  Player::one),
       renju,
       SearchReason::blocksFive,
       {1, 3}},
      {"renju: black's six does not win, white's five does",
       positionOf({"..........", "xxx.xx....", "..........", ".ooo.o....", "........o."},
                  Player::one),
       renju,
       SearchReason::blocksFive,
       {3, 4}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Searcher searcher(1 << 20);
    const SearchResult result = searcher.search(test.position, test.rule, depth(3));
    EXPECT_EQ(result.reason, test.reason);
    EXPECT_EQ(result.move, test.move);
  }
}

// On random positions from real-looking games: whenever the side to move can
// make five it does; otherwise, when the other side can make five at one
// point the side may take, it takes that point.
TEST(SearchMove, FivesAndBlocksOnRandomPositions) {
  std::mt19937 numbers(21);
  Searcher searcher(1 << 20);
  int fives = 0;
  int blocks = 0;
  for (int trial = 0; trial < 300; ++trial) {
    const Rule rule = allRules[static_cast<std::size_t>(trial) % 3];
    const int size = 7 + trial % 9;
    const Position position = randomPosition(numbers, size, size, 35 + trial % 30);
    const PlainRules rules{rule, blackOf(position)};
    const std::vector<Move> wins = rules.winningCells(position, position.toMove);
    const std::vector<Move> threats = rules.winningCells(position, opponent(position.toMove));
    if (wins.empty() && threats.size() != 1) continue;
    const SearchResult result = searcher.search(position, rule, nodes(2000));
    ASSERT_TRUE(result.move);
    if (!wins.empty()) {
      ++fives;
      EXPECT_NE(std::find(wins.begin(), wins.end(), *result.move), wins.end());
      EXPECT_EQ(result.reason, SearchReason::winInOne);
    } else if (rules.mayPlay(position, threats[0], position.toMove)) {
      ++blocks;
      EXPECT_EQ(*result.move, threats[0]);
      EXPECT_EQ(result.reason, SearchReason::blocksFive);
    }
  }
  EXPECT_GT(fives, 10);
  EXPECT_GT(blocks, 10);
}

TEST(SearchMove, TheSameMoveAtAFixedDepthOrNodeCap) {
  std::mt19937 numbers(2);
  for (int trial = 0; trial < 3; ++trial) {
    const Rule rule = allRules[static_cast<std::size_t>(trial) % 3];
    const Position position = randomPosition(numbers, 15, 15, 10 + trial * 5);
    for (const SearchLimits& limits : {depth(3), nodes(8'000)}) {
      Searcher first(1 << 20);
      const SearchResult once = first.search(position, rule, limits);
      // The same searcher again, after another position, and a new one.
      first.search(randomPosition(numbers, 15, 15, 20), rule, limits);
      const SearchResult again = first.search(position, rule, limits);
      Searcher second(1 << 20);
      const SearchResult fresh = second.search(position, rule, limits);
      for (const SearchResult* other : {&again, &fresh}) {
        EXPECT_EQ(other->move, once.move);
        EXPECT_EQ(other->score, once.score);
        EXPECT_EQ(other->nodes, once.nodes);
        EXPECT_EQ(reasonLine(*other), reasonLine(once));
      }
    }
  }
}

TEST(SearchMove, StaysWithinItsLimits) {
  std::mt19937 numbers(8);
  Searcher searcher(1 << 20);
  for (int trial = 0; trial < 5; ++trial) {
    const Position position = randomPosition(numbers, 20, 20, 15);
    // A node cap is kept to the node, whatever the part of the search.
    const SearchResult capped = searcher.search(position, freestyle, nodes(5000));
    EXPECT_LE(capped.nodes, 5000u);
    EXPECT_TRUE(capped.move);
    // A deadline is kept to a few milliseconds; the bound here is generous
    // so that a busy machine does not fail the test.
    SearchLimits timed;
    timed.budget = std::chrono::milliseconds(30);
    const SearchResult quick = searcher.search(position, freestyle, timed);
    EXPECT_LT(quick.elapsed, std::chrono::milliseconds(1000));
    EXPECT_TRUE(quick.move);
    // No time at all still gives a legal move.
    timed.budget = std::chrono::milliseconds(0);
    expectLegal(position, freestyle, searcher.search(position, freestyle, timed));
  }
}

// A stop from another thread ends a search that has no limit of its own,
// with a legal move; a stop already set before the search begins still
// gives one.
TEST(SearchMove, AStopFromAnotherThreadEndsTheSearchWithALegalMove) {
  std::mt19937 numbers(11);
  Searcher searcher(1 << 20);
  for (const Rule rule : allRules) {
    const Position position = randomPosition(numbers, 15, 15, 12);
    std::atomic<bool> stop{true};
    SearchLimits limits;
    limits.stop = &stop;
    expectLegal(position, rule, searcher.search(position, rule, limits));

    stop = false;
    std::thread stopper([&stop] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      stop = true;
    });
    const SearchResult stopped = searcher.search(position, rule, limits);
    stopper.join();
    expectLegal(position, rule, stopped);
  }
}

// The bench's node count is the search's signature: the same every run.
TEST(SearchMove, TheBenchCountsTheSameNodesEveryRun) {
  Searcher first(1 << 20);
  Searcher second(1 << 20);
  const BenchResult once = runBench(first, 1);
  EXPECT_EQ(once.positions, 5 + static_cast<int>(forcingPositions().size()));
  EXPECT_GT(once.nodes, 0u);
  EXPECT_EQ(runBench(second, 1).nodes, once.nodes);
}

}  // namespace
}  // namespace quorvel
