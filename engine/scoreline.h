// What one line through a cell is worth to the side it was built for.
#pragma once

#include <array>
#include <string_view>

#include "linepattern.h"
#include "patterns.h"

namespace quorvel {

// The score of every possible pattern, indexed by its code.
extern const std::array<Score, patternCodes> lineScores;

inline Score scoreLine(LinePattern pattern) { return lineScores[pattern.code]; }

// Which tier and row give a pattern its score, for showing a person why.
PatternMatch explainLine(LinePattern pattern);

}  // namespace quorvel
