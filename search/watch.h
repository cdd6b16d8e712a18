// Counting the search's nodes and watching its limits: the caller's, and a
// phase's own, tighter ones. Every thread that searches a move has its own
// watch; what keeps the caller's limits across threads (when the search
// began, the nodes all threads counted, the stop) is one SharedWatch.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>

#include "search/limits.h"

namespace quorvel {

// What the threads searching one move share to keep the caller's limits:
// when the search began, its deadline and node cap, the nodes the threads
// counted so far, and the stop, raised by the caller through its flag or by
// the first thread that finds a limit reached. Under a node cap each thread
// claims the nodes it may count a few at a time before it counts them, so
// that the threads together never pass the cap.
class SharedWatch {
 public:
  using Clock = std::chrono::steady_clock;

  // Before any thread joins.
  void start(const SearchLimits& limits) {
    started_ = Clock::now();
    deadline_.reset();
    if (limits.budget) deadline_ = started_ + *limits.budget;
    target_ = deadline_;
    if (limits.target && deadline_) {
      target_ = std::min(*deadline_, started_ + *limits.target);
    }
    nodeCap_ = limits.maxNodes;
    callerStop_ = limits.stop;
    nodes_.store(0, std::memory_order_relaxed);
    claimed_.store(0, std::memory_order_relaxed);
    stop_.store(false, std::memory_order_relaxed);
  }

  Clock::time_point started() const { return started_; }
  const std::optional<Clock::time_point>& deadline() const { return deadline_; }
  // When the move should end if nothing calls for more (the deadline when
  // no target is given).
  const std::optional<Clock::time_point>& target() const { return target_; }
  std::uint64_t nodeCap() const { return nodeCap_; }

  // Adds nodes a thread counted; the count of all threads with them.
  std::uint64_t add(std::uint64_t nodes) {
    return nodes_.fetch_add(nodes, std::memory_order_relaxed) + nodes;
  }
  std::uint64_t nodes() const { return nodes_.load(std::memory_order_relaxed); }

  // Under the node cap: up to `most` more nodes for one thread, fewer when
  // the cap leaves fewer, 0 when it leaves none.
  std::uint64_t claim(std::uint64_t most) {
    std::uint64_t claimed = claimed_.load(std::memory_order_relaxed);
    std::uint64_t taken = 0;
    do {
      taken = std::min(most, nodeCap_ - std::min(nodeCap_, claimed));
      if (taken == 0) return 0;
    } while (!claimed_.compare_exchange_weak(claimed, claimed + taken, std::memory_order_relaxed));
    return taken;
  }
  // Nodes a thread claimed and will not count, for the others.
  void giveBack(std::uint64_t nodes) { claimed_.fetch_sub(nodes, std::memory_order_relaxed); }

  bool stopRequested() const {
    return stop_.load(std::memory_order_relaxed) ||
           (callerStop_ != nullptr && callerStop_->load(std::memory_order_relaxed));
  }
  // Ends the search for every thread.
  void stopAll() { stop_.store(true, std::memory_order_relaxed); }

 private:
  Clock::time_point started_{};
  std::optional<Clock::time_point> deadline_;
  std::optional<Clock::time_point> target_;
  std::uint64_t nodeCap_ = std::numeric_limits<std::uint64_t>::max();
  const std::atomic<bool>* callerStop_ = nullptr;
  std::atomic<std::uint64_t> nodes_{0};
  // Under the cap: the nodes counted and those the threads may still count.
  std::atomic<std::uint64_t> claimed_{0};
  std::atomic<bool> stop_{false};
};

class Watch {
 public:
  using Clock = SharedWatch::Clock;

  // A watch alone, keeping the caller's limits by itself.
  void start(const SearchLimits& limits) {
    own_.start(limits);
    join(own_);
  }

  // One of the threads searching the move whose limits `shared` keeps;
  // `shared` is started before.
  void join(SharedWatch& shared) {
    shared_ = &shared;
    nodes_ = 0;
    published_ = 0;
    granted_ = uncapped() ? std::numeric_limits<std::uint64_t>::max() : 0;
    stopped_ = shared.stopRequested();
    endPhase();
  }

