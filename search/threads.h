// The threads that help one search (Lazy SMP): each helper is a SearchWorker
// of its own on a thread of its own, and searches the main worker's root
// moves from the root while the main worker does, the transposition table
// and the watch shared. They share nothing else and never wait for each
// other: the table alone carries what one learnt to the others.
//
// The threads are made when the count is set and wait between searches, so
// that a move pays no thread's start (a millisecond under wine, against a
// tenth of one to wake a waiting thread). The main worker alone runs the
// forced steps, decides when to stop deepening and speaks to the observer;
// when it ends, the helpers stop, and the move is the one of the deepest
// iteration any thread completed, the main worker's when none went deeper.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/position.h"
#include "rules/rules.h"
#include "search/limits.h"
#include "search/shared.h"
#include "search/worker.h"

namespace quorvel {

class SearchHelpers final : public SearchHelp {
 public:
  explicit SearchHelpers(SharedSearch& shared) : shared_(shared) {}
  ~SearchHelpers();
  SearchHelpers(const SearchHelpers&) = delete;
  SearchHelpers& operator=(const SearchHelpers&) = delete;

  // Makes or ends threads until `count` helpers wait; between searches.
  void resize(int count);
  int count() const { return static_cast<int>(helpers_.size()); }

  // What the next search starts from, before the main worker's search. With
  // several best moves asked for, the helpers only fill the table: the main
  // worker's lines stay its own, each below the one before.
  void prepare(const Position& position, Rule rule, const SearchLimits& limits);

  // The main worker's search over the root moves begins: every helper starts
  // on them.
  void begin(const Point* rootMoves, int rootCount) override;
  // The main worker's search ended: the helpers stop and are waited for, and
  // a deeper iteration one of them completed gives the move.
  void end(SearchResult& result) override;

 private:
  struct Helper {
    std::unique_ptr<SearchWorker> worker;
    std::thread thread;
    SearchWorker::Iteration done;
  };

  void run(Helper& helper, int index, std::uint64_t seen);

  SharedSearch& shared_;
  std::vector<std::unique_ptr<Helper>> helpers_;
  // The search the helpers start on, written while they wait.
  Position position_ = emptyPosition(5, 5);
  Rule rule_{};
  SearchLimits limits_;
  bool takesMove_ = true;
  std::vector<Point> rootMoves_ = std::vector<Point>(grid::points);
  int rootCount_ = 0;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  // Counted up by each begin; a helper searches once for each.
  std::uint64_t round_ = 0;
  int running_ = 0;
  // Helpers from this index on end their threads.
  int keep_ = 0;
};

}  // namespace quorvel
