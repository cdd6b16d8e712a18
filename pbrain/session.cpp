#include "pbrain/session.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "common/text.h"
#include "pbrain/parse.h"
#include "rules/rules.h"

namespace quorvel::pbrain {
namespace {

constexpr std::string_view aboutLine =
    R"(name="Quorvel", version="1.0", author="Quorvel developers", country="CZ")";

Reply answer(std::string text) { return {std::move(text), false, {}}; }
Reply ending() { return {std::nullopt, true, {}}; }
Reply error(std::string_view reason) { return answer("ERROR " + std::string(reason)); }
Reply silence() { return {}; }
Reply awaitingSearch() {
  Reply reply;
  reply.searches = true;
  return reply;
}

std::string pointText(Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

// A number as FORBID lists it: two digits, with a leading zero.
std::string twoDigits(int n) { return std::string(1, char('0' + n / 10)) + char('0' + n % 10); }

}  // namespace

bool isStopCommand(std::string_view line, bool cut) {
  return !cut && equalIgnoringCase(trimSpaces(line), "YXSTOP");
}

bool isEndCommand(std::string_view line, bool cut) {
  return !cut && equalIgnoringCase(trimSpaces(line), "END");
}

const Session::Command Session::commands[] = {
    {"START", &Session::start, true},
    {"RECTSTART", &Session::rectStart, true},
    {"RESTART", &Session::restart, false},
    {"BEGIN", &Session::begin, false},
    {"TURN", &Session::turn, true},
    {"BOARD", &Session::board, false},
    {"DONE", &Session::done, false},
    {"PLAY", &Session::play, true},
    {"TAKEBACK", &Session::takeBack, true},
    {"INFO", &Session::info, true},
    {"ABOUT", &Session::about, false},
    {"END", &Session::end, false},
    {"SWAP2BOARD", &Session::swap2Board, false},
    {"YXSTOP", &Session::yxStop, false},
    {"YXBOARD", &Session::yxBoard, true},
    {"YXNBEST", &Session::yxNBest, true},
    {"YXSHOWFORBID", &Session::yxShowForbid, false},
    {"YXHASHCLEAR", &Session::yxHashClear, false},
    {"YXSHOWINFO", &Session::yxShowInfo, false},
};

Session::Session(Level level, int threads) {
  settings_.level = level;
  settings_.threads = threads;
}

Reply Session::handleLine(std::string_view line, bool cut) {
  if (trimSpaces(line).empty()) return silence();
  // A stop that comes when no search runs finds nothing to stop: the
  // manager could not know that the answer was already on its way. Inside a
  // block it is no stone, so as not to spoil the block.
  if (isStopCommand(line, cut)) return silence();
  if (block_) return withNote(handleBoardLine(line, cut));
  if (swap2_) return withNote(handleSwap2Line(line, cut));
  return withNote(handleCommand(line, cut));
}

Reply Session::withNote(Reply reply) {
  if (!reply.answer) return reply;
  std::vector<std::string> notes = std::exchange(pendingNotes_, {});
  if (pendingNote_) notes.insert(notes.begin(), *std::exchange(pendingNote_, std::nullopt));
  if (!notes.empty()) {
    notes.insert(notes.end(), reply.messages.begin(), reply.messages.end());
    reply.messages = std::move(notes);
  }
  return reply;
}

Reply Session::handleCommand(std::string_view line, bool cut) {
  CommandLine command = splitCommand(line);
  for (const Command& known : commands) {
    if (!equalIgnoringCase(command.word, known.word)) continue;
    // An INFO line is never answered. One cut short is ignored: its value
    // is not known whole.
    if (known.handler == &Session::info) return cut ? silence() : info(command.argument);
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
  if (isEndCommand(text)) return ending();
  return addBoardEntry(text);
}

Reply Session::addBoardEntry(std::string_view text) {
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
  if (!block->answersWithMove) return silence();
  return answerEngineMove();
}

Reply Session::answerEngineMove(bool places, int bestMoves) {
  // A search takes its time: the caller decides where it runs.
  if (settings_.level == Level::search) {
    pendingSearch_.emplace(PendingSearch{std::nullopt, places, bestMoves});
    return awaitingSearch();
  }
  return engineMove(places, bestMoves);
}

Reply Session::search(const std::atomic<bool>* stop, SearchObserver* observer) {
  std::optional<PendingSearch> pending = std::exchange(pendingSearch_, std::nullopt);
  if (!pending) return silence();
  brain_.setStop(stop);
  Reply reply;
  if (pending->swap2Opening) {
    reply = swap2Choice(*pending->swap2Opening);
  } else {
    brain_.setObserver(observer);
    reply = engineMove(pending->places, pending->bestMoves);
    brain_.setObserver(nullptr);
  }
  brain_.setStop(nullptr);
  return withNote(std::move(reply));
}

Reply Session::engineMove(bool places, int bestMoves) {
  MoveAnswer choice = brain_.chooseMove(stones_, settings_, bestMoves);
  if (!choice.move) return error(choice.error);
  if (places) stones_.put(*choice.move, Stone::own);
  return answer(pointText(*choice.move));
}

Reply Session::startAnew(Size size) {
  // A refused size leaves the game as it was: the manager may still go on
  // with the board it had.
  if (!isPlayableSize(size)) {
    return error("unsupported size: each side must be " + std::to_string(smallestSide) + " to " +
                 std::to_string(largestSide));
  }
  stones_ = Stones(size);
  brain_.prepare(settings_);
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
  block_.emplace(BoardBlock{Stones(stones_.size()), {}, {}, true});
  return silence();
}

Reply Session::yxBoard(std::string_view argument) {
  block_.emplace(BoardBlock{Stones(stones_.size()), {}, {}, false});
  // The web calculator sends the whole block on the command's line, its
  // stones and DONE separated by spaces; without DONE the block goes on
  // over the lines that follow.
  while (!argument.empty()) {
    const CommandLine piece = splitCommand(argument);
    argument = piece.argument;
    if (!equalIgnoringCase(piece.word, "DONE")) {
      addBoardEntry(piece.word);
      continue;
    }
    if (!argument.empty()) rejectBoardLine("words after DONE");
    return finishBoardBlock();
  }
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

Reply Session::info(std::string_view argument) {
  CommandLine entry = splitCommand(argument);
  std::optional<std::string> note = applyInfo(settings_, entry.word, entry.argument);
  if (equalIgnoringCase(entry.word, "rule")) {
    // Only the rule in force is spoken of: a later rule replaces the note.
    pendingNote_ = std::move(note);
  } else if (note && std::find(saidNotes_.begin(), saidNotes_.end(), *note) == saidNotes_.end()) {
    // A board sends its settings again before each analysis: once is enough.
    saidNotes_.push_back(*note);
    pendingNotes_.push_back(std::move(*note));
  }
  // Memory for the search is taken between moves, never during one.
  // So are the threads started.
  if (equalIgnoringCase(entry.word, "max_memory") || equalIgnoringCase(entry.word, "level") ||
      equalIgnoringCase(entry.word, "hash_size") || equalIgnoringCase(entry.word, "thread_num")) {
    brain_.prepare(settings_);
  }
  return silence();
}

Reply Session::about(std::string_view) { return answer(std::string(aboutLine)); }

Reply Session::end(std::string_view) { return ending(); }

Reply Session::yxStop(std::string_view) { return silence(); }

Reply Session::yxNBest(std::string_view argument) {
  std::optional<int> count = parseNumber(argument);
  if (!count || *count < 1) return error("YXNBEST takes how many best moves, from 1");
  // No board has more moves than cells: a larger count asks for them all.
  const Size size = stones_.size();
  return answerEngineMove(false, std::min(*count, size.width * size.height));
}

Reply Session::yxShowForbid(std::string_view) {
  const Position position = stones_.position();
  std::string text = "FORBID ";
  // Only black has forbidden points, and they only matter on its move.
  if (settings_.rule.renju && blackOf(position) == position.toMove) {
    for (int y = 0; y < position.height; ++y) {
      for (int x = 0; x < position.width; ++x) {
        if (forbiddenKind(position, y, x, position.toMove) != Forbidden::none) {
          text += twoDigits(x) + twoDigits(y);
        }
      }
    }
  }
  return answer(text + ".");
}

Reply Session::yxHashClear(std::string_view) {
  brain_.clearTable();
  return silence();
}

Reply Session::yxShowInfo(std::string_view) {
  const int tableKiBLog2 = static_cast<int>(std::bit_width(largestTableBytes(settings_) >> 10)) - 1;
  Reply reply;
  reply.messages = {"INFO MAX_THREAD_NUM " + std::to_string(availableCores()),
                    "INFO MAX_HASH_SIZE " + std::to_string(tableKiBLog2)};
  return reply;
}

Reply Session::swap2Board(std::string_view) {
  swap2_.emplace();
  return silence();
}

Reply Session::handleSwap2Line(std::string_view line, bool cut) {
  auto reject = [this](std::string reason) {
    if (swap2_->firstError.empty()) swap2_->firstError = std::move(reason);
    return silence();
  };
  if (cut) return reject("line too long");
  std::string_view text = trimSpaces(line);
  if (equalIgnoringCase(text, "DONE")) return finishSwap2Block();
  if (isEndCommand(text)) return ending();
  Parsed<Point> p = parsePoint(text, stones_.size());
  if (!p.value) return reject(std::move(p.error));
  size_t index = static_cast<size_t>(p.value->y * largestSide + p.value->x);
  if (swap2_->listed.test(index)) return reject("a cell is listed twice");
  swap2_->listed.set(index);
  swap2_->stones.push_back(*p.value);
  return silence();
}

Reply Session::finishSwap2Block() {
  Swap2Block block = *std::exchange(swap2_, std::nullopt);
  if (!block.firstError.empty()) return error(block.firstError);
  size_t count = block.stones.size();
  if (count != 0 && count != 3 && count != 5) {
    return error("a swap2 opening has 0, 3 or 5 stones");
  }
  if (settings_.level == Level::search) {
    pendingSearch_.emplace(PendingSearch{std::move(block.stones)});
    return awaitingSearch();
  }
  return swap2Choice(block.stones);
}

Reply Session::swap2Choice(const std::vector<Point>& opening) {
  Swap2Answer choice = brain_.chooseSwap2(stones_.size(), opening, settings_);
  if (choice.swap) return answer("SWAP");
  std::string text;
  for (Point p : choice.stones) {
    if (!text.empty()) text += ' ';
    text += pointText(p);
  }
  return answer(text);
}

}  // namespace quorvel::pbrain
