// The search's reason as the one line the front ends show, and the reason
// a win by threats gets from the search.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "plain_vcf.h"
#include "search/reason.h"
#include "search/search.h"
#include "search_support.h"

namespace quorvel {
namespace {

SearchResult resultOf(SearchReason reason, std::initializer_list<Move> line, int score = 0) {
  SearchResult result;
  result.reason = reason;
  for (Move move : line) result.line.push(move);
  if (line.size() > 0) result.move = *line.begin();
  result.score = score;
  return result;
}

TEST(ReasonLine, EveryReasonAsOneLineInProtocolCoordinates) {
  struct Case {
    SearchResult result;
    std::string line;
  };
  const Case cases[] = {
      {resultOf(SearchReason::winInOne, {{9, 7}}), "wins in one at 7,9"},
      {resultOf(SearchReason::blocksFive, {{0, 14}}), "blocks the opponent's five at 14,0"},
      {resultOf(SearchReason::winsByFours, {{7, 8}, {7, 9}, {4, 8}}), "wins by fours: 8,7 9,7 8,4"},
      {resultOf(SearchReason::winsByThreats, {{7, 8}, {7, 5}, {9, 8}}),
       "wins by threats: 8,7 5,7 8,9"},
      {resultOf(SearchReason::stopsFours, {{3, 2}, {4, 4}}), "stops the opponent's fours at 2,3"},
      {resultOf(SearchReason::principalVariation, {{10, 11}, {12, 13}}, -35),
       "pv: 11,10 13,12 score -35"},
      {resultOf(SearchReason::principalVariation, {{1, 1}}, winScore - 4),
       "pv: 1,1 score win in 5"},
      {resultOf(SearchReason::principalVariation, {{1, 1}}, -(winScore - 3)),
       "pv: 1,1 score loss in 4"},
      {SearchResult{}, "no move"},
  };
  for (const Case& test : cases) EXPECT_EQ(reasonLine(test.result), test.line);
}

// The side to move has no three yet, so no four and no win by fours; 8,7
// makes two open threes at once (row 7 and column 8), and the opponent can
// block only one. Under renju that move is forbidden to black, so there
// white attacks, black's fifth stone far away.
TEST(SearchReason, AWinByThreatsWithoutAWinByFoursIsNamedSo) {
  constexpr Rule renju{.exactFive = false, .renju = true};
  constexpr Rule exactFive{.exactFive = true, .renju = false};
  const Position blackAttacks = testing::positionOf(
      {"o.............o", "...............", "...............", "...............",
       "...............", "...............", "........x......", "......xx.......",
       "........x......", "...............", "...............", "...............",
       "...............", "...............", "o.............o"},
      Player::one);
  const Position whiteAttacks = testing::positionOf(
      {"x.............x", "...............", "...............", "...............",
       "...............", "...............", "........o......", "......oo.......",
       "........o......", "...............", "...............", "...............",
       "...............", "...............", "x......x......x"},
      Player::two);
  struct Case {
    const char* name;
    Rule rule;
    Position position;
  };
  const Case cases[] = {
      {"freestyle, black", freestyle, blackAttacks},
      {"exact five, black", exactFive, blackAttacks},
      {"renju, white", renju, whiteAttacks},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Position position = test.position;
    const testing::PlainRules rules{test.rule, blackOf(position)};
    ASSERT_FALSE(testing::plainWinByFours(position, rules, 4));

    Searcher searcher(1 << 20);
    SearchLimits limits;
    limits.maxDepth = 4;
    const SearchResult result = searcher.search(test.position, test.rule, limits);
    ASSERT_EQ(result.reason, SearchReason::winsByThreats) << reasonLine(result);
    ASSERT_TRUE(result.move);
    EXPECT_EQ(*result.move, (Move{7, 8}));
    ASSERT_FALSE(result.line.empty());
    EXPECT_EQ(result.line.moves[0], *result.move);
    EXPECT_GT(result.score, winScore / 2);
    EXPECT_EQ(result.depth, 0) << "forced before the main search";
    EXPECT_TRUE(reasonLine(result).starts_with("wins by threats: 8,7")) << reasonLine(result);
  }
}

// The names the page's script API gives the reasons as `kind`: each its own.
TEST(ReasonName, EachReasonHasTheNameThePageDocuments) {
  const std::pair<SearchReason, std::string_view> names[] = {
      {SearchReason::noMove, "noMove"},
      {SearchReason::winInOne, "winInOne"},
      {SearchReason::blocksFive, "blocksFive"},
      {SearchReason::winsByFours, "winsByFours"},
      {SearchReason::winsByThreats, "winsByThreats"},
      {SearchReason::stopsFours, "stopsFours"},
      {SearchReason::principalVariation, "principalVariation"},
  };
  for (const auto& [reason, name] : names) EXPECT_EQ(reasonName(reason), name);
}

}  // namespace
}  // namespace quorvel
