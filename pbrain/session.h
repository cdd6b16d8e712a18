// One engine's side of a match: the commands of the manager and the answers.
#pragma once

#include <atomic>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pbrain/brain.h"
#include "pbrain/settings.h"
#include "pbrain/stones.h"
#include "search/progress.h"

namespace quorvel::pbrain {

// What one line of input gets back: at most one answer line (without its line
// end), and whether the engine stops after it.
struct Reply {
  std::optional<std::string> answer;
  bool end = false;
  // Notes for the manager, each written as a MESSAGE line before the answer
  // (without "MESSAGE "). Only YXSHOWINFO's come without an answer.
  std::vector<std::string> messages;
  // The answer waits for a search, which Session::search runs: the caller
  // chooses the thread, and whether anything may stop it.
  bool searches = false;
};

// The two lines that act at once, even while a search runs: YXSTOP, which
// hurries the search to its answer, and END. Whatever the session's state, a
// line is one of them exactly when the session takes it so: END ends, even
// inside a block; YXSTOP is answered by nothing, and is no line of a block.
// `cut` marks a line longer than the reader keeps: only its start is known,
// so it is neither.
bool isStopCommand(std::string_view line, bool cut = false);
bool isEndCommand(std::string_view line, bool cut = false);

// The position kept between commands and the state of a BOARD block in
// progress. Bad input leaves the position as it was.
class Session {
 public:
  // `threads`: the search's threads until INFO thread_num says otherwise
  // (1 to availableCores()).
  explicit Session(Level level = Level::table, int threads = 1);

  // `cut` marks a line longer than the reader keeps; only its start is given.
  // At the search level the engine's moves and swap2 choices come back as a
  // reply that `searches`: the session then waits for `search`, which must
  // come before the next line.
  Reply handleLine(std::string_view line, bool cut = false);

  // Runs the search the last line waits for, on the calling thread, and
  // gives that line's reply. Setting `stop` (from any thread) ends the search
  // within a millisecond with the best move found so far; the answer is then
  // made as from a search that ran its course. `observer`, if any, hears of
  // a move's search while it thinks (not of a swap2 choice's).
  Reply search(const std::atomic<bool>* stop = nullptr, SearchObserver* observer = nullptr);

  const Stones& stones() const { return stones_; }
  // A BOARD or YXBOARD block is under way: the lines are its stones.
  bool inBoardBlock() const { return block_.has_value(); }
  const Settings& settings() const { return settings_; }

 private:
  using Handler = Reply (Session::*)(std::string_view argument);
  struct Command {
    std::string_view word;  // upper case; matched regardless of case
    Handler handler;
    bool takesArgument;
  };
  static const Command commands[];

  Reply handleCommand(std::string_view line, bool cut);
  Reply handleBoardLine(std::string_view line, bool cut);
  Reply handleSwap2Line(std::string_view line, bool cut);
  Reply finishSwap2Block();
  Reply withNote(Reply reply);
  Reply rejectBoardLine(std::string reason);
  Reply addBoardEntry(std::string_view text);
  Reply finishBoardBlock();
  Reply answerEngineMove(bool places = true, int bestMoves = 1);
  Reply engineMove(bool places, int bestMoves);
  Reply swap2Choice(const std::vector<Point>& opening);
  Reply startAnew(Size size);

  Reply start(std::string_view argument);
  Reply rectStart(std::string_view argument);
  Reply restart(std::string_view argument);
  Reply begin(std::string_view argument);
  Reply turn(std::string_view argument);
  Reply board(std::string_view argument);
  Reply done(std::string_view argument);
  Reply play(std::string_view argument);
  Reply takeBack(std::string_view argument);
  Reply info(std::string_view argument);
  Reply about(std::string_view argument);
  Reply end(std::string_view argument);
  Reply swap2Board(std::string_view argument);
  Reply yxStop(std::string_view argument);
  Reply yxBoard(std::string_view argument);
  Reply yxNBest(std::string_view argument);
  Reply yxShowForbid(std::string_view argument);
  Reply yxHashClear(std::string_view argument);
  Reply yxShowInfo(std::string_view argument);

  // A BOARD or YXBOARD block is built aside and only replaces the position
  // at DONE, and then only when every line of it was good. It is laid on a
  // board of the size in play when it began.
  struct BoardBlock {
    Stones stones;
    std::bitset<largestSide * largestSide> listed;  // cells named so far, f 3 included
    std::string firstError;                         // empty while all lines are good
    bool answersWithMove = true;                    // BOARD; YXBOARD only lays the stones
  };

  // A SWAP2BOARD block: the opening stones in the order given, black's first.
  struct Swap2Block {
    std::vector<Point> stones;
    std::bitset<largestSide * largestSide> listed;
    std::string firstError;
  };

  Stones stones_;
  std::optional<BoardBlock> block_;
  std::optional<Swap2Block> swap2_;
  Settings settings_;
  Brain brain_;
  // Rule bits the engine does not know, said once before its next answer.
  std::optional<std::string> pendingNote_;
  // The other INFO notes, each said once in a session, before the next answer.
  std::vector<std::string> pendingNotes_;
  std::vector<std::string> saidNotes_;

  // What the line waiting for `search` asked: the engine's move on the board
  // as it stands (played, or only named as YXNBEST does), or (with an
  // opening) the swap2 choice.
  struct PendingSearch {
    std::optional<std::vector<Point>> swap2Opening;
    bool places = true;
    int bestMoves = 1;
  };
  std::optional<PendingSearch> pendingSearch_;
};

}  // namespace quorvel::pbrain
