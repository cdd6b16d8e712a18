#include "engine/driver.h"

#include <signal.h>
#include <unistd.h>

#include <string>

#include "engine/keywait.h"
#include "engine/move.h"
#include "gamefiles/cp1250.h"
#include "gamefiles/gamefiles.h"
#include "gamefiles/messages.h"

namespace quorvel {
void showFailureNotice() {
  bool utf8 = isatty(STDOUT_FILENO) && localeIsUtf8();
  for (std::string_view line : messages::failureNotice) {
    // One write per line: each line reaches the console as soon as it is whole.
    writeAll(STDOUT_FILENO, (utf8 ? cp1250ToUtf8(line) : std::string(line)) + '\n');
  }
}

int runEngine(int, char**) {
  // A manager that closed its end of a pipe must not turn the exit status
  // into a signal.
  signal(SIGPIPE, SIG_IGN);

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
