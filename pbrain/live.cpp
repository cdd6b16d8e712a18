#include "pbrain/live.h"

#include <algorithm>
#include <charconv>

#include "pbrain/settings.h"
#include "search/reason.h"
#include "search/winchance.h"

namespace quorvel::pbrain {
namespace {

std::string moveText(Move move) {
  return std::to_string(move.column) + "," + std::to_string(move.row);
}

// Three decimals with a point, whatever the locale.
std::string chanceText(double chance) {
  char text[16];
  const auto result = std::to_chars(text, text + sizeof text, chance, std::chars_format::fixed, 3);
  return std::string(text, result.ptr);
}

std::string realtimeLine(const char* what, Move move) {
  return std::string("MESSAGE REALTIME ") + what + " " + moveText(move);
}

// The search's reason for a report, as for a finished search's result.
SearchResult resultOf(const DepthReport& report) {
  SearchResult result;
  if (!report.line.empty()) result.move = report.line.moves[0];
  result.reason = report.reason;
  result.line = report.line;
  result.score = report.score;
  result.depth = report.depth;
  result.nodes = report.nodes;
  return result;
}

}  // namespace

void LineWriter::write(const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  std::lock_guard lock(mutex_);
  for (const std::string& line : lines) out_ << line << '\n';
  out_ << std::flush;
}

std::string movesText(const MoveLine& line) {
  std::string text;
  for (const Move move : line) {
    if (!text.empty()) text += ' ';
    text += moveText(move);
  }
  return text;
}

std::string evalText(int score) {
  if (const std::optional<int> plies = pliesToFive(score)) {
    return (score > 0 ? "+M" : "-M") + std::to_string((*plies + 2) / 2);
  }
  return std::to_string(score);
}

std::vector<std::string> depthBlock(const DepthReport& report) {
  const std::int64_t ms = report.elapsed.count();
  // Under a millisecond the speed is taken over one.
  const std::uint64_t speed =
      report.nodes * 1000 / static_cast<std::uint64_t>(std::max<std::int64_t>(ms, 1));
  return {
      "INFO PV " + std::to_string(report.rank),
      "INFO NUMPV " + std::to_string(report.ranks),
      "INFO DEPTH " + std::to_string(report.depth),
      "INFO SELDEPTH " + std::to_string(report.selDepth),
      // The search counts its nodes for all its best moves together.
      "INFO NODES " + std::to_string(report.nodes),
      "INFO TOTALNODES " + std::to_string(report.nodes),
      "INFO TOTALTIME " + std::to_string(ms),
      "INFO SPEED " + std::to_string(speed),
      "INFO EVAL " + evalText(report.score),
      "INFO WINRATE " + chanceText(winChance(report.score)),
      "INFO BESTLINE " + movesText(report.line),
      "INFO PV DONE",
  };
}

std::string depthSummary(const DepthReport& best) {
  return "depth " + std::to_string(best.depth) + "-" + std::to_string(best.selDepth) + " ev " +
         evalText(best.score) + " n " + std::to_string(best.nodes / 1000) + "k tm " +
         std::to_string(best.elapsed.count()) + " pv " + movesText(best.line);
}

std::string depthReason(const DepthReport& best) { return "reason: " + reasonLine(resultOf(best)); }

RealtimeLines::RealtimeLines(Clock::time_point start) : last_(start) {}

void RealtimeLines::record(RootEvent event, Move move) {
  switch (event) {
    case RootEvent::newDepth:
      // The board clears its marks: what waits belongs to the depth before,
      // but the best move so far is still the best.
      refresh_ = true;
      started_.reset();
      done_.reset();
      lost_.clear();
      best_ = lastBest_;
      break;
    case RootEvent::started: started_ = move; break;
    case RootEvent::done:
      done_ = move;
      if (started_ == move) started_.reset();
      break;
    case RootEvent::lost:
      if (started_ == move) started_.reset();
      if (done_ == move) done_.reset();
      if (lost_.size() < waitingLosses &&
          std::find(lost_.begin(), lost_.end(), move) == lost_.end()) {
        lost_.push_back(move);
      }
      break;
    case RootEvent::best:
      best_ = move;
      lastBest_ = move;
      break;
  }
}

std::vector<std::string> RealtimeLines::due(Clock::time_point now) {
  const std::int64_t passedUs =
      std::chrono::duration_cast<std::chrono::microseconds>(now - last_).count();
  last_ = std::max(last_, now);
  creditUs_ = std::min(creditUs_ + std::max<std::int64_t>(passedUs, 0), burstLines * lineCostUs);
  std::vector<std::string> lines;
  auto take = [&](std::string line) {
    if (creditUs_ < lineCostUs) return false;
    creditUs_ -= lineCostUs;
    lines.push_back(std::move(line));
    return true;
  };
  if (refresh_ && take("MESSAGE REALTIME REFRESH")) refresh_ = false;
  if (refresh_) return lines;
  if (best_ && take(realtimeLine("BEST", *best_))) best_.reset();
  while (!lost_.empty() && take(realtimeLine("LOSE", lost_.front()))) lost_.erase(lost_.begin());
  if (done_ && take(realtimeLine("DONE", *done_))) done_.reset();
  if (started_ && take(realtimeLine("POS", *started_))) started_.reset();
  return lines;
}

LiveOutput::LiveOutput(LineWriter& writer, int showDetail)
    : writer_(writer), detail_(showDetail), realtime_(RealtimeLines::Clock::now()) {
  if (detail_ & showRealtime) ticker_ = std::thread(&LiveOutput::tick, this);
}

LiveOutput::~LiveOutput() { finish(); }

void LiveOutput::finish() {
  {
    std::lock_guard lock(mutex_);
    finished_ = true;
  }
  finishing_.notify_all();
  if (ticker_.joinable()) ticker_.join();
}

void LiveOutput::depthDone(const DepthReport* reports, int count) {
  if (!(detail_ & showDepthBlocks) || count < 1) return;
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    std::vector<std::string> block = depthBlock(reports[i]);
    lines.insert(lines.end(), block.begin(), block.end());
  }
  lines.push_back("MESSAGE " + depthSummary(reports[0]));
  lines.push_back("MESSAGE " + depthReason(reports[0]));
  std::lock_guard lock(mutex_);
  if (!finished_) writer_.write(lines);
}

void LiveOutput::rootMove(RootEvent event, Move move) {
  if (!(detail_ & showRealtime)) return;
  std::lock_guard lock(mutex_);
  if (finished_) return;
  realtime_.record(event, move);
  writeDueLines();
}

void LiveOutput::writeDueLines() { writer_.write(realtime_.due(RealtimeLines::Clock::now())); }

void LiveOutput::tick() {
  constexpr auto interval = std::chrono::milliseconds(1000 / RealtimeLines::linesPerSecond);
  std::unique_lock lock(mutex_);
  while (!finishing_.wait_for(lock, interval, [&] { return finished_; })) writeDueLines();
}

}  // namespace quorvel::pbrain
