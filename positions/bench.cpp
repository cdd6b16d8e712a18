#include "positions/bench.h"

#include <array>
#include <string_view>

#include "positions/diagram.h"
#include "positions/forcing.h"

namespace quorvel {
namespace {

constexpr Rule renju{.exactFive = false, .renju = true};

// Positions from games of the search against the table, before anything is
// forced, and the empty boards.
struct BenchPosition {
  Rule rule;
  int width;
  int height;
  std::string_view rows;  // as positionOf reads them; empty for the empty board
  Player toMove;
};

constexpr std::string_view middle15 =
    "..............."
    "..............."
    "..............."
    "..............."
    "..............."
    "..............."
    "........o......"
    "........x......"
    "......x.oo....."
    "........ox....."
    "........ox....."
    "........x......"
    "..............."
    "..............."
    "...............";

constexpr std::string_view middle20 =
    "...................."
    "...................."
    "...................."
    "...................."
    "...................."
    "...................."
    "...................."
    "............x......."
    "............ox......"
    "............x.xo...."
    "...........xx.oo...."
    "...................."
    "...........o........"
    "...................."
    "...................."
    "...................."
    "...................."
    "...................."
    "...................."
    "....................";

constexpr std::array benchPositions = {
    BenchPosition{freestyle, 15, 15, {}, Player::one},
    BenchPosition{freestyle, 20, 20, {}, Player::one},
    BenchPosition{freestyle, 15, 15, middle15, Player::one},
    BenchPosition{renju, 15, 15, middle15, Player::one},
    BenchPosition{freestyle, 20, 20, middle20, Player::two},
};

}  // namespace

BenchResult runBench(Searcher& searcher, int depth) {
  BenchResult total;
  SearchLimits limits;
  limits.maxDepth = depth;
  auto add = [&](const Position& position, Rule rule) {
    const SearchResult result = searcher.search(position, rule, limits);
    ++total.positions;
    total.nodes += result.nodes;
    total.elapsed += result.elapsed;
  };
  for (const BenchPosition& bench : benchPositions) add(positionOf(bench), bench.rule);
  for (const ForcingPosition& forcing : forcingPositions()) add(positionOf(forcing), forcing.rule);
  return total;
}

}  // namespace quorvel
