// The analysis boards' sessions, fed to the protocol loop as each board
// speaks, and its output read as each board reads it: the INFO blocks after
// each depth, the MESSAGE lines, the REALTIME lines and the answers.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pbrain/settings.h"
#include "pbrain_pipes.h"

namespace quorvel::pbrain {
namespace {

using namespace std::chrono_literals;
using pipes::Board;
using pipes::Cell;
using pipes::cellText;
using pipes::Engine;
using pipes::hangLimit;

const std::string aboutLine =
    R"(name="Quorvel", version="1.0", author="Quorvel developers", country="CZ")";

// The boards' "think until I say stop".
const std::vector<std::string> noLimit = {
    "info timeout_turn 2000000", "info timeout_match 100000000", "info time_left 2147483647"};

struct Stone {
  Cell cell;
  int field;  // 1 the engine's, 2 the opponent's
};

// A quiet opening on 15 x 15: nothing forced for either side.
const std::vector<Stone> quiet = {{{7, 7}, 1}, {{8, 8}, 2}, {{8, 6}, 1}, {{9, 7}, 2}};
// A middle game the engine wins by threats (+M7 from 6,7).
const std::vector<Stone> middle = {{{7, 7}, 1}, {{8, 7}, 2}, {{7, 8}, 1}, {{7, 6}, 2},
                                   {{6, 8}, 1}, {{8, 8}, 2}, {{8, 9}, 1}, {{9, 9}, 2},
                                   {{5, 9}, 1}, {{4, 10}, 2}};
// Black's stones with exactly two forbidden points under renju, 8,7 and
// 12,12 (each a double three); white's as many, away in the corners.
const std::vector<Stone> doubleThrees = {{{6, 7}, 1},   {{7, 7}, 1},   {{8, 5}, 1},   {{8, 6}, 1},
                                         {{10, 12}, 1}, {{11, 12}, 1}, {{12, 10}, 1}, {{12, 11}, 1},
                                         {{0, 0}, 2},   {{14, 0}, 2},  {{0, 14}, 2},  {{14, 14}, 2},
                                         {{0, 3}, 2},   {{3, 0}, 2},   {{14, 3}, 2},  {{3, 14}, 2}};

std::string stoneText(const Stone& stone) {
  return cellText(stone.cell) + "," + std::to_string(stone.field);
}

// The block as the desktop board sends it: a line a stone.
std::vector<std::string> yxBoardLines(const std::vector<Stone>& stones,
                                      const std::string& command = "yxboard") {
  std::vector<std::string> lines{command};
  for (const Stone& stone : stones) lines.push_back(stoneText(stone));
  lines.push_back("done");
  return lines;
}

// The block as the web calculator sends it: one line.
std::string yxBoardLine(const std::vector<Stone>& stones) {
  // Piece by piece: mingw-w64's GCC 12 takes the sums for overlapping copies.
  std::string line = "YXBOARD";
  for (const Stone& stone : stones) {
    line += ' ';
    line += stoneText(stone);
  }
  line += " DONE";
  return line;
}

Board boardOf(const std::vector<Stone>& stones) {
  Board board;
  for (const Stone& stone : stones) board.put(stone.cell);
  return board;
}

std::optional<Cell> cellIn(const std::string& text) {
  Cell cell{};
  char comma = 0;
  std::istringstream in(text);
  if (!(in >> cell.x >> comma >> cell.y) || comma != ',' || !in.eof()) return std::nullopt;
  return cell;
}

// One INFO block, every field read as a board reads it.
struct PvBlock {
  int pv = -1;
  int numPv = 0;
  int depth = 0;
  int selDepth = 0;
  std::uint64_t nodes = 0;
  std::uint64_t totalNodes = 0;
  std::int64_t totalTime = -1;
  std::uint64_t speed = 0;
  std::string eval;
  double winRate = -1;
  std::vector<Cell> bestLine;
};

// The evaluation in one order: a win sooner above a win later, above every
// score, above a loss later, above a loss sooner.
std::optional<long long> evalRank(const std::string& text) {
  if (text.size() > 2 && (text.starts_with("+M") || text.starts_with("-M"))) {
    const long long n = std::stoll(text.substr(2));
    if (n < 1) return std::nullopt;
    return text[0] == '+' ? 1'000'000'000LL - n : -1'000'000'000LL + n;
  }
  std::size_t used = 0;
  const long long value = std::stoll(text, &used);
  if (used != text.size()) return std::nullopt;
  return value;
}

// Everything the engine wrote, sorted as a board sorts it.
struct Reading {
  std::vector<PvBlock> blocks;
  std::vector<std::string> realtime;  // after "MESSAGE REALTIME "
  std::vector<std::string> messages;  // the other MESSAGE lines, after "MESSAGE "
  std::vector<std::string> faults;    // what a board could not read

