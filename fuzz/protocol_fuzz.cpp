// Arbitrary bytes as what a manager sends pbrain-quorvel, line by line
// through the session the program runs, checking after every line what any
// answer must leave true. The same bytes then go through the protocol's loop
// without threads (replayProtocol: the program's reader and writer), which
// must print exactly the answers seen here.
//
// A search runs in turn, here as there, and the line after its command
// stands for what comes while it runs: YXSTOP stops it before it begins, so
// that the answer of a search cut short is checked like any other, and END
// ends before it answers. So every run of an input is the same.
//
// Input layout: the bytes are the input stream itself, with no framing, so
// that every seed is a readable session as a manager would send it.
//
// Built twice: at the table's level, and at the search's (QUORVEL_FUZZ_SEARCH),
// where each move is held to a small node cap so that an input runs in
// moments: INFO lines that would lift the cap or set a clock are left out.
// INFO thread_num goes through to both: whatever its value, the threads stay
// from 1 to the cores, and the node cap counts all of them together. Several
// threads make the search's answers depend on their timing, so an input that
// gave the search more than one is held to every check but the sameness of
// the two runs.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/text.h"
#include "pbrain/parse.h"
#include "pbrain/protocol.h"
#include "pbrain/session.h"
#include "pbrain/settings.h"
#include "pbrain/stones.h"
#include "rules/rules.h"

namespace quorvel::pbrain {
namespace {

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "violated: %s\n", what);
  std::abort();
}

// The program's reader (protocol.cpp) cuts its input the same way: lines end
// at LF, carriage returns are dropped wherever they stand, a last line without
// LF counts, and a line keeps its first 4096 bytes and is marked as cut.
// Comparing with the program's own loop below keeps the two alike.
constexpr std::size_t maxKeptLineLength = 4096;

struct InputLine {
  std::string text;
  bool cut = false;
};

