/*
 * Remembers failed searches in a fixed array, where a new failure overwrites whatever held its
 * slot, even a deeper one.
 */
#include "search/failures.h"

#include <algorithm>

namespace quorvel {

FailureTable::FailureTable(int bits)
    : mask_((std::uint64_t{1} << bits) - 1), entries_(std::size_t{1} << bits) {}

void FailureTable::forget() {
  // Generation 0 marks blank entries, so the counter skips it; on wrapping, old stamps would match
  // again unless wiped.
  if (++generation_ == 0) {
    std::fill(entries_.begin(), entries_.end(), Entry{});
    generation_ = 1;
  }
}

bool FailureTable::failedBefore(std::uint64_t key, int depth) const {
  const Entry& entry = entryOf(key);
  return entry.generation == generation_ && entry.check == static_cast<std::uint32_t>(key >> 32) &&
         entry.depth >= depth;
}

void FailureTable::remember(std::uint64_t key, int depth) {
  entries_[key & mask_] = {static_cast<std::uint32_t>(key >> 32), generation_,
                           static_cast<std::uint8_t>(depth)};
}

}  // namespace quorvel
