// A line pattern held as a small number, so that its score is one table read.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvel {

// The longest pattern: the evaluated cell and four cells each way.
inline constexpr int maxPatternLength = 9;

// Code: a leading 1 bit, then one bit per character in order, 1 for "*" and
// 0 for "-". "-*" is 0b101. Each of the 1,022 patterns of one to nine
// characters has its own code, and every code is below patternCodes.
struct LinePattern {
  std::uint16_t code = 1;  // the empty pattern

  constexpr void append(bool stone) { code = static_cast<std::uint16_t>(code << 1 | stone); }
  constexpr int length() const { return std::bit_width(code) - 1; }
  constexpr bool operator==(const LinePattern&) const = default;

  static constexpr LinePattern fromText(std::string_view text) {
    LinePattern pattern;
    for (char c : text) pattern.append(c == '*');
    return pattern;
  }

  std::string text() const {
    std::string out;
    for (int i = length() - 1; i >= 0; --i) out += (code >> i & 1) ? '*' : '-';
    return out;
  }
};

inline constexpr int patternCodes = 1 << (maxPatternLength + 1);

}  // namespace quorvel
