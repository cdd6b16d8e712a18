// Training positions as quorvel-match --positions writes them
// (match/positions.h): one line a position, tab-separated: the game's
// number, the board size, the rule, the stones as x,y in the order laid
// separated by ";" ("-" for none), the side to move, and the game's result
// for the side to move (1, 0.5 or 0).
#pragma once

#include <string>
#include <string_view>

#include "engine/position.h"
#include "rules/rules.h"

namespace quorvel::tune {

struct TrainingPosition {
  int game = 0;
  Position position;  // black's stones are player one's
  Rule rule;
  int stones = 0;
  double result = 0;  // for the side to move
};

struct TrainingLine {
  enum class Kind { position, note, bad };
  Kind kind = Kind::note;
  TrainingPosition position;  // when a position
  std::string error;          // when bad: what is wrong with it
};

// One line, without its "\n" (a "\r" before it is let go). A blank line or
// one starting with "#" is a note. A position must be one a game can reach
// move by move as far as the stones go: each on the board and on a free
// cell, the side to move the one the count of stones gives.
TrainingLine readTrainingLine(std::string_view line);

}  // namespace quorvel::tune
