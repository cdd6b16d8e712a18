// Refereed games of the match runner against real processes: a stand-in
// engine (match_fake_engine) that misbehaves one way at a time, and
// pbrain-quorvel; then whole matches, through the library and through the
// quorvel-match program.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "match/engine.h"
#include "match/game.h"
#include "match/match.h"
#include "match/referee.h"
#include "support.h"

namespace quorvel::match {
namespace {

constexpr Rule exactFive{.exactFive = true, .renju = false};
constexpr Rule renju{.exactFive = false, .renju = true};

using namespace std::chrono_literals;
using testing::programPath;
using testing::ScratchDir;

EngineCommand quorvel() { return {programPath("pbrain-quorvel")}; }

EngineCommand fake(std::vector<std::string> options) {
  EngineCommand command = {programPath("match_fake_engine")};
  command.insert(command.end(), options.begin(), options.end());
  return command;
}

GameSettings quickSettings() {
  GameSettings settings;
  settings.size = 15;
  settings.time.turn = 1000ms;
  settings.time.tolerance = 100ms;
  return settings;
}

// Black at the centre, white beside it: black to move.
std::vector<Point> twoStones() { return placeOpening({{0, 0}, {1, 0}}, 15); }

std::vector<std::string> linesOf(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The moves of a finished game played over again by a referee of its own:
// every stone after the opening's is legal, and the last ends the game as
// the result says.
void expectReplaysAlike(const GameResult& result, size_t openingStones,
                        const GameSettings& settings) {
  Referee referee(settings.size, settings.rule);
  for (size_t i = 0; i < openingStones; ++i) referee.placeOpeningStone(result.moves[i]);
  for (size_t i = openingStones; i < result.moves.size(); ++i) {
    Point move = result.moves[i];
    Verdict verdict =
        referee.playAnswer(std::to_string(move.x) + "," + std::to_string(move.y)).verdict;
    ASSERT_TRUE(isLegal(verdict)) << "move " << i;
    bool last = i + 1 == result.moves.size();
    EXPECT_EQ(verdict != Verdict::move, last) << "move " << i;
  }
}

TEST(MatchGame, AnEngineThatMisbehavesLosesTheGame) {
  struct Case {
    const char* name;
    EngineCommand command;
    Ending ending;
  };
  const Case cases[] = {
      {"exits", fake({"--exit"}), Ending::exited},
      {"says ERROR", fake({"--say", "ERROR cannot play"}), Ending::error},
      {"says error", fake({"--say", "  error"}), Ending::error},
      {"says nonsense", fake({"--say", "hello"}), Ending::malformed},
      {"says UNKNOWN", fake({"--say", "UNKNOWN command"}), Ending::malformed},
      {"off the board", fake({"--say", "15,3"}), Ending::offBoard},
      // Messages and debug lines are not the answer: the move after them is.
      {"occupied after messages",
       fake({"--say", "MESSAGE thinking", "--say", "DEBUG depth 1", "--say", "7,7"}),
       Ending::occupied},
      {"occupied after a message in lower case", fake({"--say", "message hi", "--say", "7,7"}),
       Ending::occupied},
      {"refuses the board", fake({"--refuse-start"}), Ending::startFailed},
      {"no such program", {"/nonexistent/engine"}, Ending::startFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The misbehaving engine is black, to move after the opening.
    GameResult result = playGame({c.command, quorvel()}, 0, twoStones(), quickSettings());
    EXPECT_EQ(result.ending, c.ending) << result.detail;
    EXPECT_EQ(result.winner, 1);
    EXPECT_EQ(result.moves, twoStones());
  }
}

TEST(MatchGame, AnswerOverTheTurnLimitLosesWithoutWaitingForIt) {
  GameSettings settings = quickSettings();
  settings.time.turn = 50ms;
  settings.time.tolerance = 50ms;
  auto started = Clock::now();
  GameResult result = playGame({quorvel(), fake({"--delay", "5000"})}, 1, twoStones(), settings);
  EXPECT_EQ(result.ending, Ending::time) << result.detail;
  EXPECT_EQ(result.winner, 0);
  EXPECT_GE(result.thinking[1], 100ms);
  // The slow engine was given up on and killed, not waited for.
  EXPECT_LT(Clock::now() - started, 3s);
}

TEST(MatchGame, AnswerWithinTheToleranceStands) {
  // 80 ms against a limit of 20 ms and 300 ms of tolerance: the slow engine
  // plays on (first free cell each time) until pbrain-quorvel makes five.
  GameSettings settings = quickSettings();
  settings.time.turn = 20ms;
  settings.time.tolerance = 300ms;
  GameResult result = playGame({fake({"--delay", "80"}), quorvel()}, 0, twoStones(), settings);
  EXPECT_EQ(result.ending, Ending::five) << result.detail;
  EXPECT_EQ(result.winner, 1);
  EXPECT_GT(result.answers[0], 1);
  // Every answer took its 80 ms; the slowest is one of them, not their sum.
  EXPECT_GE(result.longest[0], 80ms);
  EXPECT_LT(result.longest[0], result.thinking[0]);
}

TEST(MatchGame, RunningTheMatchClockOutLosesAndTimeLeftIsTold) {
  // 100 ms for the game and answers of 60 ms: the first leaves 40 ms, the
  // second overruns them by more than the 10 ms of tolerance.
  ScratchDir scratch;
  GameSettings settings = quickSettings();
  settings.time.match = 100ms;
  settings.time.tolerance = 10ms;
  std::string log = scratch.pathOf("log");
  GameResult result =
      playGame({fake({"--delay", "60", "--log", log}), quorvel()}, 0, twoStones(), settings);
  EXPECT_EQ(result.ending, Ending::time) << result.detail;
  EXPECT_EQ(result.answers[0], 2);

  std::vector<int> told;
  for (const std::string& line : linesOf(log)) {
    if (line.rfind("INFO time_left ", 0) == 0) told.push_back(std::stoi(line.substr(15)));
  }
  // Once with the other INFO lines, then before each of the two answers.
  ASSERT_EQ(told.size(), 3u);
  EXPECT_EQ(told[0], 100);
  EXPECT_EQ(told[1], 100);
  EXPECT_GE(told[2], 0);
  EXPECT_LE(told[2], 40);
}

TEST(MatchGame, EnginesAreToldTheGameInTheProtocolsWords) {
  // The stand-in is white: pbrain-quorvel (black) answers the opening first,
  // so the stand-in's first request is the whole board, its own stone as 1.
  ScratchDir scratch;
  GameSettings settings = quickSettings();
  settings.rule = exactFive;
  settings.maxMemory = 1 << 20;
  std::string log = scratch.pathOf("log");
  GameResult result = playGame({quorvel(), fake({"--log", log})}, 0, twoStones(), settings);
  ASSERT_EQ(result.ending, Ending::five) << result.detail;
  ASSERT_EQ(result.winner, 0);
  const std::vector<Point>& moves = result.moves;
  ASSERT_GE(moves.size(), 5u);
  auto text = [](Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); };

  std::vector<std::string> expected = {
      "argv [--log] [" + log + "]",
      "START 15",
      "INFO timeout_turn 1000",
      "INFO timeout_match 0",
      "INFO time_left 2147483647",
      "INFO max_memory 1048576",
      "INFO rule 1",
      "BOARD",
      "7,7,2",
      "8,7,1",
      text(moves[2]) + ",2",
      "DONE",
  };
  // After that the opponent's moves, one TURN each, all but its five.
  for (size_t i = 4; i + 1 < moves.size(); i += 2) expected.push_back("TURN " + text(moves[i]));
  expected.push_back("END");
  EXPECT_EQ(linesOf(log), expected);
}

TEST(MatchGame, BeginOnAnEmptyBoard) {
  ScratchDir scratch;
  std::string log = scratch.pathOf("log");
  GameResult result = playGame({fake({"--log", log}), quorvel()}, 0, {}, quickSettings());
  std::vector<std::string> lines = linesOf(log);
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[7], "BEGIN");
  // The stand-in's first free cell is the top left corner: black's first stone.
  EXPECT_EQ(result.moves.front(), (Point{0, 0}));
}

TEST(MatchGame, CommandsAreSplitOnWhitespaceAndNeverGivenToAShell) {
  ScratchDir scratch;
  std::string log = scratch.pathOf("log");
  std::string marker = scratch.pathOf("marker");
  EngineCommand command = splitCommand("  " + programPath("match_fake_engine") + "\t--log " + log +
                                       " ;touch " + marker + " $HOME '|' `x` >out  ");
  GameResult result = playGame({command, quorvel()}, 0, twoStones(), quickSettings());
  EXPECT_EQ(result.ending, Ending::five);
  std::vector<std::string> lines = linesOf(log);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0],
            "argv [--log] [" + log + "] [;touch] [" + marker + "] [$HOME] ['|'] [`x`] [>out]");
  EXPECT_FALSE(scratch.exists("marker"));
  EXPECT_TRUE(splitCommand(" \t ").empty());
}

