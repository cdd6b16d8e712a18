// The engine as the browser page calls it. Two ways in:
//
//   - the game files: the bytes a manager would have written into tah.dat and
//     Plocha.dat go through the same readers as in the native programs;
//   - the page's own board of any size the engine plays: one byte per cell,
//     row by row, with the two sides' symbols.
//
// Either way the position becomes the engine's Position, and the move, the
// values, the breakdown, the heat levels and the glyphs come from the very
// functions the native programs use, so the page can neither play nor explain
// a move that they would not. The page writes its bytes into the input buffer
// (quorvel_input); a move comes back as a number, everything larger as a JSON
// text that stays valid until the next call.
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
#include "explain/picture.h"
#include "explain/report.h"
#include "explain/rulebreakdown.h"
#include "gamefiles/board.h"
#include "gamefiles/gamefiles.h"
#include "gamefiles/textreader.h"
#include "positions/bench.h"
#include "rules/rulemove.h"
#include "rules/rules.h"
#include "search/reason.h"
#include "search/search.h"
#include "search/timeman.h"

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

// A move as one number: row * 256 + column, or -1 for none.
int moveCode(const std::optional<Move>& move) { return move ? move->row * 256 + move->column : -1; }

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

NamedPosition fromGameFiles(const GamePosition& read) {
  return {toPosition(read), read.ownSide, read.otherSide};
}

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

bool isPageBoardSize(int width, int height) {
  return width >= 1 && width <= Position::maxSize && height >= 1 && height <= Position::maxSize;
}

// The rule as the page codes it, with the protocol's bits: 0 freestyle, 1
// exact five, 4 renju.
Rule ruleOf(int bits) { return Rule{.exactFive = (bits & 1) != 0, .renju = (bits & 4) != 0}; }