  // The blocks of each depth completed, in order.
  std::vector<std::vector<PvBlock>> depths() const {
    std::vector<std::vector<PvBlock>> groups;
    for (const PvBlock& block : blocks) {
      if (block.pv == 0) groups.emplace_back();
      if (!groups.empty()) groups.back().push_back(block);
    }
    if (!groups.empty() && static_cast<int>(groups.back().size()) < groups.back()[0].numPv) {
      groups.pop_back();
    }
    return groups;
  }
};

class Reader {
 public:
  explicit Reader(Engine& engine) : engine_(engine) {}

  // Reads up to the next answer, sorting what comes before it; nothing if
  // no answer comes by `limit`, or `depthsWanted` depths complete first.
  std::optional<std::string> answer(Reading& reading, std::chrono::milliseconds limit = hangLimit,
                                    std::size_t depthsWanted = 0) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
      if (depthsWanted != 0 && reading.depths().size() >= depthsWanted) return std::nullopt;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left <= 0ms) return std::nullopt;
      std::optional<std::string> line = engine_.nextLine(left);
      if (!line) return std::nullopt;
      if (line->starts_with("INFO ")) {
        readBlockLine(*line, reading);
      } else if (line->starts_with("MESSAGE REALTIME ")) {
        if (block_) reading.faults.push_back("a REALTIME line inside a block");
        reading.realtime.push_back(line->substr(17));
      } else if (line->starts_with("MESSAGE ")) {
        if (block_) reading.faults.push_back("a MESSAGE inside a block");
        reading.messages.push_back(line->substr(8));
      } else {
        if (block_) reading.faults.push_back("an answer inside a block");
        return line;
      }
    }
  }

 private:
  void readBlockLine(const std::string& line, Reading& reading) {
    std::istringstream in(line.substr(5));
    std::string key;
    in >> key;
    std::string value;
    std::getline(in >> std::ws, value);
    if (key == "PV" && value == "DONE") {
      if (!block_ || fields_.size() != 11) {
        reading.faults.push_back("a block without each of its fields once");
      } else {
        reading.blocks.push_back(*block_);
      }
      block_.reset();
      fields_.clear();
      return;
    }
    if (key == "PV") {
      if (block_) reading.faults.push_back("a block not ended");
      block_.emplace();
      fields_.clear();
    }
    if (!block_) {
      reading.faults.push_back("INFO outside a block: " + line);
      return;
    }
    if (!fields_.insert(key).second) reading.faults.push_back("a field twice: " + key);
    try {
      std::size_t used = value.size();
      if (key == "PV") block_->pv = std::stoi(value, &used);
      if (key == "NUMPV") block_->numPv = std::stoi(value, &used);
      if (key == "DEPTH") block_->depth = std::stoi(value, &used);
      if (key == "SELDEPTH") block_->selDepth = std::stoi(value, &used);
      if (key == "NODES") block_->nodes = std::stoull(value, &used);
      if (key == "TOTALNODES") block_->totalNodes = std::stoull(value, &used);
      if (key == "TOTALTIME") block_->totalTime = std::stoll(value, &used);
      if (key == "SPEED") block_->speed = std::stoull(value, &used);
      if (key == "EVAL") {
        block_->eval = value;
        if (!evalRank(value)) used = 0;
      }
      if (key == "WINRATE") block_->winRate = std::stod(value, &used);
      if (key == "BESTLINE") {
        std::istringstream moves(value);
        for (std::string move; moves >> move;) {
          if (std::optional<Cell> cell = cellIn(move)) {
            block_->bestLine.push_back(*cell);
          } else {
            used = 0;
          }
        }
      }
      if (used != value.size()) reading.faults.push_back("unreadable: " + line);
    } catch (const std::exception&) {
      reading.faults.push_back("unreadable: " + line);
    }
  }

  Engine& engine_;
  std::optional<PvBlock> block_;
  std::set<std::string> fields_;
};

