#include "gamefiles.h"
#include "messages.h"

namespace quorvel {

std::string_view logText(FileError error) {
  switch (error) {
    case FileError::none: return {};
    case FileError::moveFileUnreadable: return messages::cannotOpenMoveFile;
    case FileError::badSymbol: return messages::badSymbol;
    case FileError::boardFileUnreadable: return messages::cannotOpenBoardFile;
    case FileError::boardLineTooLong: return messages::boardLineTooLong;
  }
  return {};
}

void logMessage(std::string_view text, GameDir dir) {
  replaceFile(dir, logFileName, logFileName, text);
}

}  // namespace quorvel
