// Training positions: every position an engine was asked to move in, with
// the result its game ended with, for a tuner to fit the evaluation to.
#pragma once

#include <string>

#include "match/game.h"

namespace quorvel::match {

// The first line of a positions file, naming the columns.
std::string positionsHeader();

// The positions of one game, each a line ended by "\n"; columns separated by
// tabs: the game's number (from 1), the board size, the rule, the stones on
// the board as x,y (column, row from 0) in the order laid separated by ";"
// ("-" for none), the side to move ("black" or "white"), and the game's result
// for the side to move: 1, 0.5 or 0. The positions are those after the
// opening's `openingStones` stones up to the last move, one for each answer.
// A game lost by a fault (time, an illegal or forbidden move, an error or an
// engine that failed) gives none: its result says nothing about the board.
std::string positionLines(int number, const GameResult& result, std::size_t openingStones,
                          const GameSettings& settings);

}  // namespace quorvel::match
