// What a match's results say about the engines' strength: the score and the
// Elo difference with its 95 % interval.
#pragma once

#include <array>
#include <optional>

namespace quorvel::match {

// Games from the first engine's point of view.
struct Tally {
  int wins = 0;
  int draws = 0;
  int losses = 0;
  int games() const { return wins + draws + losses; }
  double points() const { return wins + 0.5 * draws; }
};

// The first engine's points over the two games of an opening, colours
// swapped: 0, 1/2, 1, 3/2 or 2, counted at index 2 x points.
struct PairTally {
  std::array<int, 5> counts{};
  int pairs() const { return counts[0] + counts[1] + counts[2] + counts[3] + counts[4]; }
};

// An Elo difference; nothing stands for an infinite one (a score of 100 % or
// 0 %), whose sign the bound's side tells.
struct EloEstimate {
  double score = 0.5;           // points per game, 0 to 1
  std::optional<double> elo;    // nothing at 100 % (+infinity) and 0 % (-infinity)
  std::optional<double> lower;  // nothing when the interval is open below
  std::optional<double> upper;  // nothing when the interval is open above
};

// The Elo difference of a score s: -400 log10(1/s - 1); nothing at 0 and 1.
std::optional<double> eloOfScore(double score);

// The score, its Elo difference and the 95 % interval. The interval comes
// from the variance of the single games' scores (1, 1/2, 0) around the mean:
// the score +- 1.96 standard errors, each bound turned into Elo (a bound at or
// beyond 0 or 1 leaves that side open). A score of 100 % or 0 % has no
// variance to speak of; there the bound is one-sided and exact: with n games
// all won, the lowest winning chance at which that happens 5 % of the time is
// 0.05^(1/n), and its Elo is the lower bound (the mirror for all lost).
// Nothing for no games at all.
std::optional<EloEstimate> estimateElo(const Tally& tally);

// The same from pairs of games on one opening, colours swapped: the
// interval from the variance of the pairs' scores (0, 1/4, 1/2, 3/4, 1 of
// the two games) around their mean. Where an opening gives one colour the
// game, a pair split 1-1 says nothing of the engines; the single games'
// variance would count each of its games as a full win or loss and make the
// interval far too wide. Nothing when the pairs do not spread (none, or all
// alike): the single games' interval is the one to give then.
std::optional<EloEstimate> estimateEloOfPairs(const PairTally& pairs);

}  // namespace quorvel::match
