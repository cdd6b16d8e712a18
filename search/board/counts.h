// How many of an empty point's four lines make each shape that decides its
// threats, for one side. The counts are packed four bits a field in one word
// so that a line whose shape changes moves every count with one addition and
// one subtraction, and a whole point's counts copy as one word; four lines
// never overflow a field.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "search/shape.h"

namespace quorvel::searchboard {

class LineCounts {
 public:
  void add(Shape shape) { packed_ += perLine[slot(shape)]; }
  void remove(Shape shape) { packed_ -= perLine[slot(shape)]; }
  // One line made `before` and now makes `after`.
  void change(Shape before, Shape after) {
    add(after);
    remove(before);
  }

  // Lines where a stone wins at once.
  unsigned fives() const { return field(fivesAt); }
  // Lines where a stone makes a four, open or not.
  unsigned fours() const { return field(foursAt); }
  // Lines where a stone makes an open four.
  unsigned openFours() const { return field(openFoursAt); }
  // Lines where a stone makes an open three.
  unsigned openThrees() const { return field(openThreesAt); }
  // Lines where a stone makes a row of six that does not win.
  unsigned overlines() const { return field(overlinesAt); }
  // Two points that win next: fours in two lines, or an open four.
  bool twoWins() const { return fours() > 1 || openFours() > 0; }

 private:
  static constexpr unsigned foursAt = 0;
  static constexpr unsigned openThreesAt = 4;
  static constexpr unsigned fivesAt = 8;
  static constexpr unsigned openFoursAt = 12;
  static constexpr unsigned overlinesAt = 16;
  static constexpr std::uint32_t fieldMask = 15;

  static constexpr std::size_t slot(Shape shape) { return static_cast<std::size_t>(shape); }
  unsigned field(unsigned at) const { return packed_ >> at & fieldMask; }

  // What one line of each shape adds; an open four is a four as well.
  static constexpr std::array<std::uint32_t, shapeCount> perLine = [] {
    std::array<std::uint32_t, shapeCount> counts{};
    auto of = [&counts](Shape shape) -> std::uint32_t& {
      return counts[static_cast<std::size_t>(shape)];
    };
    of(Shape::threeOpen) = 1u << openThreesAt;
    of(Shape::four) = 1u << foursAt;
    of(Shape::fourOpen) = 1u << foursAt | 1u << openFoursAt;
    of(Shape::five) = 1u << fivesAt;
    of(Shape::overline) = 1u << overlinesAt;
    return counts;
  }();

  std::uint32_t packed_ = 0;
};

}  // namespace quorvel::searchboard
