// The explain view on the engine's position of any size, as the page asks
// it: the cells ranked by value under each rule, black's forbidden points for
// the black given, and the row a stone wins with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/move.h"
#include "explain/breakdown.h"
#include "explain/rulebreakdown.h"
#include "rules/rulecode.h"
#include "rules_positions.h"

namespace quorvel {
namespace {

using testing::Diagram;
using testing::wholeBoard;

constexpr Rule exact{.exactFive = true, .renju = false};
constexpr Rule renju{.exactFive = false, .renju = true};

bool inReadingOrder(Move a, Move b) {
  return a.row < b.row || (a.row == b.row && a.column < b.column);
}

TEST(ExplainView, RanksEveryPlayableCellOfAnyBoardBestFirst) {
  std::mt19937 numbers(20240611);
  for (const int size : {5, 7, 15, 20, 32}) {
    for (const int stones : {0, 9, 40}) {
      if (stones > size * size / 2) continue;
      Position marks = testing::grownGame(numbers, size, size, stones, Player::one);
      // A cell that takes no stone is never ranked.
      if (marks.isPlayable(0, 0)) markDead(marks, 0, 0);
      int playable = 0;
      for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) playable += marks.isPlayable(row, column);
      }
      for (const Rule rule : {freestyle, exact, renju}) {
        SCOPED_TRACE(std::to_string(size) + " x " + std::to_string(size) + ", " +
                     std::to_string(stones) + " stones, " + std::string(ruleName(rule)));
        const std::vector<ValuedCell> ranked =
            rankCells(marks, static_cast<std::size_t>(size * size), ruleValue(marks, rule));
        ASSERT_EQ(static_cast<int>(ranked.size()), playable);
        for (std::size_t i = 0; i < ranked.size(); ++i) {
          const ValuedCell& cell = ranked[i];
          ASSERT_TRUE(marks.isPlayable(cell.cell.row, cell.cell.column));
          EXPECT_EQ(cell.value,
                    ruleCellScore(marks, cell.cell.row, cell.cell.column, rule, blackOf(marks)));
          if (i == 0) continue;
          const ValuedCell& before = ranked[i - 1];
          EXPECT_TRUE(before.value > cell.value ||
                      (before.value == cell.value && inReadingOrder(before.cell, cell.cell)))
              << i;
        }
        // The table plays the best cell under freestyle.
        if (rule == freestyle && !ranked.empty()) {
          EXPECT_EQ(ranked[0].cell, chooseMove(marks));
        }

        const std::vector<ValuedCell> top = rankCells(marks, 3, ruleValue(marks, rule));
        const auto three = static_cast<std::ptrdiff_t>(std::min<std::size_t>(3, ranked.size()));
        EXPECT_EQ(top, std::vector<ValuedCell>(ranked.begin(), ranked.begin() + three));
      }
    }
  }

  // The empty 15 x 15 board opens where the 20 x 20 one does: row 4 is the
  // first with all four lines free four cells each way.
  const std::vector<ValuedCell> empty = rankCells(emptyPosition(15, 15), 3, cellScore);
  const std::vector<ValuedCell> expected = {{{4, 4}, 744}, {{4, 5}, 744}, {{4, 6}, 744}};
  EXPECT_EQ(empty, expected);
}

TEST(ExplainView, ForbiddenPointsOfAnyBoardForTheBlackGivenWhoeverIsToMove) {
  // quorvel-explain's renju position on 15 x 15, x's stones alone: 4,4 a
  // double three, 14,4 a double four against the edge, 5,12 an overline.
  const std::vector<std::pair<int, int>> stones = {{4, 5},  {4, 6},  {5, 4},  {6, 4},  {4, 11},
                                                   {4, 12}, {4, 13}, {5, 14}, {6, 14}, {7, 14},
                                                   {12, 2}, {12, 3}, {12, 4}, {12, 6}, {12, 7}};
  const std::vector<ForbiddenPoint> expected = {{{4, 4}, Forbidden::doubleThree},
                                                {{4, 14}, Forbidden::doubleFour},
                                                {{12, 5}, Forbidden::overline}};
  for (const Player black : {Player::one, Player::two}) {
    for (const Player toMove : {Player::one, Player::two}) {
      SCOPED_TRACE(std::string("black is player ") + (black == Player::one ? "one" : "two") +
                   ", player " + (toMove == Player::one ? "one" : "two") + " to move");
      Position marks = emptyPosition(15, 15);
      for (const auto& [row, column] : stones) placeStone(marks, row, column, black);
      marks.toMove = toMove;
      EXPECT_EQ(forbiddenPoints(marks, renju, black), expected);
      EXPECT_TRUE(forbiddenPoints(marks, renju, opponent(black)).empty());
      EXPECT_TRUE(forbiddenPoints(marks, exact, black).empty());
      EXPECT_TRUE(forbiddenPoints(marks, freestyle, black).empty());
    }
  }
}

TEST(ExplainView, TheRowAStoneWinsWithUnderEachRule) {
  // `*` is where the side's stone stands: the last one put.
  struct Case {
    const char* name;
    std::vector<std::string_view> rows;
    Player side;
    Rule rule;
    bool isBlack;
    std::optional<Direction> row;
  };
  const std::vector<std::string_view> five = {"......", "xx*xx.", "......"};
  const std::vector<std::string_view> six = {".......", "xx*xxx.", "......."};
  // Six along the row, exactly five down the column, through the stone.
  const std::vector<std::string_view> sixAndFive = {"..x....", "..x....", "xx*xxx.",
                                                    "..x....", "..x....", "......."};
  const Case cases[] = {
      {"five along the row", five, Player::one, freestyle, true, Direction::horizontal},
      {"five down the column",
       {".x.", ".x.", ".*.", ".x.", ".x."},
       Player::one,
       exact,
       false,
       Direction::vertical},
      {"five on the diagonal",
       {"x....", ".x...", "..*..", "...x.", "....x"},
       Player::one,
       renju,
       true,
       Direction::diagonal},
      {"five on the anti-diagonal",
       {"....o", "...o.", "..*..", ".o...", "o...."},
       Player::two,
       renju,
       false,
       Direction::antiDiagonal},
      {"four", {"xx*x..", "......"}, Player::one, freestyle, true, std::nullopt},
      {"six under freestyle", six, Player::one, freestyle, true, Direction::horizontal},
      {"six under exact", six, Player::one, exact, false, std::nullopt},
      {"six for black under renju", six, Player::one, renju, true, std::nullopt},
      {"six for white under renju", six, Player::one, renju, false, Direction::horizontal},
      {"six and five under exact", sixAndFive, Player::one, exact, true, Direction::vertical},
      {"six and five under freestyle", sixAndFive, Player::one, freestyle, true,
       Direction::horizontal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Diagram diagram = wholeBoard(c.rows);
    placeStone(diagram.position, diagram.row, diagram.column, c.side);
    EXPECT_EQ(winningRow(diagram.position, diagram.row, diagram.column, c.rule, c.isBlack), c.row);
  }

  // No stone, no row: a free cell, a cell off the board.
  const Diagram free = wholeBoard({"xx*xx"});
  EXPECT_EQ(winningRow(free.position, free.row, free.column, freestyle, true), std::nullopt);
  EXPECT_EQ(winningRow(free.position, 1, 0, freestyle, true), std::nullopt);
  EXPECT_EQ(winningRow(free.position, 0, -1, freestyle, true), std::nullopt);
}

}  // namespace
}  // namespace quorvel
