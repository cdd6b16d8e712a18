// The position the protocol keeps between commands.
#pragma once

#include <array>
#include <optional>

#include "engine/position.h"
#include "protocol/line.h"

namespace quorvel::pbrain {

// A cell as the manager describes it: the engine's stone, the opponent's, or
// none. The colours themselves never matter to the protocol.
enum class Stone : unsigned char { none, own, opposing };

// The protocol's cell address: x is the column, y the row, both from 0.
using protocol::Point;

// A board's size: `width` columns of `height` rows.
struct Size {
  int width;
  int height;
  bool operator==(const Size&) const = default;
  bool contains(Point p) const { return p.x >= 0 && p.x < width && p.y >= 0 && p.y < height; }
};

// The sides a manager may ask for: those a game is played on.
inline constexpr int smallestSide = smallestPlayedSide;
inline constexpr int largestSide = Position::maxSize;
inline constexpr bool isPlayableSize(Size size) { return isPlayedSize(size.width, size.height); }

// Until a manager says otherwise, the board is the file engine's.
inline constexpr Size defaultSize = {20, 20};

class Stones {
 public:
  // An empty board of a playable size.
  explicit Stones(Size size = defaultSize) : size_(size) {}

  Size size() const { return size_; }
  // Every Point passed to at() and put() must lie on the board.
  Stone at(Point p) const { return cells_[p.y][p.x]; }
  void put(Point p, Stone stone) { cells_[p.y][p.x] = stone; }
  void clear() { *this = Stones(size_); }

  // The position with the engine to move: its stones are player one's, the
  // opponent's player two's, and the marks end where this board ends.
  Position position() const;

  int count(Stone stone) const;

 private:
  Size size_;
  // Room for the largest board; only the first size_.height rows of
  // size_.width cells are ever used.
  std::array<std::array<Stone, largestSide>, largestSide> cells_{};  // [y][x]
};

}  // namespace quorvel::pbrain
