#include "positions/forcing.h"

#include <array>
#include <string_view>

namespace quorvel {
namespace {

constexpr Rule renju{.exactFive = false, .renju = true};
constexpr Rule exactFive{.exactFive = true, .renju = false};

// Positions judged under two rules each.
// Black's two fours at once: a win in freestyle, forbidden under renju.
constexpr std::string_view twoFoursAtOnce =
    "..............."
    ".o...........o."
    ".......o......."
    ".......x......."
    ".......x......."
    ".......x......."
    "..............."
    "...oxxx........"
    "..............."
    "..............."
    "..............."
    "..............."
    "..............."
    ".o...........o."
    "...............";
// White's four that black blocks only by making six in a row.
constexpr std::string_view blockMakesSix =
    "..............."
    ".o............."
    "..............."
    "..............."
    ".....x........."
    ".....o........."
    ".....o........."
    ".....o........."
    "..............."
    "..xxx.xx......."
    "..............."
    "..............."
    "..............."
    ".o............."
    "...............";

// Made from games of the search against the table (the wins by fours of
// several lengths) and by hand (the short ones that show one rule each).
constexpr std::array forcing = {
    ForcingPosition{.name = "freestyle 15x15, black, 3 fours",
                    .rule = freestyle,
                    .width = 15,
                    .height = 15,
                    .rows = "..............."
                            "..............."
                            "..............."
                            "..............."
                            ".........x....."
                            "....oxoxxxxo..."
                            ".oxxxxo........"
                            ".oxoooxo.o....."
                            ".xoooox........"
                            ".oxooooxx......"
                            "..xoxxoooox...."
                            "..oxx.oxx......"
                            ".x..x.o........"
                            "......x........"
                            "...............",
                    .toMove = Player::one,
                    .fours = 3,
                    .firstFour = std::nullopt},
    ForcingPosition{.name = "freestyle 15x15, white, 4 fours",
                    .rule = freestyle,
                    .width = 15,
                    .height = 15,
                    .rows = "..............."
                            "..............."
                            "..............."
                            "........x......"
                            "........oox...."
                            "........xxo...."
                            "......x.xooo..."
                            "......x.x.o...."
                            "......o........"
                            "......x........"
                            "..............."
                            "..............."
                            "..............."
                            "..............."
                            "...............",
                    .toMove = Player::two,
                    .fours = 4,
                    .firstFour = std::nullopt},
    ForcingPosition{.name = "freestyle 15x15, black, 5 fours",
                    .rule = freestyle,
                    .width = 15,
                    .height = 15,
                    .rows = "..............."
                            ".......o......."
                            "....oxxxxo....."
                            "...xxxoxo......"
                            "....xooxo.o...."
                            ".....x.xo......"
                            "......ooo......"
                            "........x......"
                            "..............."
                            "..............."
                            "..............."
                            "..............."
                            "..............."
                            "..............."
                            "...............",
                    .toMove = Player::one,
                    .fours = 5,
                    .firstFour = std::nullopt},
    ForcingPosition{.name = "freestyle 20x20, black, 4 fours",
                    .rule = freestyle,
                    .width = 20,
                    .height = 20,
                    .rows = "...................."
                            "...................."
                            "...................."
                            "...................."
                            "...................."
                            "...................."
                            "...o................"
                            "....x..xxox........."
                            ".o..xoxxooxxx.o....."
                            "..x.oooxox.o........"
                            "..oxxxxoooxxo......."
                            "....xoooxxoo........"
                            ".....xooxx.ox......."
                            ".....xooo.xox......."
                            "......oxxxo........."
                            "......x..ooxo......."
                            "...................."
                            "...................."
                            "...................."
                            "....................",
                    .toMove = Player::one,
                    .fours = 4,
                    .firstFour = Move{6, 10}},
    ForcingPosition{.name = "freestyle 20x20, black, 5 fours",
                    .rule = freestyle,
                    .width = 20,
                    .height = 20,
                    .rows = "...................."
                            "...................."
                            "...................."
                            "...................."
                            "...................."
                            "...................."
                            "...................."
                            "...................."
                            "......o.o..........."
                            ".........xoo........"
                            ".........oxox......."
                            "........xoxxxxo....."
                            "...........oxxx....."
                            "...........xoo......"
                            "..........o........."
                            "...................."
                            "...................."
                            "...................."
                            "...................."
                            "....................",
                    .toMove = Player::one,
                    .fours = 5,
                    .firstFour = std::nullopt},
    ForcingPosition{.name = "freestyle 20x20, black, 6 fours",
                    .rule = freestyle,
                    .width = 20,
                    .height = 20,
                    .rows = "...................."
                            "...................."
                            "...................."
                            "...................."
                            "...................."
                            "...................."
                            ".......o............"
                            "......oxo...o......."
                            ".......x.xox........"
                            "......o.xox........."
                            ".....oxxxxoo........"
                            "......o.x..........."
                            ".......oox.........."
                            "........x..........."
                            "...................."
                            "...................."
                            "...................."
                            "...................."
                            "...................."
                            "....................",
                    .toMove = Player::one,
                    .fours = 6,
                    .firstFour = std::nullopt},
    ForcingPosition{.name = "freestyle 20x20, black, 7 fours",
                    .rule = freestyle,
                    .width = 20,
                    .height = 20,
                    .rows = "................x..."
                            "...............o...."
                            ".........xx.xoo....."
                            ".........oxoooxo...."
                            ".........oxxoxxo...."
                            ".........ooxoox....."
                            "........oxxxoxo....."
                            "........xox.x..x...."
                            "........oxxox......."
                            "........o.ox.x......"
                            "...................."
                            ".........o...o......"
                            "...................."
                            "...................."
                            "...................."
                            "...................."
                            "...................."
                            "...................."
                            "...................."
                            "....................",
                    .toMove = Player::one,
                    .fours = 7,
                    .firstFour = Move{7, 11}},
    ForcingPosition{.name = "renju 15x15, black, 3 fours",
                    .rule = renju,
                    .width = 15,
                    .height = 15,
                    .rows = "..............."
                            "..............."
                            ".......oxx....."
                            "........oo....."
                            ".......ooox...."
                            "....x.oxoxxx..."
                            ".....oxxoxo...."
                            "....x.o.xox...."
                            "......oo......."
                            ".....xo........"
                            "......x........"
                            "..............."
                            "..............."
                            "..............."
                            "...............",
                    .toMove = Player::one,
                    .fours = 3,
                    .firstFour = std::nullopt},
    ForcingPosition{.name = "renju 15x15, black, 6 fours",
                    .rule = renju,
                    .width = 15,
                    .height = 15,
                    .rows = "..............."
                            "..............."
                            "..............."
                            "..............."
                            "..............."
                            "..............."
                            "..............."
                            ".....o........."
                            "........x..x..."
                            ".......xo.oo..."
                            "......o.xxxo..."
                            "........xx.o..."
                            "........xoooox."
                            ".........xox..."
                            "...............",
                    .toMove = Player::one,
                    .fours = 6,
                    .firstFour = std::nullopt},
    ForcingPosition{.name = "renju 15x15, white, 5 fours",
                    .rule = renju,
                    .width = 15,
                    .height = 15,
                    .rows = "..............."
                            "....x.........."
                            "....o.........."
                            "....xx.x.x.o..."
                            "...oxo..oxx.o.."
                            "....xooxxooox.."
                            "....oxxoo.xxxo."
                            ".....xxoxooox.."
                            "....oxxxox..o.."
                            ".....xo.o.o.x.."
                            ".....oxo......."
                            "..............."
                            "..............."
                            "..............."
                            "...............",
                    .toMove = Player::two,
                    .fours = 5,
                    .firstFour = Move{9, 9}},
    ForcingPosition{.name = "renju 15x15, white, 7 fours",
                    .rule = renju,
                    .width = 15,
                    .height = 15,
                    .rows = "..............."
                            "..............."
                            "..............."
                            "..............."
                            ".......o......."
                            "...xooo........"
                            "....xoxx......."
                            "....xoox......."
                            ".....xox.x....."
                            "....xooox......"
                            "....oxx........"
                            "..............."
                            "..............."
                            "..............."
                            "...............",
                    .toMove = Player::two,
                    .fours = 7,
                    .firstFour = std::nullopt},
    ForcingPosition{.name = "four-three: a four that makes an open three",
                    .rule = freestyle,
                    .width = 15,
                    .height = 15,
                    .rows = "..............."
                            ".o...........o."
                            "..............."
                            "..............."
                            "..............."
                            "........x......"
                            "........x......"
                            "....oxxx......."
                            "..............."
                            "..............."
                            "..............."
                            "..............."
                            "..............."
                            ".o...........o."
                            "...............",
                    .toMove = Player::one,
                    .fours = 2,
                    .firstFour = Move{7, 8}},
    ForcingPosition{.name = "the other side's four comes first",
                    .rule = freestyle,
                    .width = 15,
                    .height = 15,
                    .rows = "..............."
                            ".o...........o."
                            ".........x....."
                            ".........o....."
                            ".........o....."
                            "........xo....."
                            "........xo....."
                            "....oxxx......."
                            "..............."
                            "..............."
                            "..............."
                            "..............."
                            "..............."
                            ".o...........o."
                            "...............",
                    .toMove = Player::one,
                    .fours = 0,
                    .firstFour = std::nullopt},
    ForcingPosition{.name = "the block makes a four of the defender",
                    .rule = freestyle,
                    .width = 15,
                    .height = 15,
                    .rows = "..............."
                            ".o...........o."
                            ".........x....."
                            ".........o....."
                            ".........o....."
                            "........xo....."
                            "........x......"
                            "....oxxx......."
                            "..............."
                            "..............."
                            "..............."
                            "..............."
                            "..............."
                            ".o...........o."
                            "...............",
                    .toMove = Player::one,
                    .fours = 0,
                    .firstFour = std::nullopt},
    ForcingPosition{.name = "two fours at once, freestyle",
                    .rule = freestyle,
                    .width = 15,
                    .height = 15,
                    .rows = twoFoursAtOnce,
                    .toMove = Player::one,
                    .fours = 1,
                    .firstFour = Move{7, 7}},
    ForcingPosition{.name = "two fours at once are forbidden for black",
                    .rule = renju,
                    .width = 15,
                    .height = 15,
                    .rows = twoFoursAtOnce,
                    .toMove = Player::one,
                    .fours = 0,
                    .firstFour = std::nullopt},
    ForcingPosition{.name = "black may not block: the point makes six",
                    .rule = renju,
                    .width = 15,
                    .height = 15,
                    .rows = blockMakesSix,
                    .toMove = Player::two,
                    .fours = 1,
                    .firstFour = Move{8, 5}},
    ForcingPosition{.name = "exact five: the block makes six, and six does not win",
                    .rule = exactFive,
                    .width = 15,
                    .height = 15,
                    .rows = blockMakesSix,
                    .toMove = Player::two,
                    .fours = 0,
                    .firstFour = std::nullopt},
};

}  // namespace

std::span<const ForcingPosition> forcingPositions() { return forcing; }

}  // namespace quorvel
