// The protocol while the engine thinks: lines that come during a search wait
// for its answer, YXSTOP hurries it, END ends at once. The loop runs in this
// process on a thread of its own, spoken to through streams that block like
// a manager's pipes.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pbrain/session.h"
#include "pbrain_pipes.h"

namespace quorvel::pbrain {
namespace {

using namespace std::chrono_literals;
using pipes::Board;
using pipes::Cell;
using pipes::cellText;
using pipes::Engine;
using pipes::hangLimit;

// An opening on 15 x 15 with no win in sight for either side, so that the
// search takes all the time it is given.
const std::vector<Cell> ownStones = {{7, 7}};
const std::vector<Cell> opposingStones = {{8, 8}};

std::vector<std::string> boardBlock() {
  std::vector<std::string> lines{"BOARD"};
  for (Cell cell : ownStones) lines.push_back(cellText(cell) + ",1");
  for (Cell cell : opposingStones) lines.push_back(cellText(cell) + ",2");
  lines.push_back("DONE");
  return lines;
}

// The board of the block above.
Board blockBoard() {
  Board board(ownStones);
  for (Cell cell : opposingStones) board.put(cell);
  return board;
}

// The position above with the engine's quick answer to it on the board, then
// 80 s to think about each move from now on.
void setUp(Engine& engine, Board& board) {
  engine.sendLines({"START 15", "INFO max_node 200"});
  ASSERT_EQ(engine.nextLine(), "OK");
  engine.sendLines(boardBlock());
  ASSERT_TRUE(board.take(engine.nextLine())) << "a legal move";
  engine.sendLines({"INFO max_node 0", "INFO timeout_turn 100000"});
}

const std::string aboutLine =
    R"(name="Quorvel", version="1.0", author="Quorvel developers", country="CZ")";

TEST(PbrainWhileSearching, CommandsWaitForTheSearchsAnswerInOrder) {
  Engine engine;
  Board board = blockBoard();
  setUp(engine, board);
  engine.sendLines({"TURN 12,2", "ABOUT", "PLAY 0,0", "TAKEBACK 0,0"});
  engine.sendLines(boardBlock());
  engine.send("PLAY 0,0");
  board.put({12, 2});
  // Nothing may overtake the search's answer, not even what the table
  // answers at once.
  EXPECT_EQ(engine.nextLine(300ms), std::nullopt) << "answered while the search runs";

  // The stop ends the TURN's search, and the BOARD's that waits behind it
  // as soon as it begins.
  engine.send("YXSTOP");
  EXPECT_TRUE(board.take(engine.nextLine())) << "a legal move for TURN";
  EXPECT_EQ(engine.nextLine(), aboutLine);
  EXPECT_EQ(engine.nextLine(), "0,0");
  EXPECT_EQ(engine.nextLine(), "OK");
  EXPECT_TRUE(blockBoard().take(engine.nextLine())) << "a legal move for BOARD";
  EXPECT_EQ(engine.nextLine(), "0,0");
  engine.closeInput();
  EXPECT_EQ(engine.returned(hangLimit), 0);
  EXPECT_EQ(engine.unread(), "");
}

// Each command that searches, stopped: one answer, as the command gives it
// after a search that ran its course.
TEST(PbrainWhileSearching, AStopGivesOneAnswerAtOnce) {
  struct Case {
    std::string name;
    std::vector<std::string> lines;
    std::vector<Cell> taken;  // besides the game's stones before it
  };
  const std::vector<Case> cases = {
      {"TURN", {"TURN 12,2"}, {{12, 2}}},
      {"BEGIN", {"BEGIN"}, {}},
      {"BOARD", boardBlock(), {}},
      // The opening is laid on an empty board of its own.
      {"SWAP2BOARD", {"SWAP2BOARD", "7,7", "8,7", "7,8", "DONE"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    Board game = blockBoard();
    setUp(engine, game);
    Board board = c.name == "BOARD"        ? blockBoard()
                  : c.name == "SWAP2BOARD" ? Board({{7, 7}, {8, 7}, {7, 8}})
                                           : game;
    for (Cell cell : c.taken) board.put(cell);
    engine.sendLines(c.lines);
    std::this_thread::sleep_for(50ms);  // the search under way
    engine.sendLines({"YXSTOP", "YXSTOP"});
    std::optional<std::string> answer = engine.nextLine();
    if (c.name == "SWAP2BOARD" && answer == "SWAP") {
      // Black taken: a choice the swap2 search may make.
    } else {
      EXPECT_TRUE(board.take(answer)) << "a legal move, not " << answer.value_or("nothing");
    }
    // A later stop finds no search and is answered by nothing.
    engine.sendLines({"YXSTOP", "ABOUT"});
    EXPECT_EQ(engine.nextLine(), aboutLine) << "a second answer";
  }
}

TEST(PbrainWhileSearching, AStopWithNoSearchIsAnsweredByNothing) {
  for (Level level : {Level::table, Level::search}) {
    SCOPED_TRACE(levelName(level));
    Engine engine(level);
    engine.sendLines(
        {"YXSTOP", "START 15", "yxstop ", "INFO max_node 200", "BEGIN", "YXSTOP", "ABOUT"});
    EXPECT_EQ(engine.nextLine(), "OK");
    EXPECT_TRUE(Board().take(engine.nextLine())) << "a legal move";
    EXPECT_EQ(engine.nextLine(), aboutLine);
  }
}

// END ends the search at hand and returns without a word more: not its
// answer, nor those of the lines waiting behind it.
TEST(PbrainWhileSearching, EndDuringASearchReturnsAtOnce) {
  Engine engine;
  Board board = blockBoard();
  setUp(engine, board);
  engine.sendLines({"TURN 12,2", "ABOUT", "PLAY 0,0"});
  std::this_thread::sleep_for(50ms);
  engine.sendLines({"END", "ABOUT"});
  EXPECT_EQ(engine.returned(hangLimit), 0) << "still searching";
  EXPECT_EQ(engine.unread(), "");
}

// The session alone, with no thread: a searched answer waits for search(),
// which a stop raised before it begins still answers with a legal move.
TEST(PbrainWhileSearching, TheSessionHandsTheSearchToItsCaller) {
  Session session(Level::search);
  ASSERT_EQ(session.handleLine("START 15").answer, "OK");
  session.handleLine("INFO timeout_turn 100000");
  session.handleLine("INFO rule 9");
  for (const std::string& line : boardBlock()) {
    Reply reply = session.handleLine(line);
    EXPECT_EQ(reply.answer, std::nullopt);
    EXPECT_EQ(reply.searches, line == "DONE");
  }
  const std::atomic<bool> stop{true};
  Reply reply = session.search(&stop);
  EXPECT_FALSE(reply.searches);
  // The note on the rule waits for the answer that comes.
  EXPECT_EQ(reply.messages, std::vector<std::string>{"rule bits 8 are not known and are ignored"});
  Board board = blockBoard();
  std::optional<Cell> move = board.take(reply.answer);
  ASSERT_TRUE(move) << "a legal move, not " << reply.answer.value_or("nothing");
  EXPECT_EQ(session.stones().at(Point{move->x, move->y}), Stone::own);
  EXPECT_EQ(session.handleLine("PLAY " + cellText(*move)).answer.value_or("").substr(0, 6),
            "ERROR ");
}

// The answer to the block above when the stop is raised before the search
// begins.
std::string stoppedAnswerToBlock() {
  Session session(Level::search);
  session.handleLine("START 15");
  session.handleLine("INFO timeout_turn 100000");
  for (const std::string& line : boardBlock()) session.handleLine(line);
  const std::atomic<bool> stop{true};
  return session.search(&stop).answer.value_or("(none)");
}

// Without threads the line after a searching command stands for what came
// while it ran, so that a script gets the same answers every time.
TEST(PbrainWhileSearching, TheReplayStopsOrEndsByTheNextLine) {
  const std::string setUpLines = "START 15\nINFO timeout_turn 100000\n";
  std::string board;
  for (const std::string& line : boardBlock()) board += line + "\n";
  const std::string move = stoppedAnswerToBlock() + "\n";
  const std::string about = aboutLine + "\n";
  struct Case {
    std::string name;
    std::string script;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"StopAfterTheSearch", board + "YXSTOP\nYXSTOP\nABOUT\n", move + about},
      // Within a block it is no line of the block, and spoils nothing.
      {"StopInTheBlock", "BOARD\nYXSTOP\n" + board.substr(6) + "YXSTOP\nABOUT\n", move + about},
      {"EndAfterTheSearch", board + "END\nABOUT\n", ""},
      {"EndLater", board + "YXSTOP\nABOUT\nEND\nABOUT\n", move + about},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(setUpLines + c.script);
    std::ostringstream out;
    EXPECT_EQ(replayProtocol(in, out, Level::search), 0);
    EXPECT_EQ(out.str(), "OK\n" + c.expected);
  }
}

}  // namespace
}  // namespace quorvel::pbrain
