#include "engine/driver.h"

#include "common/stdio.h"
#include "engine/console.h"
#include "gamefiles/gamefiles.h"
#include "gamefiles/gamestate.h"
#include "gamefiles/messages.h"

namespace quorvel {

std::optional<Move> chooseMove() { return chooseMove(board, ownSide, otherSide); }

void showFailureNotice() { showNotice(messages::failureNotice); }

int runEngine(int, char**) {
  prepareStandardStreams();

  if (!readMoveFile() || !readBoardFile()) {
    showFailureNotice();
    waitForKey();
    return 0;
  }
  if (std::optional<Move> move = chooseMove()) {
    writeMove(move->row, move->column);
  } else {
    logMessage(messages::noFreeCell);
  }
  return 0;
}

}  // namespace quorvel