// What every block of a depth must show: numbered from 0, as many as NUMPV
// says, the same depth and figures that make sense, each line legal on the
// board from a first move of its own, the evaluations best first.
void checkDepth(const std::vector<PvBlock>& depth, int numPv, const Board& board) {
  ASSERT_EQ(static_cast<int>(depth.size()), numPv);
  std::set<Cell> firstMoves;
  std::optional<long long> previous;
  for (int i = 0; i < numPv; ++i) {
    const PvBlock& block = depth[static_cast<std::size_t>(i)];
    SCOPED_TRACE("PV " + std::to_string(i) + " at depth " + std::to_string(block.depth));
    EXPECT_EQ(block.pv, i);
    EXPECT_EQ(block.numPv, numPv);
    EXPECT_EQ(block.depth, depth[0].depth);
    EXPECT_GE(block.depth, 0);  // 0 for a move a forced step decides
    EXPECT_GE(block.selDepth, block.depth);
    EXPECT_GE(block.totalNodes, block.nodes);
    EXPECT_GE(block.totalTime, 0);
    EXPECT_GE(block.winRate, 0.0);
    EXPECT_LE(block.winRate, 1.0);
    ASSERT_FALSE(block.bestLine.empty());
    Board line = board;
    for (Cell move : block.bestLine) {
      EXPECT_TRUE(line.take(cellText(move))) << cellText(move) << " is not a free cell";
    }
    EXPECT_TRUE(firstMoves.insert(block.bestLine[0]).second) << "a first move twice";
    const std::optional<long long> rank = evalRank(block.eval);
    ASSERT_TRUE(rank);
    if (previous) {
      EXPECT_LE(*rank, *previous) << "EVAL " << block.eval << " after a lower one";
    }
    previous = rank;
  }
}

// The REALTIME lines: REFRESH, or a kind and a free cell.
void checkRealtime(const std::vector<std::string>& lines, const Board& board) {
  for (const std::string& line : lines) {
    if (line == "REFRESH") continue;
    const std::size_t space = line.find(' ');
    const std::string kind = line.substr(0, space);
    EXPECT_TRUE(kind == "POS" || kind == "DONE" || kind == "LOSE" || kind == "BEST") << line;
    std::optional<Cell> cell =
        space == std::string::npos ? std::nullopt : cellIn(line.substr(space + 1));
    ASSERT_TRUE(cell) << line;
    Board free = board;
    EXPECT_TRUE(free.take(cellText(*cell))) << line << ": not a free cell";
  }
}

// The person's lines after each depth: "depth d-s ev e n Nk tm T pv ..."
// and the reason.
void checkPersonLines(const std::vector<std::string>& messages) {
  int depths = 0;
  int reasons = 0;
  for (const std::string& message : messages) {
    if (message.starts_with("depth ")) {
      std::istringstream in(message);
      std::string depth, ev, eval, n, nodes, tm, pv;
      long long time = -1;
      in >> depth >> depth >> ev >> eval >> n >> nodes >> tm >> time >> pv;
      EXPECT_TRUE(ev == "ev" && n == "n" && tm == "tm" && pv == "pv") << message;
      EXPECT_NE(depth.find('-'), std::string::npos) << message;
      EXPECT_TRUE(evalRank(eval)) << message;
      EXPECT_TRUE(nodes.ends_with("k")) << message;
      EXPECT_GE(time, 0) << message;
      ++depths;
    } else if (message.starts_with("reason: ")) {
      ++reasons;
    }
  }
  EXPECT_GE(depths, 1);
  EXPECT_EQ(depths, reasons) << "a reason for each depth";
}

