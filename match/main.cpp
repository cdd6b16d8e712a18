// quorvel-match: a refereed match between two engine commands that speak the
// line protocol, e.g. two levels of pbrain-quorvel, to measure which is the
// stronger. A Linux developer tool: it is built neither for Windows nor for
// the page (it starts processes through match/process_posix.cpp only).

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "match/engine.h"
#include "match/match.h"
#include "match/options.h"
#include "match/positions.h"
#include "match/process.h"
#include "match/records.h"
#include "match/report.h"
#include "match/sprt.h"

namespace {

using namespace quorvel::match;

constexpr int usageStatus = 2;
constexpr int failureStatus = 1;

std::string timeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool readFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  text = content.str();
  return !in.bad();
}

int usageError(const std::string& message) {
  std::cerr << "quorvel-match: " << message << "\n(quorvel-match --help shows the usage)\n";
  return usageStatus;
}

int run(const Options& options) {
  std::string openingsText(bundledOpenings());
  if (!options.openingsFile.empty() && !readFile(options.openingsFile, openingsText)) {
    return usageError("cannot read " + options.openingsFile);
  }
  OpeningsRead openings = readOpenings(openingsText);
  if (!openings.error.empty()) return usageError("openings: " + openings.error);
  if (openings.openings.empty()) return usageError("openings: the file holds no opening");
  for (size_t i = 0; i < openings.openings.size(); ++i) {
    if (!fitsBoard(openings.openings[i], options.game.size)) {
      return usageError("opening " + std::to_string(i + 1) + " does not fit a board of " +
                        std::to_string(options.game.size));
    }
  }

  MatchPlan plan;
  plan.game = options.game;
  plan.openings = std::move(openings.openings);
  plan.games = options.games.value_or(2 * static_cast<int>(plan.openings.size()));
  plan.jobs = options.jobs;
  for (int i = 0; i < 2; ++i) {
    plan.engines[i] = splitCommand(options.engines[i]);
    if (findProgram(plan.engines[i].front()).empty()) {
      return usageError("engine " + std::to_string(i + 1) + ": no executable program " +
                        plan.engines[i].front());
    }
  }

  std::string folder = options.out.empty() ? "match-" + timeStamp() : options.out;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::string recordsPath = folder + "/games.txt";
  std::ofstream records(recordsPath, std::ios::trunc);
  if (error || !records) {
    std::cerr << "quorvel-match: cannot write " << recordsPath << "\n";
    return failureStatus;
  }
  records << recordsHeader() << "\n" << std::flush;
  std::ofstream positions;
  if (!options.positionsFile.empty()) {
    positions.open(options.positionsFile, std::ios::trunc);
    if (!positions) {
      std::cerr << "quorvel-match: cannot write " << options.positionsFile << "\n";
      return failureStatus;
    }
    positions << positionsHeader() << "\n" << std::flush;
  }

  // The settings as run, with what was left to the defaults decided.
  Options ran = options;
  ran.games = plan.games;
  ran.out = folder;
  std::string settings = settingsText(plan, ran);
  std::cout << settings << std::flush;

  MatchSummary soFar;
  std::optional<Sprt> sprt;
  if (options.sprt) sprt.emplace(*options.sprt);
  GameEnded onGameEnd = [&](const ScheduledGame& game, const GameResult& result) {
    addGame(soFar, result);
    records << recordLine(game.index + 1, result, plan.game) << "\n" << std::flush;
    if (positions.is_open()) {
      positions << positionLines(game.index + 1, result, plan.openings[game.opening].size(),
                                 plan.game)
                << std::flush;
    }
    if (sprt) sprt->addGame(game.index, !result.winner ? 0.5 : *result.winner == 0 ? 1.0 : 0.0);
    std::cerr << progressLine(game, result, plan.games, soFar.tally, sprt ? &*sprt : nullptr)
              << "\n";
    return !sprt || sprt->verdict() == SprtVerdict::undecided;
  };
  std::vector<GameResult> results = playMatch(plan, onGameEnd);

  std::string summary = summaryText(summarize(results));
  if (sprt) summary += "\n" + sprtText(*sprt);
  if (static_cast<int>(results.size()) < plan.games) {
    summary += "stopped after " + std::to_string(results.size()) + " of " +
               std::to_string(plan.games) + " games\n";
  }
  std::cout << "\n" << summary << "\nrecords: " << recordsPath << "\n";
  if (positions.is_open()) std::cout << "positions: " << options.positionsFile << "\n";
  std::ofstream(folder + "/summary.txt", std::ios::trunc) << settings << "\n" << summary;
  if (!records) {
    std::cerr << "quorvel-match: writing " << recordsPath << " failed\n";
    return failureStatus;
  }
  if (positions.is_open() && !positions) {
    std::cerr << "quorvel-match: writing " << options.positionsFile << " failed\n";
    return failureStatus;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  OptionsRead read = readOptions(arguments);
  if (read.options.help) {
    std::cout << usageText;
    return 0;
  }
  if (!read.error.empty()) return usageError(read.error);
  return run(read.options);
}
