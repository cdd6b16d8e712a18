// A fixture's position written out as text, for the tests and the
// benchmarks: every fixture here (the forcing positions, the bench
// positions) reads its stones the same way.
#pragma once

#include <concepts>
#include <cstddef>
#include <string_view>

#include "engine/position.h"

namespace quorvel {

// A fixture that writes its position out: `rows` holds the rows one after
// another, row 0 first, 'x' a stone of player one, 'o' of player two, any
// other character a free cell; rows left out are free (an empty `rows` is the
// empty board).
template <typename Fixture>
concept WrittenPosition = requires(const Fixture& fixture) {
  { fixture.width } -> std::convertible_to<int>;
  { fixture.height } -> std::convertible_to<int>;
  { fixture.rows } -> std::convertible_to<std::string_view>;
  { fixture.toMove } -> std::convertible_to<Player>;
};

template <WrittenPosition Fixture>
Position positionOf(const Fixture& fixture) {
  const int width = fixture.width;
  const std::string_view rows = fixture.rows;
  Position position = emptyPosition(width, fixture.height);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = static_cast<int>(i) / width;
    const int column = static_cast<int>(i) % width;
    if (rows[i] == 'x') placeStone(position, row, column, Player::one);
    if (rows[i] == 'o') placeStone(position, row, column, Player::two);
  }
  position.toMove = fixture.toMove;
  return position;
}

}  // namespace quorvel
