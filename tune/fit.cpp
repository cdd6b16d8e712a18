/*
 * Fits evaluation weights to game results by descending the gradient of the mean log-loss. tune()
 * works on weights as doubles: for each batch it sums a gradient from valueOf(), takes an Adam
 * step and lets hold() pull the weights back into order. After each epoch rounded() makes them
 * whole, and the loss reported is that of the whole weights through evaluate(), not of the
 * fractional ones being moved. settings.scale must be above 0 before tune() is called, since the
 * values are divided by it; fitScale() finds one from the starting weights.
 */
#include "tune/fit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numeric>

namespace quorvel::tune {
namespace {

constexpr std::size_t quartersAt = weightCount - 1;
constexpr double minQuarters = 4, maxQuarters = 16;

double sigmoid(double x) { return 1.0 / (1.0 + std::exp(-x)); }

double logLoss(double value, double result, double scale) {
  // The clamp keeps both logarithms finite: a confident value that proves wrong costs about 27.6
  // at most, instead of an infinity that would swamp the mean.
  const double chance = std::clamp(sigmoid(value / scale), 1e-12, 1 - 1e-12);
  return -(result * std::log(chance) + (1 - result) * std::log(1 - chance));
}

using Parameters = std::array<double, weightCount>;

EvaluationWeights rounded(const Parameters& parameters) {
  std::array<int, weightCount> list{};
  for (std::size_t i = 0; i < weightCount; ++i) {
    list[i] = static_cast<int>(std::lround(parameters[i]));
  }
  return weightsOf(list);
}

// The value of a position under weights that need not be whole.
double valueOf(const Features& features, const Parameters& parameters, double& ownWorth) {
  double own = 0, other = 0;
  for (std::size_t i = 0; i < featureCount; ++i) {
    own += parameters[i] * features.toMove[i];
    other += parameters[i] * features.other[i];
  }
  ownWorth = own;
  return own * parameters[quartersAt] / 4 - other;
}

// Back to what an evaluation should say (see fit.h). The shapes from none
// to an open four are made to rise: each is kept at or below the weights
// held above it, then raised to the one before it, which keeps every change
// as small as the order allows from below.
void hold(Parameters& parameters, const Parameters& start,
          const std::array<bool, weightCount>& held) {
  // Held weights go back to start first, so that the two passes below measure the free ones
  // against their fixed values.
  for (std::size_t i = 0; i < weightCount; ++i) {
    if (held[i]) parameters[i] = start[i];
    parameters[i] = std::max(parameters[i], 0.0);
  }
  constexpr auto strongest = static_cast<std::size_t>(Shape::fourOpen);
  double ceiling = std::numeric_limits<double>::infinity();
  // Downwards, a held weight caps the free ones before it. Free weights 10, 30, 25 followed by a
  // held 20 become 10, 20, 20; with nothing held above them they pass unchanged, and the upward
  // pass makes them 10, 30, 30.
  for (std::size_t i = strongest + 1; i-- > 0;) {
    if (held[i]) {
      ceiling = std::min(ceiling, parameters[i]);
    } else {
      parameters[i] = std::min(parameters[i], ceiling);
    }
  }
  for (std::size_t i = 1; i <= strongest; ++i) {
    if (!held[i]) parameters[i] = std::max(parameters[i], parameters[i - 1]);
  }
  if (!held[quartersAt]) {
    parameters[quartersAt] = std::clamp(parameters[quartersAt], minQuarters, maxQuarters);
  }
}

// The positions in an order fixed by the seed and the epoch (Fisher-Yates
// with the mixer, so that it is the same under every standard library).
void shuffle(std::vector<std::size_t>& order, std::uint64_t seed, int epoch) {
  std::uint64_t state = mixed(seed ^ mixed(static_cast<std::uint64_t>(epoch) + 1));
  for (std::size_t i = order.size(); i > 1; --i) {
    // The added constant matters because mixed(0) is 0: without it a state of 0 would stay there
    // and pick index 0 each time.
    state = mixed(state + 0x9e3779b97f4a7c15u);
    std::swap(order[i - 1], order[state % i]);
  }
}

}  // namespace

// Every step can be undone, so different inputs never give the same output.
std::uint64_t mixed(std::uint64_t value) {
  value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9u;
  value = (value ^ (value >> 27)) * 0x94d049bb133111ebu;
  return value ^ (value >> 31);
}

double meanLogLoss(const std::vector<Sample>& samples, const EvaluationWeights& weights,
                   double scale) {
  if (samples.empty()) return 0;
  double loss = 0;
  for (const Sample& sample : samples) {
    loss += logLoss(static_cast<double>(evaluate(sample.features, weights)), sample.result, scale);
  }
  return loss / static_cast<double>(samples.size());
}

double fitScale(const std::vector<Sample>& samples, const EvaluationWeights& weights) {
  std::vector<double> values;
  values.reserve(samples.size());
  for (const Sample& sample : samples) {
    values.push_back(static_cast<double>(evaluate(sample.features, weights)));
  }
  std::vector<double> results;
  results.reserve(samples.size());
  for (const Sample& sample : samples) results.push_back(sample.result);
  return fitLogisticScale(values, results);
}

double fitLogisticScale(const std::vector<double>& values, const std::vector<double>& results) {
  // Started where the values' spread gives chances away from 0 and 1.
  double spread = 0;
  for (const double value : values) spread += std::abs(value);
  if (spread == 0) return 0;
  // The first K is the mean absolute value: values 100 and -50 give an inverse of 2 / 150, so K =
  // 75.
  double inverse = static_cast<double>(values.size()) / spread;
  for (int step = 0; step < 100; ++step) {
    double slope = 0, curve = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
      const double chance = sigmoid(inverse * values[i]);
      slope += (results[i] - chance) * values[i];
      curve -= chance * (1 - chance) * values[i] * values[i];
    }
    // No curvature is left when every chance has reached 0 or 1, and the division below would
    // fail.
    if (curve == 0) break;
    double next = inverse - slope / curve;
    // A Newton step may overshoot past zero, where K would change sign; halving keeps the inverse
    // positive.
    if (next <= 0) next = inverse / 2;
    const bool settled = std::abs(next - inverse) < 1e-12 * inverse;
    inverse = next;
    if (settled) break;
  }
  return 1.0 / inverse;
}

