// The transposition table: an entry is found again by its whole key and by
// no other; within a search a deeper entry of another position keeps its
// slot, and only the entries of the current search count; entries stored
// aside stay out of the search's own way; clearing, and the generation count
// wrapping, forget everything. Threads storing and probing
// at once never find one writer's data under another key.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

#include "search/points.h"
#include "search/table.h"

namespace quorvel {
namespace {

using Bound = TranspositionTable::Bound;

// A table of exactly `slots` slots (a power of two): keys whose low bits
// agree share one.
TranspositionTable tableOf(std::size_t slots) {
  TranspositionTable table;
  table.resize(slots * 16);
  return table;
}

std::uint64_t mixed(std::uint64_t value) {
  value += 0x9e3779b97f4a7c15;
  value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9;
  value = (value ^ (value >> 27)) * 0x94d049bb133111eb;
  return value ^ (value >> 31);
}

void expectEntry(const TranspositionTable& table, std::uint64_t key, int score, Point move,
                 int depth, Bound bound) {
  const std::optional<TranspositionTable::Entry> entry = table.probe(key);
  ASSERT_TRUE(entry) << key;
  EXPECT_EQ(entry->score, score) << key;
  EXPECT_EQ(entry->move, move) << key;
  EXPECT_EQ(entry->depth, depth) << key;
  EXPECT_EQ(entry->bound, bound) << key;
}

TEST(TranspositionTable, FindsAnEntryByItsWholeKeyAndByNoOther) {
  TranspositionTable table = tableOf(1024);
  ASSERT_EQ(table.bytes(), 1024u * 16);
  struct Case {
    std::uint64_t key;
    int score;
    Point move;
    int depth;
    Bound bound;
  };
  // The extremes of every field, each in a slot of its own.
  const Case cases[] = {
      {0x0123456789abc001, 0, 0, 0, Bound::exact},
      {0xfedcba9876543002, TranspositionTable::maxScore, grid::points - 1, 127, Bound::lower},
      {0x8000000000000003, -TranspositionTable::maxScore, 1, 1, Bound::upper},
      {0x7fffffff00000004, -1, grid::pointOf(7, 7), 63, Bound::none},
      {0x0000000100000005, 999'990, grid::pointOf(0, 31), 12, Bound::exact},
  };
  for (const Case& test : cases)
    table.store(test.key, test.score, test.move, test.depth, test.bound);
  for (const Case& test : cases) {
    expectEntry(table, test.key, test.score, test.move, test.depth, test.bound);
    // The same slot under another key: one bit apart, high or low in the
    // part the slot's index does not use, or the slot's own index alone.
    for (const std::uint64_t other :
         {test.key ^ (std::uint64_t{1} << 63), test.key ^ (std::uint64_t{1} << 32),
          test.key ^ (std::uint64_t{1} << 10), test.key & 1023}) {
      EXPECT_FALSE(table.probe(other)) << std::hex << other;
    }
  }
  // Key 0 in a slot never written: its words XOR to 0 too, yet it is empty.
  EXPECT_FALSE(table.probe(0));
  EXPECT_FALSE(TranspositionTable{}.probe(1));
}

TEST(TranspositionTable, ADeeperEntryOfThisSearchKeepsItsSlotAgainstAnotherPosition) {
  TranspositionTable table = tableOf(1);
  const std::uint64_t a = 0xaaaa'0000'0000'0001;
  const std::uint64_t b = 0xbbbb'0000'0000'0001;
  table.store(a, 10, 5, 6, Bound::exact);

  // Shallower, another position: kept out.
  table.store(b, 20, 7, 5, Bound::lower);
  expectEntry(table, a, 10, 5, 6, Bound::exact);
  EXPECT_FALSE(table.probe(b));

  // The same position replaces itself whatever the depth.
  table.store(a, 11, 6, 2, Bound::upper);
  expectEntry(table, a, 11, 6, 2, Bound::upper);

  // As deep or deeper, another position: it takes the slot.
  table.store(b, 20, 7, 2, Bound::lower);
  expectEntry(table, b, 20, 7, 2, Bound::lower);
  EXPECT_FALSE(table.probe(a));

  // A new search: the old entry no longer counts, nor does it keep its slot
  // against a shallower one.
  table.store(a, 30, 8, 9, Bound::exact);
  table.newSearch();
  EXPECT_FALSE(table.probe(a));
  table.store(b, 40, 9, 0, Bound::upper);
  expectEntry(table, b, 40, 9, 0, Bound::upper);
}

// What a second search of the root stores aside never changes what the
// first finds: the first's probes miss it, it never takes the first's slot
// (even of its own position), and the first's stores take its slot as if it
// were empty. probeAside finds both; a new search forgets both.
TEST(TranspositionTable, EntriesStoredAsideStayOutOfTheSearchsOwnWay) {
  TranspositionTable table = tableOf(2);
  const std::uint64_t own = 0xaaaa'0000'0000'0000;    // slot 0
  const std::uint64_t aside = 0xbbbb'0000'0000'0001;  // slot 1
  const std::uint64_t later = 0xcccc'0000'0000'0001;  // slot 1 too
  table.store(own, 10, 5, 1, Bound::exact);
  table.storeAside(own, 99, 9, 30, Bound::exact);
  table.storeAside(aside, 20, 7, 30, Bound::lower);
  expectEntry(table, own, 10, 5, 1, Bound::exact);
  EXPECT_FALSE(table.probe(aside));
  for (const auto& [key, score] : {std::pair{own, 10}, std::pair{aside, 20}}) {
    const std::optional<TranspositionTable::Entry> found = table.probeAside(key);
    ASSERT_TRUE(found) << std::hex << key;
    EXPECT_EQ(found->score, score);
  }
  // Aside, a deeper entry keeps its slot against a shallower one aside, not
  // against the search's own.
  table.storeAside(later, 30, 8, 2, Bound::upper);
  EXPECT_FALSE(table.probeAside(later));
  table.store(later, 40, 9, 0, Bound::upper);
  expectEntry(table, later, 40, 9, 0, Bound::upper);
  EXPECT_FALSE(table.probeAside(aside));

  table.storeAside(aside, 20, 7, 3, Bound::lower);
  table.newSearch();
  EXPECT_FALSE(table.probeAside(own));
  EXPECT_FALSE(table.probeAside(aside));
  EXPECT_FALSE(table.probe(later));
}

TEST(TranspositionTable, ClearingResizingAndAWrappedGenerationForgetEverything) {
  const std::uint64_t key = 0x1234'5678'9abc'def0;
  TranspositionTable table = tableOf(4);
  table.store(key, 1, 2, 3, Bound::exact);
  table.clear();
  EXPECT_FALSE(table.probe(key));
  table.store(key, 1, 2, 3, Bound::exact);
  expectEntry(table, key, 1, 2, 3, Bound::exact);
  table.resize(64);
  EXPECT_FALSE(table.probe(key));

  // Generations are 16 bits, two a search (its own and the one aside): the
  // count comes back round, and neither entry stored at the start may count
  // again at any search on the way.
  table.store(key, 1, 2, 3, Bound::exact);
  table.storeAside(key ^ 1, 1, 2, 3, Bound::exact);
  for (int search = 0; search < 65'535; ++search) {
    table.newSearch();
    ASSERT_FALSE(table.probeAside(key)) << search;
    ASSERT_FALSE(table.probeAside(key ^ 1)) << search;
  }
  EXPECT_FALSE(table.probe(key));
}

// The data stored for a key: every field but the depth drawn from the key, so
// that a hit shows whether its data is the key's own. One depth for all, so
// that every store takes its slot.
struct Derived {
  int score;
  Point move;
  int depth;
  Bound bound;
};
Derived derivedFrom(std::uint64_t key) {
  const std::uint64_t bits = mixed(key);
  return {static_cast<int>(bits % (2 * TranspositionTable::maxScore + 1)) -
              TranspositionTable::maxScore,
          static_cast<Point>((bits >> 24) % grid::points), 7,
          static_cast<Bound>(1 + (bits >> 48) % 3)};
}

TEST(TranspositionTable, ThreadsStoringAndProbingAtOnceFindOnlyWhatWasStoredUnderTheKey) {
  // Few slots and many keys each, so that writers keep overwriting each
  // other's slots while readers read them.
  TranspositionTable table = tableOf(8);
  std::vector<std::uint64_t> keys(64);
  for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = mixed(i + 1);

  constexpr int threadCount = 4;
  constexpr int rounds = 200'000;
  std::atomic<int> ready{0};
  std::atomic<long> hits{0};
  std::atomic<long> wrong{0};
  std::vector<std::thread> threads;
  for (int thread = 0; thread < threadCount; ++thread) {
    threads.emplace_back([&, thread] {
      ++ready;
      while (ready < threadCount) std::this_thread::yield();
      long found = 0;
      long mixedUp = 0;
      std::uint64_t state = static_cast<std::uint64_t>(thread) + 1;
      for (int round = 0; round < rounds; ++round) {
        state = mixed(state);
        const std::uint64_t key = keys[state % keys.size()];
        if ((state >> 32) % 2 == 0) {
          const Derived data = derivedFrom(key);
          table.store(key, data.score, data.move, data.depth, data.bound);
        } else if (const std::optional<TranspositionTable::Entry> entry = table.probe(key)) {
          const Derived data = derivedFrom(key);
          ++found;
          if (entry->score != data.score || entry->move != data.move ||
              entry->depth != data.depth || entry->bound != data.bound) {
            ++mixedUp;
          }
        }
      }
      hits += found;
      wrong += mixedUp;
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_GT(hits, 0);
  EXPECT_EQ(wrong, 0) << "of " << hits << " hits";
}

}  // namespace
}  // namespace quorvel
