// pbrain-quorvel on every size of board it plays: for random positions of
// every density, told in BOARD blocks, it answers the move of the plain walk
// over that board, column first; on a full board it answers ERROR.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "plain_walk.h"
#include "support.h"

namespace quorvel::testing {
namespace {

// About `stonesInHundred` cells in a hundred hold a stone, "x" for the
// engine's own and "o" for the opponent's.
TextBoard randomBoard(std::mt19937& numbers, BoardShape shape, std::uint32_t stonesInHundred) {
  TextBoard board(shape.width, shape.height);
  for (auto& row : board.cells) {
    for (CellText& cell : row) {
      if (numbers() % 100 < stonesInHundred) cell = numbers() % 2 ? "x" : "o";
    }
  }
  return board;
}

std::string boardBlock(const TextBoard& board) {
  std::string block = "BOARD\n";
  for (int row = 0; row < board.height; ++row) {
    for (int column = 0; column < board.width; ++column) {
      const CellText& cell = board.cells[row][column];
      if (isFree(cell)) continue;
      block += std::to_string(column) + "," + std::to_string(row) + "," +
               (cell == "x" ? "1" : "2") + "\n";
    }
  }
  return block + "DONE\n";
}

class PbrainOnEverySize : public ::testing::TestWithParam<BoardShape> {};

TEST_P(PbrainOnEverySize, AnswersThePlainWalksMove) {
  const BoardShape shape = GetParam();
  std::mt19937 numbers(static_cast<std::uint32_t>(shape.width * 1000 + shape.height));
  // A square board is asked for both ways, so that START and RECTSTART each
  // set the size.
  std::string input =
      shape.width == shape.height && shape.width % 2 == 0
          ? "START " + std::to_string(shape.width) + "\n"
          : "RECTSTART " + std::to_string(shape.width) + "," + std::to_string(shape.height) + "\n";
  std::vector<std::string> expected = {"OK"};
  // One session takes every position in turn: each BOARD block replaces the
  // whole position, and the densities run from an empty board to a full one.
  for (std::uint32_t density = 0; density <= 100; density += 4) {
    TextBoard board = randomBoard(numbers, shape, density);
    input += boardBlock(board);
    std::optional<Move> move = plainChoice(board, "x", "o");
    expected.push_back(move ? std::to_string(move->column) + "," + std::to_string(move->row)
                            : "ERROR");
  }

  ScratchDir dir;
  ProcessResult run = runProgram(programPath("pbrain-quorvel"), {}, dir.path(), input);
  ASSERT_EQ(run.exitStatus, 0);
  std::vector<std::string> answered;
  size_t start = 0;
  for (size_t end; (end = run.out.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = run.out.substr(start, end - start);
    // Any reason may follow ERROR.
    answered.push_back(line.starts_with("ERROR ") ? "ERROR" : line);
  }
  EXPECT_EQ(answered, expected);
  // The densest positions filled the board, so the refusal was met too.
  EXPECT_EQ(expected.back(), "ERROR");
}

INSTANTIATE_TEST_SUITE_P(Sizes, PbrainOnEverySize, ::testing::ValuesIn(boardShapes),
                         [](const auto& info) { return shapeName(info.param); });

}  // namespace
}  // namespace quorvel::testing
