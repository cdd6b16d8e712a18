// A cell's value taken apart into the lines that make it. Every figure comes
// from the functions the engine scores its move with, so what is shown and
// what is played cannot drift apart.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/evaluation.h"
#include "engine/linepattern.h"
#include "engine/patterns.h"
#include "gamefiles/board.h"

namespace quorvel {

// One of the four lines through a cell, for one side.
struct LineBreakdown {
  Direction direction;
  LinePattern pattern;  // buildLine
  Score score;          // scoreLine
  PatternMatch match;   // explainLine: the tier and row that gave the score
};

struct SideBreakdown {
  Side side;
  std::array<LineBreakdown, directions.size()> lines;
  Score total;  // sideScore
};

struct CellBreakdown {
  int row;
  int column;
  Score value;  // cellScore for ownSide against otherSide
  SideBreakdown own;
  SideBreakdown other;
};

SideBreakdown explainSide(int row, int column, const SideMarks& marks, Valued side);

// The cell of the engine's board, valued for ownSide against otherSide.
CellBreakdown explainCell(int row, int column);

// The free cells of the engine's board, best first; among equal values the
// first in reading order, as the engine breaks ties. At most `count` of them.
std::vector<CellBreakdown> bestCells(std::size_t count);

// How many cells of the engine's board are free.
int countFreeCells();

}  // namespace quorvel
