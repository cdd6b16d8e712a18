// What every node of the threat solvers and the main search begins with:
// the outcome the side to move meets before it chooses anything, and the
// moves it then gathers, each with a rank, at most a fixed number.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>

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

// The other side's fives alone: what is left of immediateOf where the side
// to move is known to have none of its own (after the other side's four).
inline Immediate fivesToMeet(const SearchBoard& board) {
  const Player own = board.toMove();
  const PointSet& threats = board.fives(opponent(own));
  if (threats.empty()) return {};
  if (threats.hasMany()) return {Immediate::Kind::lost, 0};
  const Point block = threats.first();
  if (!board.isLegal(block, own)) return {Immediate::Kind::lost, 0};
  return {Immediate::Kind::block, block};
}

inline Immediate immediateOf(const SearchBoard& board) {
  const PointSet& fives = board.fives(board.toMove());
  if (!fives.empty()) return {Immediate::Kind::five, fives.first()};
  return fivesToMeet(board);
}

// Appends to the `size` points at `points` every point the side to move may
// play where it makes a four or an open three, or takes the point where the
// other side would make one, that they do not hold yet: its own fours, its
// own threes, then the other side's, each in order of index, until
// `capacity`. The new size.
inline int addThreatMoves(const SearchBoard& board, Point* points, int size, int capacity) {
  const Player own = board.toMove();
  auto add = [&](Point point) {
    if (size == capacity || !board.isLegal(point, own)) return;
    if (std::find(points, points + size, point) != points + size) return;
    points[size++] = point;
  };
  for (const Player side : {own, opponent(own)}) {
    board.fours(side).forEach(add);
    board.threes(side).forEach(add);
  }
  return size;
}

// The moves gathered at one node, each with a rank, at most Capacity.
// Gathering from sets that overlap (fours and threes, say) takes each point
// once: `add` and `offer` remember the points offered since the last clear,
// a bit each, so that dropping a repeat costs no scan of the list.
// Ranks are below 2^48.
template <int Capacity>
class Candidates {
 public:
  static constexpr std::uint64_t rankLimit = std::uint64_t{1} << 48;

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
  // Counts every point in the list as offered, for gathering on from a set
  // that may repeat them: cheaper than offering each point as it comes when
  // that set is most often empty.
  void offerAll() {
    offered_ = true;
    for (int i = 0; i < size_; ++i) seen_.insert(points_[static_cast<std::size_t>(i)]);
  }

  // Appends the point, unordered (see sort and sortBest); nothing when full.
  void push(Point point, std::uint64_t rank = 0) {
    if (size_ == Capacity) return;
    points_[static_cast<std::size_t>(size_)] = point;
    ranks_[static_cast<std::size_t>(size_++)] = rank;
  }
  // Appends the point the first time it is offered; false for a repeat.
  bool add(Point point, std::uint64_t rank = 0) {
    if (!offer(point)) return false;
    push(point, rank);
    return true;
  }
  // Appends, ranked 0, the points fill(out, room) writes to `out`, at most
  // `room`, and returns the number of: for a source that writes a list of
  // points itself.
  template <typename Fill>
  void pushFrom(Fill&& fill) {
    const int added = fill(points_.data() + size_, Capacity - size_);
    for (int i = size_; i < size_ + added; ++i) ranks_[static_cast<std::size_t>(i)] = 0;
    size_ += added;
  }

  // Inserts the point by rank, higher first, after those ranked as high (so
  // that equal ranks keep the order they came in). When the list is full, it
  // takes the last one's place only when it ranks higher.
  void insert(Point point, std::uint64_t rank) {
    if (size_ == Capacity) {
      if (rank <= ranks_[static_cast<std::size_t>(size_ - 1)]) return;
      --size_;
    }
    int at = size_++;
    while (at > 0 && ranks_[static_cast<std::size_t>(at - 1)] < rank) {
      ranks_[static_cast<std::size_t>(at)] = ranks_[static_cast<std::size_t>(at - 1)];
      points_[static_cast<std::size_t>(at)] = points_[static_cast<std::size_t>(at - 1)];
      --at;
    }
    ranks_[static_cast<std::size_t>(at)] = rank;
    points_[static_cast<std::size_t>(at)] = point;
  }

  // Orders the entries from `from` on by rank, higher first, equal ranks by
  // point; sortBest orders only as many as come first in that order, `kept`.
  // Both are exact: the same entries give the same order, however they came.
  void sort(int from = 0) {
    pack(from);
    std::sort(ranks_.begin() + from, ranks_.begin() + size_, std::greater<>());
    unpack(from);
  }
  void sortBest(int kept) {
    pack(0);
    std::partial_sort(ranks_.begin(), ranks_.begin() + std::min(kept, size_),
                      ranks_.begin() + size_, std::greater<>());
    unpack(0);
  }

  int size() const { return size_; }
  bool empty() const { return size_ == 0; }
  Point operator[](int index) const { return points_[static_cast<std::size_t>(index)]; }
  std::uint64_t rankAt(int index) const { return ranks_[static_cast<std::size_t>(index)]; }

 private:
  // Rank and point as one key, so that ordering the keys, higher first,
  // orders by rank and then by point.
  void pack(int from) {
    for (int i = from; i < size_; ++i) {
      const auto at = static_cast<std::size_t>(i);
      ranks_[at] = ranks_[at] << 16 | static_cast<std::uint16_t>(~points_[at]);
    }
  }
  void unpack(int from) {
    for (int i = from; i < size_; ++i) {
      const auto at = static_cast<std::size_t>(i);
      points_[at] = static_cast<Point>(~ranks_[at] & 0xFFFF);
      ranks_[at] >>= 16;
    }
  }

  std::array<Point, Capacity> points_;
  std::array<std::uint64_t, Capacity> ranks_;
  int size_ = 0;
  PointSet seen_;
  bool offered_ = false;
};

}  // namespace quorvel
