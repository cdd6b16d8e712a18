// The protocol while the engine thinks: lines that come during a search wait
// for its answer, YXSTOP hurries it, END ends at once. The loop runs in this
// process on a thread of its own, spoken to through streams that block like
// a manager's pipes.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "pbrain/protocol.h"
#include "pbrain/session.h"

namespace quorvel::pbrain {
namespace {

using namespace std::chrono_literals;

// Far beyond any answer that comes at once, and still short of the budget
// of the searches below (80 s): only a hang runs into it.
constexpr auto hangLimit = 20s;

// The manager's end of the engine's standard input: what is sent is read in
// order, and a read waits until a line comes or the input is closed.
class InputPipe : public std::streambuf {
 public:
  void send(const std::string& line) {
    std::lock_guard lock(mutex_);
    sent_ += line + "\n";
    changed_.notify_all();
  }
  void close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    changed_.notify_all();
  }

 protected:
  int_type underflow() override {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !sent_.empty() || closed_; });
    if (sent_.empty()) return traits_type::eof();
    reading_ = std::exchange(sent_, {});
    setg(reading_.data(), reading_.data(), reading_.data() + reading_.size());
    return traits_type::to_int_type(reading_[0]);
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string sent_;
  std::string reading_;  // only the loop's reader touches it
  bool closed_ = false;
};

// The engine's standard output, read line by line as it comes.
class OutputPipe : public std::streambuf {
 public:
  // The next whole line without its LF, or nothing when none comes in time.
  std::optional<std::string> nextLine(std::chrono::milliseconds limit = hangLimit) {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, limit, [&] { return written_.find('\n') != std::string::npos; })) {
      return std::nullopt;
    }
    const std::size_t end = written_.find('\n');
    std::string line = written_.substr(0, end);
    written_.erase(0, end + 1);
    return line;
  }
  std::string unread() {
    std::lock_guard lock(mutex_);
    return written_;
  }

 protected:
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    std::lock_guard lock(mutex_);
    written_.append(bytes, static_cast<std::size_t>(count));
    changed_.notify_all();
    return count;
  }
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    xsputn(&byte, 1);
    return c;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string written_;
};

// runProtocol on a thread, as the program runs it on its standard streams.
class Engine {
 public:
  explicit Engine(Level level = Level::search) {
    std::packaged_task<int()> loop([this, level] { return runProtocol(in_, out_, level); });
    returned_ = loop.get_future();
    thread_ = std::thread(std::move(loop));
  }
  ~Engine() {
    input_.close();
    thread_.join();
  }
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  void send(const std::string& line) { input_.send(line); }
  void sendLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) send(line);
  }
  std::optional<std::string> nextLine(std::chrono::milliseconds limit = hangLimit) {
    return output_.nextLine(limit);
  }
  std::string unread() { return output_.unread(); }
  void closeInput() { input_.close(); }
  // The loop's exit status once it has returned; nothing if it is still
  // running after `limit`.
  std::optional<int> returned(std::chrono::milliseconds limit) {
    if (returned_.wait_for(limit) != std::future_status::ready) return std::nullopt;
    return returned_.get();
  }

 private:
  InputPipe input_;
  OutputPipe output_;
  std::istream in_{&input_};
  std::ostream out_{&output_};
  std::future<int> returned_;
  std::thread thread_;
};

struct Cell {
  int x;
  int y;
  auto operator<=>(const Cell&) const = default;
};

std::string cellText(Cell cell) { return std::to_string(cell.x) + "," + std::to_string(cell.y); }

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

// The cells taken on the board the engine plays on.
class Board {
 public:
  explicit Board(const std::vector<Cell>& taken = {}) : taken_(taken.begin(), taken.end()) {}

  // The answer as a cell after checking that it is a free cell of the 15 x
  // 15 board; the cell is then taken.
  std::optional<Cell> take(const std::optional<std::string>& answer) {
    if (!answer) return std::nullopt;
    Cell cell{};
    char comma = 0;
    std::istringstream text(*answer);
    if (!(text >> cell.x >> comma >> cell.y) || comma != ',' || !text.eof()) return std::nullopt;
    if (cell.x < 0 || cell.x >= 15 || cell.y < 0 || cell.y >= 15) return std::nullopt;
    if (!taken_.insert(cell).second) return std::nullopt;
    return cell;
  }
  void put(Cell cell) { taken_.insert(cell); }

 private:
  std::set<Cell> taken_;
};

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
  EXPECT_EQ(reply.message, "rule bits 8 are not known and are ignored");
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
