#include "pbrain/session.h"

#include <utility>

#include "common/text.h"
#include "pbrain/parse.h"

namespace quorvel::pbrain {
namespace {

constexpr std::string_view aboutLine =
    R"(name="Quorvel", version="1.0", author="Quorvel developers", country="CZ")";

Reply answer(std::string text) { return {std::move(text), false}; }
Reply error(std::string_view reason) { return answer("ERROR " + std::string(reason)); }
Reply silence() { return {}; }

std::string pointText(Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

}  // namespace

const Session::Command Session::commands[] = {
    {"START", &Session::start, true},       {"RECTSTART", &Session::rectStart, true},
    {"RESTART", &Session::restart, false},  {"BEGIN", &Session::begin, false},
    {"TURN", &Session::turn, true},         {"BOARD", &Session::board, false},
    {"DONE", &Session::done, false},        {"PLAY", &Session::play, true},
    {"TAKEBACK", &Session::takeBack, true}, {"INFO", &Session::info, true},
    {"ABOUT", &Session::about, false},      {"END", &Session::end, false},
};

Reply Session::handleLine(std::string_view line, bool cut) {
  if (trimSpaces(line).empty()) return silence();
  return block_ ? handleBoardLine(line, cut) : handleCommand(line, cut);
}

Reply Session::handleCommand(std::string_view line, bool cut) {
  CommandLine command = splitCommand(line);
  for (const Command& known : commands) {
    if (!equalIgnoringCase(command.word, known.word)) continue;
    // An INFO line is never answered, however long: the engine has no use
    // for any of them.
    if (known.handler == &Session::info) return silence();
    if (cut) return error("line too long");
    if (!known.takesArgument && !command.argument.empty()) {
      return error(std::string(known.word) + " takes no argument");
    }
    return (this->*known.handler)(command.argument);
  }
  return answer("UNKNOWN command not understood");
}

Reply Session::handleBoardLine(std::string_view line, bool cut) {
  // An over-long line is a bad line of the block, whatever it begins with:
  // only its start was kept, so it is not known to say DONE or END.
  if (cut) return rejectBoardLine("line too long");
  std::string_view text = trimSpaces(line);
  if (equalIgnoringCase(text, "DONE")) return finishBoardBlock();
  // The manager stopping the match wins over the block it left unfinished;
  // the position stays as it was, as at the end of the input.
  if (equalIgnoringCase(text, "END")) return {std::nullopt, true};

  // Any other command here is a bad line of the block like any other.
  Parsed<BoardEntry> entry = parseBoardEntry(text, block_->stones.size());
  if (!entry.value) return rejectBoardLine(std::move(entry.error));
  Point p = entry.value->point;
  size_t index = static_cast<size_t>(p.y * largestSide + p.x);
  if (block_->listed.test(index)) return rejectBoardLine("a cell is listed twice");
  block_->listed.set(index);
  if (entry.value->field == ownField) block_->stones.put(p, Stone::own);
  if (entry.value->field == opposingField) block_->stones.put(p, Stone::opposing);
  return silence();
}

Reply Session::rejectBoardLine(std::string reason) {
  // The block gets one answer, so it names the first fault.
  if (block_->firstError.empty()) block_->firstError = std::move(reason);
  return silence();
}

Reply Session::finishBoardBlock() {
  std::optional<BoardBlock> block = std::exchange(block_, std::nullopt);
  if (!block->firstError.empty()) return error(block->firstError);
  stones_ = block->stones;
  return answerEngineMove();
}

Reply Session::answerEngineMove() {
  std::optional<Point> move = stones_.chooseEngineMove();
  if (!move) return error("no empty cell left on the board");
  stones_.put(*move, Stone::own);
  return answer(pointText(*move));
}

Reply Session::startAnew(Size size) {
  // A refused size leaves the game as it was: the manager may still go on
  // with the board it had.
  if (!isPlayableSize(size)) {
    return error("unsupported size: each side must be " + std::to_string(smallestSide) + " to " +
                 std::to_string(largestSide));
  }
  stones_ = Stones(size);
  return answer("OK");
}

Reply Session::start(std::string_view argument) {
  std::optional<int> side = parseNumber(argument);
  if (!side) return error("board size must be a number");
  return startAnew(Size{*side, *side});
}

Reply Session::rectStart(std::string_view argument) {
  Parsed<Size> size = parseRectangle(argument);
  if (!size.value) return error(size.error);
  return startAnew(*size.value);
}

Reply Session::restart(std::string_view) {
  stones_.clear();
  return answer("OK");
}

Reply Session::begin(std::string_view) { return answerEngineMove(); }

Reply Session::turn(std::string_view argument) {
  Parsed<Point> p = parsePoint(argument, stones_.size());
  if (!p.value) return error(p.error);
  if (stones_.at(*p.value) != Stone::none) return error("the cell is already taken");
  stones_.put(*p.value, Stone::opposing);
  return answerEngineMove();
}

Reply Session::board(std::string_view) {
  block_.emplace(BoardBlock{Stones(stones_.size()), {}, {}});
  return silence();
}

Reply Session::done(std::string_view) { return error("DONE without BOARD"); }

Reply Session::play(std::string_view argument) {
  Parsed<Point> p = parsePoint(argument, stones_.size());
  if (!p.value) return error(p.error);
  if (stones_.at(*p.value) != Stone::none) return error("the cell is already taken");
  stones_.put(*p.value, Stone::own);
  return answer(pointText(*p.value));
}

Reply Session::takeBack(std::string_view argument) {
  Parsed<Point> p = parsePoint(argument, stones_.size());
  if (!p.value) return error(p.error);
  if (stones_.at(*p.value) == Stone::none) return error("no stone to take back there");
  stones_.put(*p.value, Stone::none);
  return answer("OK");
}

Reply Session::info(std::string_view) { return silence(); }

Reply Session::about(std::string_view) { return answer(std::string(aboutLine)); }

Reply Session::end(std::string_view) { return {std::nullopt, true}; }

}  // namespace quorvel::pbrain
