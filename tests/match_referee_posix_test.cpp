// The match runner's referee: how it judges an engine's answer on a board
// under each rule. Positions are whole small boards, x black and o white; the
// stones are laid alternately, black's first, so the side to move is black
// when both have as many stones and white when black has one more.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "match/referee.h"

namespace quorvel::match {
namespace {

constexpr Rule exactFive{.exactFive = true, .renju = false};
constexpr Rule renju{.exactFive = false, .renju = true};

Referee refereeOn(const std::vector<std::string_view>& rows, Rule rule) {
  std::vector<Point> black, white;
  for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
    for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
      if (rows[y][x] == 'x') black.push_back({x, y});
      if (rows[y][x] == 'o') white.push_back({x, y});
    }
  }
  if (black.size() != white.size() && black.size() != white.size() + 1) {
    throw std::invalid_argument("black has as many stones as white or one more");
  }
  Referee referee(static_cast<int>(rows.size()), rule);
  for (size_t i = 0; i < black.size(); ++i) {
    referee.placeOpeningStone(black[i]);
    if (i < white.size()) referee.placeOpeningStone(white[i]);
  }
  return referee;
}

// A 9 x 9 board with the mover's answers in the middle; the o stones in the
// corners only even out the count.
const std::vector<std::string_view> plainBoard = {
    "o.......o",  //
    ".........",  //
    ".........",  //
    ".........",  //
    "....x....",  //
    ".........",  //
    ".........",  //
    ".........",  //
    "x........",  //
};

// Black to move; 4,4 makes two open threes (column 4 and row 4).
const std::vector<std::string_view> doubleThree = {
    "o.......o",  //
    ".........",  //
    "....x....",  //
    "....x....",  //
    "..xx.....",  //
    ".........",  //
    ".........",  //
    ".........",  //
    "o.......o",  //
};

// Black to move; 4,4 makes two fours (row 4 and column 4).
const std::vector<std::string_view> doubleFour = {
    "o.......o",  //
    "....x....",  //
    "....x....",  //
    "....x....",  //
    ".xxx.....",  //
    ".........",  //
    "o.......o",  //
    ".........",  //
    "o.......o",  //
};

// Black to move; 2,4 joins five black stones of row 4 into six.
const std::vector<std::string_view> blackOverline = {
    "o.......o",  //
    ".........",  //
    ".........",  //
    ".........",  //
    "xx.xxx...",  //
    ".........",  //
    ".........",  //
    ".........",  //
    "o.o.....o",  //
};

// White to move; 2,4 joins five white stones of row 4 into six.
const std::vector<std::string_view> whiteOverline = {
    "x.......x",  //
    ".........",  //
    ".........",  //
    ".........",  //
    "oo.ooo...",  //
    ".........",  //
    ".........",  //
    "x........",  //
    "x.x.....x",  //
};

// Black to move; 4,4 makes exactly five in row 4, and at once open threes in
// column 4 and on the diagonal through 2,2: a five with a double three.
const std::vector<std::string_view> fiveWithDoubleThree = {
    "o.......o",  //
    "o........",  //
    "..x.x....",  //
    "...xx....",  //
    "xxxx.....",  //
    ".........",  //
    ".........",  //
    "o.......o",  //
    "o...o...o",  //
};

// Black to move; 4,4 is the last free cell and makes no five anywhere.
const std::vector<std::string_view> lastCell = {
    "xoxox",  //
    "xoxox",  //
    "oxoxo",  //
    "oxoxo",  //
    "xoxo.",  //
};

struct Case {
  const char* name;
  const std::vector<std::string_view>* rows;
  Rule rule;
  std::string_view answer;
  Verdict verdict;
  Forbidden forbidden = Forbidden::none;
};

