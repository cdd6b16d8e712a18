// What every node of the threat solvers and the main search begins with:
// the outcome the side to move meets before it chooses anything, and the
// moves it then gathers, each with a rank, at most a fixed number.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "search/board.h"
#include "search/points.h"

namespace quorvel {

// The first point of `points`, in order of index, that `side` may play; 0
// (never a point of the board) when there is none.
inline Point firstLegal(const SearchBoard& board, const PointSet& points, Player side) {
  Point found = 0;
  points.forEach([&](Point point) {
    if (found == 0 && board.isLegal(point, side)) found = point;
  });
  return found;
}

// What the side to move meets before any choice of its own.
struct Immediate {
  enum class Kind : std::uint8_t {
    open,   // nothing: the side chooses
    five,   // it makes five at `point`
    block,  // the other side makes five next unless the side takes `point`
    lost,   // the other side has two fives, or one the side may not take
  };
  Kind kind = Kind::open;
  Point point = 0;
};

inline Immediate immediateOf(const SearchBoard& board) {
  const Player own = board.toMove();
  const PointSet& fives = board.fives(own);
  if (!fives.empty()) return {Immediate::Kind::five, fives.first()};
  const PointSet& threats = board.fives(opponent(own));
  if (threats.empty()) return {};
  if (threats.hasMany()) return {Immediate::Kind::lost, 0};
  const Point block = threats.first();
  if (!board.isLegal(block, own)) return {Immediate::Kind::lost, 0};
  return {Immediate::Kind::block, block};
}

// The moves gathered at one node, each with a rank, at most Capacity.
// Gathering from sets that overlap (fours and threes, say) takes each point
// once: `add` and `offer` remember the points offered since the last clear,
// a bit each, so that dropping a repeat costs no scan of the list.
template <int Capacity>
class Candidates {
 public:
  struct Entry {
    std::uint64_t rank;
    Point point;
  };

  void clear() {
    size_ = 0;
    if (offered_) {
      seen_.clear();
      offered_ = false;
    }
  }

  // True the first time `point` is offered since the last clear.
  bool offer(Point point) {
    offered_ = true;
    if (seen_.contains(point)) return false;
    seen_.insert(point);
    return true;
  }

  // Appends the point, unordered (see sort and sortBest); nothing when full.
  void push(Point point, std::uint64_t rank = 0) {
    if (size_ < Capacity) entries_[static_cast<std::size_t>(size_++)] = {rank, point};
  }
  // Appends the point the first time it is offered; false for a repeat.
  bool add(Point point, std::uint64_t rank = 0) {
    if (!offer(point)) return false;
    push(point, rank);
    return true;
  }

  // Inserts the point by rank, higher first, after those ranked as high (so
  // that equal ranks keep the order they came in). When the list is full, it
  // takes the last one's place only when it ranks higher.
  void insert(Point point, std::uint64_t rank) {
    if (size_ == Capacity) {
      if (rank <= entries_[static_cast<std::size_t>(size_ - 1)].rank) return;
      --size_;
    }
    int at = size_++;
    while (at > 0 && entries_[static_cast<std::size_t>(at - 1)].rank < rank) {
      entries_[static_cast<std::size_t>(at)] = entries_[static_cast<std::size_t>(at - 1)];
      --at;
    }
    entries_[static_cast<std::size_t>(at)] = {rank, point};
  }

  // Orders the entries from `from` on by rank, higher first, equal ranks by
  // point; sortBest orders only as many as come first in that order, `kept`.
  // Both are exact: the same entries give the same order, however they came.
  void sort(int from = 0) { std::sort(begin() + from, end(), before); }
  void sortBest(int kept) {
    std::partial_sort(begin(), begin() + std::min(kept, size_), end(), before);
  }

  int size() const { return size_; }
  bool empty() const { return size_ == 0; }
  Point operator[](int index) const { return entries_[static_cast<std::size_t>(index)].point; }
  std::uint64_t rankAt(int index) const { return entries_[static_cast<std::size_t>(index)].rank; }
  Entry* begin() { return entries_.data(); }
  Entry* end() { return entries_.data() + size_; }
  const Entry* begin() const { return entries_.data(); }
  const Entry* end() const { return entries_.data() + size_; }

 private:
  static bool before(const Entry& a, const Entry& b) {
    return a.rank != b.rank ? a.rank > b.rank : a.point < b.point;
  }

  std::array<Entry, Capacity> entries_;
  int size_ = 0;
  PointSet seen_;
  bool offered_ = false;
};

}  // namespace quorvel
