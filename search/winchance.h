// The side to move's chance to win, as the analysis boards show beside the
// score: a logistic curve over the evaluation's units, fitted to the results
// of games the search played against itself (a draw counting half, so it is
// the result to expect rather than the chance of a win alone).
#pragma once

namespace quorvel {

// The score, in evaluation units, at which the chance is 1 / (1 + e^-1),
// about 73 %. Fitted by maximum likelihood (bench/winchance_fit.cpp) to the
// results of 400 games of the search against itself on 15 x 15 at 50 ms a
// move, 200 freestyle and 200 renju: 7,557 positions, each scored at depth 3,
// found wins and losses and blocks of a five left out. Freestyle alone gave
// 594, renju alone 837; one scale costs either rule less than 0.003 of
// log-loss. Figures: docs/strength.md.
inline constexpr double winChanceScale = 709.0;

// From 0 to 1 for a score as SearchResult::score gives it: 0.5 at 0, rising
// with the score, chance(-s) = 1 - chance(s); a won score gives 1 and a lost
// one 0.
double winChance(int score);

// The curve for another scale, for the fit that chose winChanceScale.
double winChance(int score, double scale);

}  // namespace quorvel
