// The search's reason as the one line the front ends show.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "search/reason.h"
#include "search/search.h"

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

// The names the page's script API gives the reasons as `kind`: each its own.
TEST(ReasonName, EachReasonHasTheNameThePageDocuments) {
  const std::pair<SearchReason, std::string_view> names[] = {
      {SearchReason::noMove, "noMove"},
      {SearchReason::winInOne, "winInOne"},
      {SearchReason::blocksFive, "blocksFive"},
      {SearchReason::winsByFours, "winsByFours"},
      {SearchReason::stopsFours, "stopsFours"},
      {SearchReason::principalVariation, "principalVariation"},
  };
  for (const auto& [reason, name] : names) EXPECT_EQ(reasonName(reason), name);
}

}  // namespace
}  // namespace quorvel
