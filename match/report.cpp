#include "match/report.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "match/records.h"

namespace quorvel::match {
namespace {

std::string format(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

std::string column(const std::string& text, int width) {
  return std::string(static_cast<size_t>(std::max(0, width - static_cast<int>(text.size()))), ' ') +
         text;
}

}  // namespace

std::string settingsText(const MatchPlan& plan, const Options& options) {
  const GameSettings& game = plan.game;
  std::string text = "first:  " + options.engines[0] + "\nsecond: " + options.engines[1] + "\n";
  text += std::to_string(plan.games) + " games on " + std::to_string(game.size) + "x" +
          std::to_string(game.size) + ", " + std::string(ruleName(game.rule)) + ", " +
          std::to_string(game.time.turn.count()) + " ms a move";
  if (game.time.match) text += ", " + std::to_string(game.time.match->count()) + " ms a game";
  text += " (tolerance " + std::to_string(game.time.tolerance.count()) + " ms), " +
          std::to_string(plan.openings.size()) + " openings, " + std::to_string(plan.jobs) +
          (plan.jobs == 1 ? " game" : " games") + " at a time\n";
  if (options.sprt) {
    SprtBounds bounds = sprtBounds(*options.sprt);
    text += "SPRT: ";
    text += sprtSettingsText(*options.sprt);
    text += "; stops when the LLR leaves " + format("%.3f", bounds.lower);
    text += " to " + format("%.3f", bounds.upper) + "\n";
  }
  for (const std::string& note : options.notes) text += "note: " + note + "\n";
  text += "run: quorvel-match " + shellLine(commandArguments(options)) + "\n";
  return text;
}

std::string sprtSettingsText(const SprtSettings& settings) {
  // Appended piece by piece, as in progressLine.
  std::string text = "H0 Elo ";
  text += format("%g", settings.elo0);
  text += ", H1 Elo " + format("%g", settings.elo1);
  text += ", alpha " + format("%g", settings.alpha);
  text += ", beta " + format("%g", settings.beta);
  return text;
}

std::string sprtText(const Sprt& sprt) {
  const PairTally& pairs = sprt.tally();
  std::string text = "SPRT (";
  text += sprtSettingsText(sprt.settings());
  text += "): LLR " + format("%.3f", sprt.llr());
  text += ", bounds " + format("%.3f", sprt.bounds().lower);
  text += " to " + format("%.3f", sprt.bounds().upper) + "\n";
  text += std::to_string(pairs.pairs()) + " pairs by the first engine's points, 0 to 2:";
  for (int count : pairs.counts) {
    text += ' ';
    text += std::to_string(count);
  }
  text += "\nverdict: ";
  switch (sprt.verdict()) {
    case SprtVerdict::h0: text += "H0 accepted"; break;
    case SprtVerdict::h1: text += "H1 accepted"; break;
    case SprtVerdict::undecided: text += "undecided, the games ran out"; break;
  }
  return text + "\n";
}

std::string progressLine(const ScheduledGame& game, const GameResult& result, int games,
                         const Tally& soFar, const Sprt* sprt) {
  std::string count = std::to_string(games);
  std::string number = std::to_string(game.index + 1);
  // Appended piece by piece: g++ 12 warns wrongly about a literal added to
  // a temporary string here.
  std::string line(1, '[');
  line += column(number, static_cast<int>(count.size()));
  line += "/" + count + "] ";
  line += game.blackEngine == 0 ? "first" : "second";
  line += " black, " + resultText(result) + " " + std::string(endingName(result.ending));
  line += " (" + result.detail + "), " + std::to_string(result.moves.size()) + " stones;";
  line += " so far +" + std::to_string(soFar.wins) + " =" + std::to_string(soFar.draws) + " -" +
          std::to_string(soFar.losses);
  if (sprt) {
    line += "; LLR " + format("%.2f", sprt->llr());
    line += " (" + format("%.2f", sprt->bounds().lower);
    line += ", " + format("%.2f", sprt->bounds().upper) + ")";
    if (sprt->verdict() == SprtVerdict::h0) line += ", H0 accepted";
    if (sprt->verdict() == SprtVerdict::h1) line += ", H1 accepted";
  }
  return line;
}

std::string eloText(std::optional<double> elo, bool infiniteIsPositive) {
  if (!elo) return infiniteIsPositive ? "+inf" : "-inf";
  // No "-0.0" for a score a hair under one half.
  double value = *elo;
  if (value > -0.05 && value < 0.05) value = 0.0;
  return format("%+.1f", value);
}

std::string summaryText(const MatchSummary& summary) {
  const Tally& tally = summary.tally;
  std::string text = "first engine: " + std::to_string(tally.wins) + " wins, " +
                     std::to_string(tally.draws) + " draws, " + std::to_string(tally.losses) +
                     " losses\n";
  std::optional<EloEstimate> estimate = estimateElo(tally);
  if (estimate) {
    text += "score: " + format("%.1f", tally.points()) + " / " + std::to_string(tally.games()) +
            " = " + format("%.1f", 100.0 * estimate->score) + " %\n";
    bool ahead = estimate->score > 0.5;
    text += "Elo difference: " + eloText(estimate->elo, ahead);
    if (estimate->lower && !estimate->upper && tally.wins == tally.games()) {
      text += ", 95 % lower bound " + eloText(estimate->lower, false) + "\n";
    } else if (estimate->upper && !estimate->lower && tally.losses == tally.games()) {
      text += ", 95 % upper bound " + eloText(estimate->upper, true) + "\n";
    } else if (std::optional<EloEstimate> paired = estimateEloOfPairs(summary.pairs)) {
      text += ", 95 % interval " + eloText(paired->lower, false) + " to " +
              eloText(paired->upper, true) + " over the " + std::to_string(summary.pairs.pairs()) +
              " pairs of games\n";
    } else {
      text += ", 95 % interval " + eloText(estimate->lower, false) + " to " +
              eloText(estimate->upper, true) + "\n";
    }
  }

  const int width = 10;
  auto row = [&](const std::string& name, auto value) {
    std::string line = name + std::string(26 - name.size(), ' ');
    for (const EngineFaults& faults : summary.faults) line += column(value(faults), width);
    return line + "\n";
  };
  text += "\n" + std::string(26, ' ') + column("first", width) + column("second", width) + "\n";
  text += row("losses on time", [](const EngineFaults& f) { return std::to_string(f.timeLosses); });
  text +=
      row("illegal moves", [](const EngineFaults& f) { return std::to_string(f.illegalMoves); });
  text += row("forbidden moves",
              [](const EngineFaults& f) { return std::to_string(f.forbiddenMoves); });
  text += row("errors, exits, no start",
              [](const EngineFaults& f) { return std::to_string(f.failures); });
  text += row("mean answer time (ms)", [](const EngineFaults& f) {
    if (f.answers == 0) return std::string("-");
    double total = std::chrono::duration<double, std::milli>(f.thinking).count();
    return format("%.2f", total / f.answers);
  });
  text += row("largest answer time (ms)", [](const EngineFaults& f) {
    if (f.answers == 0) return std::string("-");
    return format("%.2f", std::chrono::duration<double, std::milli>(f.longest).count());
  });
  return text;
}

}  // namespace quorvel::match
