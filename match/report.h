// What the runner prints: the settings, a line for every game as it ends, and
// the summary.
#pragma once

#include <string>

#include "match/match.h"
#include "match/options.h"
#include "match/sprt.h"

namespace quorvel::match {

// The match about to be played, in a few lines: the engines' commands, the
// games and their time, the test, the notes, and the runner's arguments that
// play it again (`options` as run: the games and the folder decided).
std::string settingsText(const MatchPlan& plan, const Options& options);

// One finished game: its number among all, which engine was black, the
// result from the first engine's side, how it ended and the score so far;
// with a test, its log-likelihood ratio and bounds.
std::string progressLine(const ScheduledGame& game, const GameResult& result, int games,
                         const Tally& soFar, const Sprt* sprt = nullptr);

// The test's hypotheses and error rates, in a few words.
std::string sprtSettingsText(const SprtSettings& settings);

// The test's end: its ratio, bounds and pairs, and the verdict.
std::string sprtText(const Sprt& sprt);

// An Elo figure with its sign and one decimal; infinities as "+inf", "-inf".
std::string eloText(std::optional<double> elo, bool infiniteIsPositive);

// Wins, draws and losses of the first engine, the score, the Elo difference
// with its 95 % interval, and each engine's faults and time.
std::string summaryText(const MatchSummary& summary);

}  // namespace quorvel::match
