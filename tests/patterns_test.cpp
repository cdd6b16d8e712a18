// The score of a line pattern: the ordered tier tables, the pattern codes and
// the table of every pattern's score built from them at compile time.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/classify.h"
#include "engine/linepattern.h"
#include "engine/scoreline.h"

namespace quorvel {
namespace {

struct ScoredPattern {
  std::string text;
  Score score;
};

// Expected values worked out by hand from the tables: which tier is entered,
// then which of its rows the pattern contains first.
const ScoredPattern handScored[] = {
    // Single stones and room around them.
    {"*", 0},
    {"*---", 0},  // too short for any row
    {"*----", 21},
    {"----*", 21},
    {"---*-", 21},
    {"----*----", 31},
    {"*---*", 441},
    {"*---*-", 446},
    {"-*---*-", 451},
    {"-*-*-", 441},
    {"--*-*", 441},
    {"-*-*--", 9251},
    {"--*-*--", 9261},
    {"*-*-*", 8820},
    {"*-*-*-*", 185220},
    // Two in a row.
    {"**", 0},
    {"*-**", 0},
    {"**---", 441},
    {"-**--", 441},
    {"--**--", 8820},
    {"**--*", 9261},
    {"-**-*-", 185220},
    {"**-**", 194481},
    {"-**-**-**", 4084101},
    // Three in a row, with the rows whose strings overlap.
    {"***", 0},
    {"-***", 0},
    {"-***-", 9261},
    {"***--", 9260},
    {"--***", 9260},
    {"-***--", 185221},   // row 9 comes before "-***-"
    {"--***--", 185221},  // rows 9 and 10 both, before "***--"
    {"*-***", 194481},    // the three need not cover the evaluated cell
    {"***-*", 194481},
    {"**--*-***", 185220},   // row 5 of three ...
    {"***-*--**", 194481},   // ... its reverse meets row 7 first
    {"***-*-***", 4084101},  // row 2 before row 7
    {"*-***-*", 4084101},
    // Four and five.
    {"****", 0},  // walled in at both ends
    {"-****", 194481},
    {"****-", 194481},
    {"-****-", 4084101},
    {"--****---", 4084101},
    {"*****", 85766121},
    {"-*****---", 85766121},
    {"****-****", 194481},
    {"*********", 85766121},
    // A tier that is entered decides even when it gives nothing: "**" enters
    // the tier of two, which has no row for this, so the single-stone row
    // "*-*-*-*" is never reached.
    {"*-*-*-**", 0},
};

TEST(ScoreLine, HandScoredPatterns) {
  for (const ScoredPattern& pattern : handScored) {
    SCOPED_TRACE(pattern.text);
    EXPECT_EQ(classifyLine(pattern.text).score, pattern.score);
    EXPECT_EQ(scoreLine(LinePattern::fromText(pattern.text)), pattern.score);
  }
}

TEST(ScoreLine, ExplainsWhichTierAndRowDecide) {
  struct Case {
    std::string text;
    std::string_view unit;
    int row;
  };
  const Case cases[] = {
      {"**--*-***", "3h", 5}, {"***-*--**", "3h", 7}, {"----*----", "1h", 13},
      {"****", "4h", 0},      {"*****", "5h", 0},     {"-**-**-**", "2h", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    PatternMatch match = explainLine(LinePattern::fromText(c.text));
    ASSERT_NE(match.tier, nullptr);
    EXPECT_EQ(match.tier->unit, c.unit);
    EXPECT_EQ(match.row, c.row);
  }
  EXPECT_EQ(explainLine(LinePattern::fromText("---")).tier, nullptr);
}

// Every text of one to nine characters over "*" and "-".
std::vector<std::string> everyPatternText() {
  std::vector<std::string> texts;
  for (int length = 1; length <= maxPatternLength; ++length) {
    for (unsigned bits = 0; bits < (1u << length); ++bits) {
      std::string text;
      for (int i = 0; i < length; ++i) text += (bits >> i & 1) ? '*' : '-';
      texts.push_back(text);
    }
  }
  return texts;
}

TEST(LinePattern, EveryTextHasItsOwnCodeAndComesBack) {
  std::vector<std::string> texts = everyPatternText();
  ASSERT_EQ(texts.size(), 1022u);
  std::set<std::uint16_t> codes;
  for (const std::string& text : texts) {
    LinePattern pattern = LinePattern::fromText(text);
    EXPECT_LT(pattern.code, patternCodes) << text;
    EXPECT_EQ(pattern.length(), static_cast<int>(text.size())) << text;
    EXPECT_EQ(pattern.text(), text);
    codes.insert(pattern.code);
  }
  EXPECT_EQ(codes.size(), texts.size());
  EXPECT_EQ(LinePattern::fromText("-*").code, 0b101);
  EXPECT_EQ(LinePattern::fromText("*-").code, 0b110);
}

TEST(LinePattern, AppendingBuildsTheSamePatternAsText) {
  LinePattern built;
  for (bool stone : {false, true, true, false, true}) built.append(stone);
  EXPECT_EQ(built, LinePattern::fromText("-**-*"));
  EXPECT_EQ(LinePattern{}.length(), 0);
}

TEST(LineScores, AgreesWithTheReadableClassifierOnEveryPattern) {
  for (const std::string& text : everyPatternText()) {
    EXPECT_EQ(lineScores[LinePattern::fromText(text).code], classifyLine(text).score) << text;
  }
}

}  // namespace
}  // namespace quorvel
