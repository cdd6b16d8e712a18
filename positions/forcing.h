// Forcing positions with known answers: wins by fours of several lengths
// (15 x 15 and 20 x 20, freestyle and renju) and positions where a win by
// fours is refused, for the tests and the benchmark of the threat solver.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "engine/move.h"
#include "engine/position.h"
#include "positions/diagram.h"
#include "rules/rules.h"

namespace quorvel {

struct ForcingPosition {
  std::string_view name;
  Rule rule;
  int width;
  int height;
  // As positionOf reads them (positions/diagram.h), '.' a free cell.
  std::string_view rows;
  Player toMove;
  // The fours of the side to move's shortest win by fours, its winning move
  // included; 0 when it has no win by fours.
  int fours;
  // The first four of that win when no other starts one as short; none
  // otherwise.
  std::optional<Move> firstFour;
};

std::span<const ForcingPosition> forcingPositions();

}  // namespace quorvel
