// The rule of a game as the front ends name it: the line protocol's INFO rule
// bits, and the words of the match runner's options and the page's links.
// Decoded here once, so that every front end agrees on them.
#pragma once

#include <optional>
#include <string_view>

#include "rules/rules.h"

namespace quorvel {

// The protocol's rule bits: 1 exact five, 2 continuous game (nothing to an
// engine asked for one move at a time), 4 renju.
inline constexpr unsigned exactFiveBit = 1;
inline constexpr unsigned continuousGameBit = 2;
inline constexpr unsigned renjuBit = 4;
inline constexpr unsigned knownRuleBits = exactFiveBit | continuousGameBit | renjuBit;

// The rule the bits ask for; bits not known are left out (see
// unknownRuleBits, which a front end names to the manager).
Rule ruleOfBits(unsigned bits);
unsigned unknownRuleBits(unsigned bits);

// The value of INFO rule for the rule: 0, 1 or 4.
unsigned bitsOfRule(Rule rule);

// "freestyle", "exact" or "renju"; a rule with renju's bit is renju.
std::string_view ruleName(Rule rule);

// The rule a name or a protocol number names: "freestyle" or "0", "exact"
// or "1", "renju" or "4". Nothing for anything else: continuous games are
// nothing a referee or the page plays.
std::optional<Rule> ruleNamed(std::string_view text);

}  // namespace quorvel