// A short match between two engine commands from the first openings, each
// played twice: every game ends in a five or a full board, replays alike
// move by move, and neither side makes a fault of any kind.
void expectAFaultlessMatch(const std::array<EngineCommand, 2>& engines, GameSettings settings,
                           int openingsPlayed) {
  MatchPlan plan;
  plan.engines = engines;
  plan.game = settings;
  OpeningsRead openings = readOpenings(bundledOpenings());
  plan.openings = {openings.openings.begin(), openings.openings.begin() + openingsPlayed};
  plan.games = 2 * openingsPlayed;
  plan.jobs = 2;
  std::vector<int> reported;
  std::vector<GameResult> results =
      playMatch(plan, [&](const ScheduledGame& game, const GameResult&) {
        reported.push_back(game.index);
        return true;
      });
  std::sort(reported.begin(), reported.end());
  ASSERT_EQ(reported.size(), static_cast<size_t>(plan.games));
  for (int i = 0; i < plan.games; ++i) EXPECT_EQ(reported[static_cast<size_t>(i)], i);
  ASSERT_EQ(results.size(), static_cast<size_t>(plan.games));
  for (int i = 0; i < plan.games; ++i) {
    SCOPED_TRACE(i);
    const GameResult& result = results[static_cast<size_t>(i)];
    EXPECT_TRUE(result.ending == Ending::five || result.ending == Ending::fullBoard)
        << endingName(result.ending) << ": " << result.detail;
    EXPECT_EQ(result.blackEngine, i % 2);
    const Opening& opening = plan.openings[static_cast<size_t>(i / 2)];
    ASSERT_GT(result.moves.size(), opening.size());
    EXPECT_EQ(std::vector<Point>(result.moves.begin(), result.moves.begin() + opening.size()),
              placeOpening(opening, settings.size));
    expectReplaysAlike(result, opening.size(), plan.game);
  }
  MatchSummary summary = summarize(results);
  EXPECT_EQ(summary.tally.games(), plan.games);
  for (const EngineFaults& faults : summary.faults) {
    EXPECT_EQ(faults.timeLosses + faults.illegalMoves + faults.forbiddenMoves + faults.failures, 0);
  }
}

