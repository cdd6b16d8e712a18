// A match: many refereed games between the same two engine commands, every
// opening played twice with the colours swapped, several games at a time.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "match/game.h"
#include "match/openings.h"
#include "match/score.h"

namespace quorvel::match {

struct MatchPlan {
  std::array<EngineCommand, 2> engines;
  GameSettings game;
  std::vector<Opening> openings;  // each fits the board
  int games = 0;
  int jobs = 1;  // games played at the same time
};

// Game `index` (from 0) plays opening index / 2 (starting over after the last
// one), the first engine black in even games and the second in odd ones: two
// games in a row share an opening and swap the colours.
struct ScheduledGame {
  int index;
  std::size_t opening;
  int blackEngine;
};
ScheduledGame scheduleOf(int index, std::size_t openings);

// Called once for each game as it ends, never two calls at the same time.
// False stops the match: no game starts after it, the games being played
// end as usual.
using GameEnded = std::function<bool(const ScheduledGame&, const GameResult&)>;

// Plays the plan's games, `jobs` at a time, and gives back their results in
// the order of the schedule: all of them, or when the match was stopped the
// games that started, which are the first ones of the schedule.
std::vector<GameResult> playMatch(const MatchPlan& plan, const GameEnded& onGameEnd);

// The faults of one engine over a match, and its time.
struct EngineFaults {
  int timeLosses = 0;
  int illegalMoves = 0;    // malformed answers, off-board and occupied cells
  int forbiddenMoves = 0;  // renju: black on a forbidden point
  int failures = 0;        // ERROR answers, exits, starts that failed
  Clock::duration thinking{};
  int answers = 0;
  Clock::duration longest{};  // the slowest answer
};

struct MatchSummary {
  Tally tally;  // the first engine's
  // Games 2k and 2k + 1 of the schedule (one opening, colours swapped), for
  // every k where both were played.
  PairTally pairs;
  std::array<EngineFaults, 2> faults;
};

MatchSummary summarize(const std::vector<GameResult>& results);

// Adds one game to a summary; the pairs are summarize's.
void addGame(MatchSummary& summary, const GameResult& result);

}  // namespace quorvel::match
