#include "match/sprt.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quorvel::match {
namespace {

// What an outcome never seen counts for when the outcomes seen cannot have
// the mean a hypothesis needs: small enough to change little, and what makes
// pairs all alike (the same engine on both sides, or one that wins every
// pair) weigh as evidence about the hypotheses rather than end the test at
// once.
constexpr double unseenOutcome = 0.001;

// The score of pair outcome i (0 to 4 half points) as a share of its two
// games: its expectation is a single game's expected score.
double shareOf(int outcome) { return outcome / 4.0; }

// Of all the distributions over the outcomes with mean `score`, the one under
// which the outcomes seen (the shares `seen`, adding up to 1) are likeliest:
// p_i = seen_i / (1 + theta (x_i - score)), theta the root of
// g(theta) = sum seen_i (x_i - score) / (1 + theta (x_i - score)), which falls
// from +inf to -inf over the thetas that keep every p_i positive. Gives the
// mean log-likelihood of the outcomes seen, sum seen_i ln p_i.
double bestLogLikelihood(const std::array<double, 5>& seen, double score) {
  double low = -std::numeric_limits<double>::infinity();
  double high = std::numeric_limits<double>::infinity();
  for (int i = 0; i < 5; ++i) {
    double d = shareOf(i) - score;
    if (seen[static_cast<size_t>(i)] == 0.0 || d == 0.0) continue;
    if (d > 0) low = std::max(low, -1.0 / d);
    if (d < 0) high = std::min(high, -1.0 / d);
  }
  auto g = [&](double theta) {
    double sum = 0.0;
    for (int i = 0; i < 5; ++i) {
      double d = shareOf(i) - score;
      sum += seen[static_cast<size_t>(i)] * d / (1.0 + theta * d);
    }
    return sum;
  };
  // Halving the interval until it no longer shrinks finds the root to the
  // last bit; both ends are finite as the score lies between the outcomes.
  double theta = 0.0;
  if (g(0.0) != 0.0) {
    for (int step = 0; step < 200; ++step) {
      theta = low + (high - low) / 2.0;
      if (theta <= low || theta >= high) break;
      (g(theta) > 0.0 ? low : high) = theta;
    }
  }
  double logLikelihood = 0.0;
  for (int i = 0; i < 5; ++i) {
    double share = seen[static_cast<size_t>(i)];
    if (share > 0.0) {
      logLikelihood += share * std::log(share / (1.0 + theta * (shareOf(i) - score)));
    }
  }
  return logLikelihood;
}

}  // namespace

SprtBounds sprtBounds(const SprtSettings& settings) {
  return {std::log(settings.beta / (1.0 - settings.alpha)),
          std::log((1.0 - settings.beta) / settings.alpha)};
}

double scoreOfElo(double elo) { return 1.0 / (1.0 + std::pow(10.0, -elo / 400.0)); }

double logLikelihoodRatio(const PairTally& tally, double elo0, double elo1) {
  int pairs = tally.pairs();
  if (pairs == 0) return 0.0;
  double s0 = scoreOfElo(elo0);
  double s1 = scoreOfElo(elo1);
  int lowest = 4;
  int highest = 0;
  for (int i = 0; i < 5; ++i) {
    if (tally.counts[static_cast<size_t>(i)] == 0) continue;
    lowest = std::min(lowest, i);
    highest = std::max(highest, i);
  }
  auto between = [&](double s) { return shareOf(lowest) < s && s < shareOf(highest); };
  bool fill = !between(s0) || !between(s1);
  std::array<double, 5> count{};
  double n = 0.0;
  for (int i = 0; i < 5; ++i) {
    int seen = tally.counts[static_cast<size_t>(i)];
    count[static_cast<size_t>(i)] = seen > 0 ? seen : fill ? unseenOutcome : 0.0;
    n += count[static_cast<size_t>(i)];
  }
  std::array<double, 5> shares{};
  for (int i = 0; i < 5; ++i) shares[static_cast<size_t>(i)] = count[static_cast<size_t>(i)] / n;
  return n * (bestLogLikelihood(shares, s1) - bestLogLikelihood(shares, s0));
}

SprtVerdict verdictOf(double llr, const SprtBounds& bounds) {
  if (llr >= bounds.upper) return SprtVerdict::h1;
  if (llr <= bounds.lower) return SprtVerdict::h0;
  return SprtVerdict::undecided;
}

Sprt::Sprt(const SprtSettings& settings) : settings_(settings), bounds_(sprtBounds(settings)) {}

void Sprt::addGame(int index, double points) {
  if (verdict_ != SprtVerdict::undecided) return;
  int pair = index / 2;
  auto partner = waiting_.find(pair);
  if (partner == waiting_.end()) {
    waiting_.emplace(pair, points);
    return;
  }
  int halves = static_cast<int>(std::lround(2.0 * (partner->second + points)));
  waiting_.erase(partner);
  ++tally_.counts[static_cast<size_t>(halves)];
  llr_ = logLikelihoodRatio(tally_, settings_.elo0, settings_.elo1);
  verdict_ = verdictOf(llr_, bounds_);
}

}  // namespace quorvel::match
