#include "containers/IndexedList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

struct TItem {
  int Id = 0;
};

std::vector<TItem*> Plain(std::span<TItem* const> Items) { return {Items.begin(), Items.end()}; }

} // namespace

// The list against a plain vector through a long random run of additions at both ends and
// removals, growing well past the point where it makes room before its first item and
// closes its holes, and shrinking back to nothing; beside it a second list takes the items
// the first one drops, and the two never disturb each other.
TEST(IndexedList, AnswersAsAPlainVectorThroughAdditionsAndRemovals) {
  std::vector<std::unique_ptr<TItem>> pool;
  for (int i = 0; i < 60; ++i) pool.push_back(std::make_unique<TItem>(TItem{i}));
  Morvik::TIndexedList<TItem*> list;
  Morvik::TIndexedList<TItem*> other;
  std::vector<TItem*> plain;
  std::mt19937 random(29);
  for (int step = 0; step < 4000; ++step) {
    // Mostly additions in the first half of the run, mostly removals in the second.
    const int phase = (step / 500) % 2;
    TItem* c = pool[random() % pool.size()].get();
    const auto at = std::find(plain.begin(), plain.end(), c);
    const unsigned roll = random() % 10;
    if (roll < (phase == 0 ? 4u : 1u)) {
      if (at == plain.end()) other.Remove(c);
      EXPECT_EQ(list.Add(c), at == plain.end());
      if (at == plain.end()) plain.push_back(c);
    } else if (roll < (phase == 0 ? 7u : 2u)) {
      other.Remove(c);
      EXPECT_EQ(list.AddFirst(c), at == plain.end());
      if (at == plain.end()) plain.insert(plain.begin(), c);
    } else {
      EXPECT_EQ(list.Remove(c), at != plain.end());
      if (at != plain.end()) plain.erase(at);
      if (roll == 9) other.Add(c);
    }
    if (step % 997 == 0) {
      EXPECT_FALSE(list.Remove(nullptr));
      EXPECT_FALSE(list.Add(nullptr));
      EXPECT_FALSE(list.AddFirst(nullptr));
    }
    SCOPED_TRACE(step);
    ASSERT_EQ(list.Count(), plain.size());
    ASSERT_EQ(list.IsEmpty(), plain.empty());
    ASSERT_EQ(list.Last(), plain.empty() ? nullptr : plain.back());
    if (step % 7 == 0) {
      ASSERT_EQ(Plain(list.Items()), plain);
      for (const auto& p : pool) {
        const auto where = std::find(plain.begin(), plain.end(), p.get());
        ASSERT_EQ(list.Contains(p.get()), where != plain.end());
        ASSERT_EQ(list.IndexOf(p.get()), where == plain.end() ? -1 : where - plain.begin());
        if (where != plain.end()) {
          ASSERT_FALSE(other.Contains(p.get()));
        }
      }
    } else if (!plain.empty()) {
      const std::size_t i = random() % plain.size();
      ASSERT_EQ(list.At(i), plain[i]);
    }
    if (step % 1500 == 1499) {
      ASSERT_EQ(list.TakeAll(), plain);
      plain.clear();
      ASSERT_TRUE(list.IsEmpty());
    }
    if (step % 1000 == 999 && !plain.empty()) {
      list.RemoveLast();
      plain.pop_back();
    }
  }
  EXPECT_THROW(list.At(list.Count()), std::out_of_range);
  EXPECT_EQ(list.IndexOf(nullptr), -1);
}

