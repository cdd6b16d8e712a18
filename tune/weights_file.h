// The weights file, search/weights.txt, read and written by the tuner. The
// build reads the same file with cmake/weights.cmake; both take one weight a
// line, its name and a whole number, "#" starting a note, every name once.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "search/weights.h"

namespace quorvel::tune {

// Every weight by the name the file gives it, in the order of the
// tuner's parameters (tune/fit.h).
inline constexpr int weightCount = shapeCount + 4;
extern const std::array<std::string_view, weightCount> weightNames;

struct WeightsRead {
  std::optional<EvaluationWeights> weights;
  std::string error;  // "line N: ..." when the file does not read
};

WeightsRead readWeights(std::string_view text);

// The file for the weights, with the notes search/weights.txt carries.
std::string weightsText(const EvaluationWeights& weights);

// The weights as one list in the order of weightNames, and back.
std::array<int, weightCount> weightList(const EvaluationWeights& weights);
EvaluationWeights weightsOf(const std::array<int, weightCount>& list);

}  // namespace quorvel::tune
