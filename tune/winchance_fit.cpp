// Fits the win chance's scale (search/winchance.h) to game results. Not a
// shipped program.
//
//   winchance_fit [--depth D] [--every K] FILE...
//
// Reads training positions as `scripts/match --positions FILE` writes them,
// scores each with the search at a small fixed depth (D, 3 unless given;
// every K-th position only with --every), and finds the scale under which
// the games' results are most likely: the results y (1, 0.5 or 0 for the
// side to move) against 1 / (1 + e^(-score / scale)). It prints the scale,
// the mean log-loss there, at the scale in the code and for a coin's 0.5,
// and how well the fitted curve's chances match the results, band by band.
//
// Only scores the curve is for take part: not a decided one (a found win or
// loss, which the curve maps to 1 or 0), nor the block of a five (searched
// no further, its score says nothing).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/position.h"
#include "rules/rulecode.h"
#include "rules/rules.h"
#include "search/search.h"
#include "search/winchance.h"
#include "tune/fit.h"
#include "tune/training.h"

namespace {

using namespace quorvel;

struct Sample {
  int score;
  double result;
  Rule rule;
};

struct Tally {
  long read = 0;
  long skipped = 0;  // lines that are not a position
  long blocks = 0;
  long decided = 0;
  long decidedRight = 0;  // a found win in a game won, a found loss in one lost
  std::vector<Sample> samples;
};

double logLoss(const std::vector<Sample>& samples, double scale) {
  double loss = 0;
  for (const Sample& sample : samples) {
    const double chance = std::clamp(winChance(sample.score, scale), 1e-12, 1 - 1e-12);
    loss -= sample.result * std::log(chance) + (1 - sample.result) * std::log(1 - chance);
  }
  return loss / static_cast<double>(samples.size());
}

// The most likely scale (the log-likelihood is concave in its inverse).
double fitScale(const std::vector<Sample>& samples) {
  std::vector<double> scores, results;
  for (const Sample& sample : samples) {
    scores.push_back(sample.score);
    results.push_back(sample.result);
  }
  return tune::fitLogisticScale(scores, results);
}

void score(Searcher& searcher, const tune::TrainingPosition& line, int depth, Tally& tally) {
  SearchLimits limits;
  limits.maxDepth = depth;
  const SearchResult result = searcher.search(line.position, line.rule, limits);
  if (!result.move) return;
  if (result.reason == SearchReason::blocksFive) {
    ++tally.blocks;
    return;
  }
  if (pliesToFive(result.score)) {
    ++tally.decided;
    if ((result.score > 0 ? 1.0 : 0.0) == line.result) ++tally.decidedRight;
    return;
  }
  tally.samples.push_back({result.score, line.result, line.rule});
}

int usage() {
  std::fprintf(stderr, "usage: winchance_fit [--depth D] [--every K] FILE...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int depth = 3;
  long every = 1;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--depth") == 0 && i + 1 < argc) {
      depth = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--every") == 0 && i + 1 < argc) {
      every = std::atol(argv[++i]);
    } else if (argv[i][0] == '-') {
      return usage();
    } else {
      files.emplace_back(argv[i]);
    }
  }
  if (files.empty() || depth < 1 || every < 1) return usage();

  Searcher searcher;
  Tally tally;
  long seen = 0;
  for (const std::string& name : files) {
    std::ifstream file(name);
    if (!file) {
      std::fprintf(stderr, "winchance_fit: cannot read %s\n", name.c_str());
      return 1;
    }
    std::string text;
    while (std::getline(file, text)) {
      const tune::TrainingLine line = tune::readTrainingLine(text);
      if (line.kind != tune::TrainingLine::Kind::position) {
        if (line.kind == tune::TrainingLine::Kind::bad) ++tally.skipped;
        continue;
      }
      if (seen++ % every != 0) continue;
      ++tally.read;
      score(searcher, line.position, depth, tally);
    }
  }
  std::printf("positions scored at depth %d: %ld (lines not read: %ld)\n", depth, tally.read,
              tally.skipped);
  std::printf("  decided (a found win or loss): %ld, the game's result agreeing: %ld\n",
              tally.decided, tally.decidedRight);
  std::printf("  blocks of a five, left out: %ld\n", tally.blocks);
  std::printf("  scores fitted: %zu\n", tally.samples.size());
  if (tally.samples.empty()) return 1;

  const double scale = fitScale(tally.samples);
  std::printf("fitted scale: %.1f\n", scale);
  std::printf("log-loss: %.4f fitted, %.4f at the code's scale %.1f, %.4f for a coin\n",
              logLoss(tally.samples, scale), logLoss(tally.samples, winChanceScale), winChanceScale,
              std::log(2.0));

  // Each rule alone, to see whether one scale serves them all.
  for (const Rule rule : {freestyle, Rule{.exactFive = true, .renju = false},
                          Rule{.exactFive = false, .renju = true}}) {
    std::vector<Sample> ofRule;
    for (const Sample& sample : tally.samples) {
      if (sample.rule == rule) ofRule.push_back(sample);
    }
    if (ofRule.empty()) continue;
    const double own = fitScale(ofRule);
    std::printf("  %s alone: %zu scores, scale %.1f, log-loss %.4f (%.4f at the scale of all)\n",
                std::string(ruleName(rule)).c_str(), ofRule.size(), own, logLoss(ofRule, own),
                logLoss(ofRule, scale));
  }

  // Calibration: in each band of the fitted chance, the mean chance against
  // the mean result.
  constexpr int bands = 5;
  std::array<double, bands> chances{};
  std::array<double, bands> results{};
  std::array<long, bands> counts{};
  for (const Sample& sample : tally.samples) {
    const double chance = winChance(sample.score, scale);
    const int band = std::min(bands - 1, static_cast<int>(chance * bands));
    chances[static_cast<std::size_t>(band)] += chance;
    results[static_cast<std::size_t>(band)] += sample.result;
    ++counts[static_cast<std::size_t>(band)];
  }
  std::printf("chance band   positions   mean chance   mean result\n");
  for (int band = 0; band < bands; ++band) {
    const auto b = static_cast<std::size_t>(band);
    if (counts[b] == 0) continue;
    std::printf("%4d-%3d %%   %9ld   %11.3f   %11.3f\n", band * 100 / bands,
                (band + 1) * 100 / bands, counts[b], chances[b] / static_cast<double>(counts[b]),
                results[b] / static_cast<double>(counts[b]));
  }
  return 0;
}
