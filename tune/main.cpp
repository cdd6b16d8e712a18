// quorvel-tune: the search's evaluation weights fitted to the results of
// games (tune/fit.h). Not a shipped program; scripts/tune runs it.
//
//   quorvel-tune [OPTIONS] POSITIONS...
//
// POSITIONS are files quorvel-match --positions wrote. Every position is
// read onto the search's board; those whose static value says little
// (tune/features.h, Unquiet) are left out; a share of the games is held out
// to check the fit on positions it did not see. It prints the loss of the
// starting weights and, every few epochs, of the weights so far, on the
// positions fitted and on those held out, then the weights, and with --out
// writes them as a weights file (search/weights.txt).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "search/board.h"
#include "tune/fit.h"
#include "tune/training.h"
#include "tune/weights_file.h"

namespace {

using namespace quorvel;
using namespace quorvel::tune;

// The defaults quoted here repeat the initial values in TuneSettings and Options, so a change to
// either must be made in both places.
constexpr const char* usageText =
    "usage: quorvel-tune [OPTIONS] POSITIONS...\n"
    "  --start FILE       the weights to start from (default: the hand weights)\n"
    "  --out FILE         write the tuned weights there, as search/weights.txt is written\n"
    "  --epochs N         passes over the positions (default 300)\n"
    "  --settle N         more passes with toMoveQuarters rounded and held (default 60)\n"
    "  --batch N          positions a step, 0 for all (default 0)\n"
    "  --rate R           a step as a share of each weight's start (default 0.01)\n"
    "  --seed S           chooses the games held out and the batches (default 1)\n"
    "  --holdout F        the share of games held out, 0 to 0.9 (default 0.1)\n"
    "  --scale K          the logistic curve's scale (default: fitted to the start)\n"
    "  --min-support N    positions that must count a weight for it to move (default 50)\n"
    "  --fixed-quarters   keep toMoveQuarters as it starts\n"
    "  --drop-fours       also leave out positions where the side to move can make a four\n"
    "  --report N         print the losses every N epochs (default 20)\n";

// Returns the exit status 2 for main to pass on. Failures after the command line and the starting
// weights have been read, such as a bad positions line or an output that cannot be written, give 1
// without this text.
int usage(const std::string& problem) {
  if (!problem.empty()) std::fprintf(stderr, "quorvel-tune: %s\n", problem.c_str());
  std::fprintf(stderr, "%s", usageText);
  return 2;
}

std::optional<long long> wholeOf(const std::string& text) {
  // Eighteen characters always fit a long long, so strtoll cannot overflow. Empty text is refused
  // here because strtoll would read it as a valid 0.
  if (text.empty() || text.size() > 18) return std::nullopt;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  // Anything left after the digits refuses the whole text, so "12x" is not taken as 12.
  if (*end != '\0' || value < 0) return std::nullopt;
  return value;
}

std::optional<double> decimalOf(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // Written as a negated comparison so that NaN, which strtod reads from "nan", is refused too: it
  // compares false with everything.
  if (*end != '\0' || !(value >= 0)) return std::nullopt;
  return value;
}

// What the command line asked for. settings.scale stays 0 unless --scale is given, and main takes
// that 0 as a request to fit K.
struct Options {
  std::string start, out;
  std::vector<std::string> files;
  TuneSettings settings;
  double holdout = 0.1;
  bool dropFours = false;
  int reportEvery = 20;
};

// Gives nullopt only when the file cannot be opened; an empty file gives an empty string.
std::optional<std::string> readFile(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// leftOut is indexed by Unquiet and counts the quiet positions too, under none. Its entries
// therefore sum to positions, and the none entry equals training and heldOut together.
struct Loaded {
  std::vector<Sample> training, heldOut;
  long positions = 0;
  std::array<long, unquietKinds> leftOut{};
};

// In the order of Unquiet's values, which index it; a new kind needs its name at the same place.
constexpr std::array<const char*, unquietKinds> unquietNames = {
    "quiet",           "a five to play",          "two winning points to make",
    "a five to block", "an open four threatened", "a four to play"};

// Every position of every file, or the first bad line's message.
std::optional<std::string> load(const Options& options, Loaded& loaded) {
  auto board = std::make_unique<SearchBoard>();
  for (std::size_t file = 0; file < options.files.size(); ++file) {
    const std::string& name = options.files[file];
    std::ifstream in(name);
    if (!in) return "cannot read " + name;
    std::string text;
    long number = 0;
    while (std::getline(in, text)) {
      // Notes are counted as lines too, so that the number in an error message matches the file.
      ++number;
      const TrainingLine line = readTrainingLine(text);
      if (line.kind == TrainingLine::Kind::note) continue;
      if (line.kind == TrainingLine::Kind::bad) {
        return name + ":" + std::to_string(number) + ": " + line.error;
      }
      ++loaded.positions;
      // unquietOf() and featuresOf() both read this one board, so the features have to be taken
      // before the next line is loaded over it.
      board->load(line.position.position, line.position.rule);
      const Unquiet why = unquietOf(*board, options.dropFours);
      ++loaded.leftOut[static_cast<std::size_t>(why)];
      if (why != Unquiet::none) continue;
      // The two games of an opening (the colours swapped) go the same way,
      // so that no position held out was fitted under another game's number.
      const std::uint64_t opening = static_cast<std::uint64_t>(line.position.game - 1) / 2;
      // The file's index goes above the low 32 bits, so that the same opening number in two files
      // gets separate draws. The draw depends on the seed, the file's place on the command line
      // and the opening alone, which puts all the positions of an opening on the same side.
      const std::uint64_t draw =
          mixed(mixed(options.settings.seed) ^ mixed(file * 0x100000000u + opening));
      // The shift leaves 53 bits, as many as a double holds exactly, and the factor brings them to
      // at least 0 and below 1. A holdout of 0 therefore holds nothing out, and 0.1 takes about
      // one opening in ten.
      const bool heldOut = static_cast<double>(draw >> 11) * 0x1.0p-53 < options.holdout;
      (heldOut ? loaded.heldOut : loaded.training)
          .push_back({featuresOf(*board), line.position.result});
    }
  }
  return std::nullopt;
}

void printWeights(const EvaluationWeights& start, const EvaluationWeights& tuned,
                  const std::array<bool, weightCount>& held) {
  const std::array<int, weightCount> before = weightList(start);
  const std::array<int, weightCount> after = weightList(tuned);
  std::printf("%-16s %8s %8s\n", "weight", "start", "tuned");
  for (std::size_t i = 0; i < weightCount; ++i) {
    // printf needs a terminated string; the temporary made from the name lives until the call is
    // over.
    std::printf("%-16s %8d %8d%s\n", std::string(weightNames[i]).c_str(), before[i], after[i],
                held[i] ? "  (held)" : "");
  }
}

}  // namespace

// Each stage needs the one before it: the options, the starting weights, the positions split into
// fitted and held out, the scale K under those weights, then the fit. The held-out positions are
// only ever measured, never used for K or for the weights.
int main(int argc, char** argv) {
  Options options;
  std::vector<std::string> arguments(argv + 1, argv + argc);
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      std::printf("%s", usageText);
      return 0;
    }
    if (argument == "--fixed-quarters") {
      options.settings.quarters = false;
      continue;
    }
    if (argument == "--drop-fours") {
      options.dropFours = true;
      continue;
    }
    if (argument.rfind("--", 0) != 0) {
      options.files.push_back(argument);
      continue;
    }
    // Every option from here on takes a value, and the next argument is used as that value even if
    // it begins with "--".
    if (i + 1 >= arguments.size()) return usage(argument + " needs a value");
    const std::string& value = arguments[++i];
    // The value is read both ways at once and each option picks the form it needs. One that is
    // malformed or out of range fails its condition and falls through to the last else, so
    // "--batch -1" is reported just as an unknown option is.
    const std::optional<long long> whole = wholeOf(value);
    const std::optional<double> decimal = decimalOf(value);
    auto needWhole = [&](long long low, long long high) {
      return whole && *whole >= low && *whole <= high;
    };
    if (argument == "--start") {
      options.start = value;
    } else if (argument == "--out") {
      options.out = value;
    } else if (argument == "--epochs" && needWhole(0, 1000000)) {
      options.settings.epochs = static_cast<int>(*whole);
    } else if (argument == "--settle" && needWhole(0, 1000000)) {
      options.settings.settleEpochs = static_cast<int>(*whole);
    } else if (argument == "--batch" && needWhole(0, 1000000000)) {
      options.settings.batch = static_cast<int>(*whole);
    } else if (argument == "--rate" && decimal && *decimal > 0 && *decimal <= 1) {
      options.settings.rate = *decimal;
    } else if (argument == "--seed" && whole) {
      options.settings.seed = static_cast<std::uint64_t>(*whole);
    } else if (argument == "--holdout" && decimal && *decimal <= 0.9) {
      options.holdout = *decimal;
    } else if (argument == "--scale" && decimal && *decimal > 0) {
      options.settings.scale = *decimal;
    } else if (argument == "--min-support" && needWhole(0, 1000000000)) {
      options.settings.minSupport = static_cast<int>(*whole);
    } else if (argument == "--report" && needWhole(1, 1000000)) {
      options.reportEvery = static_cast<int>(*whole);
    } else {
      return usage("bad option or value: " + argument + " " + value);
    }
  }
  if (options.files.empty()) return usage("no positions file given");

  // A start file replaces the hand weights entirely, and the table printed at the end compares
  // against whichever was used.
  EvaluationWeights start = handWeights;
  if (!options.start.empty()) {
    const std::optional<std::string> text = readFile(options.start);
    if (!text) return usage("cannot read " + options.start);
    const WeightsRead read = readWeights(*text);
    if (!read.weights) {
      // "line N: why" as "FILE:N: why", as a compiler says it.
      const bool numbered = read.error.rfind("line ", 0) == 0;
      std::string where = numbered ? ":" : ": ";
      where.append(read.error, numbered ? 5 : 0);
      std::fprintf(stderr, "quorvel-tune: %s%s\n", options.start.c_str(), where.c_str());
      return 1;
    }
    start = *read.weights;
  }

  Loaded loaded;
  if (const std::optional<std::string> problem = load(options, loaded)) {
    std::fprintf(stderr, "quorvel-tune: %s\n", problem->c_str());
    return 1;
  }
  std::printf("positions read: %ld\n", loaded.positions);
  // Starts at 1 to pass over none, whose positions are the quiet ones reported next.
  for (std::size_t why = 1; why < unquietKinds; ++why) {
    if (loaded.leftOut[why] > 0)
      std::printf("  left out, %s: %ld\n", unquietNames[why], loaded.leftOut[why]);
  }
  std::printf("quiet positions: %zu fitted, %zu held out\n", loaded.training.size(),
              loaded.heldOut.size());
  if (loaded.training.empty()) {
    std::fprintf(stderr, "quorvel-tune: no quiet position to fit\n");
    return 1;
  }
  // --scale accepts only values above 0, so 0 here can only mean that it was not given.
  const bool fitted = options.settings.scale == 0;
  if (fitted) options.settings.scale = fitScale(loaded.training, start);
  // fitScale() gives 0 when the starting weights value every position at 0, and tune() could not
  // divide by that.
  if (!(options.settings.scale > 0)) {
    std::fprintf(stderr, "quorvel-tune: the start's values give no scale to fit\n");
    return 1;
  }
  std::printf("scale K: %.2f%s\n", options.settings.scale, fitted ? " (fitted to the start)" : "");

  const std::vector<Sample>& heldOut = loaded.heldOut;
  const double scale = options.settings.scale;
  std::printf("%6s %12s %12s\n", "epoch", "loss fitted", "held out");
  const TuneResult result =
      tune::tune(loaded.training, start, options.settings, [&](const Progress& progress) {
        // Has to match the number of epochs tune() runs, or the last line would be missed. With
        // 300 and 60 epochs and --report 50, the lines are for 0, 50 and so on to 350, then 360.
        const int total = options.settings.epochs +
                          (options.settings.quarters ? options.settings.settleEpochs : 0);
        if (progress.epoch % options.reportEvery != 0 && progress.epoch != total) return;
        std::printf("%6d %12.5f %12.5f\n", progress.epoch, progress.loss,
                    meanLogLoss(heldOut, progress.weights, scale));
        // Shows each line at once even when the output goes to a pipe or a file, where it would
        // otherwise wait in the buffer.
        std::fflush(stdout);
      });
  // Both losses use whole weights, so the gain shown is the one the written weights give, rounding
  // included.
  const double before = meanLogLoss(loaded.training, start, scale);
  const double after = meanLogLoss(loaded.training, result.weights, scale);
  std::printf("loss fitted: %.5f -> %.5f\n", before, after);
  // The mean over no samples is 0, which would read as a perfect fit, so the line is dropped when
  // nothing was held out.
  if (!heldOut.empty()) {
    std::printf("loss held out: %.5f -> %.5f\n", meanLogLoss(heldOut, start, scale),
                meanLogLoss(heldOut, result.weights, scale));
  }
  printWeights(start, result.weights, result.held);

  // Comes after the table is printed, so a failed write still leaves the tuned weights on the
  // screen.
  if (!options.out.empty()) {
    std::ofstream out(options.out, std::ios::binary | std::ios::trunc);
    out << weightsText(result.weights);
    // Flushed before the test because a write error may only show once the buffer is emptied; a
    // file that could not be opened fails here as well.
    if (!out.flush()) {
      std::fprintf(stderr, "quorvel-tune: cannot write %s\n", options.out.c_str());
      return 1;
    }
    std::printf("weights written to %s\n", options.out.c_str());
  }
  return 0;
}
