#include "match/options.h"

#include <charconv>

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
  --help             this text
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

}  // namespace

OptionsRead readOptions(const std::vector<std::string_view>& arguments) {
  OptionsRead read;
  Options& options = read.options;
  std::vector<std::string_view> engines;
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
    } else {
      return fail("unknown option " + std::string(name));
    }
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

}  // namespace quorvel::match
