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

// An analysis board's way of saying "think until I say stop": a turn of at
// least noLimitTurnMs together with a match clock of at least noLimitMatchMs
// (timeout_match given, and time_left too when it is given). Each bound lies
// far beyond any tournament's clock, and a turn limit with no match limit
// (timeout_match 0) is a clock, so a real game is never taken for this.
inline constexpr std::int64_t noLimitTurnMs = 1'000'000;    // 16 min 40 s a move
inline constexpr std::int64_t noLimitMatchMs = 86'400'000;  // a day a game
bool meansNoLimit(const Clock& clock);

// What the live output shows while the engine thinks (INFO show_detail), as
// bits: the root moves as they are searched, and a block of figures for each
// best move after each completed depth.
inline constexpr int showRealtime = 1;
inline constexpr int showDepthBlocks = 2;

struct Settings {
  Rule rule;
  Level level = Level::table;
  Clock clock;
  int maxDepth = 0;             // 0: no cap
  std::uint64_t maxNodes = 0;   // 0: no cap
  std::uint64_t maxMemory = 0;  // bytes; 0: no limit given
  // The analysis boards' keys.
  int threads = 1;            // thread_num, 1 to availableCores()
  std::uint64_t hashKiB = 0;  // hash_size: the table's size; 0: none asked for
  int showDetail = 0;         // show_detail: showRealtime | showDepthBlocks; 0 quiet
};

// The cores this machine offers the program (at least one).
int availableCores();

// Applies one INFO line's key and value. Returns a note for the manager when
// the line asks for something the engine only partly does (rule bits it does
// not know, more threads than cores, keys it takes and ignores); unknown keys
// and unreadable values change nothing.
std::optional<std::string> applyInfo(Settings& settings, std::string_view key,
                                     std::string_view value);

}  // namespace quorvel::pbrain
