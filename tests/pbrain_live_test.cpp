// The live output's lines as an analysis board parses them: the evaluation,
// the block after each depth, and the REALTIME lines held to their rate.

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "pbrain/live.h"
#include "search/search.h"

namespace quorvel::pbrain {
namespace {

using namespace std::chrono_literals;

TEST(LiveEval, ScoresAndWinsInTheSidesOwnMoves) {
  struct Case {
    int score;
    std::string text;
  };
  const Case cases[] = {
      {143, "143"},
      {-57, "-57"},
      {0, "0"},
      {winScore, "+M1"},            // the five now
      {winScore - 2, "+M2"},        // a move, the reply, then the five
      {winScore - 8, "+M5"},        //
      {-(winScore - 1), "-M1"},     // the opponent's five after this move
      {-(winScore - 3), "-M2"},     //
      {-(winScore - 11), "-M6"},    //
      {winScore - 999, "+M500"},    // the last score that is a win
      {winScore - 1001, "998999"},  // an evaluation, however large
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    EXPECT_EQ(evalText(c.score), c.text);
  }
}

MoveLine lineOf(const std::vector<Move>& moves) {
  MoveLine line;
  for (Move move : moves) line.push(move);
  return line;
}

TEST(LiveDepth, TheBlockAndTheLinesAPersonReads) {
  DepthReport report;
  report.rank = 1;
  report.ranks = 3;
  report.depth = 11;
  report.selDepth = 19;
  report.nodes = 1'834'022;
  report.elapsed = 812ms;
  report.score = 143;
  // Moves are (row, column); the lines give column,row.
  report.line = lineOf({{7, 7}, {6, 8}, {8, 6}});
  const std::vector<std::string> block = {
      "INFO PV 1",
      "INFO NUMPV 3",
      "INFO DEPTH 11",
      "INFO SELDEPTH 19",
      "INFO NODES 1834022",
      "INFO TOTALNODES 1834022",
      "INFO TOTALTIME 812",
      "INFO SPEED 2258647",
      "INFO EVAL 143",
      "INFO WINRATE 0.550",
      "INFO BESTLINE 7,7 8,6 6,8",
      "INFO PV DONE",
  };
  EXPECT_EQ(depthBlock(report), block);
  EXPECT_EQ(depthSummary(report), "depth 11-19 ev 143 n 1834k tm 812 pv 7,7 8,6 6,8");
  EXPECT_EQ(depthReason(report), "reason: pv: 7,7 8,6 6,8 score 143");

  // A win found, under a millisecond.
  report.score = winScore - 2;
  report.reason = SearchReason::winsByFours;
  report.elapsed = 0ms;
  report.nodes = 700;
  const std::vector<std::string> won = depthBlock(report);
  EXPECT_EQ(won[7], "INFO SPEED 700000");
  EXPECT_EQ(won[8], "INFO EVAL +M2");
  EXPECT_EQ(won[9], "INFO WINRATE 1.000");
  EXPECT_EQ(depthSummary(report), "depth 11-19 ev +M2 n 0k tm 0 pv 7,7 8,6 6,8");
  EXPECT_EQ(depthReason(report), "reason: wins by fours: 7,7 8,6 6,8");
}

// A fake clock: the lines due at each moment.
class Realtime {
 public:
  using Clock = RealtimeLines::Clock;
  void at(std::chrono::microseconds offset) { now_ = start_ + offset; }
  void record(RootEvent event, Move move = {}) { lines_.record(event, move); }
  std::vector<std::string> due() { return lines_.due(now_); }

