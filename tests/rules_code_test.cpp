// The rule's names and protocol bits, which every front end decodes here.
#include <gtest/gtest.h>

#include "rules/rulecode.h"

namespace quorvel {
namespace {

TEST(RuleCode, NamesNumbersAndBitsAgree) {
  struct Case {
    const char* name;
    const char* number;
    Rule rule;
    unsigned bits;
  };
  const Case cases[] = {
      {"freestyle", "0", freestyle, 0},
      {"exact", "1", Rule{.exactFive = true, .renju = false}, 1},
      {"renju", "4", Rule{.exactFive = false, .renju = true}, 4},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(ruleNamed(test.name), test.rule) << test.name;
    EXPECT_EQ(ruleNamed(test.number), test.rule) << test.name;
    EXPECT_EQ(ruleName(test.rule), test.name);
    EXPECT_EQ(bitsOfRule(test.rule), test.bits) << test.name;
    EXPECT_EQ(ruleOfBits(test.bits), test.rule) << test.name;
  }
}

// The continuous-game bit and bits nobody knows change no rule; only the
// unknown ones are reported. Renju's bit wins over exact five's.
TEST(RuleCode, BitsBeyondTheRuleAreSetAside) {
  EXPECT_EQ(ruleOfBits(continuousGameBit), freestyle);
  EXPECT_EQ(unknownRuleBits(continuousGameBit | renjuBit), 0u);
  EXPECT_EQ(ruleOfBits(8 | exactFiveBit), (Rule{.exactFive = true, .renju = false}));
  EXPECT_EQ(unknownRuleBits(8 | 64 | exactFiveBit), 72u);
  EXPECT_EQ(ruleName(ruleOfBits(exactFiveBit | renjuBit)), "renju");
  EXPECT_EQ(bitsOfRule(ruleOfBits(exactFiveBit | renjuBit)), renjuBit);
  for (const char* text : {"", "2", "5", "Renju", "caro", "freestyle "}) {
    EXPECT_FALSE(ruleNamed(text)) << text;
  }
}

}  // namespace
}  // namespace quorvel