const Case cases[] = {
    // What is not a move at all.
    {"empty answer", &plainBoard, freestyle, "", Verdict::malformed},
    {"one number", &plainBoard, freestyle, "3", Verdict::malformed},
    {"no row", &plainBoard, freestyle, "3,", Verdict::malformed},
    {"no column", &plainBoard, freestyle, ",3", Verdict::malformed},
    {"words", &plainBoard, freestyle, "UNKNOWN command", Verdict::malformed},
    {"three numbers", &plainBoard, freestyle, "3,3,1", Verdict::malformed},
    {"negative", &plainBoard, freestyle, "-1,3", Verdict::malformed},
    {"semicolon", &plainBoard, freestyle, "3;3", Verdict::malformed},
    {"space inside", &plainBoard, freestyle, "3, 3", Verdict::malformed},
    // Moves off the board or onto a stone.
    {"column past the edge", &plainBoard, freestyle, "9,3", Verdict::offBoard},
    {"row past the edge", &plainBoard, freestyle, "3,9", Verdict::offBoard},
    {"far off", &plainBoard, freestyle, "123456,0", Verdict::offBoard},
    {"black's stone", &plainBoard, freestyle, "4,4", Verdict::occupied},
    {"white's stone", &plainBoard, freestyle, "0,0", Verdict::occupied},
    // Plain moves, spaces around allowed.
    {"a free cell", &plainBoard, freestyle, "3,4", Verdict::move},
    {"spaces around", &plainBoard, freestyle, " 3,4\t", Verdict::move},
    {"the far corner", &plainBoard, renju, "8,1", Verdict::move},
    // Black's forbidden points under renju, and the same points elsewhere.
    {"double three, renju", &doubleThree, renju, "4,4", Verdict::forbidden, Forbidden::doubleThree},
    {"double three, freestyle", &doubleThree, freestyle, "4,4", Verdict::move},
    {"double three, exact five", &doubleThree, exactFive, "4,4", Verdict::move},
    {"double four, renju", &doubleFour, renju, "4,4", Verdict::forbidden, Forbidden::doubleFour},
    {"double four, freestyle", &doubleFour, freestyle, "4,4", Verdict::move},
    {"black overline, renju", &blackOverline, renju, "2,4", Verdict::forbidden,
     Forbidden::overline},
    {"black overline, exact five", &blackOverline, exactFive, "2,4", Verdict::move},
    {"black overline, freestyle", &blackOverline, freestyle, "2,4", Verdict::five},
    {"white overline, renju", &whiteOverline, renju, "2,4", Verdict::five},
    {"white overline, exact five", &whiteOverline, exactFive, "2,4", Verdict::move},
    {"white overline, freestyle", &whiteOverline, freestyle, "2,4", Verdict::five},
    // Exactly five wins everywhere, even with a forbidden shape beside it.
    {"five and double three, renju", &fiveWithDoubleThree, renju, "4,4", Verdict::five},
    {"five and double three, exact", &fiveWithDoubleThree, exactFive, "4,4", Verdict::five},
    // The last free cell.
    {"full board, freestyle", &lastCell, freestyle, "4,4", Verdict::fullBoard},
    {"full board, renju", &lastCell, renju, "4,4", Verdict::fullBoard},
};

TEST(MatchReferee, JudgesEachAnswer) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Referee referee = refereeOn(*c.rows, c.rule);
    size_t stones = referee.moves().size();
    Judgement judgement = referee.playAnswer(c.answer);
    EXPECT_EQ(judgement.verdict, c.verdict);
    EXPECT_EQ(judgement.forbidden, c.forbidden);
    // A legal answer stays on the board; anything else changes nothing.
    EXPECT_EQ(referee.moves().size(), stones + (isLegal(c.verdict) ? 1 : 0));
  }
}

TEST(MatchReferee, BlackIsTheSideThatMovedFirst) {
  // Black's first stone is the opening's, or the answer to BEGIN.
  Referee opened(15, renju);
  EXPECT_TRUE(opened.blackToMove());
  opened.placeOpeningStone({7, 7});
  EXPECT_FALSE(opened.blackToMove());
  EXPECT_EQ(opened.playAnswer("8,8").verdict, Verdict::move);
  EXPECT_TRUE(opened.blackToMove());
  EXPECT_TRUE(opened.position().hasStone(7, 7, Referee::black));
  EXPECT_TRUE(opened.position().hasStone(8, 8, opponent(Referee::black)));
  EXPECT_EQ(opened.moves(), (std::vector<Point>{{7, 7}, {8, 8}}));
}

TEST(MatchReferee, ReadsOnlyDecimalColumnCommaRow) {
  EXPECT_EQ(parseMove("12,3"), (Point{12, 3}));
  EXPECT_EQ(parseMove(" 0,0 "), (Point{0, 0}));
  EXPECT_EQ(parseMove("007,07"), (Point{7, 7}));
  for (std::string_view bad : {"", ",", "1,2,", "1.5,2", "0x1,2", "1,2 3", "+1,2", "1234567,1"}) {
    EXPECT_FALSE(parseMove(bad)) << bad;
  }
}

}  // namespace
}  // namespace quorvel::match
