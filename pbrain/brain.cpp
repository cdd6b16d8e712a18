#include "pbrain/brain.h"

#include <algorithm>
#include <limits>

#include "engine/move.h"
#include "rules/rulemove.h"
#include "search/timeman.h"

namespace quorvel::pbrain {
namespace {

constexpr std::string_view noFreeCell = "no empty cell left on the board";
constexpr std::string_view everyPointForbidden = "every free point is forbidden for black";

Point pointOf(Move move) { return Point{move.column, move.row}; }

bool hasPlayableCell(const Position& position) {
  for (int row = 0; row < position.height; ++row) {
    for (int column = 0; column < position.width; ++column) {
      if (position.isPlayable(row, column)) return true;
    }
  }
  return false;
}

// The table's move for the side to move, under the rule in force.
MoveAnswer tableMove(const Position& position, Rule rule) {
  const RuleMove choice = chooseTableMove(position, rule);
  switch (choice.outcome) {
    case RuleMove::Outcome::move: return {pointOf(choice.move), {}};
    case RuleMove::Outcome::everyPointForbidden:
      return {std::nullopt, std::string(everyPointForbidden)};
    case RuleMove::Outcome::noFreeCell: break;
  }
  return {std::nullopt, std::string(noFreeCell)};
}

// The opening as a position with the side to move as player one: black's
// stones are the even-numbered ones.
Position openingPosition(Size size, const std::vector<Point>& stones) {
  Position position = emptyPosition(size.width, size.height);
  const bool blackToMove = stones.size() % 2 == 0;
  for (std::size_t i = 0; i < stones.size(); ++i) {
    const bool black = i % 2 == 0;
    placeStone(position, stones[i].y, stones[i].x,
               black == blackToMove ? Player::one : Player::two);
  }
  return position;
}

// The most a single stone is worth to `side`'s own lines anywhere on the
// board, as the rule counts them.
Score bestOwnValue(const Position& position, Player side, Rule rule, Player black) {
  Score best = 0;
  for (int row = 0; row < position.height; ++row) {
    for (int column = 0; column < position.width; ++column) {
      if (!position.isPlayable(row, column)) continue;
      best = std::max(best, ruleSideScore(position, row, column, side, rule, side == black));
    }
  }
  return best;
}

}  // namespace

Brain::Brain() = default;
Brain::~Brain() = default;

SearchLimits searchLimits(const Settings& settings) {
  const Clock& clock = settings.clock;
  return moveLimits(TimeControl{clock.timeoutTurn, clock.timeoutMatch, clock.timeLeft},
                    settings.maxDepth, settings.maxNodes);
}

void Brain::prepare(const Settings& settings) {
  if (settings.level != Level::search) return;
  const std::size_t bytes = tableBytesFor(static_cast<std::size_t>(
      std::min<std::uint64_t>(settings.maxMemory, std::numeric_limits<std::size_t>::max())));
  if (!searcher_) {
    searcher_ = std::make_unique<Searcher>(bytes);
  } else if (searcher_->tableBytes() != bytes) {
    searcher_->resizeTable(bytes);
  }
}

SearchResult Brain::searchMove(const Position& position, const Settings& settings) {
  // A manager that never started a game still gets its move; the memory is
  // taken now, once.
  prepare(settings);
  SearchLimits limits = searchLimits(settings);
  limits.stop = stop_;
  return searcher_->search(position, settings.rule, limits);
}

MoveAnswer Brain::chooseMove(const Stones& stones, const Settings& settings) {
  const Position position = stones.position();
  if (settings.level == Level::table) return tableMove(position, settings.rule);
  SearchResult result = searchMove(position, settings);
  if (!result.move) {
    return {std::nullopt,
            std::string(hasPlayableCell(position) ? everyPointForbidden : noFreeCell)};
  }
  return {pointOf(*result.move), {}};
}

Swap2Answer Brain::chooseSwap2(Size size, const std::vector<Point>& opening,
                               const Settings& settings) {
  if (opening.empty()) {
    // Black in the centre, then the table's replies for white and for black.
    std::vector<Point> stones{{size.width / 2, size.height / 2}};
    for (int placed = 1; placed < 3; ++placed) {
      MoveAnswer next = tableMove(openingPosition(size, stones), settings.rule);
      stones.push_back(*next.move);  // a nearly empty board always has a move
    }
    return {false, stones};
  }
  // White is to move after three stones and after five. Black is taken when
  // white stands worse; otherwise white plays on.
  const Position position = openingPosition(size, opening);
  if (settings.level == Level::search) {
    SearchResult result = searchMove(position, settings);
    if (!result.move || result.score < 0) return {true, {}};
    return {false, {pointOf(*result.move)}};
  }
  // The table judges by the best shape each side could make: black is taken
  // when its best is worth more than white's even with white to move.
  const Player white = Player::one, black = Player::two;
  if (bestOwnValue(position, black, settings.rule, black) >
      bestOwnValue(position, white, settings.rule, black)) {
    return {true, {}};
  }
  MoveAnswer move = tableMove(position, settings.rule);
  if (!move.move) return {true, {}};
  return {false, {*move.move}};
}

}  // namespace quorvel::pbrain
