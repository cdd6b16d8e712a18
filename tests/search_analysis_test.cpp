// What an analysis board gets from the search: the reports of each depth
// and of the root moves while it thinks, several best moves with their own
// scores and lines, a search without limits that runs until it is stopped or
// has nothing left to prove, and the win chance shown beside a score.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "plain_vcf.h"
#include "positions/forcing.h"
#include "search/progress.h"
#include "search/search.h"
#include "search/winchance.h"
#include "search_support.h"

namespace quorvel {
namespace {

using testing::PlainRules;
using testing::randomPosition;

constexpr Rule renju{.exactFive = false, .renju = true};
constexpr Rule exactFive{.exactFive = true, .renju = false};
constexpr Rule allRules[] = {freestyle, exactFive, renju};

bool decided(int score) { return pliesToFive(score).has_value(); }

SearchLimits limitsOf(int depth, int bestMoves, SearchObserver* observer = nullptr) {
  SearchLimits limits;
  limits.maxDepth = depth;
  limits.bestMoves = bestMoves;
  limits.observer = observer;
  return limits;
}

// Everything the observer is told, in order.
class Recorder : public SearchObserver {
 public:
  struct Entry {
    bool depthDone = false;
    RootEvent event = RootEvent::newDepth;
    Move move{};
    int reports = -1;  // with depthDone: which of `depths`
  };
  std::vector<Entry> log;
  std::vector<std::vector<DepthReport>> depths;

  // Read by another thread while the search runs; the rest only after it.
  std::atomic<int> depthsDone{0};

  void depthDone(const DepthReport* reports, int count) override {
    log.push_back({true, RootEvent::newDepth, {}, static_cast<int>(depths.size())});
    depths.emplace_back(reports, reports + count);
    ++depthsDone;
  }
  void rootMove(RootEvent event, Move move) override { log.push_back({false, event, move, -1}); }
};

bool mayPlay(const Position& position, Rule rule, Move move) {
  return PlainRules{rule, blackOf(position)}.mayPlay(position, move, position.toMove);
}

int legalCount(const Position& position, Rule rule) {
  int count = 0;
  for (const Move cell : testing::freeCells(position)) count += mayPlay(position, rule, cell);
  return count;
}

// The best moves of a result: legal, distinct, each line from its move,
// scores that never rise, the first the result's own move.
void expectBestMoves(const Position& position, Rule rule, const SearchResult& result) {
  ASSERT_TRUE(result.move);
  ASSERT_GE(result.bestMoveCount, 1);
  const RankedMove& first = result.bestMoves[0];
  EXPECT_EQ(first.move, *result.move);
  EXPECT_EQ(first.score, result.score);
  EXPECT_EQ(first.reason, result.reason);
  std::vector<Move> seen;
  for (int i = 0; i < result.bestMoveCount; ++i) {
    const RankedMove& ranked = result.bestMoves[static_cast<std::size_t>(i)];
    SCOPED_TRACE(::testing::Message() << "best move " << i << " at column " << ranked.move.column
                                      << " row " << ranked.move.row);
    EXPECT_TRUE(mayPlay(position, rule, ranked.move));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), ranked.move), 0);
    seen.push_back(ranked.move);
    ASSERT_FALSE(ranked.line.empty());
    EXPECT_EQ(ranked.line.moves[0], ranked.move);
    if (i > 0) {
      EXPECT_LE(ranked.score, result.bestMoves[static_cast<std::size_t>(i - 1)].score);
    }
  }
}

