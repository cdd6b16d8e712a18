#include "gamefiles/gamestate.h"

#include "gamefiles/gamefiles.h"

namespace quorvel {

Board board;
Side ownSide;
Side otherSide;

bool readMoveFile(GameDir dir) {
  Side symbol;
  FileError error = loadMoveFile(dir, symbol);
  if (error != FileError::none) {
    logMessage(logText(error), dir);
    return false;
  }
  ownSide = symbol;
  otherSide = opposite(symbol);
  return true;
}

bool readBoardFile(GameDir dir) {
  FileError error = loadBoardFile(dir, board);
  if (error != FileError::none) logMessage(logText(error), dir);
  return error == FileError::none;
}

}  // namespace quorvel
