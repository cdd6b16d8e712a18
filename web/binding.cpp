// The engine as the browser page calls it. One way in: the page's board of
// any size the engine plays, one byte per cell, row by row, with the two
// sides' symbols, and the rule as the protocol's bits (rules/rulecode.h).
// The game files' bytes go through the very readers quorvel uses, and the
// page passes the board they give back in.
//
// The move, the values and their ranking, the breakdown, the forbidden
// points, the winning row, the heat levels, the glyphs and the search's
// answer come from the functions the native programs use, so the page can
// neither play nor explain a move that they would not: this file only
// translates, bytes in and JSON out. The page writes its bytes into the input
// buffer (quorvel_input); a move comes back as a number, everything larger
// as a JSON text that stays valid until the next call. While the search
// analyses, what it reports after each depth goes out as it comes, to the
// handler the worker gives the module (onSearchReport).
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/cp1250.h"
#include "engine/evaluation.h"
#include "engine/move.h"
#include "engine/position.h"
#include "explain/breakdown.h"
#include "explain/cli.h"
#include "explain/picture.h"
#include "explain/report.h"
#include "explain/rulebreakdown.h"
#include "explain/searchreport.h"
#include "gamefiles/board.h"
#include "gamefiles/gamefiles.h"
#include "gamefiles/textreader.h"
#include "positions/bench.h"
#include "rules/rulecode.h"
#include "rules/rulemove.h"
#include "rules/rules.h"
#include "search/progress.h"
#include "search/reason.h"
#include "search/search.h"
#include "search/timeman.h"
#include "search/winchance.h"

// One report of the search, as JSON text, to the module's onSearchReport.
EM_JS(void, quorvel_send_report, (const char* json), {
  if (Module["onSearchReport"]) Module["onSearchReport"](UTF8ToString(json));
});

namespace quorvel {
namespace {

// What the page wrote for the next call.
std::vector<char> input;
// The text the last call returned: the page copies it out at once.
std::string answer;

const char* reply(std::string text) {
  answer = std::move(text);
  return answer.c_str();
}

// A JSON string of UTF-8 text: every message and name here is UTF-8 or ASCII.
std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

const char* failure(FileError error) {
  return reply("{\"error\":" + quoted(cp1250ToUtf8(logText(error))) + "}");
}

const char* noSuchSize() { return reply("{\"error\":\"no such board size\"}"); }

// A move as one number: row * 256 + column.
int moveCode(Move move) { return move.row * 256 + move.column; }

// The move file's text: column first.
std::string moveJson(const std::optional<Move>& move) {
  if (!move) return "null";
  return "\"" + std::to_string(move->column) + "," + std::to_string(move->row) + "\"";
}

// A position with the names of its two sides: `own` moves, as player one.
struct NamedPosition {
  Position marks;
  Side own;
  Side other;
};

// The sizes pbrain-quorvel plays, the game files' among them.
bool isPageBoardSize(int width, int height) { return isPlayedSize(width, height); }

// The page's board: a free cell is "-", a stone the byte of its side's
// symbol; any other byte is neither, as a board file's odd character is.
NamedPosition fromCells(const char* cells, int width, int height, char own, char other) {
  NamedPosition named{emptyPosition(width, height), Side(1, own), Side(1, other)};
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      char cell = cells[row * width + column];
      if (cell == '-') continue;
      if (cell == own) {
        placeStone(named.marks, row, column, Player::one);
      } else if (cell == other) {
        placeStone(named.marks, row, column, Player::two);
      } else {
        markDead(named.marks, row, column);
      }
    }
  }
  return named;
}

// A rule move as one number: moveCode, -1 when no cell is free, -3 when
// every free point is forbidden for black.
constexpr int everyPointForbiddenCode = -3;

int ruleMoveCode(const RuleMove& choice) {
  switch (choice.outcome) {
    case RuleMove::Outcome::move: return moveCode(choice.move);
    case RuleMove::Outcome::everyPointForbidden: return everyPointForbiddenCode;
    case RuleMove::Outcome::noFreeCell: break;
  }
  return -1;
}