// The observer's reports: after each depth (increasing; 0 only for a forced
// step) one report a best move, ranked 0 up, with the fields they share
// equal and the nodes and time never going back; the last depth's the
// result's list. Between a new depth and its report, each root move's
// `started` comes before its `done`, a `lost` or `best` right after the
// move's `done`, and the last `best` is the first line's move.
void expectReports(const Recorder& recorder, const SearchResult& result, int wanted) {
  ASSERT_FALSE(recorder.depths.empty());
  int lastDepth = -1;
  std::uint64_t lastNodes = 0;
  std::chrono::milliseconds lastElapsed{0};
  for (const std::vector<DepthReport>& reports : recorder.depths) {
    ASSERT_FALSE(reports.empty());
    EXPECT_LE(static_cast<int>(reports.size()), wanted);
    const DepthReport& head = reports.front();
    EXPECT_GT(head.depth, lastDepth);
    EXPECT_GE(head.nodes, lastNodes);
    EXPECT_GE(head.elapsed, lastElapsed);
    EXPECT_GE(head.selDepth, 1);
    lastDepth = head.depth;
    lastNodes = head.nodes;
    lastElapsed = head.elapsed;
    for (std::size_t i = 0; i < reports.size(); ++i) {
      const DepthReport& report = reports[i];
      EXPECT_EQ(report.rank, static_cast<int>(i));
      EXPECT_EQ(report.ranks, static_cast<int>(reports.size()));
      EXPECT_EQ(report.depth, head.depth);
      EXPECT_EQ(report.selDepth, head.selDepth);
      EXPECT_EQ(report.nodes, head.nodes);
      ASSERT_FALSE(report.line.empty());
      if (i > 0) {
        EXPECT_LE(report.score, reports[i - 1].score);
        for (std::size_t j = 0; j < i; ++j)
          EXPECT_NE(report.line.moves[0], reports[j].line.moves[0]);
      }
    }
  }
  EXPECT_LE(lastNodes, result.nodes);
  const std::vector<DepthReport>& last = recorder.depths.back();
  EXPECT_EQ(last.front().depth, result.depth);
  ASSERT_EQ(static_cast<int>(last.size()), result.bestMoveCount);
  for (std::size_t i = 0; i < last.size(); ++i) {
    EXPECT_EQ(last[i].line.moves[0], result.bestMoves[i].move);
    EXPECT_EQ(last[i].score, result.bestMoves[i].score);
    EXPECT_EQ(last[i].reason, result.bestMoves[i].reason);
  }

  bool inDepth = false;
  std::optional<Move> open;
  std::optional<Move> lastDone;
  std::optional<Move> lastBest;
  int newDepths = 0;
  for (const Recorder::Entry& entry : recorder.log) {
    if (entry.depthDone) {
      const std::vector<DepthReport>& reports =
          recorder.depths[static_cast<std::size_t>(entry.reports)];
      if (reports.front().depth == 0) continue;  // a forced step's, before any depth
      EXPECT_TRUE(inDepth);
      EXPECT_FALSE(open);
      const bool searchedFirst = reports.front().reason == SearchReason::principalVariation ||
                                 reports.front().reason == SearchReason::stopsFours;
      if (searchedFirst) {
        EXPECT_EQ(lastBest, reports.front().line.moves[0]);
      }
      inDepth = false;
      continue;
    }
    switch (entry.event) {
      case RootEvent::newDepth:
        EXPECT_FALSE(open);
        inDepth = true;
        lastBest.reset();
        lastDone.reset();
        ++newDepths;
        break;
      case RootEvent::started:
        EXPECT_TRUE(inDepth);
        EXPECT_FALSE(open);
        open = entry.move;
        lastDone.reset();
        break;
      case RootEvent::done:
        EXPECT_EQ(open, entry.move);
        open.reset();
        lastDone = entry.move;
        break;
      case RootEvent::lost: EXPECT_EQ(lastDone, entry.move); break;
      case RootEvent::best:
        EXPECT_EQ(lastDone, entry.move);
        lastBest = entry.move;
        break;
    }
  }
  EXPECT_EQ(newDepths, result.depth);
}

// Quiet middle games from real-looking play: stones grown at random.
std::vector<Position> middleGames(unsigned seed, int count) {
  std::mt19937 numbers(seed);
  std::vector<Position> positions;
  for (int i = 0; i < count; ++i) positions.push_back(randomPosition(numbers, 15, 15, 6 + 3 * i));
  return positions;
}

