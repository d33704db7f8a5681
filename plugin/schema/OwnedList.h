// The objects of one kind a model owns, in creation order, reachable both as their interface
// class and as their own class. Adding and deleting cost the same however many objects the
// list holds.
#pragma once

#include "containers/IndexedList.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Morvik {

// Base: the interface class; Own: the plug-in's class of the objects, derived from Base.
template <class Base, class Own>
class TOwnedList {
public:
  // Destroys the objects in creation order; each one goes while the list still holds the
  // others (and null for those gone before it).
  void Clear() { items.Clear(); }

  int Count() const { return static_cast<int>(items.Count()); }
  Base* At(std::size_t Idx) const { return items.At(Idx); }

  Own* Add(std::unique_ptr<Own> Object) {
    Own* Typed = Object.get();
    items.Add(std::move(Object));
    return Typed;
  }

  // Destroys Object after taking it out of the list; an object not in the list (or NULL)
  // does nothing.
  void Delete(const Base* Object) { items.Remove(Object); }

  // Every object in order, as its interface class and as its own.
  std::vector<Base*> Items() const { return Collect<Base*>(); }
  std::vector<Own*> Typed() const { return Collect<Own*>(); }

private:
  // An object is found by its address as the interface class, which is what Delete is given.
  struct TBaseAddress {
    const void* operator()(const std::unique_ptr<Own>& Object) const {
      return static_cast<const Base*>(Object.get());
    }
  };

  template <class P>
  std::vector<P> Collect() const {
    std::vector<P> all;
    all.reserve(items.Count());
    for (const std::unique_ptr<Own>& Object : items.Items()) all.push_back(Object.get());
    return all;
  }

  TIndexedList<std::unique_ptr<Own>, TBaseAddress> items;
};

} // namespace Morvik
