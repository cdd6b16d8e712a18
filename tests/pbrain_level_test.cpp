// The level of play: the table's or the search's, chosen by the program's
// name, on the command line or by INFO level; the search's caps; the
// search's threads, on the command line or by INFO thread_num.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "support.h"

namespace quorvel::testing {
namespace {

std::string play(const std::string& program, const std::vector<std::string>& args,
                 const std::vector<std::string>& lines) {
  std::string input;
  for (const std::string& line : lines) input += line + "\n";
  ScratchDir dir;
  ProcessResult result = runProgram(programPath(program), args, dir.path(), input);
  EXPECT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitStatus, 0);
  return result.out;
}

// A short game: the engine opens, the opponent answers twice.
std::vector<std::string> game(const std::vector<std::string>& settings) {
  std::vector<std::string> lines = {"START 15"};
  lines.insert(lines.end(), settings.begin(), settings.end());
  lines.insert(lines.end(), {"BEGIN", "TURN 5,5", "TURN 9,9", "TURN 3,12"});
  return lines;
}

TEST(PbrainLevel, TheSameSearchByNameByOptionOrByInfo) {
  const std::string byName = play("pbrain-quorvel-search", {}, game({"INFO max_depth 4"}));
  EXPECT_EQ(play("pbrain-quorvel", {"--level", "search"}, game({"INFO max_depth 4"})), byName);
  EXPECT_EQ(play("pbrain-quorvel", {}, game({"INFO level search", "INFO max_depth 4"})), byName);
  // The table plays otherwise on this game, so the search was really asked.
  const std::string table = play("pbrain-quorvel", {}, game({}));
  EXPECT_NE(table, byName);
  EXPECT_EQ(play("pbrain-quorvel-search", {"--level=table"}, game({"INFO max_depth 4"})), table);
  EXPECT_EQ(play("pbrain-quorvel-search", {}, game({"INFO level table"})), table);
  // Threads are the search's: the table plays as ever.
  EXPECT_EQ(play("pbrain-quorvel", {"--threads", "2"}, game({"INFO thread_num 2"})), table);
}

TEST(PbrainLevel, ACapMakesTheSameMovesRunAfterRun) {
  for (const char* cap : {"INFO max_depth 3", "INFO max_node 3000"}) {
    SCOPED_TRACE(cap);
    const std::string first = play("pbrain-quorvel-search", {}, game({cap}));
    EXPECT_EQ(first.substr(0, 3), "OK\n");
    EXPECT_EQ(play("pbrain-quorvel-search", {}, game({cap})), first);
  }
}

TEST(PbrainLevel, FullBoardIsAnErrorAtEitherLevel) {
  // A 5 x 5 board full but for one cell, which the opponent then takes.
  std::vector<std::string> lines = {"START 5", "BOARD"};
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) {
      if (x == 4 && y == 4) continue;
      lines.push_back(std::to_string(x) + "," + std::to_string(y) + "," +
                      std::to_string((x / 2 + y) % 2 + 1));
    }
  }
  lines.insert(lines.end(), {"DONE", "TAKEBACK 4,4", "TURN 4,4"});
  const std::string out = play("pbrain-quorvel-search", {"--level", "search"}, lines);
  EXPECT_EQ(out.substr(0, 7), "OK\n4,4\n") << out;
  EXPECT_NE(out.find("\nERROR "), std::string::npos) << out;
}

TEST(PbrainLevel, ChosenOnTheCommandLineOrByInfo) {
  ScratchDir dir;
  const std::regex oneMove("OK\n[0-9]+,[0-9]+\n");
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--level"},
                                             {"--level", "deep"},
                                             {"--depth", "3"},
                                             {"--threads"},
                                             {"--threads", "0"},
                                             {"--threads=-1"},
                                             {"--threads", "two"},
                                             {"--level=search", "--threads", "2x"}}) {
    ProcessResult result = runProgram(programPath("pbrain-quorvel"), args, dir.path(), "BEGIN\n");
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.out, "") << "no move without a good command line";
    EXPECT_NE(result.err.find("--level table|search] [--threads N]"), std::string::npos)
        << result.err;
  }
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--level", "table"},
                                             {"--level=search"},
                                             {"--threads", "1", "--level", "search"},
                                             {"--level=search", "--threads=2"}}) {
    ProcessResult result =
        runProgram(programPath("pbrain-quorvel"), args, dir.path(), "START 15\nBEGIN\n");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_TRUE(std::regex_match(result.out, oneMove)) << result.out;
  }
  // More threads than cores: the cores, and a note that says so.
  const ProcessResult many = runProgram(programPath("pbrain-quorvel-search"),
                                        {"--threads", "100000"}, dir.path(), "START 15\nBEGIN\n");
  EXPECT_EQ(many.exitStatus, 0);
  EXPECT_TRUE(std::regex_match(many.out, oneMove)) << many.out;
  EXPECT_NE(many.err.find("thread_num 100000 is more than the"), std::string::npos) << many.err;
}

}  // namespace
}  // namespace quorvel::testing
