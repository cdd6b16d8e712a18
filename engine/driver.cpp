#include "engine/driver.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "engine/keywait.h"
#include "engine/move.h"
#include "gamefiles/cp1250.h"
#include "gamefiles/gamefiles.h"
#include "gamefiles/messages.h"

namespace quorvel {
namespace {

void writeLine(std::string line) {
  line += '\n';
  std::string_view rest = line;
  while (!rest.empty()) {
    ssize_t put = ::write(STDOUT_FILENO, rest.data(), rest.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return;
    rest.remove_prefix(static_cast<size_t>(put));
  }
}

}  // namespace

void showFailureNotice() {
  bool utf8 = isatty(STDOUT_FILENO) && localeIsUtf8();
  for (std::string_view line : messages::failureNotice) {
    writeLine(utf8 ? cp1250ToUtf8(line) : std::string(line));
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
