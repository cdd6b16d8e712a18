#include "search/search.h"

#include <algorithm>
#include <bit>

#include "search/shared.h"
#include "search/threads.h"
#include "search/worker.h"

namespace quorvel {

std::size_t tableBytesFor(std::size_t maxMemory) {
  // The program, its stacks and the search's working space, with room to
  // spare.
  constexpr std::size_t elsewhere = std::size_t{12} << 20;
  constexpr std::size_t smallest = std::size_t{64} << 10;
  if (maxMemory == 0) return defaultTableBytes;
  if (maxMemory <= elsewhere + 2 * smallest) return smallest;
  return std::min(4 * defaultTableBytes, std::bit_floor((maxMemory - elsewhere) / 2));
}

std::optional<int> pliesToFive(int score) {
  if (score > decidedScore) return winScore - score;
  if (score < -decidedScore) return winScore + score;
  return std::nullopt;
}

struct Searcher::State {
  SharedSearch shared;
  SearchWorker worker{shared};
  // Last, so that their threads end before the rest goes.
  SearchHelpers helpers{shared};
};

Searcher::Searcher(std::size_t tableBytes) : state_(std::make_unique<State>()) {
  state_->shared.table.resize(tableBytes);
}

Searcher::~Searcher() = default;

void Searcher::resizeTable(std::size_t bytes) { state_->shared.table.resize(bytes); }

std::size_t Searcher::tableBytes() const { return state_->shared.table.bytes(); }

void Searcher::clearTable() { state_->shared.table.clear(); }

void Searcher::setThreads(int threads) {
  threads = std::clamp(threads, 1, maxThreads);
  state_->helpers.resize(threads - 1);
  state_->worker.setHelp(threads > 1 ? &state_->helpers : nullptr);
}

int Searcher::threads() const { return 1 + state_->helpers.count(); }

SearchResult Searcher::search(const Position& position, Rule rule, const SearchLimits& limits) {
  SharedSearch& shared = state_->shared;
  shared.watch.start(limits);
  shared.table.newSearch();
  if (state_->helpers.count() > 0) state_->helpers.prepare(position, rule, limits);
  SearchResult result = state_->worker.search(position, rule, limits);
  result.nodes = shared.watch.nodes();
  result.elapsed = std::chrono::duration_cast<std::chrono::microseconds>(SharedWatch::Clock::now() -
                                                                         shared.watch.started());
  return result;
}

}  // namespace quorvel
