#include "search/winchance.h"

#include <cmath>

#include "search/search.h"

namespace quorvel {

double winChance(int score, double scale) {
  if (pliesToFive(score)) return score > 0 ? 1.0 : 0.0;
  // Computed for the side ahead, so that the two sides' chances add up to 1
  // exactly.
  if (score < 0) return 1.0 - winChance(-score, scale);
  return 1.0 / (1.0 + std::exp(-score / scale));
}

double winChance(int score) { return winChance(score, winChanceScale); }

}  // namespace quorvel
