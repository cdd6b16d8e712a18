// What a solver learnt to fail: positions, by key, where no win was found
// within a depth. A later search of the same position at that depth or less
// is skipped. One table a solver, sized once; forgetting is a counter step.
#pragma once

#include <cstdint>
#include <vector>

namespace quorvel {

class FailureTable {
 public:
  // A table of 2^bits entries; a key's low bits choose its entry.
  explicit FailureTable(int bits);

  // Forgets every failure (call at the start of each move, so that a search
  // capped by nodes does the same work every time).
  void forget();
  // True when the position of `key` failed before at `depth` or deeper.
  bool failedBefore(std::uint64_t key, int depth) const;
  void remember(std::uint64_t key, int depth);

 private:
  struct Entry {
    std::uint32_t check = 0;  // the key's high half
    std::uint16_t generation = 0;
    std::uint8_t depth = 0;
  };

  const Entry& entryOf(std::uint64_t key) const { return entries_[key & mask_]; }

  std::uint64_t mask_;
  std::uint16_t generation_ = 1;
  std::vector<Entry> entries_;
};

}  // namespace quorvel
