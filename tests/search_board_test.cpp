// The search's board keeps, around each stone it puts or takes back, what the
// search asks of every empty point. Here it is held against the table's own
// values under the rule and a plain reading of the rows, on random positions of many sizes,
// after loading and after every stone of random games played and taken back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <vector>

#include "engine/evaluation.h"
#include "rules/rulemove.h"
#include "search/board.h"
#include "search/weights.h"
#include "search_support.h"

namespace quorvel {
namespace {

using testing::columnSteps;
using testing::freeCells;
using testing::randomPosition;
using testing::rowSteps;

struct Size {
  int width;
  int height;
};
const Size sizes[] = {{5, 5},   {6, 6},   {7, 7},  {9, 9},  {15, 15}, {19, 19},
                      {20, 20}, {32, 32}, {7, 25}, {25, 7}, {5, 32},  {32, 5}};

// The row through (row, column) along a direction, as its length and its
// ends as offsets from the cell.
struct Run {
  int length;
  int first;
  int last;
};

Run runThrough(const Position& position, int row, int column, Player side, int direction) {
  Run run{1, 0, 0};
  while (true) {
    int r = row + (run.last + 1) * rowSteps[direction];
    int c = column + (run.last + 1) * columnSteps[direction];
    if (!position.contains(r, c) || !position.hasStone(r, c, side)) break;
    ++run.last;
  }
  while (true) {
    int r = row + (run.first - 1) * rowSteps[direction];
    int c = column + (run.first - 1) * columnSteps[direction];
    if (!position.contains(r, c) || !position.hasStone(r, c, side)) break;
    --run.first;
  }
  run.length = run.last - run.first + 1;
  return run;
}

bool winning(int length, bool overlineWins) { return length == 5 || (overlineWins && length > 5); }

// The shape of the stone already at (row, column), read along the line as
// the shapes are defined: winning points, then what one more stone gives (up
// to `more` stones: two reach every shape).
Shape plainShape(Position& position, int row, int column, Player side, int direction,
                 bool overlineWins, int more = 2) {
  const Run run = runThrough(position, row, column, side, direction);
  if (run.length >= 5) return winning(run.length, overlineWins) ? Shape::five : Shape::overline;
  auto cellAt = [&](int k) {
    return Move{row + k * rowSteps[direction], column + k * columnSteps[direction]};
  };
  int points = 0;
  for (int k = -4; k <= 4; ++k) {
    const Move cell = cellAt(k);
    if (k == 0 || !position.contains(cell.row, cell.column) ||
        !position.isPlayable(cell.row, cell.column)) {
      continue;
    }
    placeStone(position, cell.row, cell.column, side);
    const Run after = runThrough(position, row, column, side, direction);
    if (after.first <= k && k <= after.last && winning(after.length, overlineWins)) ++points;
    clearCell(position, cell.row, cell.column);
  }
  if (points >= 2) return Shape::fourOpen;
  if (points == 1) return Shape::four;
  if (more == 0) return Shape::none;
  Shape best = Shape::none;
  for (int k = -4; k <= 4; ++k) {
    const Move cell = cellAt(k);
    if (k == 0 || !position.contains(cell.row, cell.column) ||
        !position.isPlayable(cell.row, cell.column)) {
      continue;
    }
    placeStone(position, cell.row, cell.column, side);
    const Shape next = plainShape(position, row, column, side, direction, overlineWins, more - 1);
    clearCell(position, cell.row, cell.column);
    switch (next) {
      case Shape::fourOpen: best = std::max(best, Shape::threeOpen); break;
      case Shape::four: best = std::max(best, Shape::three); break;
      case Shape::threeOpen: best = std::max(best, Shape::twoOpen); break;
      case Shape::three: best = std::max(best, Shape::two); break;
      default: break;
    }
  }
  if (best != Shape::none) return best;
  for (int first = -4; first <= 0; ++first) {
    bool room = true;
    for (int k = first; k < first + 5; ++k) {
      const Move cell = cellAt(k);
      room = room && position.contains(cell.row, cell.column) &&
             (k == 0 || position.isPlayable(cell.row, cell.column) ||
              position.hasStone(cell.row, cell.column, side));
    }
    if (room) return Shape::one;
  }
  return Shape::none;
}

// Everything the board says about the empty points of `position`, which it
// must be showing, against the engine and the plain reading. The plain
// reading of shapes is slow: it reads every point of a small board, and
// otherwise the points whose lines pass `changed` (where a stone came or went).
void expectAgrees(const SearchBoard& board, const Position& position, Rule rule,
                  std::optional<Move> changed) {
  const bool everyShape = position.width * position.height <= 100;
  ASSERT_EQ(board.toMove(), position.toMove);
  Position scratch = position;
  for (const Move cell : freeCells(position)) {
    const Point point = grid::pointOf(cell);
    ASSERT_TRUE(board.isEmpty(point));
    if (!rule.renju) {
      ASSERT_EQ(board.tableValue(point),
                ruleCellScore(position, cell.row, cell.column, rule, board.black()))
          << "row " << cell.row << " column " << cell.column;
    }
    for (Player side : {Player::one, Player::two}) {
      const bool isBlack = side == board.black();
      ASSERT_EQ(board.sideValue(side, point),
                ruleSideScore(position, cell.row, cell.column, side, rule, isBlack));
      const bool overline = overlineWins(rule, isBlack);
      ASSERT_EQ(board.fives(side).contains(point),
                testing::plainWins(position, cell.row, cell.column, side, overline))
          << "row " << cell.row << " column " << cell.column;
      const int rowOff = changed ? cell.row - changed->row : 0;
      const int columnOff = changed ? cell.column - changed->column : 0;
      const bool onLine =
          rowOff == 0 || columnOff == 0 || rowOff == columnOff || rowOff == -columnOff;
      const bool near = std::abs(rowOff) <= 5 && std::abs(columnOff) <= 5;
      if (!everyShape && !(changed && onLine && near)) continue;
      placeStone(scratch, cell.row, cell.column, side);
      for (int direction = 0; direction < 4; ++direction) {
        ASSERT_EQ(board.shape(side, point, direction),
                  plainShape(scratch, cell.row, cell.column, side, direction, overline))
            << "row " << cell.row << " column " << cell.column << " direction " << direction;
      }
      clearCell(scratch, cell.row, cell.column);
    }
  }
}

// What the board keeps up to date stone by stone, against a board that read
// the same position from scratch.
void expectSameAsLoaded(const SearchBoard& board, const Position& position, Rule rule) {
  auto loaded = std::make_unique<SearchBoard>();
  loaded->load(position, rule);
  EXPECT_EQ(board.key(), loaded->key());
  EXPECT_EQ(board.evaluation(), loaded->evaluation());
  EXPECT_TRUE(board.nearby() == loaded->nearby());
  EXPECT_TRUE(board.emptyPoints() == loaded->emptyPoints());
  for (Player side : {Player::one, Player::two}) {
    EXPECT_TRUE(board.fives(side) == loaded->fives(side));
    EXPECT_TRUE(board.fours(side) == loaded->fours(side));
    EXPECT_TRUE(board.doubleFours(side) == loaded->doubleFours(side));
    EXPECT_TRUE(board.threes(side) == loaded->threes(side));
    EXPECT_EQ(board.worth(side), loaded->worth(side));
  }
}

TEST(SearchBoard, AgreesWithTheEngineAndThePlainReadingAfterEveryStone) {
  std::mt19937 numbers(7);
  auto board = std::make_unique<SearchBoard>();
  const Rule rules[] = {freestyle, Rule{.exactFive = true, .renju = false},
                        Rule{.exactFive = false, .renju = true}};
  int trial = 0;
  for (const Size size : sizes) {
    for (const Rule rule : rules) {
      for (int density : {0, 20, 50, 90}) {
        ++trial;
        Position position = randomPosition(numbers, size.width, size.height, density, true);
        board->load(position, rule);
        SCOPED_TRACE(::testing::Message() << "trial " << trial << " " << size.width << "x"
                                          << size.height << " density " << density);
        expectAgrees(*board, position, rule, std::nullopt);
        // A short game, then every stone taken back.
        std::vector<Position> seen{position};
        std::vector<Move> played;
        for (int move = 0; move < 8; ++move) {
          std::vector<Move> cells = freeCells(position);
          if (cells.empty()) break;
          const Move cell = cells[numbers() % cells.size()];
          board->play(grid::pointOf(cell));
          played.push_back(cell);
          placeStone(position, cell.row, cell.column, position.toMove);
          position.toMove = opponent(position.toMove);
          seen.push_back(position);
          expectAgrees(*board, position, rule, cell);
          expectSameAsLoaded(*board, position, rule);
        }
        for (int i = static_cast<int>(played.size()) - 1; i >= 0; --i) {
          board->undo();
          seen.pop_back();
          expectAgrees(*board, seen.back(), rule, played[static_cast<std::size_t>(i)]);
          expectSameAsLoaded(*board, seen.back(), rule);
        }
      }
    }
  }
}

// The answers to a threat of two winning points, found without playing
// them, are the points after which the threat is gone when they are played.
TEST(SearchBoard, AnswersToTwoWinsAreThoseThatStopThem) {
  std::mt19937 numbers(13);
  auto board = std::make_unique<SearchBoard>();
  const Rule rules[] = {freestyle, Rule{.exactFive = true, .renju = false},
                        Rule{.exactFive = false, .renju = true}};
  int threatened = 0;
  for (int trial = 0; trial < 400 && threatened < 40; ++trial) {
    const Rule rule = rules[trial % 3];
    const Position position = randomPosition(numbers, 12, 12, 25 + trial % 20);
    board->load(position, rule);
    const Player other = opponent(board->toMove());
    if (!board->threatensTwoWins(other) || !board->fives(other).empty()) continue;
    ++threatened;
    std::array<Point, 256> answers{};
    const int count = board->twoWinAnswers(answers.data(), 256);
    const std::vector<Point> listed(answers.begin(), answers.begin() + count);
    // Each once: a repeat would be searched twice.
    EXPECT_EQ(std::set<Point>(listed.begin(), listed.end()).size(), listed.size())
        << "trial " << trial;
    for (const Move cell : freeCells(position)) {
      const Point point = grid::pointOf(cell);
      if (!board->isLegal(point, board->toMove())) continue;
      board->play(point);
      const bool stopped = !board->threatensTwoWins(other);
      board->undo();
      ASSERT_EQ(board->answersTwoWins(point), stopped)
          << "trial " << trial << " column " << cell.column << " row " << cell.row;
      // Every answer among the other side's fours is listed, and nothing else.
      const bool candidate =
          board->fours(other).contains(point) || board->doubleFours(other).contains(point);
      EXPECT_EQ(std::find(listed.begin(), listed.end(), point) != listed.end(),
                stopped && candidate)
          << "trial " << trial << " column " << cell.column << " row " << cell.row;
    }
  }
  EXPECT_GE(threatened, 20);
}

// Past the plays whose changes are kept for taking them back, a play is taken
// back by reading its lines again: a game longer than that, all taken back.
TEST(SearchBoard, AGameLongerThanTheKeptPlaysIsTakenBackToo) {
  std::mt19937 numbers(17);
  auto board = std::make_unique<SearchBoard>();
  Position position = emptyPosition(32, 32);
  board->load(position, freestyle);
  std::vector<Position> seen{position};
  for (int move = 0; move < 700; ++move) {
    std::vector<Move> cells = freeCells(position);
    const Move cell = cells[numbers() % cells.size()];
    board->play(grid::pointOf(cell));
    placeStone(position, cell.row, cell.column, position.toMove);
    position.toMove = opponent(position.toMove);
    seen.push_back(position);
  }
  expectAgrees(*board, position, freestyle, std::nullopt);
  for (int move = 700; move > 0; --move) {
    board->undo();
    seen.pop_back();
    if (move % 100 == 1) expectAgrees(*board, seen.back(), freestyle, std::nullopt);
  }
  auto fresh = std::make_unique<SearchBoard>();
  fresh->load(seen.back(), freestyle);
  EXPECT_EQ(board->key(), fresh->key());
  EXPECT_EQ(board->evaluation(), fresh->evaluation());
}

TEST(SearchBoard, APassChangesTheSideToMoveAndTheKeyOnly) {
  std::mt19937 numbers(3);
  auto board = std::make_unique<SearchBoard>();
  Position position = randomPosition(numbers, 15, 15, 30);
  board->load(position, freestyle);
  const std::uint64_t key = board->key();
  const int ownWorth = board->worth(position.toMove);
  const int otherWorth = board->worth(opponent(position.toMove));
  board->pass();
  EXPECT_EQ(board->toMove(), opponent(position.toMove));
  EXPECT_NE(board->key(), key);
  EXPECT_EQ(board->worth(position.toMove), ownWorth);
  EXPECT_EQ(board->worth(opponent(position.toMove)), otherWorth);
  EXPECT_EQ(board->evaluation(), otherWorth * evaluationWeights.toMoveQuarters / 4 - ownWorth);
  board->undo();
  EXPECT_EQ(board->toMove(), position.toMove);
  EXPECT_EQ(board->key(), key);
}

}  // namespace
}  // namespace quorvel
