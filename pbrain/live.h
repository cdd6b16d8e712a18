// What an analysis board sees while the engine thinks (INFO show_detail): a
// block of INFO lines for each best move after each completed depth, a line
// a person reads with the reason, and REALTIME lines about the root moves.
// Nothing of it is written unless the board asks, so a tournament manager
// sees only the answers.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/move.h"
#include "search/progress.h"

namespace quorvel::pbrain {

// Where every line of the program goes: a group of lines at a time, whole
// and flushed once, from whichever thread, so that what the search reports
// and the answers never mix.
class LineWriter {
 public:
  explicit LineWriter(std::ostream& out) : out_(out) {}
  void write(const std::vector<std::string>& lines);

 private:
  std::mutex mutex_;
  std::ostream& out_;
};

// "x,y" for each move, separated by spaces.
std::string movesText(const MoveLine& line);

// The evaluation as EVAL shows it, for the side to move: the score in the
// evaluation's units, or a win found "+Mn" and a loss "-Mn", n counting the
// side's own moves to the end of the game, the one it makes now included.
// Its five on ply p from now (pliesToFive; 0 the move itself, so p is even)
// is p / 2 + 1 own moves away; the opponent's five on ply p (odd) comes
// after (p + 1) / 2 own moves. Both are (p + 2) / 2.
std::string evalText(int score);

// The INFO block of one best move, "INFO PV r" to "INFO PV DONE".
std::vector<std::string> depthBlock(const DepthReport& report);

// What a person reads after each depth, from the best move's report (without
// "MESSAGE "): "depth 11-19 ev 143 n 1834k tm 812 pv 7,7 8,6", and
// "reason: " with the search's reason (search/reason.h).
std::string depthSummary(const DepthReport& best);
std::string depthReason(const DepthReport& best);

// The REALTIME lines, coalesced: they never come faster than linesPerSecond
// (with a burst of burstLines), and a line that has to wait is replaced by a
// newer one of its kind (the latest move started, done, best), so that the
// board sees where the search is rather than where it was.
class RealtimeLines {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int linesPerSecond = 20;
  static constexpr int burstLines = 3;
  // Lost moves waiting to be told; more are dropped until some are written.
  static constexpr std::size_t waitingLosses = 8;

  explicit RealtimeLines(Clock::time_point start);

  void record(RootEvent event, Move move);
  // The lines to write at `now` within the rate, most wanted first: REFRESH,
  // BEST, LOSE, DONE, POS (each "MESSAGE REALTIME ..."). What does not fit
  // waits for a later call.
  std::vector<std::string> due(Clock::time_point now);

 private:
  static constexpr std::int64_t lineCostUs = 1'000'000 / linesPerSecond;

  bool refresh_ = false;
  std::optional<Move> best_;      // waiting to be told
  std::optional<Move> lastBest_;  // told again after a REFRESH
  std::optional<Move> done_;
  std::optional<Move> started_;
  std::vector<Move> lost_;
  std::int64_t creditUs_ = burstLines * lineCostUs;
  Clock::time_point last_;
};

// The observer of one search: formats what the search reports, as
// show_detail asks, and hands it to the writer. The search calls it on its
// own thread; a thread of the observer's own writes the REALTIME lines that
// had to wait, so that none waits long for the next event.
class LiveOutput final : public SearchObserver {
 public:
  LiveOutput(LineWriter& writer, int showDetail);
  ~LiveOutput() override;
  LiveOutput(const LiveOutput&) = delete;
  LiveOutput& operator=(const LiveOutput&) = delete;

  void depthDone(const DepthReport* reports, int count) override;
  void rootMove(RootEvent event, Move move) override;

  // Writes nothing from now on, what waits included: the search's answer
  // comes after the last line about it.
  void finish();

 private:
  void writeDueLines();  // with mutex_ held
  void tick();

  LineWriter& writer_;
  const int detail_;
  std::mutex mutex_;
  std::condition_variable finishing_;
  bool finished_ = false;
  RealtimeLines realtime_;
  std::thread ticker_;
};

}  // namespace quorvel::pbrain
