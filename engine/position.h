// The position every layer of the engine passes around.
//
// Glossary of the house words:
//
//   marks         the compact grid the engine reads a position from: one
//                 byte a cell saying whose stone it holds, whose lines it
//                 stops and whether a stone may be put there. A margin of
//                 four cells around the board stops every line, like the edge.
//   own, other    the side to move (whose move is chosen) and its opponent.
//                 Which symbol or colour either one has belongs to the front
//                 end: the evaluation never looks at it.
//   line pattern  one of the four lines through a cell as one side sees it:
//                 the cell and up to four cells each way, "*" for the cell and
//                 the side's stones, "-" for anything else the line reaches
//                 (see engine/patterns.h for the legend).
//   tier          a table of line patterns for one count of stones in a row
//                 (5h, 4h, 3h, 2h, 1h); the first tier whose run of stones a
//                 pattern contains scores it.
#pragma once

#include <array>
#include <cstdint>

namespace quorvel {

// The two players as the marks tell them apart.
enum class Player : std::uint8_t { one, two };

constexpr Player opponent(Player player) {
  return player == Player::one ? Player::two : Player::one;
}

// What a mark says about a cell, for one player's lines.
struct MarkBits {
  std::uint8_t stone;  // the cell holds this player's stone
  std::uint8_t wall;   // the cell stops this player's lines
};

namespace mark {
inline constexpr MarkBits playerOne = {1, 2};
inline constexpr MarkBits playerTwo = {4, 8};
inline constexpr std::uint8_t offBoard = playerOne.wall | playerTwo.wall;
inline constexpr std::uint8_t playable = 16;
// A cell that is neither a stone nor free (an odd character of a board file):
// it stops no line and takes no stone.
inline constexpr std::uint8_t dead = 0;
inline constexpr std::uint8_t stoneOf(Player player) {
  return player == Player::one ? static_cast<std::uint8_t>(playerOne.stone | playerTwo.wall)
                               : static_cast<std::uint8_t>(playerTwo.stone | playerOne.wall);
}
}  // namespace mark

constexpr MarkBits bitsOf(Player player) {
  return player == Player::one ? mark::playerOne : mark::playerTwo;
}

struct Position {
  // Room for any board up to maxSize on a side; the file engine's is 20 x 20.
  static constexpr int maxSize = 32;
  static constexpr int margin = 4;
  static constexpr int stride = maxSize + 2 * margin;

  int width = 20;   // columns
  int height = 20;  // rows
  Player toMove = Player::one;
  std::array<std::uint8_t, stride * stride> marks;

  static constexpr int indexOf(int row, int column) {
    return (row + margin) * stride + column + margin;
  }
  std::uint8_t markAt(int row, int column) const { return marks[indexOf(row, column)]; }
  bool contains(int row, int column) const {
    return row >= 0 && row < height && column >= 0 && column < width;
  }
  // True when the cell may take a stone.
  bool isPlayable(int row, int column) const { return (markAt(row, column) & mark::playable) != 0; }
  // True when the cell holds a stone of `player`.
  bool hasStone(int row, int column, Player player) const {
    return (markAt(row, column) & bitsOf(player).stone) != 0;
  }
  Player own() const { return toMove; }
  Player other() const { return opponent(toMove); }
};

// The boards a game is played on, whatever the front end: below five on a
// side no line could ever hold a five; the marks have room for nothing
// larger than their grid.
inline constexpr int smallestPlayedSide = 5;
inline constexpr bool isPlayedSize(int width, int height) {
  return width >= smallestPlayedSide && width <= Position::maxSize &&
         height >= smallestPlayedSide && height <= Position::maxSize;
}

// A width x height board of free cells and nothing else, player one to move;
// sizes outside 1 to maxSize are the caller's error.
Position emptyPosition(int width, int height);

// Puts a stone of `player` on a cell of the board, which need not be free.
void placeStone(Position& position, int row, int column, Player player);

// Makes a cell of the board free again.
void clearCell(Position& position, int row, int column);

// Marks a cell of the board as neither stone nor free.
void markDead(Position& position, int row, int column);

}  // namespace quorvel
