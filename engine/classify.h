// The readable classifier: a pattern against the tiers, row by row. The
// engine never runs it on the board; it scores every possible pattern once,
// at compile time (see lineScores).
#pragma once

#include <array>
#include <string_view>

#include "1h.h"
#include "2h.h"
#include "3h.h"
#include "4h.h"
#include "patterns.h"

namespace quorvel {

inline constexpr Tier fiveStones{"5h", "*****", {}, 85766121};  // 21^6: five in a row

// Tried in this order: the longest run of stones first.
inline constexpr std::array<const Tier*, 5> tiers = {&fiveStones, &fourStones, &threeStones,
                                                     &twoStones, &oneStone};

constexpr PatternMatch classifyLine(std::string_view pattern) {
  for (const Tier* tier : tiers) {
    if (pattern.find(tier->entry) == std::string_view::npos) continue;
    for (std::size_t i = 0; i < tier->rows.size(); ++i) {
      if (pattern.find(tier->rows[i].contains) != std::string_view::npos) {
        return {tier, static_cast<int>(i) + 1, tier->rows[i].score};
      }
    }
    return {tier, 0, tier->otherwise};
  }
  return {};
}

}  // namespace quorvel
