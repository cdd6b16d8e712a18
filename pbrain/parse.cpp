#include "pbrain/parse.h"

#include <string>

namespace quorvel::pbrain {

std::optional<int> parseNumber(std::string_view text) {
  return protocol::readDigits(trimSpaces(text));
}

Parsed<Point> parsePoint(std::string_view text, Size board) {
  const auto fields = protocol::splitFields<2>(text);
  if (!fields) return {{}, "coordinates must be x,y"};
  std::optional<int> x = parseNumber((*fields)[0]);
  std::optional<int> y = parseNumber((*fields)[1]);
  if (!x || !y) return {{}, "coordinates must be two unsigned decimal numbers"};
  Point point{*x, *y};
  if (!board.contains(point)) {
    return {{},
            "coordinates off the " + std::to_string(board.width) + "x" +
                std::to_string(board.height) + " board"};
  }
  return {point, {}};
}

Parsed<Size> parseRectangle(std::string_view text) {
  std::optional<int> width, height;
  if (const auto fields = protocol::splitFields<2>(text)) {
    width = parseNumber((*fields)[0]);
    height = parseNumber((*fields)[1]);
  }
  if (!width || !height) return {{}, "board size must be width,height"};
  return {Size{*width, *height}, {}};
}

Parsed<BoardEntry> parseBoardEntry(std::string_view text, Size board) {
  const auto fields = protocol::splitFields<3>(text);
  if (!fields) return {{}, "board lines must be x,y,f"};
  std::optional<int> field = parseNumber((*fields)[2]);
  if (!field) return {{}, "board lines must be x,y,f"};
  if (*field < ownField || *field > noStoneField) return {{}, "board field must be 1, 2 or 3"};
  Parsed<Point> point = parsePoint(text.substr(0, text.rfind(',')), board);
  if (!point.value) return {{}, point.error};
  return {BoardEntry{*point.value, *field}, {}};
}

}  // namespace quorvel::pbrain
