#include "pbrain/parse.h"

#include <array>
#include <string>

namespace quorvel::pbrain {
namespace {

// Far beyond any board, yet nowhere near overflowing an int.
constexpr int saturatedNumber = 1'000'000;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Cuts `text` at each comma into exactly `count` fields; false for any other
// number of fields.
template <size_t count>
bool splitFields(std::string_view text, std::array<std::string_view, count>& fields) {
  for (size_t i = 0; i < count; ++i) {
    size_t comma = text.find(',');
    bool last = i + 1 == count;
    if (last != (comma == std::string_view::npos)) return false;
    fields[i] = text.substr(0, comma);
    if (!last) text.remove_prefix(comma + 1);
  }
  return true;
}

}  // namespace

std::string_view trimSpaces(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

CommandLine splitCommand(std::string_view line) {
  line = trimSpaces(line);
  size_t end = 0;
  while (end < line.size() && !isBlank(line[end])) ++end;
  return {line.substr(0, end), trimSpaces(line.substr(end))};
}

std::optional<int> parseNumber(std::string_view text) {
  text = trimSpaces(text);
  if (text.empty()) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > saturatedNumber) value = saturatedNumber;
  }
  return value;
}

Parsed<Point> parsePoint(std::string_view text, Size board) {
  std::array<std::string_view, 2> fields;
  if (!splitFields(text, fields)) return {{}, "coordinates must be x,y"};
  std::optional<int> x = parseNumber(fields[0]);
  std::optional<int> y = parseNumber(fields[1]);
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
  std::array<std::string_view, 2> fields;
  std::optional<int> width, height;
  if (splitFields(text, fields)) {
    width = parseNumber(fields[0]);
    height = parseNumber(fields[1]);
  }
  if (!width || !height) return {{}, "board size must be width,height"};
  return {Size{*width, *height}, {}};
}

Parsed<BoardEntry> parseBoardEntry(std::string_view text, Size board) {
  std::array<std::string_view, 3> fields;
  if (!splitFields(text, fields)) return {{}, "board lines must be x,y,f"};
  std::optional<int> field = parseNumber(fields[2]);
  if (!field) return {{}, "board lines must be x,y,f"};
  if (*field < ownField || *field > noStoneField) return {{}, "board field must be 1, 2 or 3"};
  Parsed<Point> point = parsePoint(text.substr(0, text.rfind(',')), board);
  if (!point.value) return {{}, point.error};
  return {BoardEntry{*point.value, *field}, {}};
}

}  // namespace quorvel::pbrain