// `withRule` adds whether the rule counts the line for nothing; the
// freestyle answers stay as they always were.
std::string lineJson(const LineBreakdown& line, bool withRule) {
  std::string tier = "null";
  std::string tierRow = "null";
  if (line.match.tier != nullptr) {
    tier = quoted(line.match.tier->unit);
    // The five-stone tier has no rows: its entry string is the whole rule.
    if (!line.match.tier->rows.empty()) tierRow = std::to_string(line.match.row);
  }
  return "{\"direction\":" + quoted(directionName(line.direction)) +
         ",\"pattern\":" + quoted(line.pattern.text()) +
         ",\"score\":" + std::to_string(line.score) + ",\"tier\":" + tier +
         ",\"tierRow\":" + tierRow + ",\"rule\":" + quoted(describeMatch(line.match)) +
         (withRule ? std::string(",\"overline\":") + (line.overline ? "true" : "false") : "") + "}";
}

std::string sideJson(const SideBreakdown& side, bool withRule) {
  std::string lines;
  for (const LineBreakdown& line : side.lines) {
    lines += (lines.empty() ? "" : ",") + lineJson(line, withRule);
  }
  return "{\"side\":" + quoted(side.side) + ",\"total\":" + std::to_string(side.total) +
         ",\"lines\":[" + lines + "]}";
}

// A playable cell taken apart for the side to move and its opponent, as the
// rule counts it; under a rule other than freestyle, what the rule says of
// the point ("wins", "forbidden for x: double three", or null) and each
// line's overline.
std::string cellJson(const NamedPosition& named, int row, int column, Rule rule) {
  const CellBreakdown cell = explainCell(named.marks, named.own, named.other, row, column, rule);
  const bool withRule = rule != freestyle;
  return "{\"column\":" + std::to_string(column) + ",\"row\":" + std::to_string(row) +
         ",\"value\":" + std::to_string(cell.value) + ",\"own\":" + sideJson(cell.own, withRule) +
         ",\"other\":" + sideJson(cell.other, withRule) +
         (withRule ? ",\"ruling\":" + (cell.ruling.empty() ? "null" : quoted(cell.ruling)) : "") +
         "}";
}

// A number per cell, row by row; null where no stone can go.
template <typename Number>
std::string gridJson(const Position& marks, const std::vector<ValuedCell>& cells, Number number) {
  std::vector<std::string> texts(static_cast<std::size_t>(marks.width * marks.height), "null");
  for (const ValuedCell& cell : cells) {
    texts[static_cast<std::size_t>(cell.cell.row * marks.width + cell.cell.column)] =
        std::to_string(number(cell.value));
  }
  std::string rows;
  for (int row = 0; row < marks.height; ++row) {
    rows += row == 0 ? "[" : ",[";
    for (int column = 0; column < marks.width; ++column) {
      rows +=
          (column == 0 ? "" : ",") + texts[static_cast<std::size_t>(row * marks.width + column)];
    }
    rows += "]";
  }
  return "[" + rows + "]";
}

// [{"column":c,"row":r,"kind":"double three"}, ...]
std::string forbiddenJson(const std::vector<ForbiddenPoint>& points) {
  std::string texts;
  for (const ForbiddenPoint& point : points) {
    texts += (texts.empty() ? "{" : ",{") + std::string("\"column\":") +
             std::to_string(point.point.column) + ",\"row\":" + std::to_string(point.point.row) +
             ",\"kind\":" + quoted(forbiddenName(point.kind)) + "}";
  }
  return "[" + texts + "]";
}