  // Counts a node; true when the search must stop.
  bool tick() {
    ++nodes_;
    if (nodes_ >= nodeLimit_) {
      // Under the cap a thread holds a claim for the node after this one,
      // or stops.
      if (nodes_ >= granted_) {
        claim();
        if (nodes_ >= granted_) stop();
      }
      if (nodes_ >= phaseLimit_) phaseStopped_ = true;
    }
    // The other threads, the clock and the stop are seen every 32 nodes:
    // often enough to stop well within a millisecond, rarely enough to cost
    // next to nothing.
    if ((nodes_ & 31) == 0) look();
    return stopped_ || phaseStopped_;
  }
  bool stopped() const { return stopped_ || phaseStopped_; }
  // The caller's limits are reached: nothing more may be searched.
  bool exhausted() const { return stopped_; }

  // A phase that may use `nodes` more nodes and, when the search has a
  // deadline, `share` of the time still left before the target.
  void beginPhase(std::uint64_t nodes, double share) {
    phaseStopped_ = stopped_;
    phaseLimit_ = nodes_ + std::min(nodes, std::numeric_limits<std::uint64_t>::max() - nodes_);
    nodeLimit_ = std::min(phaseLimit_, granted_);
    const std::optional<Clock::time_point>& target = shared_->target();
    timeLimit_ = target;
    if (target) {
      Clock::time_point now = Clock::now();
      if (now < *target) {
        timeLimit_ = now + std::chrono::duration_cast<Clock::duration>((*target - now) * share);
      }
    }
  }
  void endPhase() {
    phaseStopped_ = stopped_;
    phaseLimit_ = std::numeric_limits<std::uint64_t>::max();
    nodeLimit_ = granted_;
    timeLimit_ = shared_->deadline();
  }

  // This thread's nodes.
  std::uint64_t nodes() const { return nodes_; }
  // Adds to the shared count the nodes it does not hold yet.
  void publish() {
    shared_->add(nodes_ - published_);
    published_ = nodes_;
  }
  // This thread's search ends: its nodes are published, and those it
  // claimed and did not count go back to the others.
  void leave() {
    publish();
    if (uncapped()) return;
    shared_->giveBack(granted_ - nodes_);
    granted_ = nodes_;
    nodeLimit_ = std::min(phaseLimit_, granted_);
  }
  Clock::duration elapsed() const { return Clock::now() - shared_->started(); }

 private:
  // Claimed a few at a time: often enough that the threads share the last
  // nodes of the cap, rarely enough that claiming costs next to nothing.
  static constexpr std::uint64_t claimedAtOnce = 32;

  bool uncapped() const { return shared_->nodeCap() == std::numeric_limits<std::uint64_t>::max(); }

  // More nodes under the cap, none when it leaves none.
  void claim() {
    granted_ += shared_->claim(claimedAtOnce);
    nodeLimit_ = std::min(phaseLimit_, granted_);
  }

  void stop() {
    stopped_ = true;
    shared_->stopAll();
  }

  void look() {
    shared_->add(nodes_ - published_);
    published_ = nodes_;
    if (shared_->stopRequested()) stopped_ = true;
    if (timeLimit_) {
      Clock::time_point now = Clock::now();
      if (shared_->deadline() && now >= *shared_->deadline()) stop();
      if (now >= *timeLimit_) phaseStopped_ = true;
    }
  }

  SharedWatch own_;
  SharedWatch* shared_ = nullptr;
  std::optional<Clock::time_point> timeLimit_;
  std::uint64_t nodes_ = 0;
  // Of nodes_, those the shared count holds.
  std::uint64_t published_ = 0;
  // The nodes this thread may count before it claims more under the cap.
  std::uint64_t granted_ = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t phaseLimit_ = std::numeric_limits<std::uint64_t>::max();
  // The lower of the two.
  std::uint64_t nodeLimit_ = std::numeric_limits<std::uint64_t>::max();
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
