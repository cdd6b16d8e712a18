#include "match/options.h"

#include <charconv>
#include <cmath>

namespace quorvel::match {

const char usageText[] =
    R"(usage: quorvel-match [OPTIONS] ENGINE1 ENGINE2

Plays a refereed match between two engine commands that speak the line
protocol (pbrain-quorvel and the like). Each ENGINE is one argument, split on
whitespace into the program and its arguments and started without a shell,
e.g. "build/release/bin/pbrain-quorvel --level search". Results are from
ENGINE1's side.

  --size N           board of N x N cells, 5 to 32 (default 15)
  --rule RULE        freestyle, exact or renju, or the protocol's 0, 1 or 4
                     (default freestyle)
  --time MS          time for one move in milliseconds (default 1000)
  --match-time MS    each engine's time for a whole game (default: no clock)
  --tolerance MS     what an answer may take beyond its limit before it
                     loses on time (default 100)
  --games N          number of games (default: every opening twice)
  --jobs N           games played at the same time (default 1)
  --out DIR          folder for the records (default: match-DATE-TIME)
  --openings FILE    openings file (default: the bundled openings)
  --max-memory BYTES told to the engines as INFO max_memory, not enforced
                     (default 0: no limit)
  --sprt ELO0 ELO1   a sequential probability ratio test: stops when the
                     games accept H0 (the first engine is ELO0 stronger) or
                     H1 (ELO1 stronger); also --sprt=ELO0,ELO1; --games
                     still caps the match
  --alpha P          with --sprt, the chance of accepting H1 under H0
                     (default 0.05)
  --beta P           with --sprt, the chance of accepting H0 under H1
                     (default 0.05)
  --positions FILE   writes the position before every answer with its
                     game's result, for tuning
  --note TEXT        a line for the report and summary.txt, e.g. what the
                     engines were built from (repeatable)
  --help             this text

scripts/match also takes --baseline REV: it builds pbrain-quorvel-search at
commit REV and plays the current build's pbrain-quorvel-search against it
(then no ENGINE is given).
)";

namespace {

std::optional<long long> readWholeNumber(std::string_view text) {
  long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) {
    return std::nullopt;
  }
  return value;
}

// A decimal number such as "-2.5" or "+5"; nothing for anything else,
// infinities and NaN included.
std::optional<double> readDecimal(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::string decimalText(double value) {
  char text[32];
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : std::to_string(value);
}

}  // namespace

