/*
 * Takes the given controls from one zoom to another in doubling or halving steps, with the
 * desktop's repainting off from construction until destruction. Hold records each held relation so
 * that the destructor can release it, and Run tells the entities before each step whether a later
 * one follows.
 */
#include "editor/ZoomSteps.h"

#include "diagram/Entity.h"
#include "diagram/Relation.h"
#include "ui/Desktop.h"

#include <utility>

TZoomSteps::TZoomSteps(ui::TDesktop& Desktop, std::vector<TEntity*> Entities)
    : FDesktop(Desktop), FEntities(std::move(Entities)) {
  FDesktop.setUpdatesEnabled(false);
}

TZoomSteps::~TZoomSteps() {
  for (TEntity* e : FEntities) e->SetLaterStepFollows(false);
  // A failed release is swallowed so that the remaining relations are still released and
  // repainting is turned back on.
  for (TRelation* r : FHeld) try {
      r->StopHoldingRoute();
    } catch (...) {
      // The error that left the zoom is the one that is reported.
    }
  FDesktop.setUpdatesEnabled(true);
}

void TZoomSteps::Hold(const std::vector<TRelation*>& Relations) {
  for (TRelation* r : Relations) {
    r->HoldRouteUntilAdjusted();
    FHeld.push_back(r);
  }
}

void TZoomSteps::Run(const std::vector<ui::TControl*>& Controls, int From, int To) {
  for (int zoom = From; zoom != To;) {
    const int next = zoom < To ? zoom * 2 : zoom / 2;
    // From 250 to 1000: the step to 500 tells entities a later step follows, and the step to 1000
    // that none does.
    for (TEntity* e : FEntities) e->SetLaterStepFollows(next != To);
    for (ui::TControl* c : Controls) c->ChangeScale(next, zoom);
    zoom = next;
  }
}
