// Counting the search's nodes and watching its limits: the caller's, and a
// phase's own, tighter ones.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>

#include "search/limits.h"

namespace quorvel {

class Watch {
 public:
  using Clock = std::chrono::steady_clock;

  void start(const SearchLimits& limits) {
    started_ = Clock::now();
    nodes_ = 0;
    nodeCap_ = limits.maxNodes;
    deadline_.reset();
    if (limits.budget) deadline_ = started_ + *limits.budget;
    stop_ = limits.stop;
    stopped_ = stop_ != nullptr && stop_->load(std::memory_order_relaxed);
    endPhase();
  }

  // Counts a node; true when the search must stop.
  bool tick() {
    ++nodes_;
    if (nodes_ >= nodeLimit_) {
      if (nodes_ >= nodeCap_) stopped_ = true;
      phaseStopped_ = true;
    }
    // The clock and the stop flag are read every 32 nodes: often enough to
    // stop well within a millisecond, rarely enough to cost next to nothing.
    if ((nodes_ & 31) == 0 && stop_ != nullptr && stop_->load(std::memory_order_relaxed)) {
      stopped_ = true;
    }
    if ((nodes_ & 31) == 0 && timeLimit_) {
      Clock::time_point now = Clock::now();
      if (deadline_ && now >= *deadline_) stopped_ = true;
      if (now >= *timeLimit_) phaseStopped_ = true;
    }
    return stopped_ || phaseStopped_;
  }
  bool stopped() const { return stopped_ || phaseStopped_; }
  // The caller's limits are reached: nothing more may be searched.
  bool exhausted() const { return stopped_; }

  // A phase that may use `nodes` more nodes and, when the search has a
  // deadline, `share` of the time still left.
  void beginPhase(std::uint64_t nodes, double share) {
    phaseStopped_ = stopped_;
    nodeLimit_ = nodes_ + std::min(nodes, nodeCap_ - std::min(nodeCap_, nodes_));
    nodeLimit_ = std::min(nodeLimit_, nodeCap_);
    timeLimit_ = deadline_;
    if (deadline_) {
      Clock::time_point now = Clock::now();
      if (now < *deadline_) {
        timeLimit_ = now + std::chrono::duration_cast<Clock::duration>((*deadline_ - now) * share);
      }
    }
  }
  void endPhase() {
    phaseStopped_ = stopped_;
    nodeLimit_ = nodeCap_;
    timeLimit_ = deadline_;
  }

  // True when less than `share` of the whole budget is left; never without a
  // deadline.
  bool pastShare(double share) const {
    if (!deadline_) return false;
    return Clock::now() - started_ >= (*deadline_ - started_) * share;
  }

  std::uint64_t nodes() const { return nodes_; }
  std::uint64_t nodesLeft() const { return nodeCap_ - std::min(nodeCap_, nodes_); }
  Clock::duration elapsed() const { return Clock::now() - started_; }

 private:
  Clock::time_point started_{};
  std::optional<Clock::time_point> deadline_;
  std::optional<Clock::time_point> timeLimit_;
  std::uint64_t nodes_ = 0;
  std::uint64_t nodeCap_ = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t nodeLimit_ = std::numeric_limits<std::uint64_t>::max();
  const std::atomic<bool>* stop_ = nullptr;
  bool stopped_ = false;
  bool phaseStopped_ = false;
};

// One solver run's own node limit on top of the watch's.
class SolverBudget {
 public:
  void start(Watch& watch, std::uint64_t maxNodes) {
    watch_ = &watch;
    nodes_ = 0;
    maxNodes_ = maxNodes;
    cut_ = watch.stopped();
  }
  // Counts a node; true when the solver must stop.
  bool tick() {
    if (++nodes_ > maxNodes_) cut_ = true;
    if (watch_->tick()) cut_ = true;
    return cut_;
  }
  // True when a limit cut the run short.
  bool cut() const { return cut_; }

 private:
  Watch* watch_ = nullptr;
  std::uint64_t nodes_ = 0;
  std::uint64_t maxNodes_ = 0;
  bool cut_ = false;
};

}  // namespace quorvel
