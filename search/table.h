// The transposition table: what the main search learnt about a position,
// found again by its Zobrist key. Its memory is taken once, when the caller
// sizes it, never while a move is searched.
//
// Several threads may probe and store at once, with no lock. An entry is two
// words, the key XOR-ed with the data and the data, each read and written
// whole: an entry torn between two writers (one word from each) gives back
// a key that matches neither, so a probe takes it for a miss and never
// returns one writer's data under the other's key.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "search/points.h"

namespace quorvel {

class TranspositionTable {
 public:
  enum class Bound : std::uint8_t { none, lower, upper, exact };

  // The largest score an entry holds, either sign.
  static constexpr int maxScore = (1 << 21) - 1;

  struct Entry {
    int score = 0;
    Point move = 0;
    int depth = 0;  // at most 127
    Bound bound = Bound::none;
  };

  // Takes about `bytes` of memory (the largest power of two of entries that
  // fits, at least one entry), dropping what it held.
  void resize(std::size_t bytes);
  std::size_t bytes() const { return count_ * sizeof(Slot); }

  // Forgets every entry, keeping the memory.
  void clear();

  // Starts a new search: entries of earlier searches no longer count, so that
  // a search capped by depth or nodes gives the same move every time.
  void newSearch();

  // resize, clear and newSearch only while no thread probes or stores;
  // probe and store from any number of threads at once.

  // The entry of this key stored in this search, or nothing.
  std::optional<Entry> probe(std::uint64_t key) const;
  void store(std::uint64_t key, int score, Point move, int depth, Bound bound);

  // Entries stored aside: a second search of the same root (the lines below
  // the first of several best moves) keeps what it learns where the first
  // never looks, so that the first finds what it would alone. Such an entry
  // takes only a slot that holds no entry of this search's own, and counts
  // for probeAside alone, which finds this search's own entries as well.
  std::optional<Entry> probeAside(std::uint64_t key) const;
  void storeAside(std::uint64_t key, int score, Point move, int depth, Bound bound);

 private:
  struct Slot {
    std::atomic<std::uint64_t> keyXorData{0};
    std::atomic<std::uint64_t> data{0};
  };

  std::unique_ptr<Slot[]> slots_;
  std::size_t count_ = 0;
  std::uint64_t mask_ = 0;
  // This search's entries; those stored aside are one more. Always odd, so
  // that neither is 0, an empty slot's.
  std::uint16_t generation_ = 1;
};

}  // namespace quorvel
