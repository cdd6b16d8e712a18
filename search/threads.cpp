#include "search/threads.h"

#include <algorithm>

namespace quorvel {

SearchHelpers::~SearchHelpers() { resize(0); }

void SearchHelpers::resize(int count) {
  count = std::max(count, 0);
  {
    std::lock_guard lock(mutex_);
    keep_ = count;
  }
  wake_.notify_all();
  while (this->count() > count) {
    helpers_.back()->thread.join();
    helpers_.pop_back();
  }
  while (this->count() < count) {
    auto helper = std::make_unique<Helper>();
    helper->worker = std::make_unique<SearchWorker>(shared_);
    Helper& made = *helper;
    const int index = this->count();
    helpers_.push_back(std::move(helper));
    // The round it starts after is read here, not by the thread: a search
    // may begin before the thread first runs.
    made.thread = std::thread([this, &made, index, seen = round_] { run(made, index, seen); });
  }
}

void SearchHelpers::prepare(const Position& position, Rule rule, const SearchLimits& limits) {
  position_ = position;
  rule_ = rule;
  limits_ = limits;
  takesMove_ = std::clamp(limits.bestMoves, 1, maxBestMoves) == 1;
  for (const std::unique_ptr<Helper>& helper : helpers_) helper->done = {};
}

void SearchHelpers::begin(const Point* rootMoves, int rootCount) {
  if (helpers_.empty()) return;
  {
    std::lock_guard lock(mutex_);
    std::copy(rootMoves, rootMoves + rootCount, rootMoves_.begin());
    rootCount_ = rootCount;
    running_ = count();
    ++round_;
  }
  wake_.notify_all();
}

void SearchHelpers::end(SearchResult& result) {
  if (helpers_.empty()) return;
  // The main worker is done: whatever the helpers search now is wasted.
  shared_.watch.stopAll();
  {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return running_ == 0; });
  }
  if (!takesMove_) return;
  const SearchWorker::Iteration* deepest = nullptr;
  for (const std::unique_ptr<Helper>& helper : helpers_) {
    const SearchWorker::Iteration& done = helper->done;
    if (done.depth > (deepest != nullptr ? deepest->depth : result.depth)) deepest = &done;
  }
  if (deepest == nullptr) return;
  result.move = deepest->move;
  result.line = deepest->line;
  result.score = deepest->score;
  result.depth = deepest->depth;
  result.bestMoves[0] = {deepest->move, deepest->score, result.reason, deepest->line};
  result.bestMoveCount = 1;
}

void SearchHelpers::run(Helper& helper, int index, std::uint64_t seen) {
  // Helper 0 is the search's second thread. Every helper iteration begins
  // deeper than the main worker's (SearchWorker::help); at the start, when
  // the main worker is still on its first depths, the even helpers begin at
  // 2 and the odd ones at 1, so that two helpers do not start in step.
  const int firstDepth = index % 2 == 0 ? 2 : 1;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return round_ != seen || index >= keep_; });
      if (index >= keep_) return;
      seen = round_;
    }
    helper.done =
        helper.worker->help(position_, rule_, limits_, rootMoves_.data(), rootCount_, firstDepth);
    {
      std::lock_guard lock(mutex_);
      --running_;
    }
    idle_.notify_one();
  }
}

}  // namespace quorvel
