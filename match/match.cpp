#include "match/match.h"

#include <algorithm>
#include <mutex>
#include <thread>

namespace quorvel::match {

ScheduledGame scheduleOf(int index, std::size_t openings) {
  return {index, (static_cast<std::size_t>(index) / 2) % openings, index % 2};
}

std::vector<GameResult> playMatch(const MatchPlan& plan, const GameEnded& onGameEnd) {
  std::vector<GameResult> results(static_cast<std::size_t>(plan.games));
  std::mutex taking;  // the next game and the stop, together
  int next = 0;
  bool stopped = false;
  std::mutex reporting;
  // Each worker plays its games from start to end on its own thread, so that
  // the engines it starts stay tied to that thread for their whole life.
  auto worker = [&] {
    while (true) {
      int index = 0;
      {
        std::lock_guard<std::mutex> lock(taking);
        if (stopped || next >= plan.games) return;
        index = next++;
      }
      ScheduledGame game = scheduleOf(index, plan.openings.size());
      std::vector<Point> opening = placeOpening(plan.openings[game.opening], plan.game.size);
      GameResult result = playGame(plan.engines, game.blackEngine, opening, plan.game);
      std::lock_guard<std::mutex> lock(reporting);
      results[static_cast<std::size_t>(index)] = result;
      if (onGameEnd && !onGameEnd(game, result)) {
        std::lock_guard<std::mutex> stop(taking);
        stopped = true;
      }
    }
  };
  int jobs = std::max(1, std::min(plan.jobs, plan.games));
  std::vector<std::thread> workers;
  for (int job = 1; job < jobs; ++job) workers.emplace_back(worker);
  worker();
  for (std::thread& thread : workers) thread.join();
  // The games taken are the first `next` ones of the schedule.
  results.resize(static_cast<std::size_t>(next));
  return results;
}

void addGame(MatchSummary& summary, const GameResult& result) {
  if (!result.winner) {
    ++summary.tally.draws;
  } else if (*result.winner == 0) {
    ++summary.tally.wins;
  } else {
    ++summary.tally.losses;
  }
  for (int engine = 0; engine < 2; ++engine) {
    summary.faults[engine].thinking += result.thinking[engine];
    summary.faults[engine].answers += result.answers[engine];
    summary.faults[engine].longest =
        std::max(summary.faults[engine].longest, result.longest[engine]);
  }
  if (!result.winner) return;
  EngineFaults& loser = summary.faults[1 - *result.winner];
  switch (result.ending) {
    case Ending::five:
    case Ending::fullBoard: break;
    case Ending::time: ++loser.timeLosses; break;
    case Ending::malformed:
    case Ending::offBoard:
    case Ending::occupied: ++loser.illegalMoves; break;
    case Ending::forbidden: ++loser.forbiddenMoves; break;
    case Ending::error:
    case Ending::exited:
    case Ending::startFailed: ++loser.failures; break;
  }
}

MatchSummary summarize(const std::vector<GameResult>& results) {
  MatchSummary summary;
  for (const GameResult& result : results) addGame(summary, result);
  auto firstEngineHalves = [](const GameResult& result) {
    return !result.winner ? 1 : *result.winner == 0 ? 2 : 0;
  };
  for (std::size_t first = 0; first + 1 < results.size(); first += 2) {
    ++summary.pairs.counts[static_cast<std::size_t>(firstEngineHalves(results[first]) +
                                                    firstEngineHalves(results[first + 1]))];
  }
  return summary;
}

}  // namespace quorvel::match
