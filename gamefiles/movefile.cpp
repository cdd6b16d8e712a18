#include <unistd.h>

#include <string>

#include "gamefiles.h"
#include "messages.h"

namespace quorvel {

FileError parseMoveText(TextReader& in, Side& symbol) {
  int first = in.next();
  if (in.failed()) return FileError::moveFileUnreadable;
  symbol = (first == TextReader::end || first == '\n') ? Side{} : Side(1, static_cast<char>(first));
  return symbol == "x" || symbol == "o" ? FileError::none : FileError::badSymbol;
}

FileError loadMoveFile(GameDir dir, Side& symbol) {
  int fd = openForReading(dir, moveFileName);
  if (fd < 0) return FileError::moveFileUnreadable;
  TextReader in(fd);
  FileError error = parseMoveText(in, symbol);
  close(fd);
  return error;
}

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

bool writeMove(int row, int column, GameDir dir) {
  std::string move = std::to_string(column) + ',' + std::to_string(row);
  if (replaceFile(dir, moveFileName, moveFileOutputName, move)) return true;
  logMessage(messages::cannotWriteMove, dir);
  return false;
}

}  // namespace quorvel
