// The position and the two sides, as read from the game files.
#pragma once

#include <array>
#include <string>

namespace quorvel {

// The board is 20 rows of 20 columns; a row is a line of the board file and a
// column a character position within it, both counted from 0.
inline constexpr int BoardSize = 20;

// One cell as read: "x", "o" or "-" normally, but any single character is kept
// as it stands, and the empty text marks a cell the file did not reach. Cells
// are whole texts so that "nothing there" never passes for "-".
using CellText = std::string;

using Board = std::array<std::array<CellText, BoardSize>, BoardSize>;  // [row][column]

// A player's symbol as a text: "x" or "o".
using Side = std::string;

// "x" gives "o", "o" gives "x"; anything else gives the empty text.
inline Side opposite(const std::string& text) {
  if (text == "x") return "o";
  if (text == "o") return "x";
  return {};
}

// True for the one text that marks a playable cell.
inline bool isFree(const CellText& cell) { return cell.size() == 1 && cell[0] == '-'; }

}  // namespace quorvel