 private:
  Clock::time_point start_ = Clock::now();
  Clock::time_point now_ = start_;
  RealtimeLines lines_{start_};
};

TEST(LiveRealtime, NeverFasterThanTheRate) {
  Realtime realtime;
  // A root move every 100 µs for two seconds, each told as it starts, is
  // done and is found best, the depth changing now and then.
  int written = 0;
  Move last{};
  for (int i = 0; i < 20000; ++i) {
    realtime.at(std::chrono::microseconds(i * 100));
    const Move move{i % 15, (i / 15) % 15};
    if (i % 1000 == 0) realtime.record(RootEvent::newDepth);
    realtime.record(RootEvent::started, move);
    realtime.record(RootEvent::done, move);
    if (i % 7 == 0) {
      realtime.record(RootEvent::best, move);
      last = move;
    }
    written += static_cast<int>(realtime.due().size());
  }
  EXPECT_LE(written, 2 * RealtimeLines::linesPerSecond + RealtimeLines::burstLines);
  EXPECT_GE(written, 2 * RealtimeLines::linesPerSecond - 1) << "the rate is used";
  // Once the events stop, the latest best move is still told.
  realtime.at(3s);
  const std::vector<std::string> rest = realtime.due();
  ASSERT_FALSE(rest.empty());
  EXPECT_EQ(rest[0], "MESSAGE REALTIME BEST " + std::to_string(last.column) + "," +
                         std::to_string(last.row));
}

TEST(LiveRealtime, WhatWaitsIsReplacedAndToldInItsOrder) {
  struct Case {
    std::string name;
    std::vector<std::pair<RootEvent, Move>> events;
    std::vector<std::string> lines;  // all that is told, in order
  };
  const Case cases[] = {
      {"a new depth comes before the best move",
       {{RootEvent::best, {1, 2}}, {RootEvent::newDepth, {}}, {RootEvent::started, {3, 4}}},
       {"MESSAGE REALTIME REFRESH", "MESSAGE REALTIME BEST 2,1", "MESSAGE REALTIME POS 4,3"}},
      {"only the latest move started",
       {{RootEvent::started, {0, 0}}, {RootEvent::started, {0, 1}}, {RootEvent::started, {0, 2}}},
       {"MESSAGE REALTIME POS 2,0"}},
      {"a move done is no longer under way",
       {{RootEvent::started, {5, 5}}, {RootEvent::done, {5, 5}}, {RootEvent::best, {5, 5}}},
       {"MESSAGE REALTIME BEST 5,5", "MESSAGE REALTIME DONE 5,5"}},
      {"every move lost, once",
       {{RootEvent::lost, {0, 1}}, {RootEvent::lost, {0, 2}}, {RootEvent::lost, {0, 1}}},
       {"MESSAGE REALTIME LOSE 1,0", "MESSAGE REALTIME LOSE 2,0"}},
      {"a new depth forgets the moves of the last",
       {{RootEvent::done, {1, 1}}, {RootEvent::lost, {2, 2}}, {RootEvent::newDepth, {}}},
       {"MESSAGE REALTIME REFRESH"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Realtime realtime;
    for (const auto& [event, move] : c.events) realtime.record(event, move);
    std::vector<std::string> lines;
    for (int tick = 1; tick <= 10; ++tick) {
      realtime.at(std::chrono::milliseconds(50 * tick));
      for (std::string& line : realtime.due()) lines.push_back(std::move(line));
    }
    EXPECT_EQ(lines, c.lines);
  }
}

// The observer writes nothing after finish(): the search's answer is the
// last word about it.
TEST(LiveOutput, NothingAfterFinish) {
  std::ostringstream out;
  LineWriter writer(out);
  LiveOutput live(writer, 3);
  DepthReport report;
  report.line = lineOf({{7, 7}});
  live.rootMove(RootEvent::newDepth, {});
  live.depthDone(&report, 1);
  const std::string before = out.str();
  EXPECT_NE(before.find("MESSAGE REALTIME REFRESH\n"), std::string::npos) << before;
  EXPECT_NE(before.find("INFO PV 0\n"), std::string::npos) << before;
  live.finish();
  live.rootMove(RootEvent::best, {7, 7});
  live.depthDone(&report, 1);
  EXPECT_EQ(out.str(), before);
}

}  // namespace
}  // namespace quorvel::pbrain