// What quorvel-explain --top shows: the move, the number of free cells, the
// `top` best cells taken apart, and every free cell's value and heat level
// for shading, all as the rule counts them. Under a rule other than
// freestyle, the rule, black and black's forbidden points besides.
const char* explainReply(const NamedPosition& named, int top, Rule rule) {
  const Position& marks = named.marks;
  const RuleMove move = chooseTableMove(marks, rule);
  const std::vector<ValuedCell> cells = rankCells(
      marks, static_cast<std::size_t>(marks.width * marks.height), ruleValue(marks, rule));
  const std::size_t shown = std::min(cells.size(), static_cast<std::size_t>(std::max(top, 0)));
  std::string bestJson;
  for (auto best = cells.begin(); best != cells.begin() + static_cast<std::ptrdiff_t>(shown);
       ++best) {
    bestJson +=
        (bestJson.empty() ? "" : ",") + cellJson(named, best->cell.row, best->cell.column, rule);
  }
  std::string ruleJson;
  if (rule != freestyle) {
    ruleJson = ",\"rule\":" + quoted(ruleName(rule)) +
               ",\"black\":" + quoted(blackSide(marks, named.own, named.other)) +
               ",\"everyPointForbidden\":" +
               (move.outcome == RuleMove::Outcome::everyPointForbidden ? "true" : "false") +
               ",\"forbidden\":" + forbiddenJson(forbiddenPoints(marks, rule, blackOf(marks)));
  }
  const std::optional<Move> played =
      move.outcome == RuleMove::Outcome::move ? std::optional<Move>(move.move) : std::nullopt;
  return reply("{\"side\":" + quoted(named.own) + ",\"other\":" + quoted(named.other) +
               ",\"move\":" + moveJson(played) + ",\"freeCells\":" + std::to_string(cells.size()) +
               ",\"ownWeight\":" + std::to_string(ownWeight) + ",\"cells\":[" + bestJson +
               "],\"values\":" + gridJson(marks, cells, [](Score value) { return value; }) +
               ",\"levels\":" + gridJson(marks, cells, heatLevel) + ruleJson + "}");
}

// The search level's searcher, made at its first move with the transposition
// table pbrain-quorvel-search takes when the manager names no memory limit,
// so that a search capped by depth visits the very positions it visits.
Searcher& theSearcher() {
  static std::unique_ptr<Searcher> searcher = std::make_unique<Searcher>(tableBytesFor(0));
  return *searcher;
}

// The limits pbrain-quorvel-search takes from a manager that sends
// timeout_turn `turnMs` (negative: not sent) and max_depth `maxDepth` (0: not
// sent).
SearchLimits managerLimits(int turnMs, int maxDepth) {
  TimeControl time;
  if (turnMs >= 0) time.turnMs = turnMs;
  return moveLimits(time, maxDepth, 0);
}

std::string lineJson(const MoveLine& line) {
  std::string moves;
  for (const Move& move : line) moves += (moves.empty() ? "" : ",") + moveJson(move);
  return "[" + moves + "]";
}

std::string millisecondsJson(std::chrono::microseconds elapsed) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", static_cast<double>(elapsed.count()) / 1000.0);
  return text;
}

// A score as the side to move's chance to win, from 0 to 1.
std::string chanceJson(int score) {
  char text[16];
  std::snprintf(text, sizeof text, "%.4f", winChance(score));
  return text;
}

// The search's answer: the move, the reason as the search words it and in
// its parts, and what the search took; `more` adds fields.
std::string searchJson(const SearchResult& result, const std::string& more = "") {
  const std::optional<int> plies = pliesToFive(result.score);
  return "{\"move\":" + moveJson(result.move) + ",\"reason\":" + quoted(reasonLine(result)) +
         ",\"kind\":" + quoted(reasonName(result.reason)) + ",\"line\":" + lineJson(result.line) +
         ",\"threat\":" + lineJson(result.threat) + ",\"score\":" + std::to_string(result.score) +
         ",\"winChance\":" + chanceJson(result.score) +
         ",\"pliesToFive\":" + (plies ? std::to_string(*plies) : "null") +
         ",\"depth\":" + std::to_string(result.depth) +
         ",\"nodes\":" + std::to_string(result.nodes) +
         ",\"elapsedMs\":" + millisecondsJson(result.elapsed) + more + "}";
}

// One of the best moves after a completed depth: its rank, move, score and
// win chance, the reason and the line as the search's answer gives them.
std::string rankedJson(int rank, Move move, int score, SearchReason reason, const MoveLine& line) {
  SearchResult said;
  said.move = move;
  said.reason = reason;
  said.line = line;
  said.score = score;
  const std::optional<int> plies = pliesToFive(score);
  return "{\"rank\":" + std::to_string(rank) + ",\"move\":" + moveJson(said.move) +
         ",\"score\":" + std::to_string(score) + ",\"winChance\":" + chanceJson(score) +
         ",\"pliesToFive\":" + (plies ? std::to_string(*plies) : "null") +
         ",\"reason\":" + quoted(reasonLine(said)) + ",\"kind\":" + quoted(reasonName(reason)) +
         ",\"line\":" + lineJson(line) + "}";
}