// Objects moved to either end again and again, as boxes brought to the front or sent to the
// back, with some taken out, and no read by position in between: the holes pile up until the
// list closes them itself or makes room before its first item, and through all of it the order
// keys order the objects as a plain vector does and find no object taken out.
TEST(IndexedList, OrderKeysFollowMovesWithoutClosingHoles) {
  std::vector<std::unique_ptr<TItem>> pool;
  for (int i = 0; i < 40; ++i) pool.push_back(std::make_unique<TItem>(TItem{i}));
  Morvik::TIndexedList<TItem*> list;
  std::vector<TItem*> plain;
  for (const auto& p : pool) {
    list.Add(p.get());
    plain.push_back(p.get());
  }
  std::mt19937 random(41);
  for (int step = 0; step < 600; ++step) {
    TItem* c = pool[random() % pool.size()].get();
    const auto at = std::find(plain.begin(), plain.end(), c);
    if (at != plain.end()) plain.erase(at);
    list.Remove(c);
    // Mostly to the front; now and then to the back or out of the list.
    const unsigned roll = random() % 10;
    if (roll < 6) {
      list.Add(c);
      plain.push_back(c);
    } else if (roll < 9) {
      list.AddFirst(c);
      plain.insert(plain.begin(), c);
    }
    SCOPED_TRACE(step);
    std::ptrdiff_t before = -1;
    for (TItem* p : plain) {
      const std::ptrdiff_t key = list.OrderKey(p);
      ASSERT_GT(key, before);
      before = key;
    }
    for (const auto& p : pool)
      if (std::find(plain.begin(), plain.end(), p.get()) == plain.end()) {
        ASSERT_EQ(list.OrderKey(p.get()), -1);
      }
  }
  EXPECT_EQ(Plain(list.Items()), plain);
  EXPECT_EQ(list.OrderKey(nullptr), -1);
}

namespace {

// Objects found by the address of a virtual base, which differs from their own.
struct TBase {
  virtual ~TBase() = default;
};
struct TOther {
  virtual ~TOther() = default;
  int Padding = 0;
};
struct TOwned : TOther, virtual TBase {
  TOwned(std::string Name, std::vector<std::string>& Log) : FName(std::move(Name)), FLog(Log) {}
  ~TOwned() override { FLog.push_back(FName); }
  std::string FName;
  std::vector<std::string>& FLog;
};
struct TBaseAddress {
  const void* operator()(const std::unique_ptr<TOwned>& Item) const {
    return static_cast<const TBase*>(Item.get());
  }
};
using TOwningList = Morvik::TIndexedList<std::unique_ptr<TOwned>, TBaseAddress>;

} // namespace

// A list of owned objects found through a base class: taking one out hands it back,
// removing one frees it, and emptying the list frees the rest front to back, each while the
// list still counts the others and shows the ones freed before it as null.
TEST(IndexedList, OwnsItsObjectsAndFreesThemInOrder) {
  std::vector<std::string> log;
  TOwningList list;
  TOwned* a = new TOwned("a", log);
  TOwned* b = new TOwned("b", log);
  TOwned* c = new TOwned("c", log);
  ASSERT_NE(static_cast<const void*>(static_cast<TBase*>(a)), static_cast<const void*>(a));
  list.Add(std::unique_ptr<TOwned>(b));
  list.AddFirst(std::unique_ptr<TOwned>(a));
  list.Add(std::unique_ptr<TOwned>(c));
  EXPECT_EQ(list.IndexOf(static_cast<TBase*>(c)), 2);
  EXPECT_FALSE(list.Contains(a));

  std::unique_ptr<TOwned> taken = list.Take(static_cast<TBase*>(b));
  EXPECT_EQ(taken.get(), b);
  EXPECT_EQ(list.Take(static_cast<TBase*>(b)), nullptr);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(list.At(1), c);
  ASSERT_TRUE(list.Add(std::move(taken)));

  std::vector<std::size_t> counts;
  std::vector<std::vector<bool>> seen;
  // What the list shows while each object is freed.
  log.clear();
  const auto watch = [&] {
    counts.push_back(list.Count());
    std::vector<bool> alive;
    for (const auto& item : list.Items()) alive.push_back(item != nullptr);
    seen.push_back(alive);
  };
  struct TWatched : TOwned {
    TWatched(std::vector<std::string>& Log, std::function<void()> Watch)
        : TOwned("w", Log), FWatch(std::move(Watch)) {}
    ~TWatched() override { FWatch(); }
    std::function<void()> FWatch;
  };
  list.Add(std::make_unique<TWatched>(log, watch));
  EXPECT_TRUE(list.Remove(static_cast<TBase*>(c)));
  EXPECT_EQ(log, std::vector<std::string>{"c"});
  list.Add(std::make_unique<TWatched>(log, watch));
  log.clear();
  list.Clear();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "w", "w"}));
  EXPECT_EQ(counts, (std::vector<std::size_t>{4, 4}));
  EXPECT_EQ(seen,
            (std::vector<std::vector<bool>>{{false, false, false, true}, {false, false, false, false}}));
  EXPECT_TRUE(list.IsEmpty());
}
