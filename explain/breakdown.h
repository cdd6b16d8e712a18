// A cell's value taken apart into the lines that make it. Every figure comes
// from the functions the engine scores its move with, so what is shown and
// what is played cannot drift apart.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/evaluation.h"
#include "engine/linepattern.h"
#include "engine/move.h"
#include "engine/patterns.h"
#include "gamefiles/board.h"
#include "gamefiles/gamefiles.h"

namespace quorvel {

// One of the four lines through a cell, for one side.
struct LineBreakdown {
  Direction direction;
  LinePattern pattern;  // buildLine
  Score score;          // scoreLine, or as the rule in force counts the line
  PatternMatch match;   // explainLine: the tier and row that gave the score
  // The rule counts the line for nothing although its pattern scores: the
  // side's stone would stand in a row of six or more, which does not win for
  // it. Never under freestyle.
  bool overline = false;
};

struct SideBreakdown {
  Side side;
  std::array<LineBreakdown, directions.size()> lines;
  Score total;  // sideScore, or as the rule in force counts the side's part
};

struct CellBreakdown {
  int row;
  int column;
  Score value;  // cellScore for ownSide against otherSide, or as the rule counts it
  SideBreakdown own;
  SideBreakdown other;
  // What the rule in force says of the point, for a person: "wins",
  // "forbidden for x: double three". Empty under freestyle.
  std::string ruling;
};

// One side's lines through a cell; `name` is that side's symbol.
SideBreakdown explainSide(const Position& position, int row, int column, Player side,
                          const Side& name);

// A cell of the engine's position `marks` of any size, valued for its side
// to move, named `own`, against the other side, named `other`.
CellBreakdown explainCell(const Position& marks, const Side& own, const Side& other, int row,
                          int column);

// A cell of the position, valued for its ownSide against its otherSide.
CellBreakdown explainCell(const GamePosition& position, int row, int column);

// A free cell's value in the engine's position `marks`, for ranking cells.
using CellValue = std::function<Score(const Position& marks, int row, int column)>;

struct ValuedCell {
  Move cell;
  Score value;
  bool operator==(const ValuedCell&) const = default;
};

// The cells of the engine's position `marks` of any size that can take a
// stone, valued by `value`, best first; among equal values the first in
// reading order, as the engine breaks ties. At most `count` of them.
std::vector<ValuedCell> rankCells(const Position& marks, std::size_t count, const CellValue& value);

// The free cells of the position ranked by the engine's values, each taken
// apart. At most `count` of them.
std::vector<CellBreakdown> bestCells(const GamePosition& position, std::size_t count);

// How many cells of the board are free.
int countFreeCells(const Board& board);

}  // namespace quorvel
