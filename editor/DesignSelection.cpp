// The selected elements of a schema window, in order and as a set.

#include "editor/DesignSelection.h"

#include "diagram/MorvikGraphic.h"

#include <algorithm>

// Keeps the order and the set in step; a null or already selected element is refused, so the order
// never holds an element twice.
bool TDesignSelection::Add(TMorvikGraphic* Element) {
  if (!Element || FSelected.contains(Element)) return false;
  FOrder.push_back(Element);
  FSelected.insert(Element);
  return true;
}

bool TDesignSelection::Remove(const ui::TComponent* Element) {
  // The set alone decides the result, so a removal during a walk still reports true and changes
  // only the set.
  if (!FSelected.remove(Element)) return false;
  // Not there while the selection is walked whole.
  auto it = std::find_if(FOrder.begin(), FOrder.end(),
                         [Element](TMorvikGraphic* s) { return static_cast<ui::TComponent*>(s) == Element; });
  if (it != FOrder.end()) FOrder.erase(it);
  return true;
}

void TDesignSelection::Clear() {
  FOrder.clear();
  FSelected.clear();
}

TDesignSelection::TList TDesignSelection::TakeOrder() {
  TList taken;
  taken.swap(FOrder);
  return taken;
}

// Chosen elements removed during the walk are dropped. For example, Chosen {A,B,C}, with B removed
// and D added since, gives the order {A,C,D}.
bool TDesignSelection::PutBack(const TList& Chosen) {
  TList kept;
  for (TMorvikGraphic* s : Chosen)
    if (FSelected.contains(s)) kept.push_back(s);
  if (kept.empty()) return false;
  kept.insert(kept.end(), FOrder.begin(), FOrder.end());
  FOrder.swap(kept);
  return true;
}

ui::TRect TDesignSelection::SelectionBounds() const {
  if (FOrder.empty()) return ui::TRect{};
  // The first element seeds the rectangle even when it is not a box, so its bounds always count.
  ui::TRect r = FOrder.front()->BoundsRect();
  for (TMorvikGraphic* s : FOrder) {
    // Elements after the first that are not boxes do not widen it.
    if (!s->IsBox()) continue;
    const ui::TRect b = s->BoundsRect();
    r.Left = std::min(r.Left, b.Left);
    r.Top = std::min(r.Top, b.Top);
    r.Right = std::max(r.Right, b.Right);
    r.Bottom = std::max(r.Bottom, b.Bottom);
  }
  return r;
}
