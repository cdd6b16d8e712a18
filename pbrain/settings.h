// What a manager tells the engine besides the moves: the rule, the level of
// play, the clock and the limits, mostly through INFO lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rules/rulecode.h"
#include "rules/rules.h"

namespace quorvel::pbrain {

// `table` is the file engine's move; `search` looks ahead to win in the time
// it is given.
enum class Level : std::uint8_t { table, search };

std::optional<Level> parseLevel(std::string_view text);
std::string_view levelName(Level level);

// The clock as the manager gives it, in milliseconds; nothing until told.
struct Clock {
  std::optional<std::int64_t> timeoutTurn;   // 0: as fast as it can
  std::optional<std::int64_t> timeoutMatch;  // 0: no match limit
  std::optional<std::int64_t> timeLeft;      // 2147483647: unlimited
};

struct Settings {
  Rule rule;
  Level level = Level::table;
  Clock clock;
  int maxDepth = 0;             // 0: no cap
  std::uint64_t maxNodes = 0;   // 0: no cap
  std::uint64_t maxMemory = 0;  // bytes; 0: no limit given
};

// Applies one INFO line's key and value. Returns a note for the manager when
// the line asks for something the engine only partly does (rule bits it does
// not know); unknown keys and unreadable values change nothing.
std::optional<std::string> applyInfo(Settings& settings, std::string_view key,
                                     std::string_view value);

}  // namespace quorvel::pbrain
