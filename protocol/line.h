// The pieces of a line of the tournament protocol, read the same way by the
// engine's front end (pbrain/) and by the match runner's referee (match/):
// the cell "x,y", the spaces around words, the command word. Each side keeps
// its own strictness on top: the engine forgives spaces inside "x, y", the
// referee takes no more than six digits a number.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel::protocol {

// A cell: x the column, y the row, both counted from 0 at the top left.
struct Point {
  int x;
  int y;
  bool operator==(const Point&) const = default;
};

// "x,y" in decimal, as an engine answers and a manager sends.
std::string formatPoint(Point point);

// The text without the spaces and tabs around it.
std::string_view trimSpaces(std::string_view text);

// A line split at its first space or tab: the command word and what follows.
struct CommandLine {
  std::string_view word;      // without the spaces around it
  std::string_view argument;  // trimmed; empty when there is none
};
CommandLine splitCommand(std::string_view line);

// Far beyond any board, yet nowhere near overflowing an int.
inline constexpr int saturatedNumber = 1'000'000;

// Decimal digits and nothing else (no sign, no space), at least one. Values
// past saturatedNumber come back as it, so that a long number reads as off
// any board rather than as no number.
std::optional<int> readDigits(std::string_view digits);

// The text cut at each comma into exactly `count` fields; nothing for any
// other number of commas.
template <std::size_t count>
std::optional<std::array<std::string_view, count>> splitFields(std::string_view text) {
  std::array<std::string_view, count> fields;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t comma = text.find(',');
    const bool last = i + 1 == count;
    if (last != (comma == std::string_view::npos)) return std::nullopt;
    fields[i] = text.substr(0, comma);
    if (!last) text.remove_prefix(comma + 1);
  }
  return fields;
}

}  // namespace quorvel::protocol
