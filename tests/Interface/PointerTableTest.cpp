#include "Interface/PointerTable.h"

#include <gtest/gtest.h>
#include <map>
#include <random>

namespace {

char pool[700];

template <Morvik::TKeyHash H>
void RunAgainstMap(std::size_t keys) {
  constexpr bool given = H == Morvik::TKeyHash::Given;
  SCOPED_TRACE(testing::Message() << keys << (given ? " keys by a given hash" : " keys by address"));
  Morvik::TPointerTable<int, H> table;
  const auto hash = [](const void* Key) {
    return static_cast<std::size_t>(static_cast<const char*>(Key) - pool) % 7;
  };
  const auto put = [&](const void* Key) -> int& {
    if constexpr (given)
      return table.At(Key, hash(Key));
    else
      return table[Key];
  };
  const auto remove = [&](const void* Key) {
    if constexpr (given)
      return table.Remove(Key, hash(Key));
    else
      return table.Remove(Key);
  };
  const auto find = [&](const void* Key) {
    if constexpr (given)
      return table.Find(Key, hash(Key));
    else
      return table.Find(Key);
  };
  std::map<const void*, int> plain;
  std::mt19937 random(7);
  for (int step = 0; step < 60000; ++step) {
    const void* key = &pool[random() % keys];
    // Mostly additions in the first third of every round, mostly removals after it.
    const bool growing = step % 9000 < 3000;
    if (random() % 10 < (growing ? 7u : 3u)) {
      const int value = static_cast<int>(random() % 1000);
      put(key) = value;
      plain[key] = value;
    } else {
      ASSERT_EQ(remove(key), plain.erase(key) == 1);
    }
    SCOPED_TRACE(step);
    ASSERT_EQ(table.Count(), plain.size());
    if (step % 101 == 0) {
      for (const char& c : pool) {
        if (&c == pool + keys) break;
        const auto it = plain.find(&c);
        const int* value = find(&c);
        ASSERT_EQ(value != nullptr, it != plain.end());
        if (value) ASSERT_EQ(*value, it->second);
        if constexpr (given) {
          const auto same = [&c](const void* Key) { return Key == &c; };
          ASSERT_EQ(table.FindKey(hash(&c), same), value ? &c : nullptr);
        }
      }
      std::map<const void*, int> seen;
      table.ForEach([&seen](const void* Key, int& Value) { ASSERT_TRUE(seen.emplace(Key, Value).second); });
      ASSERT_EQ(seen, plain);
    }
    if (step % 20000 == 19999) {
      table.Clear();
      plain.clear();
      ASSERT_TRUE(table.IsEmpty());
    }
  }
  // A new key starts from its value's default; null is no key.
  EXPECT_EQ(put(&pool[0]), plain[&pool[0]]);
  EXPECT_EQ(find(nullptr), nullptr);
  EXPECT_FALSE(remove(nullptr));
}

} // namespace

// The table against a map through a long random run of additions, changes and removals over
// a pool of keys, growing from empty past several doublings and shrinking again, so that
// runs of neighbouring keys form, wrap around the end of the array and close up behind
// removals. Small pools keep the table small, where runs wrap most often. Keys are placed by
// their address, or by a hash given with them that many keys share.
TEST(PointerTable, AnswersAsAMapThroughAdditionsAndRemovals) {
  for (const std::size_t keys : {6, 40, 700}) RunAgainstMap<Morvik::TKeyHash::Address>(keys);
  for (const std::size_t keys : {40, 700}) RunAgainstMap<Morvik::TKeyHash::Given>(keys);
}