TEST(MatchGame, TwoQuorvelsPlayRefereedGamesWithEveryMoveLegal) {
  GameSettings settings = quickSettings();
  settings.time.turn = 500ms;
  expectAFaultlessMatch({quorvel(), quorvel()}, settings, 3);
}

// The rules as the referee's plain reference judges them: black never plays
// a forbidden point, and no overline is taken for a win under exact five.
TEST(MatchGame, TheTablePlaysByTheRuleOnBothBoards) {
  for (Rule rule : {exactFive, renju}) {
    for (int size : {15, 20}) {
      SCOPED_TRACE(size);
      GameSettings settings = quickSettings();
      settings.rule = rule;
      settings.size = size;
      expectAFaultlessMatch({quorvel(), quorvel()}, settings, 2);
    }
  }
}

// The search against the table, within its time, on every rule, on one
// thread and on two.
TEST(MatchGame, TheSearchPlaysLegallyWithinItsTime) {
  const EngineCommand search = {programPath("pbrain-quorvel"), "--level", "search"};
  const EngineCommand twoThreads = {programPath("pbrain-quorvel-search"), "--threads", "2"};
  const struct {
    Rule rule;
    EngineCommand engine;
  } cases[] = {{freestyle, search}, {renju, search}, {freestyle, twoThreads}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.engine.back());
    GameSettings settings = quickSettings();
    settings.rule = test.rule;
    settings.time.turn = 300ms;
    expectAFaultlessMatch({test.engine, quorvel()}, settings, 1);
  }
}

TEST(MatchGame, AStoppedMatchStartsNoMoreGames) {
  // Stopped at the third game's end with two played at a time: at most the
  // fourth, under way then, ends too, and the results are the first games of
  // the schedule, every one played.
  MatchPlan plan;
  plan.engines = {fake({}), fake({})};
  plan.game = quickSettings();
  plan.openings = readOpenings(bundledOpenings()).openings;
  plan.games = 12;
  plan.jobs = 2;
  int ended = 0;
  std::vector<GameResult> results =
      playMatch(plan, [&](const ScheduledGame&, const GameResult&) { return ++ended < 3; });
  ASSERT_GE(results.size(), 3u);
  ASSERT_LE(results.size(), 4u);
  EXPECT_EQ(ended, static_cast<int>(results.size()));
  for (size_t i = 0; i < results.size(); ++i) {
    EXPECT_EQ(results[i].ending, Ending::five) << i;
    EXPECT_EQ(results[i].blackEngine, static_cast<int>(i % 2));
  }
}

