// Two stones side by side somewhere in the line.
#pragma once

#include "patterns.h"

namespace quorvel {

inline constexpr PatternRow twoStoneRows[] = {
    {"**-**-**", 4084101},  // 21^5
    {"**-**", 194481},      // 21^4
    {"*-**--*", 185220},    // 20 * 21^3
    {"*--**-*", 185220},    // 20 * 21^3
    {"-**-*-", 185220},     // 20 * 21^3
    {"-*-**-", 185220},     // 20 * 21^3
    {"**--*", 9261},        // 21^3
    {"*--**", 9261},        // 21^3
    {"--**--", 8820},       // 20 * 21^2
    {"-**---", 8820},       // 20 * 21^2
    {"---**-", 8820},       // 20 * 21^2
    {"-**--", 441},         // 21^2
    {"--**-", 441},         // 21^2
    {"**---", 441},         // 21^2
    {"---**", 441},         // 21^2
};

inline constexpr Tier twoStones{"2h", "**", twoStoneRows, 0};

}  // namespace quorvel