TuneResult tune(const std::vector<Sample>& training, const EvaluationWeights& start,
                const TuneSettings& settings, const std::function<void(const Progress&)>& report) {
  const std::array<int, weightCount> startList = weightList(start);
  Parameters startValues{};
  for (std::size_t i = 0; i < weightCount; ++i) startValues[i] = startList[i];

  TuneResult result;
  result.held[static_cast<std::size_t>(Shape::none)] = true;
  result.held[quartersAt] = !settings.quarters;
  std::array<long, featureCount> support{};
  for (const Sample& sample : training) {
    for (std::size_t i = 0; i < featureCount; ++i) {
      // Counts positions, not occurrences: a shape seen twelve times in one sample, by either
      // side, adds 1.
      support[i] += sample.features.toMove[i] != 0 || sample.features.other[i] != 0;
    }
  }
  for (std::size_t i = 0; i < featureCount; ++i) {
    if (support[i] < settings.minSupport) result.held[i] = true;
  }

  // What moves no more: the weights held from the start, and toMoveQuarters
  // once rounded.
  std::array<bool, weightCount> still = result.held;
  Parameters parameters = startValues;
  Parameters stepSize{};
  for (std::size_t i = 0; i < weightCount; ++i) {
    // With a rate of 0.01 a weight starting at 200 has a step size of 2, and one starting at 0 has
    // 0.01, so a zero weight can still move.
    stepSize[i] = settings.rate * std::max(1.0, std::abs(startValues[i]));
  }
  Parameters first{}, second{};
  constexpr double beta1 = 0.9, beta2 = 0.999, epsilon = 1e-12;
  long steps = 0;

  std::vector<std::size_t> order(training.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  const std::size_t batch = settings.batch > 0 ? static_cast<std::size_t>(settings.batch)
                                               : std::max<std::size_t>(order.size(), 1);

  // The Progress passed on refers to result.weights, which the next epoch overwrites, so a report
  // that wants to keep the weights must copy them.
  auto progress = [&](int epoch) {
    result.weights = rounded(parameters);
    report({epoch, result.weights, meanLogLoss(training, result.weights, settings.scale)});
  };
  progress(0);
  const int epochs = settings.epochs + (still[quartersAt] ? 0 : settings.settleEpochs);
  for (int epoch = 1; epoch <= epochs; ++epoch) {
    // Reached only when the quarters are free and settleEpochs is above 0.
    if (epoch == settings.epochs + 1) {
      // The side to move's share is a whole number of quarters: rounded now,
      // and the rest fitted to it.
      parameters[quartersAt] = std::round(parameters[quartersAt]);
      // hold() restores held weights from startValues, so the rounded share must be stored there
      // or the next step would bring back the original one.
      startValues[quartersAt] = parameters[quartersAt];
      still[quartersAt] = true;
    }
    // Each pass permutes the order the last one left. A batch of all positions sums the same
    // samples in any order, so it needs no shuffle.
    if (batch < order.size()) shuffle(order, settings.seed, epoch);
    for (std::size_t begin = 0; begin < order.size(); begin += batch) {
      const std::size_t end = std::min(order.size(), begin + batch);
      Parameters gradient{};
      for (std::size_t k = begin; k < end; ++k) {
        const Sample& sample = training[order[k]];
        double ownWorth = 0;
        const double value = valueOf(sample.features, parameters, ownWorth);
        // d loss / d value for the logistic curve and the log-loss.
        const double slope = (sigmoid(value / settings.scale) - sample.result) / settings.scale;
        const double share = parameters[quartersAt] / 4;
        for (std::size_t i = 0; i < featureCount; ++i) {
          // A weight counts for the side to move by its share and against it by the other side's
          // count: with 6 quarters, counts of 2 and 1 give 1.5 * 2 - 1 = 2 times the slope.
          gradient[i] += slope * (share * sample.features.toMove[i] - sample.features.other[i]);
        }
        gradient[quartersAt] += slope * ownWorth / 4;
      }
      ++steps;
      const double size = static_cast<double>(end - begin);
      // Both averages start at 0 and would be too small at first. On step 1, first is 0.1 g and
      // correct1 is 0.1, which gives g back; the move is then close to stepSize whatever the
      // gradient's size.
      const double correct1 = 1 - std::pow(beta1, static_cast<double>(steps));
      const double correct2 = 1 - std::pow(beta2, static_cast<double>(steps));
      for (std::size_t i = 0; i < weightCount; ++i) {
        if (still[i]) continue;
        const double g = gradient[i] / size;
        first[i] = beta1 * first[i] + (1 - beta1) * g;
        second[i] = beta2 * second[i] + (1 - beta2) * g * g;
        parameters[i] -=
            stepSize[i] * (first[i] / correct1) / (std::sqrt(second[i] / correct2) + epsilon);
      }
      hold(parameters, startValues, still);
    }
    progress(epoch);
  }
  result.weights = rounded(parameters);
  return result;
}

}  // namespace quorvel::tune