TEST(MatchProgram, PrintsTheSummaryAndKeepsEveryGame) {
  ScratchDir scratch;
  std::string out = scratch.pathOf("records");
  testing::ProcessResult run =
      testing::runProgram(programPath("quorvel-match"),
                          {"--games", "4", "--time", "500", "--jobs", "2", "--out", out, "--rule",
                           "exact", programPath("pbrain-quorvel"), programPath("pbrain-quorvel")},
                          scratch.path(), {}, 120s);
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_NE(run.out.find("4 games on 15x15, exact, 500 ms a move"), std::string::npos) << run.out;
  // The settings as run, to repeat it.
  EXPECT_NE(run.out.find("run: quorvel-match --size 15 --rule exact --time 500 --tolerance 100 "
                         "--games 4 --jobs 2 --out " +
                         out + " --max-memory 0 "),
            std::string::npos)
      << run.out;
  // The same deterministic engine on both sides plays the same game on an
  // opening whoever is black: each pair of games splits the points.
  std::smatch tally;
  ASSERT_TRUE(std::regex_search(
      run.out, tally, std::regex("first engine: ([0-9]) wins, ([0-9]) draws, ([0-9]) losses")))
      << run.out;
  EXPECT_EQ(tally[1], tally[3]);
  EXPECT_NE(run.out.find("Elo difference: +0.0"), std::string::npos) << run.out;
  // A progress line for every game on standard error.
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 4) << run.err;

  std::vector<std::string> records = linesOf(out + "/games.txt");
  ASSERT_EQ(records.size(), 5u);
  EXPECT_EQ(records[0].front(), '#');
  std::regex line(
      "[1-4]\t(first|second)\t(1-0|0-1|1/2-1/2)\t(five|full board)\t[^\t]*\t[0-9]+\t"
      "index\\.html#n=15&r=exact&m=[0-9]+,[0-9]+(;[0-9]+,[0-9]+)*");
  for (size_t i = 1; i < records.size(); ++i) {
    EXPECT_TRUE(std::regex_match(records[i], line)) << records[i];
  }
  EXPECT_TRUE(std::ifstream(out + "/summary.txt").good());
}

// The positions file against the records of the same games: for each game,
// one line for every answer, from the position after the opening up to the
// one before the five, with the result for the side to move.
TEST(MatchProgram, WritesThePositionBeforeEveryAnswer) {
  ScratchDir scratch;
  std::string out = scratch.pathOf("records");
  std::string positions = scratch.pathOf("positions.txt");
  std::string engine = programPath("match_fake_engine");
  testing::ProcessResult run =
      testing::runProgram(programPath("quorvel-match"),
                          {"--games", "4", "--jobs", "2", "--time", "500", "--size", "13", "--out",
                           out, "--positions", positions, engine, engine},
                          scratch.path(), {}, 60s);
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_NE(run.out.find("--positions " + positions), std::string::npos) << run.out;

  OpeningsRead openings = readOpenings(bundledOpenings());
  std::vector<std::string> lines = linesOf(positions);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "# game\tsize\trule\tstones\tto move\tresult");
  std::vector<std::string> records = linesOf(out + "/games.txt");
  ASSERT_EQ(records.size(), 5u);
  size_t written = 0;
  for (size_t r = 1; r < records.size(); ++r) {
    // The record: number, black, result, ending, detail, stones, link.
    std::smatch record;
    ASSERT_TRUE(std::regex_match(records[r], record,
                                 std::regex("([0-9]+)\t(first|second)\t(1-0|0-1)\tfive\t[^\t]*\t"
                                            "[0-9]+\tindex\\.html#n=13&r=freestyle&m=(.*)")))
        << records[r];
    std::string game = record[1];
    SCOPED_TRACE(game);
    std::vector<std::string> stones;
    std::stringstream link(record[4]);
    for (std::string stone; std::getline(link, stone, ';');) stones.push_back(stone);
    bool blackWon = (record[2] == "first") == (record[3] == "1-0");

    std::vector<std::string> mine;
    for (const std::string& line : lines) {
      if (line.rfind(game + "\t", 0) == 0) mine.push_back(line);
    }
    size_t opening = openings.openings[(std::stoul(game) - 1) / 2].size();
    ASSERT_EQ(mine.size(), stones.size() - opening);
    written += mine.size();
    std::string laid;
    for (size_t k = 0; k < stones.size(); ++k) {
      if (k >= opening) {
        bool blackToMove = k % 2 == 0;
        EXPECT_EQ(mine[k - opening], game + "\t13\tfreestyle\t" + (laid.empty() ? "-" : laid) +
                                         "\t" + (blackToMove ? "black" : "white") + "\t" +
                                         (blackToMove == blackWon ? "1" : "0"));
      }
      laid += (laid.empty() ? "" : ";") + stones[k];
    }
  }
  EXPECT_EQ(lines.size(), written + 1);
}

