// The match runner's figures and records: the Elo difference with its 95 %
// interval and the sequential test's log-likelihood ratio against values
// worked by hand, the page's link to a game, the line a game leaves in the
// records file and the training positions it gives, and the command line
// that repeats a run.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "match/match.h"
#include "match/options.h"
#include "match/positions.h"
#include "match/records.h"
#include "match/report.h"
#include "match/score.h"
#include "match/sprt.h"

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

// The estimate is there with both bounds, and each figure as worked by hand.
void expectEstimate(const std::optional<EloEstimate>& estimate, double score, double elo,
                    double lower, double upper) {
  ASSERT_TRUE(estimate && estimate->elo && estimate->lower && estimate->upper);
  EXPECT_NEAR(estimate->score, score, 1e-9);
  EXPECT_NEAR(*estimate->elo, elo, 0.01);
  EXPECT_NEAR(*estimate->lower, lower, 0.01);
  EXPECT_NEAR(*estimate->upper, upper, 0.01);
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
    expectEstimate(estimateElo(c.tally), c.score, c.elo, c.lower, c.upper);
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

TEST(MatchElo, IntervalFromTheVarianceOfThePairs) {
  struct Case {
    PairTally pairs;
    double score, elo, lower, upper;
  };
  const Case cases[] = {
      // Pairs scoring 0, 1/2 and 1 of their two games, 1, 6 and 3 times:
      // s = 6 / 10 = 0.6, Elo 400 log10 1.5 = 70.44; variance (0.36 + 6 x
      // 0.01 + 3 x 0.16) / 10 = 0.09, margin 1.96 x sqrt(0.009) = 0.18594;
      // s from 0.41406 to 0.78594, Elo -60.31 to +225.94.
      {{{1, 0, 6, 0, 3}}, 0.6, 70.44, -60.31, 225.94},
      // 20 pairs, 16 split by colour alone: s = 0.5, variance 4 x 0.0625 /
      // 20 = 0.0125, margin 1.96 x sqrt(0.0125 / 20) = 0.04900, Elo +-34.16.
      // The same 40 games counted one by one (18 wins, 4 draws, 18 losses:
      // variance 0.225) give +-105.2.
      {{{0, 2, 16, 2, 0}}, 0.5, 0.0, -34.16, 34.16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pairs.pairs());
    expectEstimate(estimateEloOfPairs(c.pairs), c.score, c.elo, c.lower, c.upper);
  }
  // Pairs that do not spread leave the interval to the single games.
  EXPECT_FALSE(estimateEloOfPairs({}));
  EXPECT_FALSE(estimateEloOfPairs({{0, 0, 12, 0, 0}}));
  EXPECT_FALSE(estimateEloOfPairs({{0, 0, 0, 0, 5}}));
}

TEST(MatchElo, SummaryTakesTheIntervalFromThePairsWhenTheySpread) {
  // Three pairs: both won, split 1-1, both lost; a fourth pair's first game
  // alone (a draw) is in the score but in no pair.
  auto game = [](std::optional<int> winner) {
    GameResult result;
    result.winner = winner;
    return result;
  };
  const std::vector<GameResult> results = {game(0), game(0), game(0),           game(1),
                                           game(1), game(1), game(std::nullopt)};
  MatchSummary summary = summarize(results);
  EXPECT_EQ(summary.pairs.counts, (std::array<int, 5>{1, 0, 1, 0, 1}));
  EXPECT_EQ(summary.tally.games(), 7);
  // Pairs at 0, 1/2, 1: s = 0.5, variance 1/6, margin 1.96 x sqrt(1/18) =
  // 0.46197: s from 0.03803 to 0.96197, Elo -561.2 to +561.2.
  const std::string text = summaryText(summary);
  EXPECT_NE(text.find("Elo difference: +0.0, 95 % interval -561.2 to +561.2 over the 3 pairs of "
                      "games\n"),
            std::string::npos)
      << text;
}

TEST(MatchSprt, BoundsAndScores) {
  // ln(beta / (1 - alpha)) and ln((1 - beta) / alpha): +-ln 19 for 5 % each;
  // ln(0.1 / 0.95) and ln 18 for alpha 5 %, beta 10 %.
  SprtBounds even = sprtBounds({0, 5, 0.05, 0.05});
  EXPECT_NEAR(even.lower, -2.944439, 1e-6);
  EXPECT_NEAR(even.upper, 2.944439, 1e-6);
  SprtBounds uneven = sprtBounds({0, 5, 0.05, 0.1});
  EXPECT_NEAR(uneven.lower, -2.251292, 1e-6);
  EXPECT_NEAR(uneven.upper, 2.890372, 1e-6);
  // 1 / (1 + 10^(-elo/400)): 400 Elo is 10 to 1, 100 Elo is 1 / (1 + 10^-0.25).
  EXPECT_NEAR(scoreOfElo(0), 0.5, 1e-12);
  EXPECT_NEAR(scoreOfElo(400), 10.0 / 11.0, 1e-12);
  EXPECT_NEAR(scoreOfElo(100), 0.6400650, 1e-7);
  EXPECT_NEAR(scoreOfElo(-100), 1.0 - 0.6400650, 1e-7);
  EXPECT_EQ(verdictOf(2.95, even), SprtVerdict::h1);
  EXPECT_EQ(verdictOf(2.94, even), SprtVerdict::undecided);
  EXPECT_EQ(verdictOf(-2.94, even), SprtVerdict::undecided);
  EXPECT_EQ(verdictOf(-2.95, even), SprtVerdict::h0);
}

TEST(MatchSprt, LogLikelihoodRatio) {
  // Scores: s(0) = 0.5, s(5) = 0.5071951, s(-20) = 0.4712494, s(30) =
  // 0.5430665, s(+-50) = 0.5 +- 0.0714631, s(20) = 0.5287506, s(100) =
  // 0.6400650, s(400) = 10/11. A pair's outcome is its share of the two
  // games, x = 0, 1/4, 1/2, 3/4 or 1; each hypothesis takes the distribution
  // with mean s under which the pairs seen are likeliest.
  struct Case {
    const char* name;
    PairTally pairs;
    double elo0, elo1, llr, within;
  };
  const Case cases[] = {
      {"no pairs yet", {{0, 0, 0, 0, 0}}, 0, 5, 0.0, 1e-12},
      // Two outcomes a < s < b leave one distribution with mean s:
      // p(b) = (s - a) / (b - a). Pairs all won or all lost are Wald's coin,
      // 7 ln(s1 / s0) + 3 ln((1 - s1) / (1 - s0)) = 7 x 0.2469616 +
      // 3 x (-0.3286846) = 0.7426775.
      {"won or lost", {{3, 0, 0, 0, 7}}, 0, 100, 0.7426775, 1e-6},
      // p(1) = 2s - 1 and p(1/2) = 2 - 2s: 4 ln(0.2801300 / 0.0575011) +
      // 6 ln(0.7198700 / 0.9424989) = 4 x 1.5834492 + 6 x (-0.2694641) =
      // 4.7170124.
      {"drawn or won", {{0, 0, 6, 0, 4}}, 20, 100, 4.7170124, 1e-6},
      // p(3/4) = 2s - 1/2: 0.3570738 under H0, 0.6429262 under H1, which
      // mirror each other: (3 - 5) ln(0.6429262 / 0.3570738) = -2 x 0.5880876.
      {"quarters", {{0, 5, 0, 3, 0}}, -50, 50, -1.1761752, 1e-6},
      // Three outcomes: p(x) = q(x) / (1 + theta (x - s)) with the shares
      // seen q = 0.1, 0.3, 0.4, 0.2 at x = 0 to 3/4; theta0 = -0.9448545 and
      // theta1 = -2.5686529 make sum q (x - s) / (1 + theta (x - s)) zero, and
      // 10 sum q ln(p1 / p0) = -1.2437897.
      {"spread", {{1, 3, 4, 2, 0}}, -20, 30, -1.2437897, 1e-6},
      // Pairs all alike cannot have any other mean: with 0.001 of a pair on
      // each outcome never seen, H1 and H0 put the rest of their mass on the
      // far outcome, almost as a coin would: 3 ln(s1 / s0) = 0.0428629 and
      // 3 ln((1 - s1) / (1 - s0)) = 3 ln(2/11) = -5.1142442.
      {"all won", {{0, 0, 0, 0, 3}}, 0, 5, 0.0428629, 1e-4},
      {"all lost", {{3, 0, 0, 0, 0}}, 0, 400, -5.1142442, 0.01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(logLikelihoodRatio(c.pairs, c.elo0, c.elo1), c.llr, c.within);
    // The same pairs from the other engine's side, with the hypotheses
    // mirrored, are the same evidence the other way.
    PairTally mirrored;
    for (size_t i = 0; i < 5; ++i) mirrored.counts[i] = c.pairs.counts[4 - i];
    EXPECT_NEAR(logLikelihoodRatio(mirrored, -c.elo1, -c.elo0), -c.llr, c.within);
  }
}

TEST(MatchSprt, ManyPairsAgreeWithTheNormalApproximation) {
  // n = 2150 pairs of mean 1125 / 2150 = 0.5232558 and variance
  // 706.25 / 2150 - 0.5232558^2 = 0.0546918: the pairs' scores taken as
  // normal give n (s1 - s0) (2 mean - s0 - s1) / (2 variance) =
  // 2150 x 0.0143872 x 0.0321244 / 0.1093836 = 9.0844.
  double llr = logLikelihoodRatio({{100, 400, 1000, 500, 150}}, 0, 10);
  EXPECT_NEAR(llr, 9.0844, 0.01 * 9.0844);
}

TEST(MatchSprt, TheSameEngineOnBothSidesEndsInH0) {
  // Every pair split: no evidence for 5 Elo, and a little against it with
  // each pair, until H0 is accepted.
  SprtBounds bounds = sprtBounds({});
  double before = 0.0;
  for (int pairs : {10, 100, 200}) {
    double llr = logLikelihoodRatio({{0, 0, pairs, 0, 0}}, 0, 5);
    EXPECT_LT(llr, before);
    EXPECT_EQ(verdictOf(llr, bounds), SprtVerdict::undecided);
    before = llr;
  }
  EXPECT_EQ(verdictOf(logLikelihoodRatio({{0, 0, 250, 0, 0}}, 0, 5), bounds), SprtVerdict::h0);
}

TEST(MatchSprt, CountsAGameWithTheOtherOfItsOpeningAndStopsAtTheVerdict) {
  Sprt pairsOnly({0, 400});
  // Games 0 and 1 share an opening, as do 2 and 3; they end in any order.
  pairsOnly.addGame(1, 0.0);
  pairsOnly.addGame(3, 0.5);
  EXPECT_EQ(pairsOnly.tally().pairs(), 0);
  EXPECT_EQ(pairsOnly.llr(), 0.0);
  pairsOnly.addGame(0, 1.0);
  EXPECT_EQ(pairsOnly.tally().counts, (std::array<int, 5>{0, 0, 1, 0, 0}));
  pairsOnly.addGame(2, 1.0);
  EXPECT_EQ(pairsOnly.tally().counts, (std::array<int, 5>{0, 0, 1, 1, 0}));
  EXPECT_EQ(pairsOnly.llr(), logLikelihoodRatio(pairsOnly.tally(), 0, 400));

  // Two pairs lost against 400 Elo: about 2 ln(2/11) = -3.41, past -2.94.
  Sprt test({0, 400});
  test.addGame(0, 0.0);
  test.addGame(1, 0.0);
  EXPECT_EQ(test.verdict(), SprtVerdict::undecided);
  test.addGame(3, 0.0);
  test.addGame(2, 0.0);
  EXPECT_EQ(test.verdict(), SprtVerdict::h0);
  double llr = test.llr();
  EXPECT_LT(llr, test.bounds().lower);
  // Games still being played when the verdict came change nothing.
  test.addGame(4, 1.0);
  test.addGame(5, 1.0);
  EXPECT_EQ(test.tally().pairs(), 2);
  EXPECT_EQ(test.llr(), llr);
  EXPECT_EQ(test.verdict(), SprtVerdict::h0);
}

TEST(MatchSprt, ReportShowsTheRatioBoundsAndVerdict) {
  Sprt test({0, 400});
  for (int game = 0; game < 4; ++game) test.addGame(game, 0.0);
  EXPECT_EQ(sprtText(test),
            "SPRT (H0 Elo 0, H1 Elo 400, alpha 0.05, beta 0.05): LLR -3.414, bounds -2.944 to "
            "2.944\n2 pairs by the first engine's points, 0 to 2: 2 0 0 0 0\nverdict: H0 "
            "accepted\n");
  Sprt open({-1.5, 3.5, 0.1, 0.02});
  EXPECT_NE(sprtText(open).find("(H0 Elo -1.5, H1 Elo 3.5, alpha 0.1, beta 0.02): LLR 0.000"),
            std::string::npos);
  EXPECT_NE(sprtText(open).find("verdict: undecided"), std::string::npos);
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

TEST(MatchPositions, EveryAnswerWithTheResultForTheSideToMove) {
  struct Case {
    const char* name;
    int blackEngine;
    std::optional<int> winner;
    Ending ending;
    std::size_t openingStones;
    std::string lines;
  };
  const std::string game = "3\t15\trenju\t";
  const Case cases[] = {
      // The second engine black and winning with its third stone: black's
      // positions are wins, white's losses; the opening's two stones are laid,
      // not answered.
      {"black wins", 1, 1, Ending::five, 2,
       game + "7,7;8,7\tblack\t1\n" + game + "7,7;8,7;6,6\twhite\t0\n" + game +
           "7,7;8,7;6,6;9,9\tblack\t1\n"},
      {"white wins", 1, 0, Ending::five, 3,
       game + "7,7;8,7;6,6\twhite\t1\n" + game + "7,7;8,7;6,6;9,9\tblack\t0\n"},
      {"drawn from the empty board", 0, std::nullopt, Ending::fullBoard, 0,
       game + "-\tblack\t0.5\n" + game + "7,7\twhite\t0.5\n" + game + "7,7;8,7\tblack\t0.5\n" +
           game + "7,7;8,7;6,6\twhite\t0.5\n" + game + "7,7;8,7;6,6;9,9\tblack\t0.5\n"},
      {"lost on time", 0, 1, Ending::time, 2, ""},
      {"lost by a forbidden move", 0, 1, Ending::forbidden, 2, ""},
  };
  GameSettings settings;
  settings.rule = Rule{.exactFive = false, .renju = true};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameResult result;
    result.blackEngine = c.blackEngine;
    result.winner = c.winner;
    result.ending = c.ending;
    result.moves = {{7, 7}, {8, 7}, {6, 6}, {9, 9}, {5, 5}};
    EXPECT_EQ(positionLines(3, result, c.openingStones, settings), c.lines);
  }
}

TEST(MatchOptions, TheRunLineGivesTheSameSettingsAgain) {
  const std::vector<std::string_view> given = {
      "--sprt=-1.5,3.25", "--beta",         "0.1",     "--size",      "20",
      "--rule=4",         "--match-time",   "9000",    "--positions", "pos.txt",
      "--note",           "from HEAD",      "--jobs",  "2",           "--openings",
      "my file.txt",      "engine one --x", "engine'2"};
  OptionsRead read = readOptions(given);
  ASSERT_EQ(read.error, "");
  std::vector<std::string> words = commandArguments(read.options);
  // Every setting, the defaults too, but no notes.
  EXPECT_EQ(words, (std::vector<std::string>{"--size",       "20",
                                             "--rule",       "renju",
                                             "--time",       "1000",
                                             "--match-time", "9000",
                                             "--tolerance",  "100",
                                             "--jobs",       "2",
                                             "--openings",   "my file.txt",
                                             "--max-memory", "0",
                                             "--sprt",       "-1.5",
                                             "3.25",         "--alpha",
                                             "0.05",         "--beta",
                                             "0.1",          "--positions",
                                             "pos.txt",      "engine one --x",
                                             "engine'2"}));
  std::vector<std::string_view> again(words.begin(), words.end());
  OptionsRead reread = readOptions(again);
  ASSERT_EQ(reread.error, "");
  EXPECT_EQ(commandArguments(reread.options), words);
  EXPECT_EQ(shellLine({"a b", "it's", "", "x,y=1"}), "'a b' 'it'\\''s' '' x,y=1");
}

}  // namespace
}  // namespace quorvel::match
