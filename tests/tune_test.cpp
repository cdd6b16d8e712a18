// The tuner (tune/): the weights file it reads and writes, the positions it
// reads, the counts it values them by, which must give the search's own
// evaluation to the unit, and a small tuning on recorded games whose loss
// must fall.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "rules/rulecode.h"
#include "search/board.h"
#include "search/weights.h"
#include "tests/search_support.h"
#include "tune/features.h"
#include "tune/fit.h"
#include "tune/training.h"
#include "tune/weights_file.h"

namespace quorvel::tune {
namespace {

using testing::positionOf;
using testing::randomPosition;

std::string fileText(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

constexpr Rule exactFive{.exactFive = true, .renju = false};
constexpr Rule renju{.exactFive = false, .renju = true};

// --- The weights file --------------------------------------------------

// The files in the repository are what the build compiled in, each for its
// rules, and the tuner writes a file that reads back as the weights it wrote.
TEST(TuneWeightsFile, TheCommittedFilesAreTheCompiledWeightsAndWritingReadsBack) {
  const struct {
    const char* file;
    Rule rule;
  } committedFiles[] = {
      {QUORVEL_WEIGHTS_FILE, freestyle},
      {QUORVEL_WEIGHTS_FILE, exactFive},
      {QUORVEL_RENJU_WEIGHTS_FILE, renju},
  };
  for (const auto& committedFile : committedFiles) {
    const WeightsRead committed = readWeights(fileText(committedFile.file));
    ASSERT_TRUE(committed.weights) << committedFile.file << ": " << committed.error;
    EXPECT_EQ(*committed.weights, weightsFor(committedFile.rule)) << committedFile.file;
  }

  EvaluationWeights odd = handWeights;
  odd.shapes = {0, 2, 5, 7, 11, 13, 17, 19, 23, 29};
  odd.fourThree = 31;
  odd.doubleThree = -37;
  odd.doubleFour = 123456789;
  odd.toMoveQuarters = 5;
  for (const EvaluationWeights& weights : {handWeights, odd}) {
    const WeightsRead read = readWeights(weightsText(weights));
    ASSERT_TRUE(read.weights) << read.error;
    EXPECT_EQ(*read.weights, weights);
  }
}

TEST(TuneWeightsFile, AFileThatDoesNotReadSaysWhereAndWhy) {
  const std::string good = weightsText(handWeights);
  auto replaced = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {replaced("doubleThree 150", "doubleThree"), "expected a name and a whole number"},
      {replaced("doubleThree 150", "doubleThree 1.5"), "expected a name and a whole number"},
      {replaced("doubleThree 150", "doubleThree 15x"), "expected a name and a whole number"},
      {replaced("doubleThree 150", "doubleThree 1234567890"), "expected a name and a whole number"},
      {replaced("doubleThree 150", "doubleThree=150"), "expected a name and a whole number"},
      {replaced("doubleThree 150", "tripleThree 150"), "unknown weight \"tripleThree\""},
      {replaced("doubleThree 150", "doubleThree 150\ndoubleThree 151"),
       "\"doubleThree\" given twice"},
      {replaced("doubleThree 150", "# doubleThree 150"), "no weight \"doubleThree\""},
      {"", "no weight \"shape.none\""},
  };
  for (const auto& bad : cases) {
    const WeightsRead read = readWeights(bad.text);
    EXPECT_FALSE(read.weights) << bad.error;
    EXPECT_NE(read.error.find(bad.error), std::string::npos) << read.error;
  }
  // The line is the one an editor shows, blank lines and notes counted.
  const WeightsRead read = readWeights("# note\n\nshape.none 0\nshape.one one\n");
  EXPECT_EQ(read.error.rfind("line 4: ", 0), 0u) << read.error;
  // Spaces, tabs, a carriage return and notes around a weight are nothing.
  const WeightsRead spaced = readWeights(replaced("doubleThree 150", "\t doubleThree\t 151 \r"));
  ASSERT_TRUE(spaced.weights) << spaced.error;
  EXPECT_EQ(spaced.weights->doubleThree, 151);
}

// --- The positions -----------------------------------------------------

TEST(TunePositions, APositionLineReadsAsTheGameLeftIt) {
  const TrainingLine line = readTrainingLine("12\t15\trenju\t7,7;6,6;8,8\twhite\t0.5\r");
  ASSERT_EQ(line.kind, TrainingLine::Kind::position) << line.error;
  const TrainingPosition& read = line.position;
  EXPECT_EQ(read.game, 12);
  EXPECT_EQ(read.rule, renju);
  EXPECT_EQ(read.stones, 3);
  EXPECT_EQ(read.result, 0.5);
  EXPECT_EQ(read.position.width, 15);
  EXPECT_EQ(read.position.toMove, Player::two);
  // x is the column, y the row; black, the first stone's side, is player one.
  EXPECT_TRUE(read.position.hasStone(7, 7, Player::one));
  EXPECT_TRUE(read.position.hasStone(6, 6, Player::two));
  EXPECT_TRUE(read.position.hasStone(8, 8, Player::one));
  EXPECT_EQ(blackOf(read.position), Player::one);

  const TrainingLine empty = readTrainingLine("1\t5\tfreestyle\t-\tblack\t1");
  ASSERT_EQ(empty.kind, TrainingLine::Kind::position) << empty.error;
  EXPECT_EQ(empty.position.stones, 0);
  EXPECT_EQ(empty.position.position.toMove, Player::one);

  for (const char* note : {"", "\r", "# game\tsize\trule\tstones\tto move\tresult"}) {
    EXPECT_EQ(readTrainingLine(note).kind, TrainingLine::Kind::note) << note;
  }
}

TEST(TunePositions, ABadLineSaysWhatIsWrong) {
  const struct {
    const char* line;
    const char* error;
  } cases[] = {
      {"1\t15\tfreestyle\t7,7\twhite", "6 columns"},
      {"1\t15\tfreestyle\t7,7\twhite\t1\textra", "6 columns"},
      {"1 15 freestyle 7,7 white 1", "6 columns"},
      {"0\t15\tfreestyle\t7,7\twhite\t1", "game's number"},
      {"-3\t15\tfreestyle\t7,7\twhite\t1", "game's number"},
      {"1\t4\tfreestyle\t7,7\twhite\t1", "size"},
      {"1\t33\tfreestyle\t7,7\twhite\t1", "size"},
      {"1\t99999999999\tfreestyle\t7,7\twhite\t1", "size"},
      {"1\t15\tcaro\t7,7\twhite\t1", "unknown rule"},
      {"1\t15\tfreestyle\t\twhite\t1", "stone 1 is not x,y"},
      {"1\t15\tfreestyle\t7,7;\tblack\t1", "stone 2 is not x,y"},
      {"1\t15\tfreestyle\t7,7;6\tblack\t1", "stone 2 is not x,y"},
      {"1\t15\tfreestyle\t7,7;6,6,6\tblack\t1", "stone 2 is not x,y"},
      {"1\t15\tfreestyle\t7,-1\twhite\t1", "stone 1 is not x,y"},
      {"1\t15\tfreestyle\t15,0\twhite\t1", "stone 1 is off the board"},
      {"1\t15\tfreestyle\t7,7;7,7\tblack\t1", "stone 2 is on a taken cell"},
      {"1\t15\tfreestyle\t7,7\tblack\t1", "count of stones"},
      {"1\t15\tfreestyle\t-\twhite\t1", "count of stones"},
      {"1\t15\tfreestyle\t7,7\tWhite\t1", "black or white"},
      {"1\t15\tfreestyle\t7,7\twhite\t0.50", "result"},
      {"1\t15\tfreestyle\t7,7\twhite\t", "result"},
  };
  for (const auto& bad : cases) {
    const TrainingLine line = readTrainingLine(bad.line);
    EXPECT_EQ(line.kind, TrainingLine::Kind::bad) << bad.line;
    EXPECT_NE(line.error.find(bad.error), std::string::npos) << bad.line << ": " << line.error;
  }
}

// --- The counts --------------------------------------------------------

// Valued with the compiled weights of the board's rule, the counts give its own
// evaluation and each side's worth, on boards of every size and rule, fresh
// and after plays and a pass. Every empty point counts four lines for each
// side, whatever they make, so that no shape is lost even where the weights
// give it nothing.
TEST(TuneFeatures, TheCountsGiveTheSearchsEvaluationToTheUnit) {
  std::mt19937 numbers(29);
  auto board = std::make_unique<SearchBoard>();
  auto expectAgrees = [&board](const std::string& where) {
    SCOPED_TRACE(where);
    const Features features = featuresOf(*board);
    const EvaluationWeights& weights = weightsFor(board->rule());
    EXPECT_EQ(evaluate(features, weights), board->evaluation());
    EXPECT_EQ(worthOf(features.toMove, weights), board->worth(board->toMove()));
    EXPECT_EQ(worthOf(features.other, weights), board->worth(opponent(board->toMove())));
    int empty = 0;
    board->emptyPoints().forEach([&empty](Point) { ++empty; });
    for (const SideFeatures& side : {features.toMove, features.other}) {
      int lines = 0;
      for (int shape = 0; shape < shapeCount; ++shape)
        lines += side[static_cast<std::size_t>(shape)];
      EXPECT_EQ(lines, 4 * empty);
    }
  };
  std::array<long, featureCount> seen{};
  const struct {
    int size;
    Rule rule;
  } boards[] = {{7, freestyle}, {15, freestyle}, {15, exactFive}, {15, renju},
                {20, renju},    {20, exactFive}, {32, freestyle}, {11, renju}};
  for (const auto& kind : boards) {
    for (const int density : {5, 20, 40, 60}) {
      const std::string where = std::to_string(kind.size) + " " +
                                std::string(kind.rule.renju       ? "renju"
                                            : kind.rule.exactFive ? "exact"
                                                                  : "freestyle") +
                                " density " + std::to_string(density);
      board->load(randomPosition(numbers, kind.size, kind.size, density), kind.rule);
      expectAgrees(where);
      const Features features = featuresOf(*board);
      for (std::size_t i = 0; i < featureCount; ++i) {
        seen[i] += features.toMove[i] + features.other[i];
      }
      for (int move = 0; move < 6; ++move) {
        std::vector<Point> free;
        board->emptyPoints().forEach([&free](Point point) { free.push_back(point); });
        board->play(free[numbers() % free.size()]);
      }
      expectAgrees(where + " after plays");
      board->pass();
      expectAgrees(where + " after a pass");
    }
  }
  // The boards had every count but a five (which random stones rarely leave
  // open) at least once, so none went untested.
  for (std::size_t i = 0; i < featureCount; ++i) {
    if (i == static_cast<std::size_t>(Shape::five)) continue;
    EXPECT_GT(seen[i], 0) << weightNames[i];
  }
}

TEST(TuneFeatures, PositionsWhoseValueSaysLittleAreLeftOut) {
  const struct {
    std::initializer_list<std::string_view> rows;
    Player toMove;
    Rule rule;
    Unquiet expected;
    Unquiet withFours;
  } cases[] = {
      // x to move with four in a row.
      {{".........", ".xxxx.o..", "....o.o..", "......o..", "........."},
       Player::one,
       freestyle,
       Unquiet::fiveToPlay,
       Unquiet::fiveToPlay},
      // o to move, x has four: o must block.
      {{".........", ".xxxx....", "...o.o...", ".....o...", "........."},
       Player::two,
       freestyle,
       Unquiet::mustBlock,
       Unquiet::mustBlock},
      // x to move with an open three: an open four wins.
      {{".........", "..xxx....", "...o.....", "....o....", "........."},
       Player::one,
       freestyle,
       Unquiet::twoWinsToPlay,
       Unquiet::twoWinsToPlay},
      // o to move against x's open three.
      {{".........", "..xxx....", "...o.....", "....o....", "........."},
       Player::two,
       freestyle,
       Unquiet::threatened,
       Unquiet::threatened},
      // x to move, a closed three: a four to play, nothing more.
      {{".........", "oxxx.....", "...o.....", "....o....", "........."},
       Player::one,
       freestyle,
       Unquiet::none,
       Unquiet::fourToPlay},
      // Quiet.
      {{".........", "..x.x....", "...o.....", "....o....", "........."},
       Player::one,
       freestyle,
       Unquiet::none,
       Unquiet::none},
  };
  auto board = std::make_unique<SearchBoard>();
  int index = 0;
  for (const auto& test : cases) {
    SCOPED_TRACE(index++);
    board->load(positionOf(test.rows, test.toMove), test.rule);
    EXPECT_EQ(unquietOf(*board, false), test.expected);
    EXPECT_EQ(unquietOf(*board, true), test.withFours);
  }
}

// --- The fit -----------------------------------------------------------

// Results that follow the curve at a known scale exactly give that scale back.
TEST(TuneFit, TheScaleOfResultsThatFollowTheCurveIsFound) {
  std::vector<Sample> samples;
  for (int count = 0; count < 400; count += 7) {
    Sample sample;
    sample.features.toMove[static_cast<std::size_t>(Shape::one)] = count;
    sample.features.other[static_cast<std::size_t>(Shape::two)] = 25;
    const double value = static_cast<double>(evaluate(sample.features, handWeights));
    sample.result = 1 / (1 + std::exp(-value / 180.0));
    samples.push_back(sample);
  }
  EXPECT_NEAR(fitScale(samples, handWeights), 180.0, 1e-6);
  EXPECT_EQ(fitScale({}, handWeights), 0);
}

// Recorded self-play games (tune_games.txt: each game's last position); each
// position from the fourth stone on, with its result for the side to move.
struct Recorded {
  std::vector<Sample> fitted, heldOut;
};

Recorded recordedGames() {
  Recorded recorded;
  std::ifstream file(QUORVEL_TUNE_GAMES);
  std::string text;
  auto board = std::make_unique<SearchBoard>();
  while (std::getline(file, text)) {
    const TrainingLine last = readTrainingLine(text);
    if (last.kind != TrainingLine::Kind::position) continue;
    const TrainingPosition& game = last.position;
    // The stones column, split; every prefix from the fourth stone is a position.
    std::vector<std::string> laid;
    std::string column;
    std::istringstream columns(text);
    for (int i = 0; i < 4; ++i) std::getline(columns, column, '\t');
    std::istringstream each(column);
    for (std::string stone; std::getline(each, stone, ';');) laid.push_back(stone);
    for (std::size_t count = 4; count <= laid.size(); ++count) {
      std::string prefix;
      for (std::size_t i = 0; i < count; ++i) prefix += (i ? ";" : "") + laid[i];
      const bool sameSide = (laid.size() - count) % 2 == 0;
      const double result = sameSide ? game.result : 1 - game.result;
      const std::string line = std::to_string(game.game) + "\t" +
                               std::to_string(game.position.width) + "\t" +
                               std::string(ruleName(game.rule)) + "\t" + prefix + "\t" +
                               (count % 2 == 0 ? "black" : "white") + "\t" +
                               (result == 1   ? "1"
                                : result == 0 ? "0"
                                              : "0.5");
      const TrainingLine position = readTrainingLine(line);
      EXPECT_EQ(position.kind, TrainingLine::Kind::position) << line << position.error;
      board->load(position.position.position, game.rule);
      if (unquietOf(*board, false) != Unquiet::none) continue;
      // One game in five held out, whole.
      (game.game % 5 == 0 ? recorded.heldOut : recorded.fitted)
          .push_back({featuresOf(*board), result});
    }
  }
  return recorded;
}

// From the hand weights a short fit lowers the loss on the games it fitted
// and on games it did not see, keeps the weights in order, and comes out
// the same when run again.
TEST(TuneFit, ASmallTuningOnRecordedGamesLowersTheLoss) {
  const Recorded games = recordedGames();
  ASSERT_GT(games.fitted.size(), 2000u);
  ASSERT_GT(games.heldOut.size(), 300u);
  TuneSettings settings;
  settings.scale = fitScale(games.fitted, handWeights);
  ASSERT_GT(settings.scale, 0);
  settings.epochs = 60;
  settings.settleEpochs = 20;
  settings.rate = 0.02;
  std::vector<double> losses;
  const TuneResult result = tune(games.fitted, handWeights, settings,
                                 [&](const Progress& at) { losses.push_back(at.loss); });
  ASSERT_EQ(losses.size(), 81u);
  EXPECT_EQ(losses.front(), meanLogLoss(games.fitted, handWeights, settings.scale));
  EXPECT_LT(losses.back(), losses.front() - 0.01);
  EXPECT_EQ(losses.back(), meanLogLoss(games.fitted, result.weights, settings.scale));
  EXPECT_LT(meanLogLoss(games.heldOut, result.weights, settings.scale),
            meanLogLoss(games.heldOut, handWeights, settings.scale) - 0.005);

  const std::array<int, weightCount> tuned = weightList(result.weights);
  const std::array<int, weightCount> hand = weightList(handWeights);
  for (std::size_t i = 0; i < weightCount; ++i) {
    EXPECT_GE(tuned[i], 0) << weightNames[i];
    if (result.held[i]) {
      EXPECT_EQ(tuned[i], hand[i]) << weightNames[i];
    }
  }
  for (std::size_t i = 1; i <= static_cast<std::size_t>(Shape::fourOpen); ++i) {
    EXPECT_GE(tuned[i], tuned[i - 1]) << weightNames[i];
  }
  EXPECT_TRUE(result.held[static_cast<std::size_t>(Shape::none)]);
  EXPECT_TRUE(result.held[static_cast<std::size_t>(Shape::five)]);  // never in a quiet position
  EXPECT_NE(result.weights, handWeights);

  const TuneResult again = tune(games.fitted, handWeights, settings, [](const Progress&) {});
  EXPECT_EQ(again.weights, result.weights);

  // With toMoveQuarters held it stays as it was.
  settings.quarters = false;
  settings.epochs = 5;
  const TuneResult held = tune(games.fitted, handWeights, settings, [](const Progress&) {});
  EXPECT_EQ(held.weights.toMoveQuarters, handWeights.toMoveQuarters);
}

}  // namespace
}  // namespace quorvel::tune
