// The search level's speed: nodes per second and the depth reached in one
// second, on the empty board and on the middle game; the same at 200 ms and
// at 1 s on one thread and on two; the threat solver's time on each forcing
// position; the bench positions at their fixed depth.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <string>

#include "bench/middlegame.h"
#include "positions/bench.h"
#include "positions/forcing.h"
#include "search/board.h"
#include "search/search.h"
#include "search/vcf.h"

namespace {

using namespace quorvel;

Position middleGame() {
  Position position = emptyPosition(20, 20);
  const auto rows = bench::middleGameRows();
  for (int row = 0; row < 20; ++row) {
    for (int column = 0; column < 20; ++column) {
      const char cell = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
      if (cell == 'x') placeStone(position, row, column, Player::one);
      if (cell == 'o') placeStone(position, row, column, Player::two);
    }
  }
  position.toMove = Player::one;  // 30 stones each
  return position;
}

// 24 stones on 15 x 15 from a game of the search against the table, black to
// move, where neither side has a forced win: the main search decides.
Position quietMiddleGame() {
  constexpr std::array<std::array<int, 2>, 24> moves = {{
      {7, 7}, {5, 5}, {7, 5}, {4, 4}, {7, 4}, {7, 6}, {3, 3}, {5, 3},
      {5, 6}, {3, 5}, {2, 6}, {6, 5}, {4, 6}, {3, 6}, {4, 5}, {8, 7},
      {5, 4}, {6, 2}, {7, 1}, {6, 4}, {6, 3}, {7, 2}, {5, 2}, {4, 1},
  }};  // column, row; black first
  Position position = emptyPosition(15, 15);
  Player side = Player::one;
  for (const auto& [column, row] : moves) {
    placeStone(position, row, column, side);
    side = opponent(side);
  }
  position.toMove = side;
  return position;
}

// One search of `budget` a iteration on `threads` threads: nodes per second
// (every thread's) and the mean depth of the last completed iteration.
void searchTimed(benchmark::State& state, const Position& position,
                 std::chrono::milliseconds budget = std::chrono::milliseconds(1000),
                 int threads = 1) {
  Searcher searcher;
  searcher.setThreads(threads);
  SearchLimits limits;
  limits.budget = budget;
  std::uint64_t nodes = 0;
  double seconds = 0;
  int depths = 0;
  int searches = 0;
  for (auto _ : state) {
    const SearchResult result = searcher.search(position, freestyle, limits);
    nodes += result.nodes;
    seconds += std::chrono::duration<double>(result.elapsed).count();
    depths += result.depth;
    ++searches;
  }
  state.counters["nodes_per_second"] = benchmark::Counter(static_cast<double>(nodes) / seconds);
  state.counters["depth"] = static_cast<double>(depths) / std::max(searches, 1);
}
void searchOneSecond(benchmark::State& state, const Position& position) {
  searchTimed(state, position);
}

void BM_SearchOneSecondEmptyBoard(benchmark::State& state) {
  searchOneSecond(
      state, emptyPosition(static_cast<int>(state.range(0)), static_cast<int>(state.range(0))));
}
BENCHMARK(BM_SearchOneSecondEmptyBoard)
    ->Arg(15)
    ->Arg(20)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_SearchOneSecondMiddleGame(benchmark::State& state) { searchOneSecond(state, middleGame()); }
BENCHMARK(BM_SearchOneSecondMiddleGame)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_SearchOneSecondQuietMiddleGame(benchmark::State& state) {
  searchOneSecond(state, quietMiddleGame());
}
BENCHMARK(BM_SearchOneSecondQuietMiddleGame)->Iterations(3)->Unit(benchmark::kMillisecond);

// The threads' gain: the empty 15 x 15 board (position 0) and the quiet
// middle game (1), 200 ms and 1 s, one thread and two.
void BM_SearchThreads(benchmark::State& state) {
  const Position position = state.range(0) == 0 ? emptyPosition(15, 15) : quietMiddleGame();
  searchTimed(state, position, std::chrono::milliseconds(state.range(1)),
              static_cast<int>(state.range(2)));
}
BENCHMARK(BM_SearchThreads)
    ->ArgsProduct({{0, 1}, {200, 1000}, {1, 2}})
    ->ArgNames({"position", "ms", "threads"})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The threat solver alone, position by position.
void BM_WinByFours(benchmark::State& state) {
  const ForcingPosition& forcing = forcingPositions()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(std::string(forcing.name));
  auto board = std::make_unique<SearchBoard>();
  VcfSolver solver;
  std::uint64_t nodes = 0;
  for (auto _ : state) {
    board->load(positionOf(forcing), forcing.rule);
    solver.forget();
    Watch watch;
    watch.start(SearchLimits{});
    benchmark::DoNotOptimize(solver.solve(*board, watch, VcfSolver::maxDepth, 1'000'000));
    nodes = watch.nodes();
  }
  state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_WinByFours)
    ->DenseRange(0, static_cast<int>(forcingPositions().size()) - 1)
    ->Unit(benchmark::kMicrosecond);

// The fixed bench: its node count is the search's signature.
void BM_Bench(benchmark::State& state) {
  Searcher searcher;
  BenchResult result;
  for (auto _ : state) result = runBench(searcher);
  state.counters["nodes"] = static_cast<double>(result.nodes);
  state.counters["nodes_per_second"] = benchmark::Counter(
      static_cast<double>(result.nodes) / std::chrono::duration<double>(result.elapsed).count());
}
BENCHMARK(BM_Bench)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