// The desktop board: lower case, a line a stone, several best moves while
// it thinks without a limit, stopped when the person has seen enough.
TEST(AnalysisBoards, TheDesktopBoardsSession) {
  Engine engine;
  Reader reader(engine);
  engine.sendLines({"info show_detail 3", "yxshowinfo"});
  Reading reading;
  ASSERT_EQ(engine.nextLine(), "MESSAGE INFO MAX_THREAD_NUM " + std::to_string(availableCores()));
  ASSERT_EQ(engine.nextLine(), "MESSAGE INFO MAX_HASH_SIZE 20");  // 1 GiB in KiB
  engine.sendLines(noLimit);
  engine.sendLines({"info thread_num 1", "info hash_size 16384", "start 15"});
  ASSERT_EQ(engine.nextLine(), "OK");
  engine.sendLines(yxBoardLines(quiet));
  const auto asked = std::chrono::steady_clock::now();
  engine.send("yxnbest 3");

  // It thinks on, depth after depth, until told to stop.
  EXPECT_EQ(reader.answer(reading, hangLimit, 2), std::nullopt) << "answered unasked";
  const auto thought = std::chrono::steady_clock::now() - asked;
  if (thought < 500ms) {
    EXPECT_EQ(reader.answer(reading,
                            std::chrono::duration_cast<std::chrono::milliseconds>(500ms - thought)),
              std::nullopt)
        << "answered unasked";
  }
  engine.send("yxstop");
  Board board = boardOf(quiet);
  std::optional<std::string> answer = reader.answer(reading);
  EXPECT_TRUE(board.take(answer)) << "a legal move, not " << answer.value_or("nothing");
  // One answer, and nothing more about the search after it.
  engine.send("about");
  EXPECT_EQ(engine.nextLine(), aboutLine);

  EXPECT_EQ(reading.faults, std::vector<std::string>{});
  const std::vector<std::vector<PvBlock>> depths = reading.depths();
  ASSERT_GE(depths.size(), 2u);
  for (const std::vector<PvBlock>& depth : depths) checkDepth(depth, 3, boardOf(quiet));
  for (std::size_t i = 1; i < depths.size(); ++i) {
    EXPECT_GT(depths[i][0].depth, depths[i - 1][0].depth);
  }
  checkPersonLines(reading.messages);
  EXPECT_FALSE(reading.realtime.empty());
  checkRealtime(reading.realtime, boardOf(quiet));
}

// The web calculator: upper case, the block on one line, black's forbidden
// points, and the best moves at a fixed depth.
TEST(AnalysisBoards, TheWebCalculatorsSession) {
  Engine engine;
  Reader reader(engine);
  engine.sendLines({"INFO SHOW_DETAIL 2", "START 15", "INFO RULE 4", "INFO MAX_DEPTH 4",
                    yxBoardLine(doubleThrees), "YXSHOWFORBID"});
  ASSERT_EQ(engine.nextLine(), "OK");
  ASSERT_EQ(engine.nextLine(), "FORBID 08071212.");
  engine.send("YXNBEST 2");
  Reading reading;
  std::optional<std::string> answer = reader.answer(reading);
  Board board = boardOf(doubleThrees);
  board.put({8, 7});  // forbidden: no line starts there
  board.put({12, 12});
  EXPECT_TRUE(board.take(answer)) << "a legal move, not " << answer.value_or("nothing");
  EXPECT_EQ(reading.faults, std::vector<std::string>{});
  ASSERT_FALSE(reading.depths().empty());
  for (const std::vector<PvBlock>& depth : reading.depths()) {
    for (const PvBlock& block : depth) {
      EXPECT_NE(block.bestLine.at(0), (Cell{8, 7}));
      EXPECT_NE(block.bestLine.at(0), (Cell{12, 12}));
    }
  }
  EXPECT_EQ(reading.depths().back()[0].depth, 4);
  EXPECT_TRUE(reading.realtime.empty()) << "show_detail 2 has no REALTIME lines";
  checkPersonLines(reading.messages);
}