std::string reportLineJson(const DepthReport& report) {
  return rankedJson(report.rank, report.line.empty() ? Move{} : *report.line.begin(), report.score,
                    report.reason, report.line);
}

// The best moves a search ended with, best first, as the reports give them.
std::string bestMovesJson(const SearchResult& result) {
  std::string lines;
  for (int rank = 0; rank < result.bestMoveCount; ++rank) {
    const RankedMove& best = result.bestMoves[static_cast<std::size_t>(rank)];
    lines +=
        (rank == 0 ? "" : ",") + rankedJson(rank, best.move, best.score, best.reason, best.line);
  }
  return "[" + lines + "]";
}

// Hands each completed depth to the page as it comes: the depth and what it
// took, and the best moves, best first. The root moves one by one are left
// out: a page redrawn at every one would spend the search's time drawing.
class PageObserver final : public SearchObserver {
 public:
  void depthDone(const DepthReport* reports, int count) override {
    if (count <= 0) return;
    std::string lines;
    for (int i = 0; i < count; ++i) lines += (i == 0 ? "" : ",") + reportLineJson(reports[i]);
    const DepthReport& best = reports[0];
    const std::string json = "{\"depth\":" + std::to_string(best.depth) +
                             ",\"selDepth\":" + std::to_string(best.selDepth) +
                             ",\"nodes\":" + std::to_string(best.nodes) +
                             ",\"elapsedMs\":" + std::to_string(best.elapsed.count()) +
                             ",\"lines\":[" + lines + "]}";
    quorvel_send_report(json.c_str());
  }
  void rootMove(RootEvent /*event*/, Move /*move*/) override {}
};

// The glyph without the blanks that keep a terminal's columns aligned.
std::string trimmedGlyph(const CellText& cell) {
  std::string glyph = cellGlyph(cell);
  std::size_t first = glyph.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return glyph.substr(first, glyph.find_last_not_of(' ') - first + 1);
}

// Every rule the protocol's bits can ask for, once each, by name:
// {"freestyle":0,"exact":1,"renju":4}.
std::string rulesJson() {
  std::vector<std::string_view> names;
  std::string rules;
  for (unsigned bits = 0; bits <= knownRuleBits; ++bits) {
    const Rule rule = ruleOfBits(bits);
    if (std::find(names.begin(), names.end(), ruleName(rule)) != names.end()) continue;
    names.push_back(ruleName(rule));
    rules += (rules.empty() ? "" : ",") + quoted(ruleName(rule)) + ":" +
             std::to_string(bitsOfRule(rule));
  }
  return "{" + rules + "}";
}

}  // namespace
}  // namespace quorvel

using namespace quorvel;

