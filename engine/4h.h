// Four stones in the line.
#pragma once

#include "patterns.h"

namespace quorvel {

inline constexpr PatternRow fourStoneRows[] = {
    {"-****-", 4084101},  // 21^5  open four: five next move, whatever the reply
    {"-****", 194481},    // 21^4  four open on one side
    {"****-", 194481},    // 21^4
};

inline constexpr Tier fourStones{"4h", "****", fourStoneRows, 0};  // walled in at both ends: 0

}  // namespace quorvel
