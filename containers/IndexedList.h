#pragma once
// An ordered list of distinct objects, each found by its address: adding at either end,
// taking one out, and asking whether an object is in the list and where, cost the same
// however long the list is. Taking one out leaves a hole that the next read by position
// closes, so a run of removals followed by one walk over the list costs in proportion to what
// was removed and walked; the order of a few objects is found without closing holes, by their
// order keys.
// Items are raw pointers, or std::unique_ptr for a list that owns its objects. KeyOf gives
// the address by which an item's object is found (by default the object's own); it is asked
// only of items whose object lives.
// Plain C++: the program and the plug-ins both use it.

#include <cstddef>
#include <memory>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Morvik {

// An item's object found by its own address.
struct TOwnAddress {
  template <class T>
  const void* operator()(const T& Item) const {
    return std::to_address(Item);
  }
};

template <class T, class KeyOf = TOwnAddress>
class TIndexedList {
public:
  // What an item points to.
  using TPointer = decltype(std::to_address(std::declval<const T&>()));

  TIndexedList() = default;
  TIndexedList(const TIndexedList&) = delete;
  TIndexedList& operator=(const TIndexedList&) = delete;
  ~TIndexedList() { Clear(); }

  std::size_t Count() const { return FSlots.size(); }
  bool IsEmpty() const { return FSlots.empty(); }
  bool Contains(const void* Object) const { return Object && FSlots.contains(Object); }
  // The object at Index in the list's order; raises std::out_of_range past the last.
  TPointer At(std::size_t Index) const {
    if (Index >= Count()) throw std::out_of_range("TIndexedList::At");
    CloseHoles();
    return std::to_address(FItems[FFirst + Index]);
  }
  // Where Object stands in the list's order; -1 when it is not in the list.
  std::ptrdiff_t IndexOf(const void* Object) const {
    if (!Contains(Object)) return -1;
    CloseHoles();
    return static_cast<std::ptrdiff_t>(FSlots.find(Object)->second - FFirst);
  }
  // A number that orders Object among the list's objects as its place does, found without
  // closing holes; -1 when it is not in the list. The numbers hold until the list changes.
  std::ptrdiff_t OrderKey(const void* Object) const {
    const auto found = Object ? FSlots.find(Object) : FSlots.end();
    return found == FSlots.end() ? -1 : static_cast<std::ptrdiff_t>(found->second);
  }
  // The last object; null when the list is empty. Closes no holes.
  TPointer Last() const { return FItems.size() > FFirst ? std::to_address(FItems.back()) : nullptr; }

  // Appends Item unless its object is in the list already; false (and a null Item, or one
  // given again, dropped) when it was not added.
  bool Add(T Item) {
    const void* key = Item ? FKeyOf(Item) : nullptr;
    if (!key || FSlots.contains(key)) return false;
    FSlots.emplace(key, FItems.size());
    FItems.push_back(std::move(Item));
    return true;
  }
  // Puts Item before every other one unless its object is in the list already.
  bool AddFirst(T Item) {
    const void* key = Item ? FKeyOf(Item) : nullptr;
    if (!key || FSlots.contains(key)) return false;
    if (FFirst == 0) MakeRoomBefore();
    FItems[--FFirst] = std::move(Item);
    FSlots.emplace(key, FFirst);
    return true;
  }
  // Takes Object's item out of the list and hands it back; an empty item when Object is not
  // in the list. Only the address is compared: Object may be freed.
  T Take(const void* Object) {
    const auto found = Object ? FSlots.find(Object) : FSlots.end();
    if (found == FSlots.end()) return T{};
    const std::size_t slot = found->second;
    FSlots.erase(found);
    return TakeSlot(slot);
  }
  // Takes Object out (freeing it when the list owns it); false when it was not in the list.
  bool Remove(const void* Object) { return Take(Object) != nullptr; }
  // Takes the last object out without reading it (it may be freed already).
  void RemoveLast() requires(std::is_pointer_v<T>&& std::is_same_v<KeyOf, TOwnAddress>) {
    if (FItems.size() == FFirst) return;
    FSlots.erase(FKeyOf(FItems.back()));
    TakeSlot(FItems.size() - 1);
  }

  // Every item in order.
  std::span<const T> Items() const {
    CloseHoles();
    return std::span<const T>(FItems.data() + FFirst, FItems.size() - FFirst);
  }
  // Every item in order, leaving the list empty.
  std::vector<T> TakeAll() {
    CloseHoles();
    std::vector<T> all(std::make_move_iterator(FItems.begin() + static_cast<std::ptrdiff_t>(FFirst)),
                       std::make_move_iterator(FItems.end()));
    FItems.clear();
    FFirst = 0;
    FSlots.clear();
    return all;
  }
  // Empties the list front to back. An owned object is freed while the list still holds the
  // others, the ones freed before it as null items.
  void Clear() {
    CloseHoles();
    for (std::size_t i = FFirst; i < FItems.size(); ++i) FItems[i] = T{};
    FItems.clear();
    FFirst = 0;
    FSlots.clear();
  }

private:
  bool HasHoles() const { return FItems.size() - FFirst != FSlots.size(); }

  T TakeSlot(std::size_t Slot) {
    T item = std::move(FItems[Slot]);
    FItems[Slot] = T{};
    while (FItems.size() > FFirst && !FItems.back()) FItems.pop_back();
    while (FFirst < FItems.size() && !FItems[FFirst]) ++FFirst;
    if (FSlots.empty()) {
      FItems.clear();
      FFirst = 0;
    } else if (FItems.size() - FFirst > 2 * FSlots.size() + 16) {
      // More holes than objects: close them, so that the list never grows beyond twice its
      // count.
      CloseHoles();
    }
    return item;
  }

  // Room before the first item as large as the list, so that a run of additions at the front
  // moves the list only now and then.
  void MakeRoomBefore() {
    CloseHoles();
    const std::size_t room = FItems.size() + 16;
    std::vector<T> items;
    items.reserve(room + FItems.size());
    items.resize(room);
    for (T& item : FItems) items.push_back(std::move(item));
    FItems = std::move(items);
    FFirst = room;
    for (auto& [key, slot] : FSlots) slot += room;
  }

  // The items close up from FFirst on; the room before it stays.
  void CloseHoles() const {
    if (!HasHoles()) return;
    std::size_t kept = FFirst;
    for (std::size_t i = FFirst; i < FItems.size(); ++i)
      if (FItems[i]) {
        if (kept != i) {
          FSlots.find(FKeyOf(FItems[i]))->second = kept;
          FItems[kept] = std::move(FItems[i]);
        }
        ++kept;
      }
    FItems.resize(kept);
  }

  // The items stand in FItems from FFirst on, null where one was taken out; the slots before
  // FFirst are free room for AddFirst. Never null at FFirst or at the end.
  mutable std::vector<T> FItems;
  mutable std::size_t FFirst = 0;
  // The slot of each object in FItems, by its key.
  mutable std::unordered_map<const void*, std::size_t> FSlots;
  [[no_unique_address]] KeyOf FKeyOf;
};

} // namespace Morvik
