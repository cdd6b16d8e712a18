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
  std::optional<InputFile> file = openForReading(dir, moveFileName);
  if (!file) return FileError::moveFileUnreadable;
  TextReader in(*file);
  return parseMoveText(in, symbol);
}

bool writeMove(int row, int column, GameDir dir) {
  std::string move = std::to_string(column) + ',' + std::to_string(row);
  if (replaceFile(dir, moveFileName, moveFileOutputName, move)) return true;
  logMessage(messages::cannotWriteMove, dir);
  return false;
}

}  // namespace quorvel
