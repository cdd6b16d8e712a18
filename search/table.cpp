#include "search/table.h"

#include <algorithm>
#include <bit>

namespace quorvel {
namespace {

// The data word, low bits first: the move (16 bits), the generation (16),
// the depth (8), the bound (2), the score (22, two's complement).
constexpr int generationShift = 16;
constexpr int depthShift = 32;
constexpr int boundShift = 40;
constexpr int scoreShift = 42;

static_assert(sizeof(Point) * 8 <= generationShift);
static_assert(TranspositionTable::maxScore < (std::int64_t{1} << (63 - scoreShift)));

std::uint64_t pack(int score, Point move, std::uint16_t generation, int depth,
                   TranspositionTable::Bound bound) {
  return std::uint64_t{move} | std::uint64_t{generation} << generationShift |
         std::uint64_t{static_cast<std::uint8_t>(depth)} << depthShift |
         std::uint64_t{static_cast<std::uint8_t>(bound)} << boundShift |
         static_cast<std::uint64_t>(static_cast<std::int64_t>(score)) << scoreShift;
}

std::uint16_t generationOf(std::uint64_t data) {
  return static_cast<std::uint16_t>(data >> generationShift);
}

int depthOf(std::uint64_t data) { return static_cast<std::int8_t>(data >> depthShift); }

TranspositionTable::Entry unpack(std::uint64_t data) {
  return {static_cast<int>(static_cast<std::int64_t>(data) >> scoreShift), static_cast<Point>(data),
          depthOf(data), static_cast<TranspositionTable::Bound>(data >> boundShift & 3)};
}

}  // namespace

void TranspositionTable::resize(std::size_t bytes) {
  const std::size_t count = std::bit_floor(std::max<std::size_t>(1, bytes / sizeof(Slot)));
  // The old table goes first, so that the two never take memory together.
  slots_.reset();
  slots_ = std::make_unique<Slot[]>(count);
  count_ = count;
  mask_ = count - 1;
  generation_ = 1;
}

void TranspositionTable::clear() {
  for (std::size_t i = 0; i < count_; ++i) {
    slots_[i].keyXorData.store(0, std::memory_order_relaxed);
    slots_[i].data.store(0, std::memory_order_relaxed);
  }
  generation_ = 1;
}

void TranspositionTable::newSearch() {
  // Two generations a search: its own and the one aside. Generation 0 is
  // never current: an empty slot never counts. When the count wraps, older
  // entries would count again; they go.
  generation_ = static_cast<std::uint16_t>(generation_ + 2);
  if (generation_ == 0xffff) clear();
}

std::optional<TranspositionTable::Entry> TranspositionTable::probe(std::uint64_t key) const {
  if (count_ == 0) return std::nullopt;
  const Slot& slot = slots_[key & mask_];
  const std::uint64_t data = slot.data.load(std::memory_order_relaxed);
  const std::uint64_t keyXorData = slot.keyXorData.load(std::memory_order_relaxed);
  if ((keyXorData ^ data) != key || generationOf(data) != generation_) return std::nullopt;
  return unpack(data);
}

std::optional<TranspositionTable::Entry> TranspositionTable::probeAside(std::uint64_t key) const {
  if (count_ == 0) return std::nullopt;
  const Slot& slot = slots_[key & mask_];
  const std::uint64_t data = slot.data.load(std::memory_order_relaxed);
  const std::uint64_t keyXorData = slot.keyXorData.load(std::memory_order_relaxed);
  const std::uint16_t generation = generationOf(data);
  if ((keyXorData ^ data) != key || (generation != generation_ && generation != generation_ + 1)) {
    return std::nullopt;
  }
  return unpack(data);
}

void TranspositionTable::storeAside(std::uint64_t key, int score, Point move, int depth,
                                    Bound bound) {
  if (count_ == 0) return;
  Slot& slot = slots_[key & mask_];
  const std::uint64_t old = slot.data.load(std::memory_order_relaxed);
  const std::uint16_t generation = generationOf(old);
  if (generation == generation_) return;
  const std::uint16_t aside = static_cast<std::uint16_t>(generation_ + 1);
  const bool samePosition = (slot.keyXorData.load(std::memory_order_relaxed) ^ old) == key;
  if (generation == aside && !samePosition && depthOf(old) > depth) return;
  const std::uint64_t data = pack(score, move, aside, depth, bound);
  slot.keyXorData.store(key ^ data, std::memory_order_relaxed);
  slot.data.store(data, std::memory_order_relaxed);
}

void TranspositionTable::store(std::uint64_t key, int score, Point move, int depth, Bound bound) {
  if (count_ == 0) return;
  Slot& slot = slots_[key & mask_];
  const std::uint64_t old = slot.data.load(std::memory_order_relaxed);
  const bool samePosition = (slot.keyXorData.load(std::memory_order_relaxed) ^ old) == key;
  // An entry of this search that saw deeper keeps its place, unless it is
  // the same position. A slot torn by two writers reads as another
  // position's, and is kept or replaced as one.
  if (generationOf(old) == generation_ && !samePosition && depthOf(old) > depth) return;
  const std::uint64_t data = pack(score, move, generation_, depth, bound);
  slot.keyXorData.store(key ^ data, std::memory_order_relaxed);
  slot.data.store(data, std::memory_order_relaxed);
}

}  // namespace quorvel