TEST(MatchProgram, TheSequentialTestStopsTheMatchAtItsVerdict) {
  // The stand-in, playing the first free cell, loses every game to the
  // table: two pairs lost are about 2 ln(2/11) = -3.41 against 400 Elo, past
  // the lower bound ln(0.05 / 0.95) = -2.94. One game at a time, so that no
  // game is under way when the verdict comes.
  ScratchDir scratch;
  std::vector<std::string> arguments = {"--games",
                                        "20",
                                        "--time",
                                        "500",
                                        "--sprt",
                                        "0",
                                        "400",
                                        "--out",
                                        scratch.pathOf("records"),
                                        programPath("match_fake_engine"),
                                        programPath("pbrain-quorvel")};
  testing::ProcessResult run =
      testing::runProgram(programPath("quorvel-match"), arguments, scratch.path(), {}, 60s);
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_NE(run.out.find("SPRT: H0 Elo 0, H1 Elo 400, alpha 0.05, beta 0.05; stops when the LLR "
                         "leaves -2.944 to 2.944"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("first engine: 0 wins, 0 draws, 4 losses"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("2 pairs by the first engine's points, 0 to 2: 2 0 0 0 0\nverdict: H0 "
                         "accepted\nstopped after 4 of 20 games"),
            std::string::npos)
      << run.out;
  // The ratio after every game: nothing until a pair is complete.
  EXPECT_NE(run.err.find("[ 1/20] first black, 0-1 five"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("LLR 0.00 (-2.94, 2.94)\n[ 2/20]"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("LLR -3.41 (-2.94, 2.94), H0 accepted\n"), std::string::npos) << run.err;
  EXPECT_EQ(linesOf(scratch.pathOf("records") + "/games.txt").size(), 5u);

  // Out of games before a verdict.
  arguments[1] = "2";
  run = testing::runProgram(programPath("quorvel-match"), arguments, scratch.path(), {}, 60s);
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_NE(run.out.find("verdict: undecided, the games ran out"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("stopped after"), std::string::npos) << run.out;
}

TEST(MatchProgram, RefusesABadCommandLine) {
  ScratchDir scratch;
  std::string engine = programPath("pbrain-quorvel");
  const std::vector<std::string> cases[] = {
      {},
      {engine},
      {engine, engine, engine},
      {"--rule", "caro", engine, engine},
      {"--size", "4", engine, engine},
      {"--size", "33", engine, engine},
      {"--time", "0", engine, engine},
      {"--jobs", "x", engine, engine},
      {"--games", engine, engine},
      {"--colour", "red", engine, engine},
      {"/nonexistent/engine", engine},
      {"--openings", scratch.pathOf("missing"), engine, engine},
      {engine, "  "},
      {"--sprt", "5", "0", engine, engine},
      {"--sprt", "0", "0", engine, engine},
      {"--sprt", "0", "inf", engine, engine},
      {"--sprt", "0", "x5", engine, engine},
      {"--sprt=0", engine, engine},
      {engine, engine, "--sprt", "0"},
      {"--alpha", "0.05", engine, engine},
      {"--sprt", "0", "5", "--beta", "0.5", engine, engine},
      {"--sprt", "0", "5", "--alpha", "0", engine, engine},
  };
  for (const std::vector<std::string>& arguments : cases) {
    testing::ProcessResult run =
        testing::runProgram(programPath("quorvel-match"), arguments, scratch.path());
    EXPECT_EQ(run.exitStatus, 2) << run.err;
    EXPECT_NE(run.err.find("quorvel-match: "), std::string::npos);
  }
  // Nothing was played, so nothing was kept.
  EXPECT_EQ(scratch.names(), std::vector<std::string>{});

  testing::ProcessResult help =
      testing::runProgram(programPath("quorvel-match"), {"--help"}, scratch.path());
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_NE(help.out.find("usage: quorvel-match [OPTIONS] ENGINE1 ENGINE2"), std::string::npos);
}

}  // namespace
}  // namespace quorvel::match
