// One refereed game between two engine commands.
#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match/point.h"
#include "match/process.h"
#include "rules/rulecode.h"
#include "rules/rules.h"

namespace quorvel::match {

struct TimeControl {
  // The limit of one answer (INFO timeout_turn).
  std::chrono::milliseconds turn{1000};
  // Each engine's clock for the whole game (INFO timeout_match); none: no clock.
  std::optional<std::chrono::milliseconds> match;
  // What an answer may take beyond its limit before it loses on time: the
  // runner measures from writing the command to reading the answer, so the
  // pipes and the scheduling of two processes are inside every measurement.
  std::chrono::milliseconds tolerance{100};
};

struct GameSettings {
  int size = 15;          // a square board of 5 to 32 cells a side
  Rule rule = freestyle;  // named as rules/rulecode.h names it
  TimeControl time;
  long long maxMemory = 0;  // INFO max_memory in bytes, 0 for no limit; told, not enforced
};

// An engine start is given this long to answer START, outside any clock: an
// engine may load its tables first.
inline constexpr std::chrono::seconds startupLimit{10};

// How a game ended. Every ending but five and the full board is the loss of
// the engine whose answer was awaited.
enum class Ending {
  five,
  fullBoard,  // a draw
  time,       // over the turn limit or out of match time (plus the tolerance)
  malformed,  // an answer that is not "x,y", or UNKNOWN, or a line too long
  offBoard,
  occupied,
  forbidden,    // renju: black played a forbidden point
  error,        // the engine answered ERROR
  exited,       // the engine closed its output (exited or crashed)
  startFailed,  // the engine could not be started or did not answer START with OK
};

std::string_view endingName(Ending ending);  // "five", "full board", "time", ...

// The engines of a match by index: 0 is the first engine, 1 the second.
using EngineCommand = std::vector<std::string>;

struct GameResult {
  int blackEngine = 0;
  std::optional<int> winner;  // the winner's index; none for a draw
  Ending ending = Ending::fullBoard;
  std::string detail;                         // what happened in words, for the record
  std::vector<Point> moves;                   // every stone on the board, the opening's first
  std::array<Clock::duration, 2> thinking{};  // each engine's time over all its answers
  std::array<int, 2> answers{};               // and the number of answers timed
  std::array<Clock::duration, 2> longest{};   // each engine's slowest answer
};

// Plays one game: the opening's stones are laid (black's first), and the
// engines answer in turn until a five, a full board or a fault. Both engines
// are started for this game and ended with it.
GameResult playGame(const std::array<EngineCommand, 2>& engines, int blackEngine,
                    const std::vector<Point>& opening, const GameSettings& settings);

}  // namespace quorvel::match
