#include "pbrain/settings.h"

#include <algorithm>
#include <charconv>
#include <thread>

#include "common/text.h"
#include "pbrain/parse.h"

namespace quorvel::pbrain {
namespace {

// A whole decimal number that fits, or nothing: a value too large for its
// key is not a value the manager could mean.
template <typename Number>
std::optional<Number> parseWhole(std::string_view text) {
  text = trimSpaces(text);
  if (text.empty()) return std::nullopt;
  Number value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string ruleBitsNote(unsigned unknown) {
  std::string bits;
  for (unsigned bit = 1; bit != 0; bit <<= 1) {
    if ((unknown & bit) == 0) continue;
    if (!bits.empty()) bits += ", ";
    bits += std::to_string(bit);
  }
  return "rule bits " + bits + " are not known and are ignored";
}

// Keys an analysis board sends that change nothing here: the engine has one
// style of play, and thinks only when asked to.
constexpr std::string_view ignoredKeys[] = {"caution_factor", "pondering", "strength"};

}  // namespace

bool meansNoLimit(const Clock& clock) {
  if (!clock.timeoutTurn || *clock.timeoutTurn < noLimitTurnMs) return false;
  if (!clock.timeoutMatch || *clock.timeoutMatch < noLimitMatchMs) return false;
  return !clock.timeLeft || *clock.timeLeft >= noLimitMatchMs;
}

int availableCores() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

std::optional<Level> parseLevel(std::string_view text) {
  text = trimSpaces(text);
  if (equalIgnoringCase(text, "table")) return Level::table;
  if (equalIgnoringCase(text, "search")) return Level::search;
  return std::nullopt;
}

std::string_view levelName(Level level) { return level == Level::table ? "table" : "search"; }

std::optional<std::string> applyInfo(Settings& settings, std::string_view key,
                                     std::string_view value) {
  if (equalIgnoringCase(key, "rule")) {
    std::optional<unsigned> bits = parseWhole<unsigned>(value);
    if (!bits) return std::nullopt;
    settings.rule = ruleOfBits(*bits);
    if (unsigned unknown = unknownRuleBits(*bits)) return ruleBitsNote(unknown);
    return std::nullopt;
  }
  if (equalIgnoringCase(key, "level")) {
    if (std::optional<Level> level = parseLevel(value)) settings.level = *level;
    return std::nullopt;
  }
  // The clock's keys and the limits: a negative or unreadable value is
  // ignored, so the last good one holds.
  auto setTime = [&](std::optional<std::int64_t>& field) {
    std::optional<std::int64_t> ms = parseWhole<std::int64_t>(value);
    if (ms && *ms >= 0) field = *ms;
  };
  if (equalIgnoringCase(key, "timeout_turn")) setTime(settings.clock.timeoutTurn);
  if (equalIgnoringCase(key, "timeout_match")) setTime(settings.clock.timeoutMatch);
  if (equalIgnoringCase(key, "time_left")) setTime(settings.clock.timeLeft);
  if (equalIgnoringCase(key, "max_depth")) {
    if (std::optional<int> depth = parseWhole<int>(value); depth && *depth >= 0) {
      settings.maxDepth = *depth;
    }
  }
  if (equalIgnoringCase(key, "max_node")) {
    if (std::optional<std::uint64_t> nodes = parseWhole<std::uint64_t>(value)) {
      settings.maxNodes = *nodes;
    }
  }
  if (equalIgnoringCase(key, "max_memory")) {
    if (std::optional<std::uint64_t> bytes = parseWhole<std::uint64_t>(value)) {
      settings.maxMemory = *bytes;
    }
  }
  if (equalIgnoringCase(key, "hash_size")) {
    if (std::optional<std::uint64_t> kib = parseWhole<std::uint64_t>(value))
      settings.hashKiB = *kib;
  }
  if (equalIgnoringCase(key, "show_detail")) {
    std::optional<int> detail = parseWhole<int>(value);
    if (detail && *detail >= 0 && *detail <= (showRealtime | showDepthBlocks)) {
      settings.showDetail = *detail;
    }
  }
  if (equalIgnoringCase(key, "thread_num")) {
    // Wider than an int, so that a count past any machine's is still a
    // count, and gives the cores.
    std::optional<std::int64_t> threads = parseWhole<std::int64_t>(value);
    if (!threads || *threads < 1) return std::nullopt;
    const int cores = availableCores();
    settings.threads = static_cast<int>(std::min<std::int64_t>(*threads, cores));
    if (*threads > cores) {
      return "thread_num " + std::to_string(*threads) + " is more than the " +
             std::to_string(cores) + " cores here: " + std::to_string(cores) + " threads";
    }
  }
  for (std::string_view ignored : ignoredKeys) {
    if (equalIgnoringCase(key, ignored)) return std::string(ignored) + " is ignored";
  }
  return std::nullopt;
}

}  // namespace quorvel::pbrain
