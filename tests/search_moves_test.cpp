// What every node of the solvers and the main search begins with: the
// outcome the side to move meets (and, after a four, the other side's fives
// alone), the first legal point of a set, and the ranked list of moves it
// gathers (the order the solvers try moves in, so the order of equal ranks
// and what a full list keeps matter); the moves that make or stop a threat,
// which the main search adds past its width; and the runs of points a set
// takes in one step, across its words and up to the grid's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "search/board.h"
#include "search/moves.h"
#include "search_support.h"

namespace quorvel {
namespace {

using testing::positionOf;

constexpr Rule renju{.exactFive = false, .renju = true};

std::vector<Point> pointsOf(const Candidates<4>& list) {
  std::vector<Point> points;
  for (int i = 0; i < list.size(); ++i) points.push_back(list[i]);
  return points;
}

TEST(PointSet, ARunOfPointsCrossesWordsAndReachesTheGridsEnd) {
  constexpr std::uint32_t pattern = 0b10111;
  // The first word, across the first boundary, at its last and first bits,
  // and the grid's last five points, in the set's last word.
  for (const int first : {0, 60, 63, 64, grid::points - 5}) {
    SCOPED_TRACE(first);
    PointSet set;
    set.insertRun(static_cast<Point>(first), pattern);
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(set.contains(static_cast<Point>(first + k)), (pattern >> k & 1) != 0) << k;
    }
    EXPECT_EQ(set.size(), std::popcount(pattern));
    EXPECT_EQ(set.run(static_cast<Point>(first), 5), pattern);
    // A point beside the run stays when the run is taken out.
    const auto beside = static_cast<Point>(first == 0 ? 5 : first - 1);
    set.insert(beside);
    set.eraseRun(static_cast<Point>(first), pattern);
    EXPECT_EQ(set.size(), 1);
    EXPECT_TRUE(set.contains(beside));
  }
}

TEST(Candidates, InsertByRankKeepsArrivalOrderAmongEqualsAndTheBestWhenFull) {
  auto list = std::make_unique<Candidates<4>>();
  list->clear();
  list->insert(100, 5);
  list->insert(101, 7);
  list->insert(102, 5);
  list->insert(103, 7);
  EXPECT_EQ(pointsOf(*list), (std::vector<Point>{101, 103, 100, 102}));
  // Full: a rank no higher than the last is dropped, a higher one displaces it.
  list->insert(104, 5);
  EXPECT_EQ(pointsOf(*list), (std::vector<Point>{101, 103, 100, 102}));
  list->insert(105, 6);
  EXPECT_EQ(pointsOf(*list), (std::vector<Point>{101, 103, 105, 100}));
  list->clear();
  EXPECT_TRUE(list->empty());
}

TEST(Candidates, AddTakesEachPointOnceUntilCleared) {
  auto list = std::make_unique<Candidates<4>>();
  list->clear();
  EXPECT_TRUE(list->add(200, 1));
  EXPECT_FALSE(list->add(200, 9));
  EXPECT_TRUE(list->add(300, 2));
  EXPECT_FALSE(list->offer(300));
  EXPECT_EQ(pointsOf(*list), (std::vector<Point>{200, 300}));
  EXPECT_EQ(list->rankAt(0), 1u);
  // Full: a new point is offered, and kept out.
  EXPECT_TRUE(list->add(400));
  EXPECT_TRUE(list->add(500));
  EXPECT_TRUE(list->add(600));
  EXPECT_EQ(list->size(), 4);
  list->clear();
  EXPECT_TRUE(list->add(200));
  EXPECT_TRUE(list->offer(300));
}

TEST(Candidates, SortsByRankThenPointFromWhereItIsTold) {
  auto list = std::make_unique<Candidates<4>>();
  list->clear();
  for (const auto& [point, rank] :
       std::vector<std::pair<Point, std::uint64_t>>{{40, 1}, {30, 2}, {20, 2}, {10, 3}}) {
    list->push(point, rank);
  }
  auto tail = std::make_unique<Candidates<4>>(*list);
  tail->sort(1);
  EXPECT_EQ(pointsOf(*tail), (std::vector<Point>{40, 10, 20, 30}));
  list->sortBest(2);
  EXPECT_EQ(list->rankAt(0), 3u);
  EXPECT_EQ((*list)[0], 10);
  EXPECT_EQ((*list)[1], 20);
  list->sort();
  EXPECT_EQ(pointsOf(*list), (std::vector<Point>{10, 20, 30, 40}));
}

// Black (x) to move. White's four on the diagonal ends at (4,4), where
// black's stone would make two threes: under renju black may not take it.
const Position forbiddenBlock = positionOf(
    {
        "o........",  //
        ".o.......",  //
        "..o.x....",  //
        "...ox....",  //
        "..xx.....",  //
        ".........",  //
        ".........",  //
        ".........",  //
        ".........",  //
    },
    Player::one);

struct ImmediateCase {
  std::string_view name;
  Position position;
  Rule rule;
  Immediate::Kind kind;
  Move point;  // of a five or a block
};

TEST(Immediate, NamesWhatTheSideToMoveMeetsFirst) {
  const ImmediateCase cases[] = {
      {"nothing pressing",
       positionOf({".........", "..x......", "...o.....", ".........", "........."}, Player::one),
       freestyle,
       Immediate::Kind::open,
       {}},
      {"its own five before the other's",
       positionOf({"xxxx.....", "oooo.....", ".........", ".........", "........."}, Player::one),
       freestyle,
       Immediate::Kind::five,
       {0, 4}},
      {"the other's five to block",
       positionOf({"xxx......", "oooo.....", ".........", ".........", "x........"}, Player::one),
       freestyle,
       Immediate::Kind::block,
       {1, 4}},
      {"two fives of the other's",
       positionOf({"x.x.x....", ".oooo....", ".........", ".........", "x........"}, Player::one),
       freestyle,
       Immediate::Kind::lost,
       {}},
      {"a block black may not take", forbiddenBlock, renju, Immediate::Kind::lost, {}},
      {"the same block under freestyle", forbiddenBlock, freestyle, Immediate::Kind::block, {4, 4}},
  };
  for (const ImmediateCase& test : cases) {
    SCOPED_TRACE(std::string(test.name));
    auto board = std::make_unique<SearchBoard>();
    board->load(test.position, test.rule);
    const Immediate immediate = immediateOf(*board);
    EXPECT_EQ(immediate.kind, test.kind);
    if (test.kind == Immediate::Kind::five || test.kind == Immediate::Kind::block) {
      EXPECT_EQ(grid::moveOf(immediate.point), test.point);
    }
    // The other side's fives alone, as if the side to move had none.
    const Immediate fives = fivesToMeet(*board);
    if (test.kind == Immediate::Kind::five) {
      EXPECT_EQ(fives.kind, Immediate::Kind::block);
      EXPECT_EQ(grid::moveOf(fives.point), (Move{1, 4}));
    } else {
      EXPECT_EQ(fives.kind, immediate.kind);
      EXPECT_EQ(fives.point, immediate.point);
    }
  }
}

TEST(Immediate, TheFirstLegalPointSkipsStonesAndForbiddenPoints) {
  for (const Rule rule : {renju, freestyle}) {
    auto board = std::make_unique<SearchBoard>();
    board->load(forbiddenBlock, rule);
    PointSet points;
    points.insert(grid::pointOf(Move{2, 4}));  // a stone
    points.insert(grid::pointOf(Move{4, 4}));  // forbidden to black under renju
    points.insert(grid::pointOf(Move{6, 6}));
    const Move first = rule.renju ? Move{6, 6} : Move{4, 4};
    EXPECT_EQ(firstLegal(*board, points, Player::one), grid::pointOf(first));
    // White may play anywhere free.
    EXPECT_EQ(firstLegal(*board, points, Player::two), grid::pointOf(Move{4, 4}));
    EXPECT_EQ(firstLegal(*board, PointSet{}, Player::one), 0);
  }
}

// Past the width the main search adds every move that makes or stops a
// four or an open three: here the other side's open two, whose four open
// three points (two of them split threes) are the only threat points on the
// board; a point three cells off makes no open three.
const Position openTwo = positionOf(
    {
        "..........x",  //
        "...........",  //
        "...........",  //
        "...........",  //
        "...........",  //
        "...oo......",  //
        "...........",  //
        "...........",  //
        "...........",  //
        "...........",  //
        "x..........",  //
    },
    Player::one);

std::vector<Point> pointsAt(std::initializer_list<Move> moves) {
  std::vector<Point> points;
  for (const Move move : moves) points.push_back(grid::pointOf(move));
  return points;
}

TEST(ThreatMoves, EveryPointThatMakesOrStopsAThreatJoinsOnceAfterTheListsOwn) {
  auto board = std::make_unique<SearchBoard>();
  board->load(openTwo, freestyle);
  std::vector<Point> points = pointsAt({{9, 9}, {5, 5}});
  points.resize(8);
  const int size = addThreatMoves(*board, points.data(), 2, 8);
  points.resize(static_cast<std::size_t>(size));
  // What the list held stays first; the open three points follow by index,
  // the one it held already not again.
  EXPECT_EQ(points, pointsAt({{9, 9}, {5, 5}, {5, 1}, {5, 2}, {5, 6}}));

  // A full list takes no more, and one with room for one takes the first.
  std::vector<Point> full = pointsAt({{9, 9}, {8, 8}, {7, 7}});
  EXPECT_EQ(addThreatMoves(*board, full.data(), 3, 3), 3);
  EXPECT_EQ(full, pointsAt({{9, 9}, {8, 8}, {7, 7}}));
  EXPECT_EQ(addThreatMoves(*board, full.data(), 2, 3), 3);
  EXPECT_EQ(full[2], grid::pointOf(Move{5, 1}));
}

TEST(ThreatMoves, APointForbiddenToBlackStaysOut) {
  // Black's double three at 4,4 is one of its threat points; under renju
  // black may not play it.
  for (const Rule rule : {renju, freestyle}) {
    SCOPED_TRACE(rule.renju ? "renju" : "freestyle");
    auto board = std::make_unique<SearchBoard>();
    board->load(forbiddenBlock, rule);
    std::vector<Point> points(64);
    const int size = addThreatMoves(*board, points.data(), 0, 64);
    points.resize(static_cast<std::size_t>(size));
    const bool listed =
        std::find(points.begin(), points.end(), grid::pointOf(Move{4, 4})) != points.end();
    EXPECT_EQ(listed, !rule.renju);
    EXPECT_GT(size, 0);
  }
}

}  // namespace
}  // namespace quorvel
