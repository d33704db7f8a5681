#pragma once
// Takes some of a desktop's controls through the steps of a zoom on their own, as the zoom of
// the whole desktop takes every control: each step doubles or halves, an entity measures its
// texts only at the last step, and a held relation keeps its route until its window adjusts
// it. While the steps live the desktop is not repainted; at their end no relation is held any
// more and every entity sizes itself again at each change.

#include <vector>

namespace ui {
class TControl;
class TDesktop;
} // namespace ui
class TEntity;
class TRelation;

class TZoomSteps {
public:
  // Entities: those among the controls to be stepped.
  TZoomSteps(ui::TDesktop& Desktop, std::vector<TEntity*> Entities);
  ~TZoomSteps();
  TZoomSteps(const TZoomSteps&) = delete;
  TZoomSteps& operator=(const TZoomSteps&) = delete;

  // The relations keep their routes until they are adjusted; one held before is held again.
  void Hold(const std::vector<TRelation*>& Relations);
  // The controls, in the desktop's order, taken from zoom From to zoom To (per mille).
  void Run(const std::vector<ui::TControl*>& Controls, int From, int To);

private:
  ui::TDesktop& FDesktop;
  std::vector<TEntity*> FEntities;
  std::vector<TRelation*> FHeld;
};
