// The search's benchmark: a fixed set of positions searched to a fixed depth.
// Its node count changes only when the search does, so a front end can print
// it to show which search it carries; its time measures the machine.
#pragma once

#include <chrono>
#include <cstdint>

#include "search/search.h"

namespace quorvel {

inline constexpr int benchDepth = 5;

struct BenchResult {
  int positions = 0;
  std::uint64_t nodes = 0;
  std::chrono::microseconds elapsed{};
};

// Searches every bench position (a few openings and middle games on 15 x 15
// and 20 x 20, freestyle and renju, and the forcing positions) to `depth`
// with the searcher, adding up nodes and time.
BenchResult runBench(Searcher& searcher, int depth = benchDepth);

}  // namespace quorvel