const char* ruleName(Rule rule) {
  if (rule.renju) return "renju";
  return rule.exactFive ? "exact" : "freestyle";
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

// `withOverline` adds whether the rule counts the line for nothing; the
// freestyle answers stay as they always were.
std::string lineJson(const LineBreakdown& line, bool withOverline) {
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
         (withOverline ? std::string(",\"overline\":") + (line.overline ? "true" : "false") : "") +
         "}";
}

std::string sideJson(const SideBreakdown& side, bool withOverline) {
  std::string lines;
  for (const LineBreakdown& line : side.lines) {
    lines += (lines.empty() ? "" : ",") + lineJson(line, withOverline);
  }
  return "{\"side\":" + quoted(side.side) + ",\"total\":" + std::to_string(side.total) +
         ",\"lines\":[" + lines + "]}";
}

// A playable cell taken apart for the side to move and its opponent, as the
// rule counts it; with a rule given, what the rule says of the point
// ("wins", "forbidden for x: double three", or null) and each line's overline.
std::string cellJson(const NamedPosition& named, int row, int column, std::optional<Rule> rule) {
  const CellBreakdown cell =
      explainCell(named.marks, named.own, named.other, row, column, rule.value_or(freestyle));
  const bool withRule = rule.has_value();
  return "{\"column\":" + std::to_string(column) + ",\"row\":" + std::to_string(row) +
         ",\"value\":" + std::to_string(cell.value) + ",\"own\":" + sideJson(cell.own, withRule) +
         ",\"other\":" + sideJson(cell.other, withRule) +
         (withRule ? ",\"ruling\":" + (cell.ruling.empty() ? "null" : quoted(cell.ruling)) : "") +
         "}";
}

struct ValuedCell {
  int row;
  int column;
  Score value;
};

// Every playable cell with its value as the rule counts it, in reading order.
std::vector<ValuedCell> valuedCells(const Position& marks, Rule rule) {
  const Player black = blackOf(marks);
  std::vector<ValuedCell> cells;
  for (int row = 0; row < marks.height; ++row) {
    for (int column = 0; column < marks.width; ++column) {
      if (!marks.isPlayable(row, column)) continue;
      const Score value = rule == freestyle ? cellScore(marks, row, column)
                                            : ruleCellScore(marks, row, column, rule, black);
      cells.push_back({row, column, value});
    }
  }
  return cells;
}

// A number per cell, row by row; null where no stone can go.
template <typename Number>
std::string gridJson(const Position& marks, const std::vector<ValuedCell>& cells, Number number) {
  std::vector<std::string> texts(static_cast<std::size_t>(marks.width * marks.height), "null");
  for (const ValuedCell& cell : cells) {
    texts[static_cast<std::size_t>(cell.row * marks.width + cell.column)] =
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

// Black's forbidden points of the position under renju, in reading order:
// [{"column":c,"row":r,"kind":"double three"}, ...].
std::string forbiddenJson(const Position& marks, Player black) {
  std::string points;
  for (int row = 0; row < marks.height; ++row) {
    for (int column = 0; column < marks.width; ++column) {
      const Forbidden kind = forbiddenKind(marks, row, column, black);
      if (kind == Forbidden::none) continue;
      points += (points.empty() ? "{" : ",{") + std::string("\"column\":") +
                std::to_string(column) + ",\"row\":" + std::to_string(row) +
                ",\"kind\":" + quoted(forbiddenName(kind)) + "}";
    }
  }
  return "[" + points + "]";
}

// What quorvel-explain --top shows: the move, the number of free cells, the
// `top` best cells taken apart (equal values in reading order, as the move
// breaks ties), and every free cell's value and heat level for shading.
// With a rule given, everything as that rule counts it, and the rule, black
// and (under renju) black's forbidden points besides.
const char* explainReply(const NamedPosition& named, int top, std::optional<Rule> rule) {
  const Position& marks = named.marks;
  const Rule counted = rule.value_or(freestyle);
  const RuleMove move = chooseTableMove(marks, counted);
  std::vector<ValuedCell> cells = valuedCells(marks, counted);
  std::vector<ValuedCell> best = cells;
  std::stable_sort(best.begin(), best.end(),
                   [](const ValuedCell& a, const ValuedCell& b) { return a.value > b.value; });
  best.resize(std::min(best.size(), static_cast<std::size_t>(std::max(top, 0))));
  std::string bestJson;
  for (const ValuedCell& cell : best) {
    bestJson += (bestJson.empty() ? "" : ",") + cellJson(named, cell.row, cell.column, rule);
  }
  std::string ruleJson;
  if (rule) {
    const Player black = blackOf(marks);
    ruleJson = ",\"rule\":" + quoted(ruleName(*rule)) +
               ",\"black\":" + quoted(black == marks.own() ? named.own : named.other) +
               ",\"everyPointForbidden\":" +
               (move.outcome == RuleMove::Outcome::everyPointForbidden ? "true" : "false") +
               ",\"forbidden\":" + (rule->renju ? forbiddenJson(marks, black) : "[]");
  }
  const std::optional<Move> played =
      move.outcome == RuleMove::Outcome::move ? std::optional<Move>(move.move) : std::nullopt;
  return reply("{\"side\":" + quoted(named.own) + ",\"other\":" + quoted(named.other) +
               ",\"move\":" + moveJson(played) + ",\"freeCells\":" + std::to_string(cells.size()) +
               ",\"ownWeight\":" + std::to_string(ownWeight) + ",\"cells\":[" + bestJson +
               "],\"values\":" + gridJson(marks, cells, [](Score value) { return value; }) +
               ",\"levels\":" + gridJson(marks, cells, heatLevel) + ruleJson + "}");
}

// One free cell taken apart, for the cell a person points at; null for a cell
// that cannot take a stone, which the engine never values.
const char* cellReply(const NamedPosition& named, int row, int column, std::optional<Rule> rule) {
  if (!named.marks.contains(row, column) || !named.marks.isPlayable(row, column)) {
    return reply("{\"cell\":null}");
  }
  return reply("{\"cell\":" + cellJson(named, row, column, rule) + "}");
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
// sent): a depth alone searches to that depth with no clock, so that the move
// depends on the position, the rule and the depth only; otherwise the time
// manager's budget for the turn.
SearchLimits searchLimits(int turnMs, int maxDepth) {
  TimeControl time;
  if (turnMs >= 0) time.turnMs = turnMs;
  return moveLimits(time, maxDepth, 0);
}

const char* reasonName(SearchReason reason) {
  switch (reason) {
    case SearchReason::noMove: return "noMove";
    case SearchReason::winInOne: return "winInOne";
    case SearchReason::blocksFive: return "blocksFive";
    case SearchReason::winsByFours: return "winsByFours";
    case SearchReason::stopsFours: return "stopsFours";
    case SearchReason::principalVariation: return "principalVariation";
  }
  return "noMove";
}

std::string lineJson(const MoveLine& line) {
  std::string moves;
  for (const Move& move : line) moves += (moves.empty() ? "" : ",") + moveJson(move);
  return "[" + moves + "]";
}

// The search's answer: the move, the reason as the search words it and in
// its parts, and what the search took.
std::string searchJson(const SearchResult& result) {
  const std::optional<int> plies = pliesToFive(result.score);
  const double elapsedMs = static_cast<double>(result.elapsed.count()) / 1000.0;
  char elapsed[32];
  std::snprintf(elapsed, sizeof elapsed, "%.3f", elapsedMs);
  return "{\"move\":" + moveJson(result.move) + ",\"reason\":" + quoted(reasonLine(result)) +
         ",\"kind\":" + quoted(reasonName(result.reason)) + ",\"line\":" + lineJson(result.line) +
         ",\"threat\":" + lineJson(result.threat) + ",\"score\":" + std::to_string(result.score) +
         ",\"pliesToFive\":" + (plies ? std::to_string(*plies) : "null") +
         ",\"depth\":" + std::to_string(result.depth) +
         ",\"nodes\":" + std::to_string(result.nodes) + ",\"elapsedMs\":" + elapsed + "}";
}

// The glyph without the blanks that keep a terminal's columns aligned.
std::string trimmedGlyph(const CellText& cell) {
  std::string glyph = cellGlyph(cell);
  std::size_t first = glyph.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return glyph.substr(first, glyph.find_last_not_of(' ') - first + 1);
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

// What the page takes as given: the game files' board size, the largest board
// the engine plays, the weight of the side to move, the number of heat
// levels, and each cell text's glyph as quorvel-explain draws it (the first
// for the empty text, then one for each byte from 0 to 255).
EMSCRIPTEN_KEEPALIVE const char* quorvel_facts() {
  std::string glyphs = quoted(trimmedGlyph(CellText()));
  for (int byte = 0; byte < 256; ++byte) {
    glyphs += "," + quoted(trimmedGlyph(CellText(1, static_cast<char>(byte))));
  }
  return reply("{\"boardSize\":" + std::to_string(BoardSize) + ",\"maxSize\":" +
               std::to_string(Position::maxSize) + ",\"ownWeight\":" + std::to_string(ownWeight) +
               ",\"heatLevels\":" + std::to_string(heatLevels) + ",\"glyphs\":[" + glyphs + "]}");
}

// quorvel's log message for a refusal, in UTF-8.
EMSCRIPTEN_KEEPALIVE const char* quorvel_log_text(int error) {
  return reply(cp1250ToUtf8(logText(static_cast<FileError>(error))));
}

// ---- the game files ---------------------------------------------------------

// The move quorvel writes for the files (moveCode), -1 when the board has no
// free cell, or -2 - the FileError when quorvel would refuse the files.
EMSCRIPTEN_KEEPALIVE int quorvel_files_move(const char* moveText, std::size_t moveLength,
                                            const char* boardText, std::size_t boardLength) {
  PositionRead read = parsePosition({moveText, moveLength}, {boardText, boardLength});
  if (read.error != FileError::none) return -2 - static_cast<int>(read.error);
  return moveCode(chooseMove(toPosition(read.position)));
}

EMSCRIPTEN_KEEPALIVE const char* quorvel_files_explain(const char* moveText, std::size_t moveLength,
                                                       const char* boardText,
                                                       std::size_t boardLength, int top) {
  PositionRead read = parsePosition({moveText, moveLength}, {boardText, boardLength});
  if (read.error != FileError::none) return failure(read.error);
  return explainReply(fromGameFiles(read.position), top, std::nullopt);
}

EMSCRIPTEN_KEEPALIVE const char* quorvel_files_cell(const char* moveText, std::size_t moveLength,
                                                    const char* boardText, std::size_t boardLength,
                                                    int row, int column) {
  PositionRead read = parsePosition({moveText, moveLength}, {boardText, boardLength});
  if (read.error != FileError::none) return failure(read.error);
  return cellReply(fromGameFiles(read.position), row, column, std::nullopt);
}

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

// The board as quorvel reads it, each cell its byte, or -1 for a cell the file
// did not reach; or {"error":message}.
EMSCRIPTEN_KEEPALIVE const char* quorvel_read_board_file(const char* boardText,
                                                         std::size_t boardLength) {
  Board board;
  TextReader reader(std::string_view(boardText, boardLength));
  if (FileError error = parseBoardText(reader, board); error != FileError::none) {
    return failure(error);
  }
  std::string rows;
  for (int row = 0; row < BoardSize; ++row) {
    std::string cells;
    for (int column = 0; column < BoardSize; ++column) {
      const CellText& cell = board[row][column];
      cells += column == 0 ? "" : ",";
      cells += cell.empty() ? "-1" : std::to_string(static_cast<unsigned char>(cell[0]));
    }
    rows += (row == 0 ? "[" : ",[") + cells + "]";
  }
  return reply("{\"cells\":[" + rows + "]}");
}

// ---- the page's board of any size ----------------------------------------------

// `cells` is width * height bytes, row by row; `own` is the symbol of the side
// to move. The move as moveCode, or -1 when no cell is free; -2 for a size the
// engine does not play.
EMSCRIPTEN_KEEPALIVE int quorvel_board_move(const char* cells, int width, int height, char own,
                                            char other) {
  if (!isPageBoardSize(width, height)) return -2;
  return moveCode(chooseMove(fromCells(cells, width, height, own, other).marks));
}

EMSCRIPTEN_KEEPALIVE const char* quorvel_board_explain(const char* cells, int width, int height,
                                                       char own, char other, int top) {
  if (!isPageBoardSize(width, height)) return reply("{\"error\":\"no such board size\"}");
  return explainReply(fromCells(cells, width, height, own, other), top, std::nullopt);
}

EMSCRIPTEN_KEEPALIVE const char* quorvel_board_cell(const char* cells, int width, int height,
                                                    char own, char other, int row, int column) {
  if (!isPageBoardSize(width, height)) return reply("{\"error\":\"no such board size\"}");
  return cellReply(fromCells(cells, width, height, own, other), row, column, std::nullopt);
}

// ---- the page's board under a rule ---------------------------------------------
//
// `rule` is ruleOf's code. Black is the side that moved first, as the rules
// layer has it (blackOf).

// The table's move under the rule as ruleMoveCode gives it; -2 for a size the
// engine does not play.
EMSCRIPTEN_KEEPALIVE int quorvel_board_rule_move(const char* cells, int width, int height, char own,
                                                 char other, int rule) {
  if (!isPageBoardSize(width, height)) return -2;
  return ruleMoveCode(
      chooseTableMove(fromCells(cells, width, height, own, other).marks, ruleOf(rule)));
}

EMSCRIPTEN_KEEPALIVE const char* quorvel_board_rule_explain(const char* cells, int width,
                                                            int height, char own, char other,
                                                            int top, int rule) {
  if (!isPageBoardSize(width, height)) return reply("{\"error\":\"no such board size\"}");
  return explainReply(fromCells(cells, width, height, own, other), top, ruleOf(rule));
}

EMSCRIPTEN_KEEPALIVE const char* quorvel_board_rule_cell(const char* cells, int width, int height,
                                                         char own, char other, int row, int column,
                                                         int rule) {
  if (!isPageBoardSize(width, height)) return reply("{\"error\":\"no such board size\"}");
  return cellReply(fromCells(cells, width, height, own, other), row, column, ruleOf(rule));
}

// Black's forbidden points under renju, whoever is to move: {"points":[...]}
// as forbiddenJson writes them.
EMSCRIPTEN_KEEPALIVE const char* quorvel_board_forbidden(const char* cells, int width, int height,
                                                         char black, char white) {
  if (!isPageBoardSize(width, height)) return reply("{\"error\":\"no such board size\"}");
  return reply("{\"points\":" +
               forbiddenJson(fromCells(cells, width, height, black, white).marks, Player::one) +
               "}");
}

// Whether the stone of `own` on (row, column) makes a row that wins under the
// rule (makesWin, for black when `ownIsBlack`): the direction of such a row,
// 0 to 3 in the engine's order (along the row, down the column, diagonal,
// anti-diagonal), or -1 when it does not win or the cell holds no such stone.
EMSCRIPTEN_KEEPALIVE int quorvel_board_win(const char* cells, int width, int height, char own,
                                           char other, int row, int column, int rule,
                                           int ownIsBlack) {
  if (!isPageBoardSize(width, height)) return -2;
  Position marks = fromCells(cells, width, height, own, other).marks;
  if (!marks.contains(row, column) || !marks.hasStone(row, column, Player::one)) return -1;
  clearCell(marks, row, column);
  const Rule counted = ruleOf(rule);
  const bool isBlack = ownIsBlack != 0;
  if (!makesWin(marks, row, column, Player::one, counted, isBlack)) return -1;
  // The row that makes it win, for showing: exactly five, or longer where
  // that wins too.
  for (std::size_t i = 0; i < directions.size(); ++i) {
    const int length = rowLength(marks, row, column, Player::one, directions[i]);
    if (length == 5 || (length > 5 && overlineWins(counted, isBlack))) return static_cast<int>(i);
  }
  return -1;
}

// ---- the search level ---------------------------------------------------------

// The move pbrain-quorvel-search plays for the side to move under the rule,
// within searchLimits(turnMs, maxDepth), as searchJson writes it; the page
// runs it in a worker, since a search takes the time it is given.
EMSCRIPTEN_KEEPALIVE const char* quorvel_board_search(const char* cells, int width, int height,
                                                      char own, char other, int rule, int turnMs,
                                                      int maxDepth) {
  if (!isPageBoardSize(width, height)) return reply("{\"error\":\"no such board size\"}");
  const Position marks = fromCells(cells, width, height, own, other).marks;
  return reply(
      searchJson(theSearcher().search(marks, ruleOf(rule), searchLimits(turnMs, maxDepth))));
}

// The search's bench (positions/bench.h) to `depth`, for measuring the search's
// speed here against the native one: the same positions, the same nodes.
EMSCRIPTEN_KEEPALIVE const char* quorvel_search_bench(int depth) {
  const BenchResult result = runBench(theSearcher(), depth);
  char elapsed[32];
  std::snprintf(elapsed, sizeof elapsed, "%.3f",
                static_cast<double>(result.elapsed.count()) / 1000.0);
  return reply("{\"positions\":" + std::to_string(result.positions) +
               ",\"nodes\":" + std::to_string(result.nodes) + ",\"elapsedMs\":" + elapsed + "}");
}

}  // extern "C"
