// The swap2 choice the tournament front end ships, at both levels: the side
// that wins by fours, or has a five it cannot be stopped from, is the colour
// to have; every other answer places well-formed, legal stones.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "plain_vcf.h"
#include "positions/forcing.h"
#include "search/swap.h"
#include "search_support.h"

namespace quorvel {
namespace {

using testing::PlainRules;
using testing::positionOf;

constexpr Rule renju{.exactFive = false, .renju = true};
constexpr Rule exactFive{.exactFive = true, .renju = false};
constexpr Rule allRules[] = {freestyle, exactFive, renju};

SearchLimits depth(int plies) {
  SearchLimits limits;
  limits.maxDepth = plies;
  return limits;
}

std::string textOf(const Swap2Choice& choice) {
  if (choice.swap) return "swap";
  std::string text;
  for (const Move stone : choice.stones) {
    text += ' ';
    text += std::to_string(stone.column);
    text += ',';
    text += std::to_string(stone.row);
  }
  return text;
}

// The side to move wins by fours: it keeps its colour and plays a stone that
// wins, or a four that its win goes on from.
TEST(Swap2, TheSearchKeepsAColourThatWinsByFours) {
  Searcher searcher(1 << 20);
  for (const ForcingPosition& forcing : forcingPositions()) {
    if (forcing.fours == 0) continue;
    SCOPED_TRACE(forcing.name);
    const Position position = positionOf(forcing);
    const Swap2Choice choice = chooseSwap2(position, forcing.rule, searcher, depth(2));
    ASSERT_FALSE(choice.swap);
    ASSERT_EQ(choice.stones.size(), 1u) << textOf(choice);
    const Move stone = choice.stones[0];
    const PlainRules rules{forcing.rule, blackOf(position)};
    ASSERT_TRUE(rules.mayPlay(position, stone, position.toMove)) << textOf(choice);
    if (forcing.firstFour) {
      EXPECT_EQ(stone, *forcing.firstFour) << textOf(choice);
    }
    if (rules.wins(position, stone, position.toMove)) continue;
    Position after = position;
    testing::put(after, stone, position.toMove);
    EXPECT_FALSE(rules.winningCells(after, position.toMove).empty())
        << textOf(choice) << " is no four";
  }
}

// An open four nobody can stop decides the colour at both levels: the side to
// move keeps it and makes five, or swaps to take the other side's.
TEST(Swap2, AnOpenFourDecidesTheColour) {
  struct Case {
    std::string name;
    Position position;
    bool swap;
    std::vector<Move> fives;  // where the side to move makes five, when it keeps its colour
  };
  const std::vector<Case> cases = {
      {"white to move has the open four",
       positionOf({"...........", "...........", "x.........x", "...........", "..oooo.....",
                   "...........", "x.........x", "...........", ".........x."},
                  Player::two),
       false,
       {{4, 1}, {4, 6}}},
      {"black, not to move, has the open four",
       positionOf({"...........", "o..........", "...........", "..xxxx.....", "...........",
                   "...........", "o.........o", "...........", "...........", "o........x."},
                  Player::two),
       true,
       {}},
      {"white, not to move, has the open four",
       positionOf({"...........", "x..........", "...........", "...oooo....", "...........",
                   "...........", "x.........x", "...........", "...........", "........x.."},
                  Player::one),
       true,
       {}},
  };
  Searcher searcher(1 << 20);
  for (const Case& c : cases) {
    for (const Rule rule : allRules) {
      SCOPED_TRACE(c.name + ", " + std::to_string(rule.exactFive) + std::to_string(rule.renju));
      for (const Swap2Choice& choice :
           {chooseSwap2(c.position, rule), chooseSwap2(c.position, rule, searcher, depth(2))}) {
        EXPECT_EQ(choice.swap, c.swap) << textOf(choice);
        if (c.swap) {
          EXPECT_TRUE(choice.stones.empty()) << textOf(choice);
          continue;
        }
        ASSERT_EQ(choice.stones.size(), 1u) << textOf(choice);
        EXPECT_NE(std::find(c.fives.begin(), c.fives.end(), choice.stones[0]), c.fives.end())
            << textOf(choice);
      }
    }
  }
}

// Openings with no side ahead, at both levels and under every rule: on the
// empty board three stones, black in the centre, each on a free cell and
// legal for its colour; after three or five stones a swap, or one legal
// stone for white.
TEST(Swap2, BalancedOpeningsGetWellFormedLegalStones) {
  struct Case {
    std::string name;
    int size;
    std::vector<Move> opening;
  };
  const std::vector<Case> cases = {
      {"the empty 15 x 15 board", 15, {}},
      {"the empty 20 x 20 board", 20, {}},
      {"the empty 5 x 5 board", 5, {}},
      {"three stones", 15, {{7, 7}, {7, 8}, {9, 9}}},
      {"five stones", 15, {{7, 7}, {7, 8}, {9, 9}, {8, 8}, {6, 8}}},
      {"five stones by the edge", 20, {{0, 0}, {0, 1}, {1, 0}, {19, 19}, {1, 1}}},
  };
  Searcher searcher(1 << 20);
  for (const Case& c : cases) {
    for (const Rule rule : allRules) {
      SCOPED_TRACE(c.name + ", " + std::to_string(rule.exactFive) + std::to_string(rule.renju));
      const Position opening = openingPosition(c.size, c.size, c.opening);
      for (const Swap2Choice& choice :
           {chooseSwap2(opening, rule), chooseSwap2(opening, rule, searcher, depth(3))}) {
        if (choice.swap) {
          EXPECT_FALSE(c.opening.empty()) << "the empty board is never swapped";
          EXPECT_TRUE(choice.stones.empty());
          continue;
        }
        ASSERT_EQ(choice.stones.size(), c.opening.empty() ? 3u : 1u) << textOf(choice);
        if (c.opening.empty()) {
          EXPECT_EQ(choice.stones[0], (Move{c.size / 2, c.size / 2}));
        }
        // Each stone legal for its colour on the stones before it.
        std::vector<Move> stones = c.opening;
        for (const Move stone : choice.stones) {
          const Position before = openingPosition(c.size, c.size, stones);
          const PlainRules rules{rule, blackOf(before)};
          EXPECT_TRUE(rules.mayPlay(before, stone, before.toMove)) << textOf(choice);
          stones.push_back(stone);
        }
      }
    }
  }
}

}  // namespace
}  // namespace quorvel