extern "C" {

// Room for `size` bytes of input to the next call; the page writes there.
EMSCRIPTEN_KEEPALIVE char* quorvel_input(std::size_t size) {
  if (input.size() < size) input.resize(size);
  return input.data();
}

// What the page takes as given: the game files' board size and the sizes the
// engine plays, the rules by name with their codes and the default one, the
// weight of the side to move, the number of heat levels, the bounds
// quorvel-explain sets on the cells listed and on the search's depth and
// time, the most best moves one search gives, and each cell text's glyph as
// quorvel-explain draws it (the first
// for the empty text, then one for each byte from 0 to 255).
EMSCRIPTEN_KEEPALIVE const char* quorvel_facts() {
  std::string glyphs = quoted(trimmedGlyph(CellText()));
  for (int byte = 0; byte < 256; ++byte) {
    glyphs += "," + quoted(trimmedGlyph(CellText(1, static_cast<char>(byte))));
  }
  return reply(
      "{\"boardSize\":" + std::to_string(BoardSize) + ",\"minSize\":" +
      std::to_string(smallestPlayedSide) + ",\"maxSize\":" + std::to_string(Position::maxSize) +
      ",\"rules\":" + rulesJson() + ",\"defaultRule\":" + quoted(ruleName(freestyle)) +
      ",\"ownWeight\":" + std::to_string(ownWeight) + ",\"heatLevels\":" +
      std::to_string(heatLevels) + ",\"defaultTop\":" + std::to_string(ExplainOptions{}.top) +
      ",\"maxTop\":" + std::to_string(maxTop) + ",\"maxDepth\":" + std::to_string(maxSearchDepth) +
      ",\"maxTimeMs\":" + std::to_string(maxTimeMs) +
      ",\"maxBestMoves\":" + std::to_string(maxBestMoves) + ",\"glyphs\":[" + glyphs + "]}");
}

// The code of the rule a word names, as rules/rulecode.h reads the words of
// the page's links: "freestyle" or "0", "exact" or "1", "renju" or "4";
// -1 for any other word.
EMSCRIPTEN_KEEPALIVE int quorvel_rule_named(const char* word, std::size_t length) {
  const std::optional<Rule> rule = ruleNamed({word, length});
  return rule ? static_cast<int>(bitsOfRule(*rule)) : -1;
}

// ---- the game files -----------------------------------------------------------

// The side a move file names, {"side":"x"}, or {"error":message}.
EMSCRIPTEN_KEEPALIVE const char* quorvel_read_move_file(const char* moveText,
                                                        std::size_t moveLength) {
  Side symbol;
  TextReader reader(std::string_view(moveText, moveLength));
  if (FileError error = parseMoveText(reader, symbol); error != FileError::none) {
    return failure(error);
  }
  return reply("{\"side\":" + quoted(symbol) + "}");
}

// The board as quorvel reads it, {"rows":[...]}: each row a string of its
// cells' bytes, one character each, up to the first cell the file did not
// reach (a row's unread cells are its last: the line ended); or
// {"error":message}.
EMSCRIPTEN_KEEPALIVE const char* quorvel_read_board_file(const char* boardText,
                                                         std::size_t boardLength) {
  Board board;
  TextReader reader(std::string_view(boardText, boardLength));
  if (FileError error = parseBoardText(reader, board); error != FileError::none) {
    return failure(error);
  }
  std::string rows;
  for (int row = 0; row < BoardSize; ++row) {
    rows += row == 0 ? "\"" : ",\"";
    for (const CellText& cell : board[row]) {
      if (cell.empty()) break;
      // Bytes, not UTF-8: anything but printable ASCII is escaped.
      const auto byte = static_cast<unsigned char>(cell[0]);
      if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\') {
        rows += cell[0];
      } else {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
        rows += escaped;
      }
    }
    rows += '"';
  }
  return reply("{\"rows\":[" + rows + "]}");
}

// ---- the page's board ------------------------------------------------------------
//
// `cells` is width * height bytes, row by row; `own` is the symbol of the
// side to move, `other` its opponent's; `rule` the protocol's rule bits.
// Black is the side that moved first, as the rules layer has it (blackOf).

// The table's move as pbrain-quorvel plays it (under freestyle on 20 × 20,
// quorvel's): row * 256 + column, -1 when no cell is free, -3 when every
// free point is forbidden for black; -2 for a size the engine does not play.
EMSCRIPTEN_KEEPALIVE int quorvel_move(const char* cells, int width, int height, char own,
                                      char other, unsigned rule) {
  if (!isPageBoardSize(width, height)) return -2;
  return ruleMoveCode(
      chooseTableMove(fromCells(cells, width, height, own, other).marks, ruleOfBits(rule)));
}

// quorvel-explain's figures for the `top` best cells (explainReply).
EMSCRIPTEN_KEEPALIVE const char* quorvel_explain(const char* cells, int width, int height, char own,
                                                 char other, unsigned rule, int top) {
  if (!isPageBoardSize(width, height)) return noSuchSize();
  return explainReply(fromCells(cells, width, height, own, other), top, ruleOfBits(rule));
}

