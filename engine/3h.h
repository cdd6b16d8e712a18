// Three stones in a row somewhere in the line.
#pragma once

#include "patterns.h"

namespace quorvel {

inline constexpr PatternRow threeStoneRows[] = {
    {"*-***-*", 4084101},    // 21^5
    {"***-*-***", 4084101},  // 21^5
    {"***---***", 185220},   // 20 * 21^3
    {"**-**-**", 4084101},   // 21^5
    {"**--*-***", 185220},   // 20 * 21^3
    {"**-*--***", 185220},   // 20 * 21^3
    {"***-*", 194481},       // 21^4
    {"*-***", 194481},       // 21^4
    {"-***--", 185221},      // 20 * 21^3 + 1
    {"--***-", 185221},      // 20 * 21^3 + 1
    {"***--", 9260},         // 21^3 - 1
    {"--***", 9260},         // 21^3 - 1
    {"-***-", 9261},         // 21^3
};

inline constexpr Tier threeStones{"3h", "***", threeStoneRows, 0};

}  // namespace quorvel
