// Reading the pieces of a protocol line: command words, sizes, coordinates and
// the lines of a BOARD block.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pbrain/stones.h"
#include "protocol/line.h"

namespace quorvel::pbrain {

// A value read from the manager's text, or why it could not be read. The
// reason is what follows "ERROR " in the answer.
template <typename T>
struct Parsed {
  std::optional<T> value;
  std::string error;
};

// The spaces around a text, and a line's command word: as the match runner
// reads them too.
using protocol::CommandLine;
using protocol::splitCommand;
using protocol::trimSpaces;

// A decimal number: digits only, spaces around it allowed. Values too large
// for any board come back saturated, so that they read as off the board
// rather than as malformed.
std::optional<int> parseNumber(std::string_view text);

// "x,y": x the column, y the row, each within a board of size `board`.
Parsed<Point> parsePoint(std::string_view text, Size board);

// The board size of RECTSTART, "width,height", whatever the numbers; whether
// such a board is played is the caller's question.
Parsed<Size> parseRectangle(std::string_view text);

// One line of a BOARD block, "x,y,f". f 3 marks a cell that holds no stone.
struct BoardEntry {
  Point point;
  int field;
};
inline constexpr int ownField = 1;
inline constexpr int opposingField = 2;
inline constexpr int noStoneField = 3;
Parsed<BoardEntry> parseBoardEntry(std::string_view text, Size board);

}  // namespace quorvel::pbrain
