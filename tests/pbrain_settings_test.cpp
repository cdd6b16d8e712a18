// What the manager's INFO lines set: the rule by its bits, the level, the
// clock and the limits. Values the engine cannot use leave the last good
// one in force.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "pbrain/brain.h"
#include "pbrain/settings.h"

namespace quorvel::pbrain {
namespace {

TEST(InfoRule, BitsNameTheRule) {
  struct Case {
    std::string value;
    Rule rule;
    std::string note;  // empty when every bit is known
  };
  const Case cases[] = {
      {"0", {false, false}, ""},
      {"1", {true, false}, ""},
      {"2", {false, false}, ""},  // a continuous game changes nothing
      {"4", {false, true}, ""},
      {"5", {true, true}, ""},
      {"7", {true, true}, ""},
      {"8", {false, false}, "rule bits 8 are not known and are ignored"},
      {"12", {false, true}, "rule bits 8 are not known and are ignored"},
      {"49", {true, false}, "rule bits 16, 32 are not known and are ignored"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Settings settings;
    std::optional<std::string> note = applyInfo(settings, "rule", c.value);
    EXPECT_EQ(settings.rule, c.rule);
    EXPECT_EQ(note.value_or(""), c.note);
  }
}

TEST(InfoValues, UnreadableValuesKeepTheLastGoodOne) {
  Settings settings;
  applyInfo(settings, "rule", "4");
  applyInfo(settings, "timeout_turn", "5000");
  applyInfo(settings, "max_depth", "6");
  for (const char* bad : {"", "x", "-1", "4x", " 1 2", "99999999999999999999999"}) {
    SCOPED_TRACE(bad);
    applyInfo(settings, "rule", bad);
    applyInfo(settings, "timeout_turn", bad);
    applyInfo(settings, "max_depth", bad);
    applyInfo(settings, "level", bad);
    EXPECT_EQ(settings.rule, (Rule{false, true}));
    EXPECT_EQ(settings.clock.timeoutTurn, 5000);
    EXPECT_EQ(settings.maxDepth, 6);
    EXPECT_EQ(settings.level, Level::table);
  }
}

TEST(InfoValues, EachKeySetsItsField) {
  Settings settings;
  applyInfo(settings, "TIMEOUT_TURN", "0");
  applyInfo(settings, "timeout_match", "180000");
  applyInfo(settings, "time_left", "2147483647");
  applyInfo(settings, "max_node", "100000");
  applyInfo(settings, "max_memory", "83886080");
  applyInfo(settings, "Level", "SEARCH");
  applyInfo(settings, "folder", "C:/tmp");  // known to managers, nothing to the engine
  EXPECT_EQ(settings.clock.timeoutTurn, 0);
  EXPECT_EQ(settings.clock.timeoutMatch, 180000);
  EXPECT_EQ(settings.clock.timeLeft, 2147483647);
  EXPECT_EQ(settings.maxNodes, 100000u);
  EXPECT_EQ(settings.maxMemory, 83886080u);
  EXPECT_EQ(settings.level, Level::search);
}

// The analysis boards' keys, each from fresh settings: what it sets and the
// note it gets.
TEST(InfoAnalysis, TheBoardsKeys) {
  struct Case {
    std::string key;
    std::string value;
    int threads;
    std::uint64_t hashKiB;
    int showDetail;
    std::string note;  // empty for none
  };
  const int cores = availableCores();
  const std::string more = std::to_string(cores + 1);
  const std::string all = std::to_string(cores);
  const Case cases[] = {
      {"thread_num", "1", 1, 0, 0, ""},
      {"THREAD_NUM", all, cores, 0, 0, ""},
      {"thread_num", more, cores, 0, 0,
       "thread_num " + more + " is more than the " + all + " cores here: " + all + " threads"},
      {"thread_num", "9000000000", cores, 0, 0,
       "thread_num 9000000000 is more than the " + all + " cores here: " + all + " threads"},
      {"thread_num", "0", 1, 0, 0, ""},
      {"thread_num", "99999999999999999999", 1, 0, 0, ""},
      {"thread_num", "-2", 1, 0, 0, ""},
      {"hash_size", "262144", 1, 262144, 0, ""},
      {"hash_size", "-1", 1, 0, 0, ""},
      {"show_detail", "3", 1, 0, 3, ""},
      {"Show_Detail", "2", 1, 0, 2, ""},
      {"show_detail", "4", 1, 0, 0, ""},
      {"show_detail", "-1", 1, 0, 0, ""},
      {"caution_factor", "4", 1, 0, 0, "caution_factor is ignored"},
      {"PONDERING", "1", 1, 0, 0, "pondering is ignored"},
      {"strength", "100", 1, 0, 0, "strength is ignored"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + " " + c.value);
    Settings settings;
    std::optional<std::string> note = applyInfo(settings, c.key, c.value);
    EXPECT_EQ(settings.threads, c.threads);
    EXPECT_EQ(settings.hashKiB, c.hashKiB);
    EXPECT_EQ(settings.showDetail, c.showDetail);
    EXPECT_EQ(note.value_or(""), c.note);
  }
}

// The boards' "think until I say stop" against clocks a game is played by:
// only the first kind drops the search's budget.
TEST(InfoClock, OnlyTheBoardsClockMeansNoLimit) {
  struct Case {
    std::string name;
    Clock clock;
    bool noLimit;
  };
  const Case cases[] = {
      {"the boards' clock", {2'000'000, 100'000'000, std::nullopt}, true},
      {"with time_left unlimited", {2'000'000, 100'000'000, 2'147'483'647}, true},
      {"with time_left counting down", {2'000'000, 100'000'000, 99'000'000}, true},
      {"at both bounds", {noLimitTurnMs, noLimitMatchMs, std::nullopt}, true},
      {"a turn under its bound", {noLimitTurnMs - 1, 100'000'000, std::nullopt}, false},
      {"a match under its bound", {2'000'000, noLimitMatchMs - 1, std::nullopt}, false},
      {"no match limit", {2'000'000, 0, 2'147'483'647}, false},
      {"no match key", {2'000'000, std::nullopt, 2'147'483'647}, false},
      {"no turn key", {std::nullopt, 100'000'000, std::nullopt}, false},
      {"little time left", {2'000'000, 100'000'000, 60'000}, false},
      {"a long tournament game", {180'000, 7'200'000, 6'000'000}, false},
      {"a match clock given as the turn's too", {7'200'000, 7'200'000, 7'200'000}, false},
      {"nothing given", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(meansNoLimit(c.clock), c.noLimit);
    Settings settings;
    settings.clock = c.clock;
    EXPECT_EQ(searchLimits(settings).budget.has_value(), !c.noLimit);
    EXPECT_EQ(searchLimits(settings).target.has_value(), !c.noLimit);
  }
  // A cap still holds without a limit of time.
  Settings settings;
  settings.clock = cases[0].clock;
  settings.maxDepth = 6;
  settings.maxNodes = 5000;
  const SearchLimits limits = searchLimits(settings);
  EXPECT_FALSE(limits.budget.has_value());
  EXPECT_EQ(limits.maxDepth, 6);
  EXPECT_EQ(limits.maxNodes, 5000u);
}

TEST(InfoMemory, HashSizeSizesTheTableWithinMaxMemory) {
  struct Case {
    std::string name;
    std::uint64_t maxMemory;
    std::uint64_t hashKiB;
    std::size_t tableBytes;
    std::size_t largest;
  };
  constexpr std::size_t KiB = 1024;
  const std::size_t limited = tableBytesFor(100'000'000);
  ASSERT_LT(limited, hashSizeCeiling);
  const Case cases[] = {
      {"neither", 0, 0, defaultTableBytes, hashSizeCeiling},
      {"max_memory alone", 100'000'000, 0, limited, limited},
      {"a power of two", 0, 1024, 1024 * KiB, hashSizeCeiling},
      {"taken down to a power of two", 0, 1000, 512 * KiB, hashSizeCeiling},
      {"at least the smallest table", 0, 1, 64 * KiB, hashSizeCeiling},
      {"at most the ceiling", 0, std::uint64_t{1} << 50, hashSizeCeiling, hashSizeCeiling},
      {"smaller than max_memory allows", 100'000'000, 4096, 4096 * KiB, limited},
      {"more than max_memory allows", 100'000'000, std::uint64_t{1} << 20, limited, limited},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings settings;
    settings.maxMemory = c.maxMemory;
    settings.hashKiB = c.hashKiB;
    EXPECT_EQ(tableBytesOf(settings), c.tableBytes);
    EXPECT_EQ(largestTableBytes(settings), c.largest);
  }
}

}  // namespace
}  // namespace quorvel::pbrain
