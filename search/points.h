// Points of the search's board and sets of them.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "engine/move.h"
#include "engine/position.h"

namespace quorvel {

// A cell of the search's grid: the board with a margin of five cells around
// it, wide enough that reading a line five cells past any point stays inside.
using Point = std::uint16_t;

namespace grid {
inline constexpr int margin = 5;
inline constexpr int stride = Position::maxSize + 2 * margin;
inline constexpr int points = stride * stride;

constexpr Point pointOf(int row, int column) {
  return static_cast<Point>((row + margin) * stride + column + margin);
}
constexpr int rowOf(Point point) { return point / stride - margin; }
constexpr int columnOf(Point point) { return point % stride - margin; }
constexpr Point pointOf(Move move) { return pointOf(move.row, move.column); }
constexpr Move moveOf(Point point) { return Move{rowOf(point), columnOf(point)}; }

// One step forward through the grid, by Direction (see engine/evaluation.h).
inline constexpr std::array<int, 4> steps = {1, stride, stride + 1, stride - 1};

// True when the two points share a row, a column or a diagonal, at most
// `reach` cells apart.
constexpr bool sharesLine(Point a, Point b, int reach) {
  const int rows = rowOf(a) > rowOf(b) ? rowOf(a) - rowOf(b) : rowOf(b) - rowOf(a);
  const int columns =
      columnOf(a) > columnOf(b) ? columnOf(a) - columnOf(b) : columnOf(b) - columnOf(a);
  return (rows == 0 || columns == 0 || rows == columns) && rows <= reach && columns <= reach;
}
}  // namespace grid

// A set of points, one bit each.
class PointSet {
 public:
  static constexpr int words = (grid::points + 63) / 64;

  void insert(Point point) { bits_[point >> 6] |= std::uint64_t{1} << (point & 63); }
  void erase(Point point) { bits_[point >> 6] &= ~(std::uint64_t{1} << (point & 63)); }
  void assign(Point point, bool present) {
    const std::uint64_t bit = std::uint64_t{1} << (point & 63);
    bits_[point >> 6] = present ? bits_[point >> 6] | bit : bits_[point >> 6] & ~bit;
  }
  // A run of up to 32 points from `first` on as bits, the first lowest, and
  // the same run put in or taken out: a row of a neighbourhood in one step.
  // The run lies inside the grid; none is read or written past the set's
  // last word.
  std::uint32_t run(Point first, int count) const {
    const auto word = static_cast<std::size_t>(first >> 6);
    const int shift = first & 63;
    std::uint64_t bits = bits_[word] >> shift;
    if (shift + count > 64 && word + 1 < std::size(bits_)) bits |= bits_[word + 1] << (64 - shift);
    return static_cast<std::uint32_t>(bits & ((std::uint64_t{1} << count) - 1));
  }
  void insertRun(Point first, std::uint32_t bits) { changeRun(first, bits, true); }
  void eraseRun(Point first, std::uint32_t bits) { changeRun(first, bits, false); }
  bool operator==(const PointSet&) const = default;
  bool contains(Point point) const { return (bits_[point >> 6] >> (point & 63) & 1) != 0; }
  void clear() { bits_.fill(0); }
  bool empty() const {
    for (std::uint64_t word : bits_) {
      if (word != 0) return false;
    }
    return true;
  }
  // At least two points.
  bool hasMany() const {
    bool one = false;
    for (std::uint64_t word : bits_) {
      if (word == 0) continue;
      if (one || (word & (word - 1)) != 0) return true;
      one = true;
    }
    return false;
  }
  int size() const {
    int count = 0;
    for (std::uint64_t word : bits_) count += std::popcount(word);
    return count;
  }
  // The point of lowest index; only for a set that is not empty.
  Point first() const {
    for (int i = 0; i < words; ++i) {
      if (bits_[i] != 0) return static_cast<Point>(i * 64 + std::countr_zero(bits_[i]));
    }
    return 0;
  }
  // Calls visit(point) for every point, in order of index.
  template <typename Visit>
  void forEach(Visit&& visit) const {
    for (int i = 0; i < words; ++i) {
      for (std::uint64_t word = bits_[i]; word != 0; word &= word - 1) {
        visit(static_cast<Point>(i * 64 + std::countr_zero(word)));
      }
    }
  }

 private:
  void changeRun(Point first, std::uint32_t bits, bool present) {
    const auto word = static_cast<std::size_t>(first >> 6);
    const int shift = first & 63;
    const std::uint64_t low = std::uint64_t{bits} << shift;
    bits_[word] = present ? bits_[word] | low : bits_[word] & ~low;
    if (shift > 32 && word + 1 < std::size(bits_)) {
      const std::uint64_t high = std::uint64_t{bits} >> (64 - shift);
      bits_[word + 1] = present ? bits_[word + 1] | high : bits_[word + 1] & ~high;
    }
  }

  std::array<std::uint64_t, words> bits_{};
};

}  // namespace quorvel
