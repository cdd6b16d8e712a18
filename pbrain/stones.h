// The position the protocol keeps between commands.
#pragma once

#include <array>
#include <optional>

#include "gamefiles/board.h"

namespace quorvel::pbrain {

// A cell as the manager describes it: the engine's stone, the opponent's, or
// none. The colours themselves never matter to the protocol.
enum class Stone : unsigned char { none, own, opposing };

// The protocol's cell address: x is the column, y the row, both from 0.
struct Point {
  int x;
  int y;
  bool operator==(const Point&) const = default;
};

class Stones {
 public:
  Stone at(Point p) const { return cells_[p.y][p.x]; }
  void put(Point p, Stone stone) { cells_[p.y][p.x] = stone; }
  void clear() { *this = Stones{}; }

  // The engine's answer for this position, or nothing on a full board. Which
  // colour the manager gives either side makes no difference to the
  // evaluation: only whose stone a cell holds matters.
  std::optional<Point> chooseEngineMove() const;

 private:
  std::array<std::array<Stone, BoardSize>, BoardSize> cells_{};  // [y][x]
};

}  // namespace quorvel::pbrain
