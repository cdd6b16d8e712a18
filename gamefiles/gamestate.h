// The file engine's game state: the position of this one run, filled by the
// readers and then only read.
#pragma once

#include "gamefiles/board.h"
#include "gamefiles/gamedir.h"

namespace quorvel {

extern Board board;
extern Side ownSide;
extern Side otherSide;

// The engine's own steps. Each failure is logged where it is found; the
// callers see false.
bool readMoveFile(GameDir dir = workingDirectory);   // sets ownSide and otherSide
bool readBoardFile(GameDir dir = workingDirectory);  // fills board

}  // namespace quorvel
