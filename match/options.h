// The runner's command line.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match/game.h"
#include "match/sprt.h"

namespace quorvel::match {

struct Options {
  std::array<std::string, 2> engines;  // the two commands as given
  GameSettings game;
  std::optional<int> games;  // none: every opening twice
  int jobs = 1;
  std::string out;                   // empty: a new folder named for the time of the start
  std::string openingsFile;          // empty: the bundled openings
  std::optional<SprtSettings> sprt;  // none: play every game
  std::string positionsFile;         // empty: no training positions
  std::vector<std::string> notes;    // lines for the report, in the order given
  bool help = false;
};

struct OptionsRead {
  Options options;
  std::string error;  // empty when the command line was good
};

// Reads the arguments after the program's name.
OptionsRead readOptions(const std::vector<std::string_view>& arguments);

// The arguments that give `options` again, every setting spelled out (the
// defaults too, so that a run is repeated alike whatever the defaults become),
// without the notes.
std::vector<std::string> commandArguments(const Options& options);

// Arguments as one line a POSIX shell reads back into the same words.
std::string shellLine(const std::vector<std::string>& words);

extern const char usageText[];

}  // namespace quorvel::match
