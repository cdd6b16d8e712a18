// quorvel-explain --level search: the search's move beside the table's and
// its reason (a win by fours, by threats, a stop of the opponent's fours, a
// principal variation), under each rule, and the same answer for the same
// position at a fixed depth.
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/move.h"
#include "explain_run.h"
#include "gamefiles/gamefiles.h"
#include "rules/rules.h"

namespace quorvel {
namespace {

using testing::BoardFile;
using testing::explainBoard;
using testing::linesOf;
using testing::linesStartingWith;
using testing::ProcessResult;
using testing::put;

// x to move under freestyle. x: row 9 columns 6-8 (o at column 5), row 10
// columns 10-12 (o at column 13), column 9 rows 11-12 (o at row 13). No point
// makes an open four or two fours at once, but 8,10 makes a four on row 10
// and a three on the diagonal 7,9 8,10 9,11: after o's only reply 9,10, x's
// 10,12 makes an open four. With o to move, o has to stop that.
BoardFile foursPosition() {
  BoardFile board;
  put(board, 'x', {{9, 6}, {9, 7}, {9, 8}, {10, 10}, {10, 11}, {10, 12}, {11, 9}, {12, 9}});
  put(board, 'o', {{9, 5}, {10, 13}, {13, 9}});
  return board;
}

// x to move: 9,9 makes two open threes at once, on row 9 and on column 9,
// and o can block only one; x has no three yet, so no win by fours.
BoardFile threatsPosition() {
  BoardFile board;
  put(board, 'x', {{9, 7}, {9, 8}, {8, 9}, {10, 9}});
  put(board, 'o', {{2, 2}, {2, 17}, {17, 2}, {17, 17}});
  return board;
}

// One stone each in the middle: nothing forced, the main search decides.
BoardFile quietPosition() {
  BoardFile board;
  put(board, 'x', {{9, 9}});
  put(board, 'o', {{9, 10}});
  return board;
}

// Row 9: x at columns 2-4 and 6-7, so 5,9 makes six; row 15: o at column 9,
// x at 10-13, so 14,15 makes five. Under freestyle both win: the search
// plays the first five it finds and the table the one worth more.
BoardFile twoWinsPosition() {
  BoardFile board;
  put(board, 'x', {{9, 2}, {9, 3}, {9, 4}, {9, 6}, {9, 7}, {15, 10}, {15, 11}, {15, 12}, {15, 13}});
  put(board, 'o', {{15, 9}, {2, 2}, {2, 5}, {2, 8}, {2, 11}, {2, 14}, {2, 17}, {18, 3}});
  return board;
}

const Rule renju{.exactFive = false, .renju = true};

std::string only(const std::vector<std::string>& lines) {
  EXPECT_EQ(lines.size(), 1u);
  return lines.empty() ? std::string() : lines.front();
}

// The search's move from "move: C,R by the search...".
std::optional<Move> searchMove(const std::string& out) {
  std::smatch match;
  const std::string line = only(linesStartingWith(out, "move: "));
  if (!std::regex_match(line, match, std::regex(R"(move: (\d+),(\d+) by the search.*)"))) {
    return std::nullopt;
  }
  return Move{std::stoi(match[2]), std::stoi(match[1])};
}

// "c,r c,r ..." as moves.
std::vector<Move> movesOf(const std::string& text) {
  std::vector<Move> moves;
  const std::regex point(R"((\d+),(\d+))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), point);
       it != std::sregex_iterator(); ++it) {
    moves.push_back({std::stoi((*it)[2]), std::stoi((*it)[1])});
  }
  return moves;
}

// The points where `side`'s stone would make a row that wins under the rule.
std::vector<Move> winningPoints(const Position& position, Player side, Rule rule, bool isBlack) {
  std::vector<Move> points;
  for (int row = 0; row < position.height; ++row) {
    for (int column = 0; column < position.width; ++column) {
      if (position.isPlayable(row, column) &&
          makesWin(position, row, column, side, rule, isBlack)) {
        points.push_back({row, column});
      }
    }
  }
  return points;
}

// A win by fours played out by the rules themselves: each of the attacker's
// stones makes a four (one point away from a winning row) or the five, each
// reply takes the one point where the attacker would win, no attacker stone
// is forbidden, and the line ends with the five or with a four the defender
// cannot stop (two winning points).
void expectForcingLine(const GamePosition& read, Rule rule, const std::vector<Move>& line) {
  Position position = toPosition(read);
  const Player attacker = position.own();
  const Player defender = position.other();
  const Player black = blackOf(position);
  const bool attackerIsBlack = attacker == black;
  ASSERT_FALSE(line.empty());
  for (std::size_t i = 0; i < line.size(); ++i) {
    const Move move = line[i];
    SCOPED_TRACE("move " + std::to_string(i) + " at " + std::to_string(move.column) + "," +
                 std::to_string(move.row));
    ASSERT_TRUE(position.contains(move.row, move.column) &&
                position.isPlayable(move.row, move.column));
    if (i % 2 == 1) {
      EXPECT_EQ(winningPoints(position, attacker, rule, attackerIsBlack), std::vector<Move>{move})
          << "the defender's only reply";
      placeStone(position, move.row, move.column, defender);
      continue;
    }
    if (rule.renju && attackerIsBlack) {
      EXPECT_EQ(forbiddenKind(position, move.row, move.column, black), Forbidden::none);
    }
    if (makesWin(position, move.row, move.column, attacker, rule, attackerIsBlack)) {
      EXPECT_EQ(i + 1, line.size()) << "the five ends the line";
      return;
    }
    placeStone(position, move.row, move.column, attacker);
    const std::size_t threats = winningPoints(position, attacker, rule, attackerIsBlack).size();
    if (i + 1 == line.size()) {
      EXPECT_GE(threats, 2u) << "a four the defender cannot stop ends the line";
    } else {
      EXPECT_EQ(threats, 1u) << "a four";
    }
  }
  EXPECT_EQ(line.size() % 2, 1u) << "the attacker's move ends the line";
}

TEST(ExplainSearch, AWinByFoursIsAValidForcingLine) {
  struct Case {
    std::string name;
    BoardFile board;
    std::string ruleWord;
    Rule rule;
  };
  const Case cases[] = {
      {"four and three, freestyle", foursPosition(), "freestyle", freestyle},
      // Black's open four on row 4; the double four at 14,4 is forbidden.
      {"renju, black to move", testing::renjuPosition(), "renju", renju},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProcessResult result = explainBoard(
        c.board, "x", {"--level", "search", "--depth", "4", "--rule", c.ruleWord, "--top", "0"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const std::string reason = only(linesStartingWith(result.out, "reason: "));
    ASSERT_TRUE(reason.starts_with("reason: wins by fours: ")) << reason;
    const std::vector<Move> line = movesOf(reason);
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(searchMove(result.out), line.front());
    expectForcingLine(c.board.load("x"), c.rule, line);
  }
}

TEST(ExplainSearch, StopsTheOpponentsWinByFours) {
  // o to move against the win by fours x has in foursPosition.
  const ProcessResult result =
      explainBoard(foursPosition(), "o", {"--level", "search", "--depth", "4", "--top", "0"});
  ASSERT_EQ(result.exitStatus, 0) << result.err;
  const std::optional<Move> move = searchMove(result.out);
  ASSERT_TRUE(move);
  const std::string at = std::to_string(move->column) + "," + std::to_string(move->row);
  EXPECT_EQ(only(linesStartingWith(result.out, "reason: ")),
            "reason: stops the opponent's fours at " + at);

  // With o's stone there, x has no win by fours left.
  BoardFile answered = foursPosition();
  answered.put(move->row, move->column, 'o');
  const ProcessResult after =
      explainBoard(answered, "x", {"--level", "search", "--depth", "1", "--top", "0"});
  ASSERT_EQ(after.exitStatus, 0) << after.err;
  const std::string reason = only(linesStartingWith(after.out, "reason: "));
  EXPECT_FALSE(reason.starts_with("reason: wins by fours")) << reason;
  EXPECT_FALSE(reason.starts_with("reason: wins in one")) << reason;
}

TEST(ExplainSearch, NamesAWinByThreats) {
  const ProcessResult result =
      explainBoard(threatsPosition(), "x", {"--level", "search", "--depth", "4", "--top", "0"});
  ASSERT_EQ(result.exitStatus, 0) << result.err;
  const std::string reason = only(linesStartingWith(result.out, "reason: "));
  EXPECT_TRUE(reason.starts_with("reason: wins by threats: 9,9")) << reason;
  EXPECT_EQ(searchMove(result.out), (Move{9, 9}));
  // Forced before the main search.
  EXPECT_EQ(linesStartingWith(result.out, "search: depth 0, ").size(), 1u) << result.out;
}

// The output but for the time the search took.
std::string withoutTime(const std::string& out) {
  return std::regex_replace(out, std::regex(R"(nodes, \d+ ms)"), "nodes, ? ms");
}

TEST(ExplainSearch, AFixedDepthGivesTheSameAnswerEveryTime) {
  for (const char* rule : {"freestyle", "renju"}) {
    SCOPED_TRACE(rule);
    const std::vector<std::string> args = {"--level", "search", "--depth", "4", "--rule", rule};
    const ProcessResult first = explainBoard(quietPosition(), "x", args);
    ASSERT_EQ(first.exitStatus, 0) << first.err;
    // The main search decided: a principal variation from the move, four
    // plies deep, and its score.
    const std::string reason = only(linesStartingWith(first.out, "reason: "));
    EXPECT_TRUE(std::regex_match(reason, std::regex(R"(reason: pv: (\d+,\d+ ?){1,} score -?\d+)")))
        << reason;
    EXPECT_EQ(movesOf(reason).front(), searchMove(first.out));
    EXPECT_TRUE(std::regex_match(only(linesStartingWith(first.out, "search: ")),
                                 std::regex(R"(search: depth 4, \d+ nodes, \d+ ms)")));
    for (int again = 0; again < 2; ++again) {
      const ProcessResult next = explainBoard(quietPosition(), "x", args);
      EXPECT_EQ(withoutTime(next.out), withoutTime(first.out));
    }
  }
}

TEST(ExplainSearch, ShowsTheSearchsMoveBesideTheTables) {
  const ProcessResult result =
      explainBoard(twoWinsPosition(), "x", {"--level=search", "--depth=2", "--top", "0"});
  ASSERT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(only(linesStartingWith(result.out, "move: ")),
            "move: 5,9 by the search, 14,15 by the table");
  EXPECT_EQ(only(linesStartingWith(result.out, "reason: ")), "reason: wins in one at 5,9");
  // Board row R is line R + 3; cell C at 3 + 3C.
  const std::vector<std::string> lines = linesOf(result.out);
  EXPECT_EQ(lines[12].substr(3 + 3 * 5, 3), "[x]") << lines[12];
  EXPECT_EQ(lines[18].substr(3 + 3 * 14, 3), "(x)") << lines[18];
  EXPECT_EQ(linesStartingWith(result.out, "(x)    the table's move").size(), 1u);

  // Under exact only 14,15 wins, and both play it.
  const ProcessResult exact = explainBoard(
      twoWinsPosition(), "x", {"--level=search", "--depth=2", "--rule=exact", "--top", "0"});
  EXPECT_EQ(only(linesStartingWith(exact.out, "move: ")),
            "move: 14,15 by the search and the table");
  EXPECT_EQ(only(linesStartingWith(exact.out, "reason: ")), "reason: wins in one at 14,15");
  EXPECT_TRUE(linesStartingWith(exact.out, "(x)").empty());
}

TEST(ExplainSearch, NoMoveWhenBlackMayTakeNoPoint) {
  const ProcessResult result = explainBoard(
      testing::onlyOverlinesLeft(), "x", {"--level", "search", "--rule", "renju", "--depth", "2"});
  ASSERT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(only(linesStartingWith(result.out, "move: ")),
            "move: none (every free point is forbidden for black, x)");
  EXPECT_EQ(only(linesStartingWith(result.out, "reason: ")), "reason: no move");
}

TEST(ExplainSearch, TheTableLevelIsTheViewAsItWas) {
  for (const char* rule : {"freestyle", "renju"}) {
    SCOPED_TRACE(rule);
    const ProcessResult plain = explainBoard(testing::renjuPosition(), "x", {"--rule", rule});
    const ProcessResult table =
        explainBoard(testing::renjuPosition(), "x", {"--level", "table", "--rule", rule});
    ASSERT_EQ(table.exitStatus, 0) << table.err;
    EXPECT_EQ(table.out, plain.out);
    EXPECT_TRUE(linesStartingWith(table.out, "reason: ").empty());
  }
}

TEST(ExplainSearch, CommandLine) {
  struct Case {
    std::vector<std::string> args;
    int exitStatus;
  };
  const Case cases[] = {
      {{"--level"}, 2},
      {{"--level", "deep"}, 2},
      {{"--level", "search", "--time"}, 2},
      {{"--level", "search", "--time", "-1"}, 2},
      {{"--level", "search", "--time", "3600001"}, 2},
      {{"--level", "search", "--time", "1s"}, 2},
      {{"--level", "search", "--depth", "0"}, 2},
      {{"--level", "search", "--depth", "65"}, 2},
      {{"--time", "100"}, 2},
      {{"--level", "table", "--depth", "3"}, 2},
      // The default bound, about a second.
      {{"--level", "search"}, 0},
      {{"--depth=1", "--level=search", "--time=50"}, 0},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const std::string& arg : c.args) joined += arg + " ";
    SCOPED_TRACE(joined);
    const ProcessResult result = explainBoard(quietPosition(), "x", c.args);
    EXPECT_EQ(result.exitStatus, c.exitStatus) << result.err;
    if (c.exitStatus == 2) {
      EXPECT_EQ(result.out, "");
      EXPECT_NE(result.err.find("Usage: quorvel-explain"), std::string::npos) << result.err;
    } else {
      EXPECT_EQ(linesStartingWith(result.out, "reason: ").size(), 1u) << result.out;
    }
  }
}

}  // namespace
}  // namespace quorvel
