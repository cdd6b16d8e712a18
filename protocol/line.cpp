#include "protocol/line.h"

namespace quorvel::protocol {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string formatPoint(Point point) {
  return std::to_string(point.x) + "," + std::to_string(point.y);
}

std::string_view trimSpaces(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

CommandLine splitCommand(std::string_view line) {
  line = trimSpaces(line);
  std::size_t end = 0;
  while (end < line.size() && !isBlank(line[end])) ++end;
  return {line.substr(0, end), trimSpaces(line.substr(end))};
}

std::optional<int> readDigits(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  int value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > saturatedNumber) value = saturatedNumber;
  }
  return value;
}

}  // namespace quorvel::protocol
