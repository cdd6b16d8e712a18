// The cost of one move choice, in process: the part of a run that the engine
// adds to what any program pays to start, read two files and write one.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/middlegame.h"
#include "engine/move.h"
#include "gamefiles/board.h"

namespace {

using quorvel::BoardSize;

quorvel::Board boardOf(const std::array<std::string, BoardSize>& rows) {
  quorvel::Board board;
  for (int row = 0; row < BoardSize; ++row) {
    for (int column = 0; column < BoardSize; ++column) {
      board[row][column] = quorvel::CellText(1, rows[row][column]);
    }
  }
  return board;
}

void chooseOn(benchmark::State& state, const std::array<std::string, BoardSize>& rows) {
  const quorvel::Board board = boardOf(rows);
  for (auto _ : state) {
    std::optional<quorvel::Move> move = quorvel::chooseMove(board, "x", "o");
    benchmark::DoNotOptimize(move);
  }
}

void BM_ChooseMoveEmptyBoard(benchmark::State& state) {
  std::array<std::string, BoardSize> rows;
  rows.fill(std::string(BoardSize, '-'));
  chooseOn(state, rows);
}
BENCHMARK(BM_ChooseMoveEmptyBoard)->Unit(benchmark::kMicrosecond);

void BM_ChooseMoveMiddleGame(benchmark::State& state) {
  chooseOn(state, quorvel::bench::middleGameRows());
}
BENCHMARK(BM_ChooseMoveMiddleGame)->Unit(benchmark::kMicrosecond);

}  // namespace
