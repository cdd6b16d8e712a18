// The win-by-threats solver on positions with known answers, freestyle and
// renju: two threes at once; a three, then a four and a three, where black
// may not make two threes; a counter-four that refutes that three, and an
// open four that refutes any; a three whose every answer black may not
// take; nothing to build on. Every line it reports is replayed plainly, move
// by move; it keeps to its node budget. Cells are (row, column).
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plain_vct.h"
#include "search/board.h"
#include "search/vct.h"
#include "search_support.h"

namespace quorvel {
namespace {

using testing::PlainRules;

constexpr Rule renju{.exactFive = false, .renju = true};

using Diagram = std::array<std::string_view, 15>;

Position positionOf(const Diagram& rows, Player toMove) {
  Position position = emptyPosition(15, 15);
  for (int row = 0; row < 15; ++row) {
    for (int column = 0; column < 15; ++column) {
      const char cell = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
      if (cell == 'x') placeStone(position, row, column, Player::one);
      if (cell == 'o') placeStone(position, row, column, Player::two);
    }
  }
  position.toMove = toMove;
  return position;
}

// Black (x) to move: a pair in row 7 and one in column 8, and at (7,8) two
// threes at once. White's stones are far away.
constexpr Diagram twoThrees = {
    "o.............o",  //
    "...............",  //
    "...............",  //
    "...............",  //
    "...............",  //
    "........x......",  //
    "........x......",  //
    ".....xx........",  //
    "...............",  //
    "...............",  //
    "...............",  //
    "...............",  //
    "...............",  //
    "...............",  //
    "o.............o",  //
};

// The same stones for white (o), to move: black has one stone more.
constexpr Diagram twoThreesForWhite = {
    "x.............x",  //
    "...............",  //
    "...............",  //
    "...............",  //
    "...............",  //
    "........o......",  //
    "........o......",  //
    ".....oo........",  //
    "...............",  //
    "...............",  //
    "...............",  //
    "...............",  //
    "...............",  //
    "...............",  //
    "x.....x.......x",  //
};

// Black (x) to move: a pair in row 7, and pairs in columns 4 and 8 that a
// stone at the row's ends, (7,4) and (7,8), turns into threes. Under
// freestyle either end makes two threes at once. Under renju black may play
// neither, and wins with the three at (7,7): whichever end white blocks, the
// other makes a four in the row and a three in the column.
constexpr Diagram fourThreeEnds = {
    "o......o......o",  //
    "...............",  //
    "...............",  //
    "...............",  //
    "...............",  //
    "...............",  //
    "...............",  //
    ".....xx........",  //
    "...............",  //
    "....x...x......",  //
    "....x...x......",  //
    "...............",  //
    "...............",  //
    "...............",  //
    "o......o......o",  //
};

// The same, and white stones on the line through (7,8) that black closes at
// (3,4): white answers the three at (7,7) at (7,8), which blocks it and
// makes a four; black must take (8,9), and the four and three at (7,4) that
// is left is no open four to come. No win of two threats is left; black has
// a longer one, of five, elsewhere, so two are searched.
constexpr Diagram fourThreeEndsCounter = {
    "o.............o",  //
    "...............",  //
    "...............",  //
    "....x..........",  //
    ".....o.........",  //
    "......o........",  //
    ".......o.......",  //
    ".....xx........",  //
    "...............",  //
    "....x...x......",  //
    "....x...x......",  //
    "...............",  //
    "...............",  //
    "...............",  //
    "o.............o",  //
};

// The same black stones, and an open three of white's: every three of
// black's, even two at once, white answers with an open four.
constexpr Diagram fourThreeEndsOpenThree = {
    "o.............o",  //
    "...............",  //
    "...............",  //
    "...............",  //
    "...............",  //
    "...............",  //
    "...............",  //
    ".....xx........",  //
    "...............",  //
    "....x...x......",  //
    "....x...x......",  //
    "...............",  //
    "..........ooo..",  //
    "...............",  //
    "o..............",  //
};

// White (o) to move makes an open three at (7,8); both its ends, (7,5) and
// (7,9), give black two threes, so black may take neither.
constexpr Diagram forbiddenAnswers = {
    "o......o......o",  //
    "...............",  //
    "...............",  //
    "...............",  //
    "...............",  //
    "...............",  //
    "...............",  //
    "......oo.......",  //
    "....xx...xx....",  //
    "...x.x...x.x...",  //
    "...............",  //
    "...............",  //
    "...............",  //
    "...............",  //
    "o.............o",  //
};

// A pair and a stone far away: a three, a four, and nothing more.
constexpr Diagram nothingToBuildOn = {
    "...............",  //
    "...............",  //
    "...x.......o...",  //
    "...............",  //
    "...............",  //
    "...............",  //
    "...............",  //
    "......xx.......",  //
    "...............",  //
    "...............",  //
    "...............",  //
    "...............",  //
    "..o.........o..",  //
    "...............",  //
    "...............",  //
};

struct ThreatCase {
  std::string_view name;
  const Diagram& rows;
  Player toMove;
  Rule rule;
  // The threats of the shortest win, its winning one included; 0 for none
  // within `searched`.
  int depth;
  // Where the win starts, when only there.
  std::optional<Move> first = std::nullopt;
  int searched = VctSolver::maxDepth;
};

const ThreatCase threatCases[] = {
    {"two threes at once", twoThrees, Player::one, freestyle, 1, Move{7, 8}},
    {"white may make two threes", twoThreesForWhite, Player::two, renju, 1, Move{7, 8}},
    {"two threes at once, at either end", fourThreeEnds, Player::one, freestyle, 1},
    {"a three, then a four and a three", fourThreeEnds, Player::one, renju, 2},
    {"a counter-four refutes the three", fourThreeEndsCounter, Player::one, renju, 0, std::nullopt,
     2},
    {"an open four answers two threes", fourThreeEndsOpenThree, Player::one, freestyle, 0},
    {"black may take no answer to the three", forbiddenAnswers, Player::two, renju, 1, Move{7, 8}},
    {"nothing to build on", nothingToBuildOn, Player::one, freestyle, 0},
    {"nothing to build on, renju", nothingToBuildOn, Player::one, renju, 0},
};

struct Solved {
  bool found = false;
  int depth = 0;
  std::vector<Move> line;
  std::uint64_t nodes = 0;
};

Solved solve(const Position& position, Rule rule, int depth, std::uint64_t maxNodes,
             const SearchLimits& limits = SearchLimits{}) {
  auto board = std::make_unique<SearchBoard>();
  board->load(position, rule);
  auto solver = std::make_unique<VctSolver>();
  Watch watch;
  watch.start(limits);
  PointLine line;
  Solved solved;
  solved.found = solver->solve(*board, watch, depth, maxNodes, &line, &solved.depth);
  for (int i = 0; i < line.size; ++i) {
    solved.line.push_back(grid::moveOf(line.points[static_cast<std::size_t>(i)]));
  }
  solved.nodes = watch.nodes();
  EXPECT_EQ(board->moveCount(), 0) << "the board is left as it was";
  return solved;
}

std::string textOf(const std::vector<Move>& moves) {
  std::string text;
  for (Move move : moves) text += testing::cellText(move) + " ";
  return text;
}

constexpr std::uint64_t plenty = 1'000'000;

TEST(WinByThreats, FindsTheShortestWinOfEachPositionAndALineThatHolds) {
  for (const ThreatCase& threat : threatCases) {
    SCOPED_TRACE(std::string(threat.name));
    const Position position = positionOf(threat.rows, threat.toMove);
    const PlainRules rules{threat.rule, blackOf(position)};
    // A win by threats, not by fours alone.
    {
      Position copy = position;
      ASSERT_FALSE(testing::plainWinByFours(copy, rules, 3));
    }
    const Solved solved = solve(position, threat.rule, threat.searched, plenty);
    // The search ran to its end: a win it did not find is none.
    EXPECT_LT(solved.nodes, plenty);
    ASSERT_EQ(solved.found, threat.depth > 0) << textOf(solved.line);
    if (!solved.found) {
      EXPECT_TRUE(solved.line.empty()) << "no line without a win";
      continue;
    }
    EXPECT_EQ(solved.depth, threat.depth) << textOf(solved.line);
    if (threat.first) {
      EXPECT_EQ(solved.line.front(), *threat.first) << textOf(solved.line);
    }
    EXPECT_EQ(testing::plainThreatLineFault(position, rules, solved.line), "")
        << textOf(solved.line);
  }
}

// The replay is no rubber stamp: a line broken in any of the ways it checks
// is refused, and the same first move is a win under one rule and not under
// the other.
TEST(WinByThreats, TheReplayRefusesBrokenLines) {
  const Position position = positionOf(fourThreeEnds, Player::one);
  const PlainRules renjuRules{renju, blackOf(position)};
  const std::vector<Move> win = {{7, 7}, {7, 4}, {7, 8}, {7, 9}, {8, 8}};
  ASSERT_EQ(testing::plainThreatLineFault(position, renjuRules, win), "");
  ASSERT_EQ(
      testing::plainThreatLineFault(position, PlainRules{freestyle, blackOf(position)}, {{7, 4}}),
      "");
  const struct {
    std::string_view what;
    std::vector<Move> line;
  } broken[] = {
      {"a quiet move", {{2, 2}, {7, 4}, {7, 8}, {7, 9}, {8, 8}}},
      {"two threes, forbidden to black", {{7, 4}}},
      {"a reply on a stone", {{7, 7}, {7, 6}, {7, 8}, {7, 9}, {8, 8}}},
      {"a four left open", {{7, 7}, {7, 4}, {7, 8}, {2, 2}, {8, 8}}},
      {"the line stops at the three", {{7, 7}}},
      {"the line stops at a reply", {{7, 7}, {7, 4}}},
  };
  for (const auto& [what, line] : broken) {
    EXPECT_NE(testing::plainThreatLineFault(position, renjuRules, line), "") << what;
  }
}

// A win that takes more nodes than the solver may spend is not found, and
// the solver stops at its limit: its own, or the watch's.
TEST(WinByThreats, KeepsToItsNodeBudget) {
  const Position position = positionOf(fourThreeEnds, Player::one);
  const Solved whole = solve(position, renju, VctSolver::maxDepth, plenty);
  ASSERT_TRUE(whole.found);
  for (const std::uint64_t budget : {std::uint64_t{1}, std::uint64_t{10}, whole.nodes / 2}) {
    SCOPED_TRACE(budget);
    const Solved own = solve(position, renju, VctSolver::maxDepth, budget);
    EXPECT_FALSE(own.found);
    EXPECT_LE(own.nodes, budget + 1);
    SearchLimits limits;
    limits.maxNodes = budget;
    const Solved watched = solve(position, renju, VctSolver::maxDepth, plenty, limits);
    EXPECT_FALSE(watched.found);
    EXPECT_LE(watched.nodes, budget);
  }
  // Given what it took, it finds the same win.
  const Solved again = solve(position, renju, VctSolver::maxDepth, whole.nodes);
  EXPECT_TRUE(again.found);
  EXPECT_EQ(again.line, whole.line);
}

}  // namespace
}  // namespace quorvel
