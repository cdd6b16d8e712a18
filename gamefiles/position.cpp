#include "gamefiles/gamefiles.h"

namespace quorvel {
namespace {

// The board is read only once the symbol is known to be good.
template <typename ReadSymbol, typename ReadBoard>
PositionRead readPosition(ReadSymbol readSymbol, ReadBoard readBoard) {
  PositionRead read;
  read.error = readSymbol(read.position.ownSide);
  if (read.error != FileError::none) return read;
  read.position.otherSide = opposite(read.position.ownSide);
  read.error = readBoard(read.position.board);
  return read;
}

}  // namespace

PositionRead loadPosition(GameDir dir) {
  return readPosition([dir](Side& symbol) { return loadMoveFile(dir, symbol); },
                      [dir](Board& board) { return loadBoardFile(dir, board); });
}

PositionRead parsePosition(std::string_view moveBytes, std::string_view boardBytes) {
  return readPosition(
      [moveBytes](Side& symbol) {
        TextReader in(moveBytes);
        return parseMoveText(in, symbol);
      },
      [boardBytes](Board& board) {
        TextReader in(boardBytes);
        return parseBoardText(in, board);
      });
}

}  // namespace quorvel