// One free cell taken apart, for the cell a person points at: {"cell":...},
// the cell null where no stone can go, which the engine never values.
EMSCRIPTEN_KEEPALIVE const char* quorvel_cell(const char* cells, int width, int height, char own,
                                              char other, unsigned rule, int row, int column) {
  if (!isPageBoardSize(width, height)) return noSuchSize();
  const NamedPosition named = fromCells(cells, width, height, own, other);
  if (!named.marks.contains(row, column) || !named.marks.isPlayable(row, column)) {
    return reply("{\"cell\":null}");
  }
  return reply("{\"cell\":" + cellJson(named, row, column, ruleOfBits(rule)) + "}");
}

// Black's forbidden points under the rule, black being `black`, whoever is
// to move: {"points":[...]} in reading order, none unless the rule is renju.
EMSCRIPTEN_KEEPALIVE const char* quorvel_forbidden(const char* cells, int width, int height,
                                                   char black, char white, unsigned rule) {
  if (!isPageBoardSize(width, height)) return noSuchSize();
  const Position marks = fromCells(cells, width, height, black, white).marks;
  return reply(
      "{\"points\":" + forbiddenJson(forbiddenPoints(marks, ruleOfBits(rule), Player::one)) + "}");
}

// The row the stone on (row, column) wins with under the rule, for black when
// `isBlack` (winningRow): its direction, 0 to 3 in the engine's order (along
// the row, down the column, diagonal, anti-diagonal), or -1 when it wins
// nothing or the cell holds no stone; -2 for a size the engine does not play.
EMSCRIPTEN_KEEPALIVE int quorvel_win(const char* cells, int width, int height, char own, char other,
                                     unsigned rule, int row, int column, int isBlack) {
  if (!isPageBoardSize(width, height)) return -2;
  const std::optional<Direction> direction =
      winningRow(fromCells(cells, width, height, own, other).marks, row, column, ruleOfBits(rule),
                 isBlack != 0);
  return direction ? static_cast<int>(*direction) : -1;
}

// ---- the search level ---------------------------------------------------------

// The move pbrain-quorvel-search plays for the side to move under the rule,
// within managerLimits(turnMs, maxDepth), as searchJson writes it; the page
// runs it in a worker, since a search takes the time it is given.
EMSCRIPTEN_KEEPALIVE const char* quorvel_search(const char* cells, int width, int height, char own,
                                                char other, unsigned rule, int turnMs,
                                                int maxDepth) {
  if (!isPageBoardSize(width, height)) return noSuchSize();
  const Position marks = fromCells(cells, width, height, own, other).marks;
  return reply(
      searchJson(theSearcher().search(marks, ruleOfBits(rule), managerLimits(turnMs, maxDepth))));
}

// The search thinking on the position for as long as it is let, the page's
// analysis: no clock and no depth short of the deepest, the `bestMoves` best
// moves searched, each completed depth reported (PageObserver). The page
// stops it by ending its worker; a search that ends by itself (a win or a
// loss proven, the deepest depth done) answers as quorvel_search does, with
// its best moves besides (`lines`).
EMSCRIPTEN_KEEPALIVE const char* quorvel_analyse(const char* cells, int width, int height, char own,
                                                 char other, unsigned rule, int bestMoves) {
  if (!isPageBoardSize(width, height)) return noSuchSize();
  const Position marks = fromCells(cells, width, height, own, other).marks;
  PageObserver observer;
  SearchLimits limits;
  limits.bestMoves = bestMoves;
  limits.observer = &observer;
  const SearchResult result = theSearcher().search(marks, ruleOfBits(rule), limits);
  return reply(searchJson(result, ",\"lines\":" + bestMovesJson(result)));
}

// The search's bench (positions/bench.h) to `depth`, for measuring the search's
// speed here against the native one: the same positions, the same nodes.
EMSCRIPTEN_KEEPALIVE const char* quorvel_search_bench(int depth) {
  const BenchResult result = runBench(theSearcher(), depth);
  return reply("{\"positions\":" + std::to_string(result.positions) +
               ",\"nodes\":" + std::to_string(result.nodes) +
               ",\"elapsedMs\":" + millisecondsJson(result.elapsed) + "}");
}

}  // extern "C"
