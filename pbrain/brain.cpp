#include "pbrain/brain.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "engine/move.h"
#include "rules/rulemove.h"
#include "search/swap.h"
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

}  // namespace

Brain::Brain() = default;
Brain::~Brain() = default;

SearchLimits searchLimits(const Settings& settings) {
  const Clock& clock = settings.clock;
  if (meansNoLimit(clock)) {
    SearchLimits limits = moveLimits(TimeControl{}, settings.maxDepth, settings.maxNodes);
    limits.budget.reset();
    limits.target.reset();
    return limits;
  }
  return moveLimits(TimeControl{clock.timeoutTurn, clock.timeoutMatch, clock.timeLeft},
                    settings.maxDepth, settings.maxNodes);
}

namespace {

std::size_t memoryTableBytes(const Settings& settings) {
  return tableBytesFor(static_cast<std::size_t>(
      std::min<std::uint64_t>(settings.maxMemory, std::numeric_limits<std::size_t>::max())));
}

// The smallest table tableBytesFor gives, for the tightest memory limit.
constexpr std::size_t smallestTableBytes = std::size_t{64} << 10;

}  // namespace

std::size_t largestTableBytes(const Settings& settings) {
  return settings.maxMemory != 0 ? memoryTableBytes(settings) : hashSizeCeiling;
}

std::size_t tableBytesOf(const Settings& settings) {
  if (settings.hashKiB == 0) return memoryTableBytes(settings);
  const std::uint64_t asked = std::min<std::uint64_t>(settings.hashKiB, std::uint64_t{1} << 40)
                              << 10;
  const std::uint64_t largest = largestTableBytes(settings);
  return static_cast<std::size_t>(
      std::bit_floor(std::clamp<std::uint64_t>(asked, smallestTableBytes, largest)));
}

void Brain::prepare(const Settings& settings) {
  if (settings.level != Level::search) return;
  const std::size_t bytes = tableBytesOf(settings);
  if (!searcher_) {
    searcher_ = std::make_unique<Searcher>(bytes);
  } else if (searcher_->tableBytes() != bytes) {
    searcher_->resizeTable(bytes);
  }
  if (searcher_->threads() != settings.threads) searcher_->setThreads(settings.threads);
}

void Brain::clearTable() {
  if (searcher_) searcher_->clearTable();
}

SearchResult Brain::searchMove(const Position& position, const Settings& settings, int bestMoves) {
  // A manager that never started a game still gets its move; the memory is
  // taken now, once.
  prepare(settings);
  SearchLimits limits = searchLimits(settings);
  limits.stop = stop_;
  limits.observer = observer_;
  limits.bestMoves = bestMoves;
  return searcher_->search(position, settings.rule, limits);
}

MoveAnswer Brain::chooseMove(const Stones& stones, const Settings& settings, int bestMoves) {
  const Position position = stones.position();
  if (settings.level == Level::table) return tableMove(position, settings.rule);
  SearchResult result = searchMove(position, settings, bestMoves);
  if (!result.move) {
    return {std::nullopt,
            std::string(hasPlayableCell(position) ? everyPointForbidden : noFreeCell)};
  }
  return {pointOf(*result.move), {}};
}

Swap2Answer Brain::chooseSwap2(Size size, const std::vector<Point>& opening,
                               const Settings& settings) {
  std::vector<Move> stones;
  for (Point stone : opening) stones.push_back(Move{stone.y, stone.x});
  const Position position = openingPosition(size.width, size.height, stones);
  Swap2Choice choice;
  if (settings.level == Level::search) {
    prepare(settings);
    SearchLimits limits = searchLimits(settings);
    limits.stop = stop_;
    choice = quorvel::chooseSwap2(position, settings.rule, *searcher_, limits);
  } else {
    choice = quorvel::chooseSwap2(position, settings.rule);
  }
  Swap2Answer answer{choice.swap, {}};
  for (Move stone : choice.stones) answer.stones.push_back(pointOf(stone));
  return answer;
}

}  // namespace quorvel::pbrain
