#include "rules/rulecode.h"

namespace quorvel {
namespace {

constexpr Rule exactFive{.exactFive = true, .renju = false};
constexpr Rule renju{.exactFive = false, .renju = true};

}  // namespace

Rule ruleOfBits(unsigned bits) {
  return Rule{.exactFive = (bits & exactFiveBit) != 0, .renju = (bits & renjuBit) != 0};
}

unsigned unknownRuleBits(unsigned bits) { return bits & ~knownRuleBits; }

unsigned bitsOfRule(Rule rule) {
  if (rule.renju) return renjuBit;
  return rule.exactFive ? exactFiveBit : 0;
}

std::string_view ruleName(Rule rule) {
  if (rule.renju) return "renju";
  return rule.exactFive ? "exact" : "freestyle";
}

std::optional<Rule> ruleNamed(std::string_view text) {
  if (text == "freestyle" || text == "0") return freestyle;
  if (text == "exact" || text == "1") return exactFive;
  if (text == "renju" || text == "4") return renju;
  return std::nullopt;
}

}  // namespace quorvel