OptionsRead readOptions(const std::vector<std::string_view>& arguments) {
  OptionsRead read;
  Options& options = read.options;
  std::vector<std::string_view> engines;
  std::optional<double> alpha;
  std::optional<double> beta;
  auto fail = [&](std::string message) {
    read.error = std::move(message);
    return read;
  };
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      options.help = true;
      return read;
    }
    if (argument.size() < 2 || argument.substr(0, 2) != "--") {
      engines.push_back(argument);
      continue;
    }
    // "--name value" or "--name=value".
    std::string_view name = argument;
    std::string_view value;
    if (size_t equals = argument.find('='); equals != std::string_view::npos) {
      name = argument.substr(0, equals);
      value = argument.substr(equals + 1);
    } else {
      if (i + 1 >= arguments.size()) return fail(std::string(name) + " needs a value");
      value = arguments[++i];
    }
    auto number = [&](long long lowest, long long highest) -> std::optional<long long> {
      std::optional<long long> parsed = readWholeNumber(value);
      if (!parsed || *parsed < lowest || *parsed > highest) return std::nullopt;
      return parsed;
    };
    auto bad = [&](std::string_view wanted) {
      return fail(std::string(name) + ": \"" + std::string(value) + "\" is not " +
                  std::string(wanted));
    };
    constexpr long long day = 24LL * 3600 * 1000;
    if (name == "--size") {
      auto size = number(5, 32);
      if (!size) return bad("a size from 5 to 32");
      options.game.size = static_cast<int>(*size);
    } else if (name == "--rule") {
      auto rule = ruleNamed(value);
      if (!rule) return bad("freestyle, exact, renju, 0, 1 or 4");
      options.game.rule = *rule;
    } else if (name == "--time") {
      auto ms = number(1, day);
      if (!ms) return bad("a number of milliseconds from 1");
      options.game.time.turn = std::chrono::milliseconds(*ms);
    } else if (name == "--match-time") {
      auto ms = number(1, day);
      if (!ms) return bad("a number of milliseconds from 1");
      options.game.time.match = std::chrono::milliseconds(*ms);
    } else if (name == "--tolerance") {
      auto ms = number(0, day);
      if (!ms) return bad("a number of milliseconds");
      options.game.time.tolerance = std::chrono::milliseconds(*ms);
    } else if (name == "--games") {
      auto games = number(1, 1000000);
      if (!games) return bad("a number of games from 1");
      options.games = static_cast<int>(*games);
    } else if (name == "--jobs") {
      auto jobs = number(1, 256);
      if (!jobs) return bad("a number of jobs from 1 to 256");
      options.jobs = static_cast<int>(*jobs);
    } else if (name == "--out") {
      if (value.empty()) return bad("a folder");
      options.out = value;
    } else if (name == "--openings") {
      if (value.empty()) return bad("a file");
      options.openingsFile = value;
    } else if (name == "--max-memory") {
      auto bytes = number(0, 1LL << 50);
      if (!bytes) return bad("a number of bytes");
      options.game.maxMemory = *bytes;
    } else if (name == "--sprt") {
      // Two values: the next two arguments, or "ELO0,ELO1" after "=".
      std::string_view first = value;
      std::string_view second;
      if (argument.find('=') != std::string_view::npos) {
        size_t comma = value.find(',');
        if (comma == std::string_view::npos) return bad("ELO0,ELO1");
        first = value.substr(0, comma);
        second = value.substr(comma + 1);
      } else {
        if (i + 1 >= arguments.size()) return fail("--sprt needs two values, ELO0 and ELO1");
        second = arguments[++i];
      }
      std::optional<double> elo0 = readDecimal(first);
      std::optional<double> elo1 = readDecimal(second);
      auto inRange = [](std::optional<double> elo) { return elo && std::abs(*elo) <= 1000.0; };
      if (!inRange(elo0) || !inRange(elo1)) {
        return fail("--sprt: \"" + std::string(first) + "\" \"" + std::string(second) +
                    "\" are not two Elo differences from -1000 to 1000");
      }
      if (*elo0 >= *elo1) return fail("--sprt: ELO0 must be below ELO1");
      options.sprt = SprtSettings{*elo0, *elo1};
    } else if (name == "--alpha" || name == "--beta") {
      std::optional<double> chance = readDecimal(value);
      if (!chance || *chance <= 0.0 || *chance >= 0.5) return bad("a chance above 0 and below 0.5");
      (name == "--alpha" ? alpha : beta) = chance;
    } else if (name == "--positions") {
      if (value.empty()) return bad("a file");
      options.positionsFile = value;
    } else if (name == "--note") {
      options.notes.emplace_back(value);
    } else {
      return fail("unknown option " + std::string(name));
    }
  }
  if ((alpha || beta) && !options.sprt) return fail("--alpha and --beta go with --sprt");
  if (options.sprt) {
    options.sprt->alpha = alpha.value_or(options.sprt->alpha);
    options.sprt->beta = beta.value_or(options.sprt->beta);
  }
  if (engines.size() != 2)
    return fail("two engine commands are needed, " + std::to_string(engines.size()) + " given");
  for (int i = 0; i < 2; ++i) {
    if (engines[i].find_first_not_of(" \t\n\r\v\f") == std::string_view::npos) {
      return fail("engine command " + std::to_string(i + 1) + " is empty");
    }
    options.engines[i] = engines[i];
  }
  return read;
}

std::vector<std::string> commandArguments(const Options& options) {
  const GameSettings& game = options.game;
  std::vector<std::string> words = {"--size", std::to_string(game.size),
                                    "--rule", std::string(ruleName(game.rule)),
                                    "--time", std::to_string(game.time.turn.count())};
  auto add = [&](std::string name, std::string value) {
    words.push_back(std::move(name));
    words.push_back(std::move(value));
  };
  if (game.time.match) add("--match-time", std::to_string(game.time.match->count()));
  add("--tolerance", std::to_string(game.time.tolerance.count()));
  if (options.games) add("--games", std::to_string(*options.games));
  add("--jobs", std::to_string(options.jobs));
  if (!options.out.empty()) add("--out", options.out);
  if (!options.openingsFile.empty()) add("--openings", options.openingsFile);
  add("--max-memory", std::to_string(game.maxMemory));
  if (options.sprt) {
    add("--sprt", decimalText(options.sprt->elo0));
    words.push_back(decimalText(options.sprt->elo1));
    add("--alpha", decimalText(options.sprt->alpha));
    add("--beta", decimalText(options.sprt->beta));
  }
  if (!options.positionsFile.empty()) add("--positions", options.positionsFile);
  words.push_back(options.engines[0]);
  words.push_back(options.engines[1]);
  return words;
}

std::string shellLine(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) {
    if (!line.empty()) line += ' ';
    bool plain = !word.empty() && word.find_first_not_of(
                                      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                      "0123456789_-+=./,:@%") == std::string::npos;
    if (plain) {
      line += word;
      continue;
    }
    line += '\'';
    for (char c : word) line += c == '\'' ? std::string("'\\''") : std::string(1, c);
    line += '\'';
  }
  return line;
}

}  // namespace quorvel::match
