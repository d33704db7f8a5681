#pragma once
// The selected elements of a schema window: their order, in which they were selected, and a
// set of the same elements that tells at once whether one is selected. The two change
// together; only while the window walks the whole selection is the order taken out
// (TakeOrder) with the set left as it is, and PutBack ends the walk.

#include "ui/Types.h"

#include <QSet>
#include <vector>

class TMorvikGraphic;
namespace ui {
class TComponent;
}

class TDesignSelection {
public:
  using TList = std::vector<TMorvikGraphic*>;
  using const_iterator = TList::const_iterator;
  using iterator = TList::const_iterator;
  using value_type = TMorvikGraphic*;

  // The elements in the order they were selected.
  const TList& Items() const { return FOrder; }
  operator const TList&() const { return FOrder; }
  std::size_t size() const { return FOrder.size(); }
  bool empty() const { return FOrder.empty(); }
  TMorvikGraphic* front() const { return FOrder.front(); }
  const_iterator begin() const { return FOrder.begin(); }
  const_iterator end() const { return FOrder.end(); }
  friend bool operator==(const TDesignSelection& A, const TList& B) { return A.FOrder == B; }

  // The smallest rectangle around the selected boxes (and the first element); empty without
  // a selection.
  ui::TRect SelectionBounds() const;

  // Whether Element is selected (also while the order is out for a walk).
  bool Holds(const ui::TComponent* Element) const { return FSelected.contains(Element); }
  // Element becomes the last selected; false, changing nothing, when it is selected already.
  bool Add(TMorvikGraphic* Element);
  // Element is no longer selected; false when it was not.
  bool Remove(const ui::TComponent* Element);
  // Nothing is selected.
  void Clear();
  // The order, taken out to be walked whole: removals during the walk change only the set.
  TList TakeOrder();
  // Ends a walk: the elements of Chosen still selected go back before any selected since,
  // in their order. False when none is left.
  bool PutBack(const TList& Chosen);

private:
  TList FOrder;
  QSet<const ui::TComponent*> FSelected;
};
