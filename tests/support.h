// Helpers shared by the tests: scratch directories, positions, and running
// the built programs.
#pragma once

#include <array>
#include <chrono>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gamefiles/board.h"
#include "gamefiles/gamefiles.h"

namespace quorvel::testing {

// A fresh directory under the system's temporary folder, removed with all it
// holds when the test ends.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }
  std::string pathOf(std::string_view name) const;
  void write(std::string_view name, std::string_view bytes) const;
  std::string read(std::string_view name) const;  // fails the test when missing
  bool exists(std::string_view name) const;
  std::vector<std::string> names() const;  // the entries, sorted

 private:
  std::string path_;
};

// A position as the lines of a board file: every cell "-" until a stone is put.
struct Position {
  Position();
  Position& put(int row, int column, char symbol);
  // The board file: one line per row, each ended by `lineEnd`.
  std::string fileText(std::string_view lineEnd = "\n") const;
  // The board as the engine reads it, with ownSide `own` and the other side.
  GamePosition load(std::string_view own = "x") const;

  std::array<std::string, BoardSize> rows;
};

// A board full of stones but for the given "-" cells (row, column), each boxed
// in so that every line through it is too short to score for either side.
Position crowdedPosition(std::initializer_list<std::pair<int, int>> freeCells);

struct ProcessResult {
  int exitStatus = -1;  // -1 when it did not exit by itself (a signal, a time-out)
  bool timedOut = false;
  std::string out;
  std::string err;
};

// Runs `program` with `args` in `directory`, feeding `input` on standard input,
// in a session of its own (so without a controlling terminal), and kills it
// after `limit`.
ProcessResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& directory, std::string_view input = {},
                         std::chrono::milliseconds limit = std::chrono::seconds(20));

// The built programs, as CMake placed them.
std::string programPath(std::string_view name);

}  // namespace quorvel::testing
