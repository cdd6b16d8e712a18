// The threat solver on positions with known answers: wins by fours of
// several lengths, on 15 x 15 and 20 x 20, freestyle and renju; wins that
// fail (the defender's four comes first, the block makes a four, black's
// double four is forbidden); a win because black may not take the block.
// Every line the solver reports is replayed plainly, move by move; and the
// search's move against a win by fours stops it, as a plain search for the
// attacker's fours finds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "plain_vcf.h"
#include "positions/forcing.h"
#include "search/board.h"
#include "search/search.h"
#include "search/vcf.h"

namespace quorvel {
namespace {

using testing::PlainRules;

std::vector<Move> movesOf(const PointLine& line) {
  std::vector<Move> moves;
  for (int i = 0; i < line.size; ++i) {
    moves.push_back(grid::moveOf(line.points[static_cast<std::size_t>(i)]));
  }
  return moves;
}

std::string textOf(const std::vector<Move>& moves) {
  std::string text;
  for (Move move : moves)
    text += std::to_string(move.column) + "," + std::to_string(move.row) + " ";
  return text;
}

struct Solved {
  bool found;
  bool complete;
  std::vector<Move> line;
};

Solved solve(const Position& position, Rule rule) {
  auto board = std::make_unique<SearchBoard>();
  board->load(position, rule);
  VcfSolver solver;
  Watch watch;
  watch.start(SearchLimits{});
  PointLine line;
  Solved solved{};
  solved.found =
      solver.solve(*board, watch, VcfSolver::maxDepth, 1'000'000, &line, &solved.complete);
  if (solved.found) solved.line = movesOf(line);
  return solved;
}

TEST(ThreatSolver, FindsTheShortestWinByFoursOfEachForcingPosition) {
  for (const ForcingPosition& forcing : forcingPositions()) {
    SCOPED_TRACE(std::string(forcing.name));
    const Position position = positionOf(forcing);
    const Solved solved = solve(position, forcing.rule);
    EXPECT_TRUE(solved.complete);
    ASSERT_EQ(solved.found, forcing.fours > 0);
    if (!solved.found) continue;
    EXPECT_EQ((static_cast<int>(solved.line.size()) + 1) / 2, forcing.fours) << textOf(solved.line);
    EXPECT_TRUE(testing::plainWinningLine(position, PlainRules{forcing.rule, blackOf(position)},
                                          solved.line))
        << textOf(solved.line);
    if (forcing.firstFour) {
      EXPECT_EQ(solved.line.front(), *forcing.firstFour);
    }
  }
}

TEST(ThreatSolver, TheSearchPlaysTheWinByFoursAndSaysSo) {
  Searcher searcher(1 << 20);
  SearchLimits limits;
  limits.maxDepth = 2;
  for (const ForcingPosition& forcing : forcingPositions()) {
    SCOPED_TRACE(std::string(forcing.name));
    const Position position = positionOf(forcing);
    const SearchResult result = searcher.search(position, forcing.rule, limits);
    ASSERT_TRUE(result.move);
    if (forcing.fours == 0) {
      EXPECT_NE(result.reason, SearchReason::winsByFours);
      continue;
    }
    ASSERT_EQ(result.reason, SearchReason::winsByFours);
    const std::vector<Move> line(result.line.begin(), result.line.end());
    EXPECT_EQ(line.front(), *result.move);
    EXPECT_TRUE(
        testing::plainWinningLine(position, PlainRules{forcing.rule, blackOf(position)}, line))
        << textOf(line);
  }
}

// The hand-made positions, each showing one rule of the solver.
const ForcingPosition& named(std::string_view name) {
  for (const ForcingPosition& forcing : forcingPositions()) {
    if (forcing.name == name) return forcing;
  }
  ADD_FAILURE() << "no forcing position " << name;
  return forcingPositions().front();
}

TEST(ThreatSolver, BlackNeverPlaysItsForbiddenDoubleFour) {
  const ForcingPosition& forcing = named("two fours at once are forbidden for black");
  const Position position = positionOf(forcing);
  ASSERT_EQ(blackOf(position), position.toMove);
  ASSERT_NE(forbiddenKind(position, 7, 7, position.toMove), Forbidden::none);
  Searcher searcher(1 << 20);
  SearchLimits limits;
  limits.maxDepth = 4;
  const SearchResult result = searcher.search(position, forcing.rule, limits);
  ASSERT_TRUE(result.move);
  EXPECT_EQ(forbiddenKind(position, result.move->row, result.move->column, position.toMove),
            Forbidden::none);
  // The same stones under freestyle: the double four wins at once.
  const SearchResult free = searcher.search(position, freestyle, limits);
  EXPECT_EQ(free.reason, SearchReason::winsByFours);
  EXPECT_EQ(free.move, (Move{7, 7}));
}

TEST(ThreatSolver, TheOtherSidesFourIsBlockedFirst) {
  const ForcingPosition& forcing = named("the other side's four comes first");
  Searcher searcher(1 << 20);
  SearchLimits limits;
  limits.maxDepth = 2;
  const SearchResult result = searcher.search(positionOf(forcing), forcing.rule, limits);
  EXPECT_EQ(result.reason, SearchReason::blocksFive);
  EXPECT_EQ(result.move, (Move{7, 9}));
}

// The side to move faces a win by fours of the other side: whatever the
// search plays, the other side then has no win by fours, as the plain
// search finds.
void expectStopped(const Position& position, Rule rule, int fours, const std::string& name) {
  SCOPED_TRACE(name);
  Searcher searcher(1 << 20);
  SearchLimits limits;
  limits.maxDepth = 2;
  limits.maxNodes = 40'000;
  const SearchResult result = searcher.search(position, rule, limits);
  ASSERT_TRUE(result.move);
  ASSERT_EQ(result.reason, SearchReason::stopsFours);
  EXPECT_FALSE(result.threat.empty());
  Position after = position;
  testing::put(after, *result.move, position.toMove);
  after.toMove = opponent(position.toMove);
  // One four longer than the threat was: the old line, or one around the
  // defence.
  EXPECT_FALSE(testing::plainWinByFours(after, PlainRules{rule, blackOf(position)}, fours + 1))
      << "after " << result.move->column << "," << result.move->row;
}

TEST(ThreatSolver, TheSearchStopsTheOtherSidesWinByFours) {
  // The freestyle positions with the other side to move: the win by fours is
  // now the threat.
  int stopped = 0;
  for (const ForcingPosition& forcing : forcingPositions()) {
    if (forcing.fours < 2 || forcing.rule != freestyle) continue;
    Position position = positionOf(forcing);
    position.toMove = opponent(position.toMove);
    const Solved threat = [&] {
      Position attacker = position;
      attacker.toMove = opponent(position.toMove);
      return solve(attacker, forcing.rule);
    }();
    ASSERT_TRUE(threat.found);
    // Only where a defence exists at all: against some lines every move loses.
    Searcher searcher(1 << 20);
    SearchLimits limits;
    limits.maxDepth = 2;
    limits.maxNodes = 40'000;
    if (searcher.search(position, forcing.rule, limits).reason != SearchReason::stopsFours) {
      continue;
    }
    ++stopped;
    expectStopped(position, forcing.rule, forcing.fours, std::string(forcing.name));
  }
  EXPECT_GE(stopped, 3);
}

}  // namespace
}  // namespace quorvel