// Black (x) to move: its stone at (7,7) would make two open threes, which
// renju forbids; the point is among the ones the table values most.
const Position doubleThreeNear = testing::positionOf(
    {
        "...............",  //
        "...............",  //
        "...............",  //
        "............o..",  //
        "...............",  //
        ".......x.......",  //
        ".......x.......",  //
        ".....xx........",  //
        "...............",  //
        ".........oo....",  //
        "..........o....",  //
        "...............",  //
        "...............",  //
        "...............",  //
        "...............",  //
    },
    Player::one);

// Black (x) to move loses whatever it plays: white has two points, far
// apart, where its stone makes two fours at once, and black has no four.
const Position twoDoubleFours = testing::positionOf(
    {
        "x..x..x..x.....",  //
        "...............",  //
        "...............",  //
        ".ooo...........",  //
        "....o..........",  //
        "....o..........",  //
        "....o..........",  //
        "x.............x",  //
        "...............",  //
        "...............",  //
        "x......ooo....x",  //
        "..........o....",  //
        "..........o....",  //
        "..........o....",  //
        "x..x..x..x.....",  //
    },
    Player::one);

TEST(SearchObserver, ReportsEachDepthAndTheRootMovesInOrder) {
  std::vector<Position> positions = middleGames(3, 3);
  positions.push_back(twoDoubleFours);
  for (const Rule rule : allRules) {
    for (const Position& position : positions) {
      for (const int wanted : {1, 3}) {
        SCOPED_TRACE(::testing::Message()
                     << "rule " << rule.exactFive << rule.renju << ", " << wanted << " best moves");
        Recorder recorder;
        Searcher searcher(1 << 20);
        const SearchResult result = searcher.search(position, rule, limitsOf(4, wanted, &recorder));
        expectBestMoves(position, rule, result);
        expectReports(recorder, result, wanted);
      }
    }
  }
}