// YXNBEST at a fixed depth: as many distinct legal moves as asked, the
// evaluations best first, and the first the move BOARD gets for the same
// position.
TEST(AnalysisBoards, SeveralBestMovesAndTheOnePlayed) {
  struct Case {
    std::string name;
    std::vector<Stone> stones;
    int count;
    int depth;  // of the last report: 0 when a forced step decides alone
  };
  const Case cases[] = {
      {"quiet, three", quiet, 3, 4},
      // A win by threats, and the main search's best of the rest after it.
      {"middle game, four", middle, 4, 4},
      {"middle game, one", middle, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    Reader reader(engine);
    engine.sendLines({"START 15", "INFO max_depth 4", "INFO show_detail 2"});
    ASSERT_EQ(engine.nextLine(), "OK");
    engine.send(yxBoardLine(c.stones));
    engine.send("YXNBEST " + std::to_string(c.count));
    Reading reading;
    std::optional<std::string> best = reader.answer(reading);
    EXPECT_EQ(reading.faults, std::vector<std::string>{});
    const std::vector<std::vector<PvBlock>> depths = reading.depths();
    ASSERT_FALSE(depths.empty());
    const std::vector<PvBlock>& last = depths.back();
    EXPECT_EQ(last[0].depth, c.depth);
    checkDepth(last, c.count, boardOf(c.stones));
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(best, cellText(last[0].bestLine.at(0)));

    std::vector<std::string> block = yxBoardLines(c.stones, "BOARD");
    engine.sendLines({"INFO show_detail 0"});
    engine.sendLines(block);
    EXPECT_EQ(engine.nextLine(), best) << "BOARD's move";
  }
}

// YXSTOP at random moments of searches without a limit, with everything
// shown: each time one legal move, and not a line after it.
TEST(AnalysisBoards, AStopAtAnyMomentGivesOneLegalMove) {
  Engine engine;
  Reader reader(engine);
  engine.sendLines({"START 15", "INFO show_detail 3"});
  engine.sendLines(noLimit);
  ASSERT_EQ(engine.nextLine(), "OK");
  std::mt19937 numbers(20261215);
  std::uniform_int_distribution<int> moment(0, 300);
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    const std::vector<Stone>& stones = round % 3 == 2 ? middle : quiet;
    // YXNBEST, and BOARD, which plays its move.
    engine.send(yxBoardLine(stones));
    if (round % 2 == 0) {
      engine.send("yxnbest 2");
    } else {
      engine.sendLines(yxBoardLines(stones, "board"));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(moment(numbers)));
    engine.send("YXSTOP");
    Reading reading;
    std::optional<std::string> answer = reader.answer(reading);
    Board board = boardOf(stones);
    EXPECT_TRUE(board.take(answer)) << "a legal move, not " << answer.value_or("nothing");
    EXPECT_EQ(reading.faults, std::vector<std::string>{});
    engine.send("ABOUT");
    EXPECT_EQ(engine.nextLine(), aboutLine);
  }
}

// Without show_detail, or with 0, only the answers: what a tournament
// manager sees.
TEST(AnalysisBoards, NothingLiveUnlessAsked) {
  const std::vector<std::vector<std::string>> settings = {
      {}, {"INFO show_detail 3", "INFO show_detail 0"}};
  for (const std::vector<std::string>& detail : settings) {
    SCOPED_TRACE(detail.empty() ? "never sent" : detail.back());
    Engine engine;
    engine.sendLines({"START 15", "INFO max_depth 3"});
    engine.sendLines(detail);
    engine.sendLines({yxBoardLine(middle), "YXNBEST 3", "TURN 0,0", "ABOUT"});
    EXPECT_EQ(engine.nextLine(), "OK");
    EXPECT_TRUE(boardOf(middle).take(engine.nextLine())) << "YXNBEST's move";
    Board board = boardOf(middle);
    board.put({0, 0});
    EXPECT_TRUE(board.take(engine.nextLine())) << "TURN's move";
    EXPECT_EQ(engine.nextLine(), aboutLine);
    engine.closeInput();
    EXPECT_EQ(engine.returned(hangLimit), 0);
    EXPECT_EQ(engine.unread(), "");
  }
}

}  // namespace
}  // namespace quorvel::pbrain
