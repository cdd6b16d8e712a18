#include "match/score.h"

#include <cmath>
#include <cstddef>

namespace quorvel::match {
namespace {

// The normal distribution's two-sided 95 % point.
constexpr double z95 = 1.959963984540054;

}  // namespace

std::optional<double> eloOfScore(double score) {
  if (score <= 0.0 || score >= 1.0) return std::nullopt;
  return -400.0 * std::log10(1.0 / score - 1.0);
}

namespace {

// The 95 % interval of a mean score `s` of `n` outcomes whose variance
// around it is `variance`: s +- 1.96 standard errors, each bound in Elo.
void setInterval(EloEstimate& estimate, double s, double variance, double n) {
  const double margin = z95 * std::sqrt(variance / n);
  estimate.lower = eloOfScore(s - margin);
  estimate.upper = eloOfScore(s + margin);
}

}  // namespace

std::optional<EloEstimate> estimateElo(const Tally& tally) {
  int games = tally.games();
  if (games == 0) return std::nullopt;
  EloEstimate estimate;
  double n = games;
  double s = tally.points() / n;
  estimate.score = s;
  estimate.elo = eloOfScore(s);
  if (tally.wins == games) {
    estimate.lower = eloOfScore(std::pow(0.05, 1.0 / n));
    return estimate;
  }
  if (tally.losses == games) {
    estimate.upper = eloOfScore(1.0 - std::pow(0.05, 1.0 / n));
    return estimate;
  }
  double variance = (tally.wins * (1.0 - s) * (1.0 - s) + tally.draws * (0.5 - s) * (0.5 - s) +
                     tally.losses * s * s) /
                    n;
  setInterval(estimate, s, variance, n);
  return estimate;
}

std::optional<EloEstimate> estimateEloOfPairs(const PairTally& pairs) {
  const int count = pairs.pairs();
  if (count == 0) return std::nullopt;
  double n = count;
  double sum = 0.0;
  for (std::size_t outcome = 0; outcome < pairs.counts.size(); ++outcome) {
    sum += pairs.counts[outcome] * (outcome / 4.0);
  }
  double s = sum / n;
  double variance = 0.0;
  for (std::size_t outcome = 0; outcome < pairs.counts.size(); ++outcome) {
    double spread = outcome / 4.0 - s;
    variance += pairs.counts[outcome] * spread * spread;
  }
  variance /= n;
  if (variance == 0.0) return std::nullopt;
  EloEstimate estimate;
  estimate.score = s;
  estimate.elo = eloOfScore(s);
  setInterval(estimate, s, variance, n);
  return estimate;
}

}  // namespace quorvel::match
