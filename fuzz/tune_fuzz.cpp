// Arbitrary bytes as the tuner's two inputs: a positions file (every line
// through readTrainingLine) and a weights file (readWeights), checking what
// every input must leave true. A position that reads is put on the search's
// board and its counts must give the board's evaluation; weights that read
// must read back the same from the file written for them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "search/board.h"
#include "tune/features.h"
#include "tune/training.h"
#include "tune/weights_file.h"

namespace quorvel::tune {
namespace {

// A board is loaded for at most this many positions of an input, so that a
// long input stays quick.
constexpr int boardsPerInput = 8;

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "violated: %s\n", what);
  std::abort();
}

int stonesOf(const Position& position, Player side) {
  int stones = 0;
  for (int row = 0; row < position.height; ++row) {
    for (int column = 0; column < position.width; ++column) {
      stones += position.hasStone(row, column, side);
    }
  }
  return stones;
}

void checkPosition(const TrainingPosition& read, SearchBoard& board, int& boards) {
  const Position& position = read.position;
  require(read.game >= 1, "a game's number is 1 or more");
  require(position.width == position.height && position.width >= 5 &&
              position.width <= Position::maxSize,
          "the board is square, 5 to 32 on a side");
  require(read.result == 0 || read.result == 0.5 || read.result == 1, "the result is 0, 0.5 or 1");
  const int black = stonesOf(position, Player::one);
  const int white = stonesOf(position, Player::two);
  require(black + white == read.stones, "every stone read is on the board, each on its own cell");
  require(black == white || black == white + 1, "black laid first and the colours alternated");
  require(position.toMove == (black == white ? Player::one : Player::two),
          "the side to move is the one the stones give");
  if (boards++ >= boardsPerInput) return;
  board.load(position, read.rule);
  const Features features = featuresOf(board);
  require(evaluate(features, weightsFor(read.rule)) == board.evaluation(),
          "the counts give the board's evaluation");
  int empty = 0;
  board.emptyPoints().forEach([&empty](Point) { ++empty; });
  for (const SideFeatures& side : {features.toMove, features.other}) {
    int lines = 0;
    for (int shape = 0; shape < shapeCount; ++shape) lines += side[static_cast<std::size_t>(shape)];
    require(lines == 4 * empty, "every empty point counts its four lines");
  }
  (void)unquietOf(board, true);
}

}  // namespace
}  // namespace quorvel::tune

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel::tune;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static auto board = std::make_unique<quorvel::SearchBoard>();
  int boards = 0;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const TrainingLine line = readTrainingLine(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    require(line.kind == TrainingLine::Kind::bad ? !line.error.empty() : line.error.empty(),
            "a bad line, and only a bad line, says what is wrong");
    if (line.kind == TrainingLine::Kind::position) checkPosition(line.position, *board, boards);
  }

  const WeightsRead read = readWeights(text);
  require(read.weights.has_value() != !read.error.empty(),
          "weights read, or a message says why not");
  if (read.weights) {
    const WeightsRead again = readWeights(weightsText(*read.weights));
    require(again.weights && *again.weights == *read.weights,
            "the file written for weights reads back as them");
  }
  return 0;
}