std::vector<InputLine> splitLines(std::string_view input) {
  std::vector<InputLine> lines;
  std::size_t start = 0;
  while (start < input.size()) {
    std::size_t end = std::min(input.find('\n', start), input.size());
    InputLine line;
    for (char c : input.substr(start, end - start)) {
      if (c == '\r') continue;
      if (line.text.size() < maxKeptLineLength) {
        line.text += c;
      } else {
        line.cut = true;
      }
    }
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

// The session's board, copied so that the boards before and after a line
// can be compared whole.
struct Snapshot {
  int width;
  int height;
  std::vector<Stone> cells;  // row by row

  bool operator==(const Snapshot&) const = default;
  bool contains(Point p) const { return p.x >= 0 && p.x < width && p.y >= 0 && p.y < height; }
  Stone at(Point p) const { return cells[static_cast<std::size_t>(p.y * width + p.x)]; }
  bool empty() const {
    return std::all_of(cells.begin(), cells.end(), [](Stone s) { return s == Stone::none; });
  }
  bool full() const {
    return std::none_of(cells.begin(), cells.end(), [](Stone s) { return s == Stone::none; });
  }
};

// Boards of other sizes than 20 x 20 came with a size of their own; read it
// when it is there.
template <typename AnyStones>
Snapshot boardOf(const AnyStones& stones) {
  Snapshot board{defaultSize.width, defaultSize.height, {}};
  if constexpr (requires { stones.size().width; }) {
    board.width = stones.size().width;
    board.height = stones.size().height;
  }
  require(board.width >= 1 && board.height >= 1, "the board has a size");
  for (int y = 0; y < board.height; ++y) {
    for (int x = 0; x < board.width; ++x) board.cells.push_back(stones.at(Point{x, y}));
  }
  return board;
}

// The cells where the two boards of one size differ.
std::vector<Point> changedCells(const Snapshot& before, const Snapshot& after) {
  std::vector<Point> changed;
  for (int y = 0; y < before.height; ++y) {
    for (int x = 0; x < before.width; ++x) {
      if (before.at({x, y}) != after.at({x, y})) changed.push_back({x, y});
    }
  }
  return changed;
}

// "x,y" as the engine writes a cell: decimal numbers without signs, spaces
// or leading zeros.
std::optional<Point> moveIn(std::string_view answer) {
  std::size_t comma = answer.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  auto number = [](std::string_view digits) -> std::optional<int> {
    if (digits.empty() || digits.size() > 3 || (digits.size() > 1 && digits[0] == '0')) {
      return std::nullopt;
    }
    int value = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    return value;
  };
  std::optional<int> x = number(answer.substr(0, comma));
  std::optional<int> y = number(answer.substr(comma + 1));
  if (!x || !y) return std::nullopt;
  return Point{*x, *y};
}

// A move answers BEGIN, TURN and PLAY on the board as it was, and the DONE
// of a BOARD block on the board the block laid down.
void checkMove(Point move, std::string_view line, const Session& session, const Snapshot& before,
               const Snapshot& after) {
  require(after.width == before.width && after.height == before.height,
          "a move leaves the board's size as it was");
  require(after.contains(move), "a move is on the board");
  require(after.at(move) == Stone::own, "the own side's stone stands on the cell answered");
  if (!equalIgnoringCase(splitCommand(line).word, "DONE")) {
    require(before.at(move) == Stone::none, "a move is a cell that was free");
    return;
  }
  // The block's own board is not to be seen from outside, but the board now
  // must be that board and the engine's choice on it, which is a free cell.
  // The search keeps what it learnt between moves, so only the table's
  // choice can be asked for again from scratch.
  if (session.settings().level != Level::table) return;
  Stones chosenOn = session.stones();
  chosenOn.put(move, Stone::none);
  Brain brain;
  require(brain.chooseMove(chosenOn, session.settings()).move == move,
          "the move after DONE is the engine's choice");
}

// A swap2 answer is SWAP, or stones on the board, each "x,y",
// separated by single spaces.
void checkSwap2Answer(std::string_view answer, const Snapshot& board) {
  if (answer == "SWAP") return;
  std::vector<Point> stones;
  while (true) {
    std::size_t space = answer.find(' ');
    std::optional<Point> stone = moveIn(answer.substr(0, space));
    require(stone.has_value(), "a swap2 answer is SWAP or stones");
    require(board.contains(*stone), "a swap2 stone is on the board");
    for (Point earlier : stones) require(!(earlier == *stone), "swap2 stones are distinct");
    stones.push_back(*stone);
    if (space == std::string_view::npos) break;
    answer.remove_prefix(space + 1);
  }
  require(stones.size() == 1 || stones.size() == 2 || stones.size() == 3,
          "a swap2 answer places one to three stones");
}

// YXNBEST names a free cell and lays no stone; at the table's level it is
// the move BEGIN would play.
void checkNamedMove(Point move, const Session& session, const Snapshot& before,
                    const Snapshot& after) {
  require(after == before, "YXNBEST lays no stone");
  require(after.contains(move) && after.at(move) == Stone::none, "YXNBEST names a free cell");
  if (session.settings().level != Level::table) return;
  Brain brain;
  require(brain.chooseMove(session.stones(), session.settings()).move == move,
          "YXNBEST names the engine's move");
}

// "FORBID " and four digits a cell, x then y, then ".": free cells of the
// board, black's forbidden points under renju and none otherwise.
void checkForbidden(std::string_view answer, const Session& session, const Snapshot& board) {
  require(answer.starts_with("FORBID ") && answer.ends_with("."), "FORBID ... .");
  std::string_view cells = answer.substr(7, answer.size() - 8);
  require(cells.size() % 4 == 0, "four digits a forbidden point");
  require(cells.empty() || session.settings().rule.renju, "forbidden points only under renju");
  const Position position = session.stones().position();
  for (std::size_t i = 0; i < cells.size(); i += 4) {
    for (std::size_t j = i; j < i + 4; ++j) require(cells[j] >= '0' && cells[j] <= '9', "digits");
    const Point p{(cells[i] - '0') * 10 + (cells[i + 1] - '0'),
                  (cells[i + 2] - '0') * 10 + (cells[i + 3] - '0')};
    require(board.contains(p) && board.at(p) == Stone::none, "a forbidden point is a free cell");
    require(forbiddenKind(position, p.y, p.x, position.toMove) != Forbidden::none,
            "a point listed is forbidden");
  }
}

void checkAnswer(const std::string& answer, std::string_view line, const Session& session,
                 const Snapshot& before, const Snapshot& after) {
  require(!answer.empty(), "an answer is never an empty line");
  require(answer.find_first_of("\r\n") == std::string::npos, "an answer is exactly one line");

  const std::string_view word = splitCommand(line).word;
  if (equalIgnoringCase(word, "YXSHOWFORBID") && !answer.starts_with("ERROR ")) {
    require(after == before, "YXSHOWFORBID changes nothing");
    checkForbidden(answer, session, after);
    return;
  }
  if (equalIgnoringCase(word, "YXNBEST")) {
    if (std::optional<Point> move = moveIn(answer)) {
      checkNamedMove(*move, session, before, after);
      return;
    }
  }

  // A swap2 block's DONE lays no stone, so a choice of one stone must not be
  // taken for a move. (A BOARD block's DONE lays its stones and the move,
  // and leaves the board as it was only when the block was that board but
  // for the move, which then passes as a stone of an opening too.)
  if (equalIgnoringCase(trimSpaces(line), "DONE") && after == before &&
      !answer.starts_with("ERROR ")) {
    checkSwap2Answer(answer, after);
    return;
  }
  if (std::optional<Point> move = moveIn(answer)) {
    checkMove(*move, line, session, before, after);
    return;
  }
  if (after == before) return;
  // Only a new game, a stone taken back, or the one TURN that fills the
  // last cell (the stone stays, and there is no move to answer) change the
  // board without a move.
  bool sameSize = after.width == before.width && after.height == before.height;
  std::vector<Point> changed = sameSize ? changedCells(before, after) : std::vector<Point>{};
  if (answer == "OK") {
    bool takenBack = changed.size() == 1 && after.at(changed[0]) == Stone::none;
    require(after.empty() || takenBack, "an OK starts anew or takes back one stone");
    return;
  }
  require(answer.starts_with("ERROR "), "only OK, a move or ERROR change the board");
  bool filledLast = changed.size() == 1 && before.at(changed[0]) == Stone::none &&
                    after.at(changed[0]) == Stone::opposing && after.full();
  require(filledLast, "an ERROR never changes the board, but for the stone that filled it");
}

}  // namespace
}  // namespace quorvel::pbrain

