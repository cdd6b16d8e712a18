// The engine's knowledge of the game: what a line through an empty cell is
// worth to one side, graded in powers of 21.
//
// Legend. A line pattern reads one of the four lines through the evaluated
// cell, at most four cells each way, in order of growing row (growing column
// on a horizontal line):
//
//     *   the evaluated cell, or a stone of the side being valued
//     -   any other cell the line reaches: free, empty text, an odd character
//
// An opposing stone never shows: the line stops in front of it, as it does at
// the edge of the board. Valued for x, the "?" of row 9, columns 3 to 10,
//
//     o - x x ? x - o
//
// reads "-****-": both o stones cut the line, and what is left is an open four.
//
// A pattern contains a row's string when the string occurs anywhere in it,
// whether or not it covers the evaluated cell. The tiers are tried from five
// stones down; the first tier whose entry string the pattern contains decides,
// by its first row the pattern contains, or by its default. Row order is part
// of each table because a pattern may contain the strings of several rows.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace quorvel {

// Cell values stay below 2^31: at most six times four lines of 21^6.
using Score = std::uint32_t;

struct PatternRow {
  std::string_view contains;
  Score score;
};

struct Tier {
  std::string_view unit;   // "4h" for the tier of four stones, and so on
  std::string_view entry;  // the run of stones that selects the tier
  std::span<const PatternRow> rows;
  Score otherwise;  // when the tier is entered but none of its rows match
};

// How a pattern was scored: by which tier, which row of it (from 1; 0 for the
// tier's default) and for how much. No tier at all for a pattern without "*".
struct PatternMatch {
  const Tier* tier = nullptr;
  int row = 0;
  Score score = 0;
};

}  // namespace quorvel
