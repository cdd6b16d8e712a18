// A sequential probability ratio test on a match: it plays until the games
// say, with the error rates asked for, that the first engine is ELO0 or ELO1
// stronger than the second (H0 or H1), instead of a number of games fixed in
// advance.
//
// The unit is the pair of games on one opening with the colours swapped: the
// two games share the opening's bias, so a pair's score varies less than two
// single games would, and only pairs show by how much. The log-likelihood
// ratio is the generalised SPRT's on the five outcomes a pair can have (see
// match/README.md for the formula).
#pragma once

#include <array>
#include <map>

#include "match/score.h"

namespace quorvel::match {

struct SprtSettings {
  double elo0 = 0.0;    // H0: the first engine is this much stronger
  double elo1 = 5.0;    // H1: this much, above elo0
  double alpha = 0.05;  // the chance of accepting H1 when H0 holds
  double beta = 0.05;   // the chance of accepting H0 when H1 holds
};

// The test stops when the log-likelihood ratio leaves (lower, upper):
// lower = ln(beta / (1 - alpha)), upper = ln((1 - beta) / alpha).
struct SprtBounds {
  double lower;
  double upper;
};
SprtBounds sprtBounds(const SprtSettings& settings);

// The expected score of an engine `elo` stronger: 1 / (1 + 10^(-elo/400)).
double scoreOfElo(double elo);

// The log-likelihood ratio of H1 against H0 after the pairs in `tally`; 0
// before the first pair. The generalised SPRT: under each hypothesis the
// distribution of the pairs' outcomes is not known, only their mean, so each
// side takes the distribution with that mean under which the pairs seen are
// likeliest. When the outcomes seen cannot have a hypothesis' mean (pairs all
// alike, or all at or above it), every outcome never seen counts as 0.001 of
// a pair.
double logLikelihoodRatio(const PairTally& tally, double elo0, double elo1);

enum class SprtVerdict { undecided, h0, h1 };

// H1 at or above the upper bound, H0 at or below the lower one.
SprtVerdict verdictOf(double llr, const SprtBounds& bounds);

// The test as the games end, in any order: a game counts once the other game
// of its opening has ended too, and nothing counts after the verdict.
class Sprt {
 public:
  explicit Sprt(const SprtSettings& settings);

  // Game `index` of the schedule (games 2k and 2k+1 share an opening) ended
  // with `points` for the first engine (1, 1/2 or 0).
  void addGame(int index, double points);

  const SprtSettings& settings() const { return settings_; }
  const SprtBounds& bounds() const { return bounds_; }
  const PairTally& tally() const { return tally_; }
  double llr() const { return llr_; }
  SprtVerdict verdict() const { return verdict_; }

 private:
  SprtSettings settings_;
  SprtBounds bounds_;
  PairTally tally_;
  double llr_ = 0.0;
  SprtVerdict verdict_ = SprtVerdict::undecided;
  // The points of games whose partner has not ended yet, by pair.
  std::map<int, double> waiting_;
};

}  // namespace quorvel::match
