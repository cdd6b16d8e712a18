// Loading a position, putting a stone and taking it back. A play saves what
// it changes in a frame (the sets, the totals and the readings of every point
// it read again), so that taking it back copies those back instead of
// reading the lines again; the position's key follows every stone.
#include <array>
#include <cstdint>

#include "search/board.h"

namespace quorvel {
namespace {

// Zobrist keys: a fixed sequence (splitmix64), the same on every machine, so
// that a search capped by depth or nodes plays the same move everywhere.
struct Keys {
  std::array<std::array<std::uint64_t, grid::points>, 2> stones;
  std::uint64_t otherToMove;
};

const Keys& keys() {
  static const Keys table = [] {
    Keys made{};
    std::uint64_t state = 0x51a4b0c3d2e1f607u;
    auto next = [&state] {
      std::uint64_t z = (state += 0x9e3779b97f4a7c15u);
      z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
      z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
      return z ^ (z >> 31);
    };
    for (auto& side : made.stones) {
      for (std::uint64_t& key : side) key = next();
    }
    made.otherToMove = next();
    return made;
  }();
  return table;
}

}  // namespace

void SearchBoard::load(const Position& position, Rule rule) {
  rule_ = rule;
  weights_ = &weightsFor(rule);
  position_ = position;
  toMove_ = position.toMove;
  black_ = blackOf(position);
  overlineWins_[index(Player::one)] = overlineWins(rule, black_ == Player::one);
  overlineWins_[index(Player::two)] = overlineWins(rule, black_ == Player::two);
  historySize_ = 0;
  frameCount_ = 0;
  saving_ = nullptr;
  deadCells_ = false;
  state_.fill(edge);
  nearCount_.fill(0);
  for (auto& side : info_) side.fill(PointInfo{});
  for (Sets& sets : sets_) sets = Sets{};
  worth_ = {};
  nearby_.clear();
  emptyPoints_.clear();
  const Keys& zobrist = keys();
  key_ = toMove_ == Player::two ? zobrist.otherToMove : 0;
  for (int row = 0; row < position.height; ++row) {
    for (int column = 0; column < position.width; ++column) {
      Point point = grid::pointOf(row, column);
      if (position.hasStone(row, column, Player::one)) {
        state_[point] = stoneOne;
        key_ ^= zobrist.stones[0][point];
      } else if (position.hasStone(row, column, Player::two)) {
        state_[point] = stoneTwo;
        key_ ^= zobrist.stones[1][point];
      } else if (position.isPlayable(row, column)) {
        state_[point] = empty;
      } else {
        state_[point] = dead;
        deadCells_ = true;
      }
    }
  }
  buildLines();
  for (int row = 0; row < position.height; ++row) {
    for (int column = 0; column < position.width; ++column) {
      Point point = grid::pointOf(row, column);
      if (state_[point] == stoneOne || state_[point] == stoneTwo) markNearby(point, 1);
    }
  }
  for (int row = 0; row < position.height; ++row) {
    for (int column = 0; column < position.width; ++column) {
      Point point = grid::pointOf(row, column);
      if (state_[point] != empty) continue;
      readLines(point);
      emptyPoints_.insert(point);
      if (nearCount_[point] > 0) nearby_.insert(point);
      for (Player side : {Player::one, Player::two}) {
        PointInfo& cell = info(side, point);
        cell.threats = 0;
        cell.worth = 0;
        classify(side, point);
      }
    }
  }
}

void SearchBoard::play(Point point) {
  const Player side = toMove_;
  saving_ = nullptr;
  if (frameCount_ < frameCapacity) {
    saving_ = &frames_[static_cast<std::size_t>(frameCount_)];
    saving_->worth = worth_;
    saving_->count = 0;
  }
  ++frameCount_;
  state_[point] = stoneOf(side);
  setLineStone(point, index(side), true);
  placeStone(position_, grid::rowOf(point), grid::columnOf(point), side);
  withdraw(point);
  markNearby(point, 1);
  refreshAround(point);
  saving_ = nullptr;
  key_ ^= keys().stones[index(side)][point] ^ keys().otherToMove;
  toMove_ = opponent(side);
  position_.toMove = toMove_;
  history_[static_cast<std::size_t>(historySize_++)] = point;
}

void SearchBoard::pass() {
  key_ ^= keys().otherToMove;
  toMove_ = opponent(toMove_);
  position_.toMove = toMove_;
  history_[static_cast<std::size_t>(historySize_++)] = 0;
}

void SearchBoard::undo() {
  const Point point = history_[static_cast<std::size_t>(--historySize_)];
  const Player side = opponent(toMove_);
  toMove_ = side;
  position_.toMove = side;
  key_ ^= keys().otherToMove;
  if (point == 0) return;  // a pass
  key_ ^= keys().stones[index(side)][point];
  state_[point] = empty;
  setLineStone(point, index(side), false);
  clearCell(position_, grid::rowOf(point), grid::columnOf(point));
  markNearby(point, -1);
  --frameCount_;
  if (frameCount_ < frameCapacity) {
    const Frame& frame = frames_[static_cast<std::size_t>(frameCount_)];
    // A play reads each point at most once, so the order does not matter.
    for (int i = 0; i < frame.count; ++i) {
      const SavedPoint& saved = frame.points[static_cast<std::size_t>(i)];
      for (Player owner : {Player::one, Player::two}) {
        PointInfo& cell = info(owner, saved.point);
        const PointInfo& before = saved.sides[index(owner)];
        if (cell.threats != before.threats) placeInSets(owner, saved.point, before.threats);
        cell = before;
      }
    }
    restore(point);
    worth_ = frame.worth;
  } else {
    refreshAround(point);
    restore(point);
  }
}

// A stone that makes five is never forbidden, and only two fours, two threes
// or a row of six can be: the rules read the position only for those.
bool SearchBoard::forbiddenForBlack(Point point) const {
  const std::uint8_t threats = info(black_, point).threats;
  if (threats & threat::five) return false;
  if (!(threats & (threat::doubleFour | threat::doubleThree | threat::overline))) return false;
  return forbiddenKind(position_, grid::rowOf(point), grid::columnOf(point), black_) !=
         Forbidden::none;
}

}  // namespace quorvel
