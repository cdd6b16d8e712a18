// The weights fitted to the results of games, after Texel's method: the
// chance that the side to move wins is taken to be 1 / (1 + e^(-v / K)), v
// the evaluation of the position under the weights, and the weights are
// chosen to make the games' results most likely, that is to minimise the
// mean log-loss -(y log p + (1 - y) log (1 - p)) over the positions, y the
// result (1, 0.5 or 0). K is fitted first, to the starting weights, and
// then held, so that the weights keep their scale.
//
// The evaluation is linear in the weights for each side; the side to move's
// worth is multiplied by toMoveQuarters / 4, which is fitted along with
// them. The weights move by Adam (Kingma and Ba, 2015) on the gradient of
// the loss, each by steps in proportion to its starting size, and after
// every step are held to what an evaluation should say: none below zero,
// a shape worth no less than a weaker one, the side to move's share from 4
// to 16 quarters. A weight whose count is seen in too few positions (a five
// to play is never a quiet position's) keeps its starting value, and so
// does shape.none, which sets the level the others are counted from.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "search/weights.h"
#include "tune/features.h"

namespace quorvel::tune {

struct Sample {
  Features features;
  double result = 0;  // for the side to move: 1, 0.5 or 0
};

// The mean log-loss of the weights, each position valued exactly as the
// search values it (integer sums, the quarters divided as ints are).
double meanLogLoss(const std::vector<Sample>& samples, const EvaluationWeights& weights,
                   double scale);

// The K under which the weights' values fit the results best (Newton's
// method on 1 / K, where the log-likelihood is concave); 0 when the samples
// give no slope to fit (no samples, or every value 0).
double fitScale(const std::vector<Sample>& samples, const EvaluationWeights& weights);
// The same for any values against their results (1, 0.5 or 0), as many of
// each: the K of sigmoid(value / K) that fits best; 0 when every value is 0.
double fitLogisticScale(const std::vector<double>& values, const std::vector<double>& results);

struct TuneSettings {
  double scale = 0;        // K
  int epochs = 300;        // passes over the training positions
  int batch = 0;           // positions a step; 0: all of them
  double rate = 0.01;      // a step's size as a share of a weight's start (at least 1)
  std::uint64_t seed = 1;  // the order of the positions when batches are smaller
  bool quarters = true;    // fit toMoveQuarters too
  int minSupport = 50;     // positions that must count a weight for it to move
  // After the epochs, toMoveQuarters is rounded and held while the others
  // are fitted again for this many more epochs.
  int settleEpochs = 60;
};

struct Progress {
  int epoch;                         // 0 before the first step
  const EvaluationWeights& weights;  // rounded
  double loss;                       // on the training positions, rounded weights
};

struct TuneResult {
  EvaluationWeights weights;
  std::array<bool, weightCount> held{};  // kept at the start for want of support or by rule
};

// Deterministic for the same samples and settings. `report` is called at
// epoch 0 and after every epoch.
TuneResult tune(const std::vector<Sample>& training, const EvaluationWeights& start,
                const TuneSettings& settings, const std::function<void(const Progress&)>& report);

// A 64-bit mixer (splitmix64's finaliser), for choices that must come out
// the same on every machine: the order of a batch, the positions held out.
std::uint64_t mixed(std::uint64_t value);

}  // namespace quorvel::tune