TEST(SearchObserver, EveryRootMoveOfALostPositionIsToldLost) {
  Recorder recorder;
  Searcher searcher(1 << 20);
  const SearchResult result = searcher.search(twoDoubleFours, freestyle, limitsOf(4, 3, &recorder));
  EXPECT_LT(result.score, -winScore / 2);
  EXPECT_EQ(result.reason, SearchReason::principalVariation);
  // Nothing to prove once the best move is lost: one depth.
  EXPECT_EQ(result.depth, 1);
  int done = 0;
  int lost = 0;
  for (const Recorder::Entry& entry : recorder.log) {
    done += !entry.depthDone && entry.event == RootEvent::done;
    lost += !entry.depthDone && entry.event == RootEvent::lost;
  }
  EXPECT_GT(done, 0);
  EXPECT_EQ(lost, done);
  ASSERT_EQ(result.bestMoveCount, 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(decided(result.bestMoves[static_cast<std::size_t>(i)].score));
}

// A forced step still reports, as depth 0, with its reason, line and the
// solver's plies as the deepest ply; with several best moves asked for, a
// win by fours then heads the main search's depths.
TEST(SearchObserver, AForcedMoveIsReportedAtDepthZero) {
  struct Case {
    std::string name;
    Position position;
    Rule rule;
    SearchReason reason;
  };
  const ForcingPosition& fours = forcingPositions().front();
  const std::vector<Case> cases = {
      {"two fives",
       testing::positionOf({"........", ".xxxx...", "........", "ooo.o...", "........"},
                           Player::one),
       freestyle, SearchReason::winInOne},
      {"a block",
       testing::positionOf({"........", "oxxxx...", "........", "..oo....", "o......."},
                           Player::two),
       freestyle, SearchReason::blocksFive},
      {std::string(fours.name), positionOf(fours), fours.rule, SearchReason::winsByFours},
  };
  for (const Case& test : cases) {
    for (const int wanted : {1, 3}) {
      SCOPED_TRACE(::testing::Message() << test.name << ", " << wanted << " best moves");
      Recorder recorder;
      Searcher searcher(1 << 20);
      const SearchResult result =
          searcher.search(test.position, test.rule, limitsOf(3, wanted, &recorder));
      ASSERT_EQ(result.reason, test.reason);
      ASSERT_FALSE(recorder.depths.empty());
      const DepthReport& forced = recorder.depths.front().front();
      EXPECT_EQ(forced.depth, 0);
      EXPECT_EQ(forced.reason, test.reason);
      EXPECT_EQ(forced.score, result.score);
      EXPECT_EQ(forced.selDepth, result.line.size);
      ASSERT_EQ(forced.line.size, result.line.size);
      EXPECT_TRUE(std::equal(result.line.begin(), result.line.end(), forced.line.begin()));
      expectBestMoves(test.position, test.rule, result);
      expectReports(recorder, result, wanted);
      if (wanted == 1) {
        EXPECT_EQ(recorder.depths.size(), 1u);
        EXPECT_EQ(result.bestMoveCount, 1);
      }
    }
  }
}

// The first of several best moves is the one move a search for one finds at
// the same fixed depth, with its score and line; the same list every run.
TEST(SearchBestMoves, TheFirstIsTheSingleBestMoveAndTheOthersRankBelowIt) {
  std::vector<Position> positions = middleGames(7, 4);
  positions.push_back(doubleThreeNear);
  for (const Rule rule : allRules) {
    for (const Position& position : positions) {
      Searcher single(1 << 20);
      const SearchResult one = single.search(position, rule, limitsOf(4, 1));
      for (const int wanted : {2, 5}) {
        SCOPED_TRACE(::testing::Message()
                     << "rule " << rule.exactFive << rule.renju << ", " << wanted << " best moves");
        Searcher searcher(1 << 20);
        const SearchResult several = searcher.search(position, rule, limitsOf(4, wanted));
        expectBestMoves(position, rule, several);
        EXPECT_EQ(several.move, one.move);
        EXPECT_EQ(several.score, one.score);
        // After a forced win the depth is that of the search below it.
        if (!decided(one.score) || one.reason == SearchReason::principalVariation) {
          EXPECT_EQ(several.depth, one.depth);
        }
        ASSERT_EQ(several.line.size, one.line.size);
        EXPECT_TRUE(std::equal(one.line.begin(), one.line.end(), several.line.begin()));
        if (!decided(several.score) && several.reason == SearchReason::principalVariation) {
          EXPECT_EQ(several.bestMoveCount, wanted);
        }
        Searcher again(1 << 20);
        const SearchResult repeated = again.search(position, rule, limitsOf(4, wanted));
        ASSERT_EQ(repeated.bestMoveCount, several.bestMoveCount);
        for (int i = 0; i < several.bestMoveCount; ++i) {
          EXPECT_EQ(repeated.bestMoves[static_cast<std::size_t>(i)].move,
                    several.bestMoves[static_cast<std::size_t>(i)].move);
          EXPECT_EQ(repeated.bestMoves[static_cast<std::size_t>(i)].score,
                    several.bestMoves[static_cast<std::size_t>(i)].score);
        }
      }
    }
  }
}

TEST(SearchBestMoves, BlacksForbiddenPointIsNeverAmongThem) {
  ASSERT_EQ(forbiddenKind(doubleThreeNear, 7, 7, Player::one), Forbidden::doubleThree);
  Searcher searcher(1 << 20);
  const SearchResult result = searcher.search(doubleThreeNear, renju, limitsOf(3, maxBestMoves));
  expectBestMoves(doubleThreeNear, renju, result);
  EXPECT_EQ(result.bestMoveCount, maxBestMoves);
  for (int i = 0; i < result.bestMoveCount; ++i) {
    EXPECT_NE(result.bestMoves[static_cast<std::size_t>(i)].move, (Move{7, 7}));
  }
  // Under freestyle the same point is black's to take, and among the best.
  const SearchResult free = searcher.search(doubleThreeNear, freestyle, limitsOf(3, maxBestMoves));
  expectBestMoves(doubleThreeNear, freestyle, free);
  bool listed = false;
  for (int i = 0; i < free.bestMoveCount; ++i) {
    listed |= free.bestMoves[static_cast<std::size_t>(i)].move == Move{7, 7};
  }
  EXPECT_TRUE(listed);
}

// As many as asked when there are as many moves, fewer when there are not,
// at most maxBestMoves; a forced move's list as documented.
TEST(SearchBestMoves, HowManyAreListed) {
  Searcher searcher(1 << 20);
  const Position quiet = middleGames(5, 1).front();
  EXPECT_EQ(searcher.search(quiet, freestyle, limitsOf(2, 0)).bestMoveCount, 1);
  EXPECT_EQ(searcher.search(quiet, freestyle, limitsOf(2, 4)).bestMoveCount, 4);
  EXPECT_EQ(searcher.search(quiet, freestyle, limitsOf(2, 50)).bestMoveCount, maxBestMoves);

  // Three free cells, no threat: three moves at most.
  Position few = testing::positionOf(
      {
          "#######",  //
          "#x.o..#",  //
          "#o#x#o#",  //
          "#######",  //
      },
      Player::one);
  ASSERT_EQ(legalCount(few, freestyle), 3);
  const SearchResult three = searcher.search(few, freestyle, limitsOf(3, 5));
  expectBestMoves(few, freestyle, three);
  EXPECT_EQ(three.bestMoveCount, 3);

  // Two fives: both, each a win in one. A block: the block alone.
  const Position fives = testing::positionOf(
      {"........", ".xxxx...", "........", "ooo.o...", "........"}, Player::one);
  const SearchResult won = searcher.search(fives, freestyle, limitsOf(3, 5));
  ASSERT_EQ(won.bestMoveCount, 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(won.bestMoves[static_cast<std::size_t>(i)].reason, SearchReason::winInOne);
  }
  const Position block = testing::positionOf(
      {"........", "oxxxx...", "........", "..oo....", "o......."}, Player::two);
  EXPECT_EQ(searcher.search(block, freestyle, limitsOf(3, 5)).bestMoveCount, 1);

  // A win by fours, then the other moves the main search ranks below it.
  for (const ForcingPosition& forcing : forcingPositions()) {
    if (forcing.fours < 3) continue;
    SCOPED_TRACE(forcing.name);
    const Position position = positionOf(forcing);
    const SearchResult result = searcher.search(position, forcing.rule, limitsOf(2, 3));
    ASSERT_EQ(result.reason, SearchReason::winsByFours);
    expectBestMoves(position, forcing.rule, result);
    EXPECT_EQ(result.bestMoveCount, 3);
    EXPECT_EQ(result.bestMoves[1].reason, SearchReason::principalVariation);
  }
}

// Runs the search on its own thread; `stopAfter` raises the stop then,
// unless the search ended before.
struct Timed {
  SearchResult result;
  bool stoppedByUs = false;
  bool endedBeforeStop = false;
};

// Searches on another thread and stops it once `enough` says so, or at
// `hangLimit`, which only keeps a fault from hanging the test: what counts is
// whether the search ended by itself before it was stopped, not how fast.
Timed searchUntil(
    Searcher& searcher, const Position& position, Rule rule, std::chrono::milliseconds hangLimit,
    SearchObserver* observer, const std::function<bool()>& enough = [] { return false; }) {
  std::atomic<bool> stop{false};
  SearchLimits limits;
  limits.stop = &stop;
  limits.observer = observer;
  std::mutex mutex;
  std::condition_variable ended;
  bool finished = false;
  Timed timed;
  std::thread searching([&] {
    SearchResult result = searcher.search(position, rule, limits);
    std::lock_guard lock(mutex);
    timed.result = result;
    finished = true;
    ended.notify_one();
  });
  {
    const auto deadline = std::chrono::steady_clock::now() + hangLimit;
    std::unique_lock lock(mutex);
    while (!finished && !enough() && std::chrono::steady_clock::now() < deadline) {
      ended.wait_for(lock, std::chrono::milliseconds(5), [&] { return finished; });
    }
    timed.endedBeforeStop = finished;
    if (!finished) {
      stop = true;
      timed.stoppedByUs = true;
    }
  }
  searching.join();
  return timed;
}

// No budget, no caps, a stop flag: the analysis boards' "think until I say
// stop". The search goes on until the stop, then answers with a legal move
// and the depths it completed.
TEST(SearchStop, WithoutLimitsItThinksUntilStopped) {
  const Position opening = testing::positionOf(
      {
          "...............",  //
          "...............",  //
          "...............",  //
          "...............",  //
          "...............",  //
          "...............",  //
          "......o........",  //
          ".......x.......",  //
          "........x......",  //
          "...............",  //
          "...............",  //
          "...............",  //
          "...............",  //
          "...............",  //
          "...............",  //
      },
      Player::two);
  Searcher searcher(1 << 20);
  for (const Rule rule : allRules) {
    Recorder recorder;
    // Three depths done: the search has shown it goes on by itself.
    const Timed timed = searchUntil(searcher, opening, rule, std::chrono::seconds(60), &recorder,
                                    [&] { return recorder.depthsDone >= 3; });
    EXPECT_TRUE(timed.stoppedByUs);
    EXPECT_FALSE(timed.endedBeforeStop);
    expectBestMoves(opening, rule, timed.result);
    ASSERT_FALSE(recorder.depths.empty());
    // The move is the last completed depth's best, or one the depth the
    // stop cut short found better and announced as the best so far.
    bool announced = recorder.depths.back().front().line.moves[0] == *timed.result.move;
    for (auto entry = recorder.log.rbegin(); entry != recorder.log.rend() && !entry->depthDone;
         ++entry) {
      announced =
          announced || (entry->event == RootEvent::best && entry->move == *timed.result.move);
    }
    EXPECT_TRUE(announced) << "column " << timed.result.move->column << " row "
                           << timed.result.move->row;
  }
}

// ...and ends by itself when nothing is left to prove: a win found, a loss
// found, a single move. The stop here only keeps a fault from hanging the
// test.
TEST(SearchStop, WithoutLimitsItEndsWhenNothingIsLeftToProve) {
  Position single = testing::positionOf({"#####", "#x.o#", "#####"}, Player::two);
  const ForcingPosition& fours = forcingPositions().front();
  struct Case {
    std::string name;
    Position position;
    Rule rule;
  };
  const std::vector<Case> cases = {
      {"a win by fours", positionOf(fours), fours.rule},
      {"a lost position", twoDoubleFours, freestyle},
      {"a single move", single, freestyle},
  };
  Searcher searcher(1 << 20);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const Timed timed =
        searchUntil(searcher, test.position, test.rule, std::chrono::seconds(60), nullptr);
    EXPECT_TRUE(timed.endedBeforeStop);
    expectBestMoves(test.position, test.rule, timed.result);
  }
}

TEST(WinChance, ALogisticCurveFromLossToWin) {
  EXPECT_EQ(winChance(0), 0.5);
  EXPECT_NEAR(winChance(static_cast<int>(winChanceScale)), 0.731, 0.01);
  const int far = static_cast<int>(20 * winChanceScale);
  double last = 0;
  for (int score = -far; score <= far; score += 7) {
    const double chance = winChance(score);
    EXPECT_GT(chance, 0.0) << score;
    EXPECT_LT(chance, 1.0) << score;
    EXPECT_EQ(winChance(-score), 1.0 - chance) << score;
    EXPECT_GT(chance, last) << score;
    last = chance;
  }
  // Beyond, up to the largest scores that are not decided, it only rises.
  for (int score = far; score < winScore / 2; score += 997) {
    EXPECT_GE(winChance(score), last) << score;
    last = winChance(score);
  }
  // Decided scores: a win in three plies, a loss in two.
  EXPECT_EQ(winChance(winScore - 3), 1.0);
  EXPECT_EQ(winChance(-(winScore - 2)), 0.0);
}

}  // namespace
}  // namespace quorvel
