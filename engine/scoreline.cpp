#include "scoreline.h"

#include "classify.h"

namespace quorvel {
namespace {

constexpr PatternMatch classifyCode(unsigned code) {
  char text[maxPatternLength] = {};
  LinePattern pattern{static_cast<std::uint16_t>(code)};
  int length = pattern.length();
  for (int i = 0; i < length; ++i) text[i] = (code >> (length - 1 - i) & 1) ? '*' : '-';
  return classifyLine(std::string_view(text, static_cast<std::size_t>(length)));
}

constexpr std::array<Score, patternCodes> scoreEveryPattern() {
  std::array<Score, patternCodes> scores{};
  for (unsigned code = 1; code < patternCodes; ++code) scores[code] = classifyCode(code).score;
  return scores;
}

}  // namespace

constinit const std::array<Score, patternCodes> lineScores = scoreEveryPattern();

PatternMatch explainLine(LinePattern pattern) { return classifyCode(pattern.code); }

}  // namespace quorvel
