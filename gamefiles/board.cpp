#include "board.h"

namespace quorvel {

Board board;
Side ownSide;
Side otherSide;

Side opposite(const std::string& text) {
  if (text == "x") return "o";
  if (text == "o") return "x";
  return {};
}

}  // namespace quorvel