namespace quorvel::pbrain {
namespace {

#ifdef QUORVEL_FUZZ_SEARCH
constexpr Level fuzzedLevel = Level::search;

bool liftsTheCap(std::string_view line) {
  CommandLine command = splitCommand(line);
  if (!equalIgnoringCase(command.word, "INFO")) return false;
  std::string_view key = splitCommand(command.argument).word;
  for (std::string_view pinned : {"max_node", "max_depth", "timeout_turn", "timeout_match",
                                  "time_left", "level", "max_memory"}) {
    if (equalIgnoringCase(key, pinned)) return true;
  }
  return false;
}

std::string pinnedInput(std::string_view input) {
  // A small table too: each input starts two sessions, and each takes its
  // table's memory anew.
  std::string kept = "INFO max_node 300\nINFO max_memory 2000000\n";
  for (const InputLine& line : splitLines(input)) {
    if (liftsTheCap(line.text)) continue;
    kept += line.text;
    kept += '\n';
  }
  return kept;
}
#else
constexpr Level fuzzedLevel = Level::table;

// This build fuzzes the table's level: INFO level, which would switch to
// the search's (where a clock the analysis boards send means "think until
// stopped", and nothing stops a fuzzed session), is left out, and so is
// hash_size, which would size a table up to a gigabyte. The search's build
// fuzzes that level with its caps pinned.
std::string pinnedInput(std::string_view input) {
  std::string kept;
  while (!input.empty()) {
    const std::size_t end = std::min(input.find('\n'), input.size() - 1);
    const std::string_view raw = input.substr(0, end + 1);
    input.remove_prefix(end + 1);
    std::string text(raw);
    std::erase(text, '\r');
    std::erase(text, '\n');
    const CommandLine command = splitCommand(text);
    const std::string_view key = splitCommand(command.argument).word;
    if (equalIgnoringCase(command.word, "INFO") &&
        (equalIgnoringCase(key, "hash_size") || equalIgnoringCase(key, "level"))) {
      continue;
    }
    kept += raw;
  }
  return kept;
}
#endif

}  // namespace
}  // namespace quorvel::pbrain

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel::pbrain;
  using quorvel::equalIgnoringCase;
  const std::string pinned = pinnedInput({reinterpret_cast<const char*>(data), size});
  std::string_view input = pinned;

  Session session(fuzzedLevel);
  std::string answers;
  bool threaded = false;
  const std::vector<InputLine> lines = splitLines(input);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const InputLine& line = lines[i];
    const Snapshot before = boardOf(session.stones());
    const bool wasInBlock = session.inBoardBlock();
    Reply reply = session.handleLine(line.text, line.cut);
    // The loop's reader knows END and YXSTOP by themselves, whatever the
    // session's state: it must know them as the session does.
    require(reply.end == isEndCommand(line.text, line.cut), "END is known alike by both");
    if (isStopCommand(line.text, line.cut)) {
      require(!reply.answer && !reply.searches, "a stop with no search is answered by nothing");
    }
    if (reply.searches) {
      require(!reply.answer && !reply.end, "a search comes before the answer");
      require(session.settings().level == Level::search, "only the search's level searches");
      const InputLine* next = i + 1 < lines.size() ? &lines[i + 1] : nullptr;
      if (next && isEndCommand(next->text, next->cut)) break;
      const std::atomic<bool> stop{next && isStopCommand(next->text, next->cut)};
      reply = session.search(&stop);
      require(!reply.searches, "a search gives the answer");
    }
    const Snapshot after = boardOf(session.stones());
    for (const std::string& message : reply.messages) {
      require(
          reply.answer.has_value() || equalIgnoringCase(splitCommand(line.text).word, "YXSHOWINFO"),
          "a note comes before an answer, but for YXSHOWINFO's own");
      require(message.find_first_of("\r\n") == std::string::npos, "a note is one line");
      answers += "MESSAGE " + message + '\n';
    }
    if (reply.answer) {
      checkAnswer(*reply.answer, line.text, session, before, after);
      answers += *reply.answer + '\n';
    } else {
      // Only a YXBOARD block lays its stones without a word: at its DONE,
      // or on its one line.
      const bool endsYxBlock =
          (wasInBlock && equalIgnoringCase(trimSpaces(line.text), "DONE")) ||
          (!wasInBlock && equalIgnoringCase(splitCommand(line.text).word, "YXBOARD"));
      require(after == before || endsYxBlock,
              "a line without an answer leaves the board as it was");
      require(!session.inBoardBlock() || after == before, "a block lays its stones at its end");
    }
    const int threads = session.settings().threads;
    require(threads >= 1 && threads <= availableCores(), "the threads are 1 to the cores");
    threaded = threaded || (threads > 1 && session.settings().level == Level::search);
    if (reply.end) break;
  }

  std::istringstream in{std::string(input)};
  std::ostringstream out;
  require(replayProtocol(in, out, fuzzedLevel) == 0, "the loop ends with status 0");
  require(threaded || out.str() == answers,
          "the loop prints the answers of its lines, one line each");
  return 0;
}
