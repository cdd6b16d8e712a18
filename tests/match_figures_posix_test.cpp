// The match runner's figures and records: the Elo difference with its 95 %
// interval against values worked by hand, the page's link to a game and the
// line a game leaves in the records file.

#include <gtest/gtest.h>

#include <string>

#include "match/records.h"
#include "match/report.h"
#include "match/score.h"

namespace quorvel::match {
namespace {

constexpr Rule exactFive{.exactFive = true, .renju = false};
constexpr Rule renju{.exactFive = false, .renju = true};

TEST(MatchElo, OfAScore) {
  // -400 log10(1/s - 1): 3 to 1 is 400 log10 3, 9 to 1 is 400 log10 9.
  EXPECT_NEAR(*eloOfScore(0.5), 0.0, 1e-9);
  EXPECT_NEAR(*eloOfScore(0.75), 190.8485, 1e-3);
  EXPECT_NEAR(*eloOfScore(0.25), -190.8485, 1e-3);
  EXPECT_NEAR(*eloOfScore(0.9), 381.6970, 1e-3);
  EXPECT_FALSE(eloOfScore(1.0));
  EXPECT_FALSE(eloOfScore(0.0));
}

TEST(MatchElo, IntervalFromTheVarianceOfTheGames) {
  struct Case {
    Tally tally;
    double score, elo, lower, upper;
  };
  const Case cases[] = {
      // 6 wins, 2 draws, 2 losses: s = 0.7, Elo 400 log10(7/3) = 147.19. The
      // games' scores lie 0.3, -0.2 and -0.7 from s: variance
      // (6 x 0.09 + 2 x 0.04 + 2 x 0.49) / 10 = 0.16, standard error
      // sqrt(0.16 / 10) = 0.12649, margin 1.96 x that = 0.24792; s from
      // 0.45208 to 0.94792, Elo 400 log10(0.45208/0.54792) = -33.40 to
      // 400 log10(0.94792/0.05208) = 504.03.
      {{6, 2, 2}, 0.7, 147.19, -33.40, 504.03},
      // 3 wins, 4 draws, 13 losses: s = 5/20 = 0.25, Elo -190.85; variance
      // (3 x 0.5625 + 4 x 0.0625 + 13 x 0.0625) / 20 = 0.1375, margin
      // 1.96 x sqrt(0.1375 / 20) = 0.16251; s from 0.08749 to 0.41251, Elo
      // -407.32 to -61.43.
      {{3, 4, 13}, 0.25, -190.85, -407.32, -61.43},
      // Even: every game a draw has no spread at all.
      {{0, 4, 0}, 0.5, 0.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tally.games());
    std::optional<EloEstimate> estimate = estimateElo(c.tally);
    ASSERT_TRUE(estimate && estimate->elo && estimate->lower && estimate->upper);
    EXPECT_NEAR(estimate->score, c.score, 1e-9);
    EXPECT_NEAR(*estimate->elo, c.elo, 0.01);
    EXPECT_NEAR(*estimate->lower, c.lower, 0.01);
    EXPECT_NEAR(*estimate->upper, c.upper, 0.01);
  }
}

TEST(MatchElo, ABoundBeyondAllOrNothingLeavesThatSideOpen) {
  // 9 wins and a draw: s = 0.95, Elo 400 log10 19 = 511.50; variance
  // (9 x 0.0025 + 0.2025) / 10 = 0.0225, margin 1.96 x sqrt(0.00225) =
  // 0.09297: s from 0.85703 (Elo 311.10) to 1.043, past a certain win.
  std::optional<EloEstimate> estimate = estimateElo({9, 1, 0});
  ASSERT_TRUE(estimate && estimate->elo && estimate->lower);
  EXPECT_NEAR(*estimate->elo, 511.50, 0.01);
  EXPECT_NEAR(*estimate->lower, 311.10, 0.01);
  EXPECT_FALSE(estimate->upper);
}

TEST(MatchElo, AllWonOrAllLostHasAOneSidedBound) {
  // Ten wins out of ten happen one time in twenty when each game is won with
  // 0.05^(1/10) = 0.74113: Elo 400 log10(0.74113/0.25887) = 182.73 at least.
  std::optional<EloEstimate> won = estimateElo({10, 0, 0});
  ASSERT_TRUE(won && won->lower);
  EXPECT_EQ(won->score, 1.0);
  EXPECT_FALSE(won->elo);
  EXPECT_NEAR(*won->lower, 182.73, 0.01);
  EXPECT_FALSE(won->upper);

  std::optional<EloEstimate> lost = estimateElo({0, 0, 10});
  ASSERT_TRUE(lost && lost->upper);
  EXPECT_FALSE(lost->elo);
  EXPECT_FALSE(lost->lower);
  EXPECT_NEAR(*lost->upper, -182.73, 0.01);

  EXPECT_FALSE(estimateElo({0, 0, 0}));
}

TEST(MatchElo, SummaryPrintsTheBoundsAndInfinities) {
  MatchSummary summary;
  summary.tally = {10, 0, 0};
  std::string text = summaryText(summary);
  EXPECT_NE(text.find("10 wins, 0 draws, 0 losses"), std::string::npos) << text;
  EXPECT_NE(text.find("Elo difference: +inf, 95 % lower bound +182.7"), std::string::npos) << text;

  summary.tally = {6, 2, 2};
  text = summaryText(summary);
  EXPECT_NE(text.find("score: 7.0 / 10 = 70.0 %"), std::string::npos) << text;
  EXPECT_NE(text.find("Elo difference: +147.2, 95 % interval -33.4 to +504.0"), std::string::npos)
      << text;

  summary.tally = {9, 1, 0};
  EXPECT_NE(summaryText(summary).find("95 % interval +311.1 to +inf"), std::string::npos);
}

TEST(MatchRecords, LinkListsColumnCommaRowInTheOrderLaid) {
  EXPECT_EQ(gameLink(15, renju, {{7, 7}, {8, 8}, {10, 2}}),
            "index.html#n=15&r=renju&m=7,7;8,8;10,2");
  EXPECT_EQ(gameLink(20, freestyle, {{0, 19}}), "index.html#n=20&r=freestyle&m=0,19");
  EXPECT_EQ(gameLink(9, exactFive, {}), "index.html#n=9&r=exact&m=");
}

TEST(MatchRecords, OneLineAGameFromTheFirstEnginesSide) {
  GameSettings settings;
  settings.size = 15;
  GameResult result;
  result.blackEngine = 1;
  result.winner = 1;
  result.ending = Ending::malformed;
  result.detail = "answered \"a\tb\"";
  result.moves = {{7, 7}, {8, 7}};
  EXPECT_EQ(recordLine(3, result, settings),
            "3\tsecond\t0-1\tmalformed answer\tanswered \"a b\"\t2\t"
            "index.html#n=15&r=freestyle&m=7,7;8,7");

  result.winner.reset();
  result.ending = Ending::fullBoard;
  result.detail = "the board is full";
  EXPECT_EQ(resultText(result), "1/2-1/2");
  result.winner = 0;
  EXPECT_EQ(resultText(result), "1-0");
}

}  // namespace
}  // namespace quorvel::match
