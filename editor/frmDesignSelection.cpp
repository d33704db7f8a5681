// The schema window's selection, and the new elements that the creation tools of its mouse
// place on the desktop. Every position here is a desktop position.

#include "editor/frmDesign.h"

#include "diagram/Entity.h"
#include "diagram/EntryPoint.h"
#include "diagram/Note.h"
#include "diagram/ProjectInfo.h"
#include "diagram/Relation.h"
#include "diagram/ResizeBox.h"
#include "diagram/ResizeLine.h"
#include "diagram/TextLabel.h"
#include "editor/DesignMouse.h"
#include "editor/DesignSamples.h"
#include "editor/VisualModel.h"
#include "ui/ScopeGuard.h"

#include <algorithm>

// Every element made in this file, and the reverse-engineered ones, gets its handlers from FMouse,
// so they all share one set.
TElementHandlers TfrmDesign::ElementHandlers() { return FMouse->ElementHandlers(); }

// ---- What the mouse sees of the window ---------------------------------------------------

ui::TDesktop* TfrmDesign::MouseDesktop() { return Desktop; }

// Zooms around the point X, Y, then refreshes the zoom combo so it shows the new value.
void TfrmDesign::ZoomAt(int PerMille, int X, int Y) {
  SetZoom(PerMille, X, Y);
  UpdateZoomCombo();
}

// Starts at the scroll positions, which makes it a desktop rectangle, and is as large as the
// client area.
ui::TRect TfrmDesign::VisibleArea() const {
  return ui::Bounds(sbxDesktop->HorzPosition(), sbxDesktop->VertPosition(), ClientWidth(), ClientHeight());
}

// Any direction other than spHorizontal scrolls vertically.
void TfrmDesign::ScrollView(TSettingPosition Direction, int Value) {
  if (Direction == spHorizontal)
    sbxDesktop->SetHorzPosition(Value);
  else
    sbxDesktop->SetVertPosition(Value);
}

// Without a host the mouse always works with the arrow tool.
TDesignTool TfrmDesign::MouseTool() const { return FHost ? FHost->Tool() : toolArrow; }

// Sets the host back to the arrow after one use, unless its tool is sticky; without a host nothing
// changes.
void TfrmDesign::ToolUsed() {
  if (FHost && !FHost->StickyTool()) FHost->SetTool(toolArrow);
}

const TDesignSelection& TfrmDesign::SelectedElements() const { return FSelection; }

TRelation* TfrmDesign::RelationAt(const ui::TPoint& P) const { return VisualModel->RelationAt(P); }

// P is a desktop position; it is mapped to the screen through the desktop widget before the host
// shows the menu.
void TfrmDesign::PopupMenu(TDesignMenu Menu, ui::TPoint P) {
  if (FHost) FHost->PopupMenu(this, Menu, Desktop->mapToGlobal(QPoint(P.x, P.y)));
}

void TfrmDesign::EditElement(TMorvikGraphic* Element) {
  if (FHost) FHost->EditElement(this, Element);
}

// ---- Selection -----------------------------------------------------------------------------

TResizeBox* TfrmDesign::ResizeBoxOf(const TRectangle* Element) const {
  return ::ResizeBoxOf(Desktop, Element);
}

// Already selected or held elements, entry points, and anything that is neither a box nor a
// relation are ignored.
void TfrmDesign::Select(TMorvikGraphic* Element) {
  if (!Element || Element->Selected()) return;
  if (FSelection.Holds(Element)) return;
  if (Element->IsEntryPoint()) return;
  TRectangle* rectangle = AsBox(Element);
  TLine* line = Element->DiagramKind() == TDiagramKind::Relation ? static_cast<TRelation*>(Element) : nullptr;
  if (!rectangle && !line) return;
  // A relation is only ever selected alone. Selecting a line clears everything, and selecting a
  // box clears a selection whose first element is not a box. Boxes can therefore gather into a
  // multiple selection, but lines cannot.
  if (line || (!FSelection.empty() && !AsBox(FSelection.front()))) ClearSelection();
  if (rectangle) {
    // Raised so its handles and the box itself draw over the boxes around it.
    rectangle->BringToFront();
    const bool resize = rectangle->CanResize(), move = rectangle->CanMove();
    // Made at 100 % and placed at the zoom as the zoom places every handle.
    TResizeBox* handles = CreateResizeBox(Desktop, 1000, 1000,
                                          {.Host = rectangle,
                                           .State = FSelection.empty() ? rsSelectedAsOne : rsSelectedAsMany,
                                           .EnableResize = resize,
                                           .EnableMove = move},
                                          ElementHandlers());
    // Handles are placed only after they exist, through the zoom object, so they match the
    // window's zoom.
    FDesignZoom->PlaceMade({handles});
  } else {
    // The line's handles are made here and then found again on the desktop to be placed at the
    // zoom.
    CreateResizeLine(Desktop, 1000, 1000, true, line, ElementHandlers());
    FDesignZoom->PlaceMade(::ResizeLinesOf(Desktop, line));
  }
  FSelection.Add(Element);
  Element->SetSelected(true);
  // The first box's handles were made as rsSelectedAsOne. When a second element joins, they switch
  // to the multiple state. For example, selecting A gives A one; then selecting B makes B many and
  // switches A to many.
  if (FSelection.size() == 2)
    if (TRectangle* first = AsBox(FSelection.front()))
      if (TResizeBox* box = ResizeBoxOf(first)) box->SetState(rsSelectedAsMany);
}

// A null element is ignored. An element that is neither held nor marked selected still goes
// through Remove and the single-state refresh.
void TfrmDesign::Deselect(TMorvikGraphic* Element) {
  if (!Element) return;
  const bool chosen = FSelection.Holds(Element);
  // A move carries the selection as it was: a selection that changes under it ends it.
  if (chosen) FMouse->SelectionChanging();
  // Handles are made for an element only as it is selected, so one that is not has none to
  // look for (a deletion deselects every element it takes).
  const bool handles = chosen || Element->Selected();
  Element->SetSelected(false);
  if (handles) DeleteHandles(Element);
  // Removal comes after the handles go, and the refresh then puts a lone remaining box back into
  // rsSelectedAsOne.
  FSelection.Remove(Element);
  ShowSingleSelection();
}

// A box has one resize box. A relation may have several resize lines, and every one found on the
// desktop is deleted. Other kinds have no handles here.
void TfrmDesign::DeleteHandles(TMorvikGraphic* Element) {
  if (TRectangle* rectangle = AsBox(Element)) {
    delete ResizeBoxOf(rectangle);
  } else if (Element->DiagramKind() == TDiagramKind::Relation) {
    for (ui::TControl* end : ::ResizeLinesOf(Desktop, static_cast<TRelation*>(Element))) delete end;
  }
}

// Only a selection of exactly one box changes state. A single relation, or an empty selection, is
// left as it is.
void TfrmDesign::ShowSingleSelection() {
  if (FSelection.size() == 1)
    if (TRectangle* only = AsBox(FSelection.front()))
      if (TResizeBox* box = ResizeBoxOf(only)) box->SetState(rsSelectedAsOne);
}

// Called by DeselectAllBut's guard with the list it took. The single-selection state is refreshed
// only when PutBack reports true.
void TfrmDesign::KeepSelected(const std::vector<TMorvikGraphic*>& Chosen) {
  if (FSelection.PutBack(Chosen)) ShowSingleSelection();
}

void TfrmDesign::ClearSelection() { DeselectAllBut(nullptr); }

void TfrmDesign::DeselectAllBut(TMorvikGraphic* Element) {
  // All deselections are painted together when the batch ends.
  const ui::TDesktop::TUpdateBatch painted(*Desktop);
  // Taken whole, so that no deselection moves the rest of the list.
  const std::vector<TMorvikGraphic*> chosen = FSelection.TakeOrder();
  // The guard runs however the loop ends, including when a deselection throws.
  const ui::TScopeGuard rest([this, &chosen] { KeepSelected(chosen); });
  // The Holds check skips elements that an earlier deselection has already taken out.
  for (TMorvikGraphic* s : chosen)
    if (s != Element && FSelection.Holds(s)) Deselect(s);
}

// A null element clears the selection. An element that is already selected stays selected without
// new handles.
void TfrmDesign::SelectOnly(TMorvikGraphic* Element) {
  DeselectAllBut(Element);
  if (Element && !Element->Selected()) Select(Element);
}

// ---- Creation ------------------------------------------------------------------------------

void TfrmDesign::ElementAdded(TMorvikGraphic* Element) {
  // The browser node comes first, then the optional OnElementAdded callback.
  AddBrowserNode(Element);
  if (OnElementAdded) OnElementAdded(Element);
}

// The new element ends up as the only selection, and the tool is reset afterwards unless it is
// sticky.
void TfrmDesign::NewElementPlaced(TMorvikGraphic* Element, TModifiedKind Kind) {
  ElementAdded(Element);
  SetModified(true, Kind);
  ClearSelection();
  Select(Element);
  ToolUsed();
}

// If Steps throws, the half-placed element is deleted by the deletion for its kind and the
// exception is rethrown. A creator therefore never returns a pointer to a deleted element.
void TfrmDesign::PlaceNewElement(TMorvikGraphic* Element, const std::function<void()>& Steps) {
  try {
    Steps();
  } catch (...) {
    // The deletions take an element out of the lists it is not in yet as well.
    switch (Element->DiagramKind()) {
      case TDiagramKind::Entity: DeleteEntity(static_cast<TEntity*>(Element)); break;
      case TDiagramKind::Relation: DeleteRelation(static_cast<TRelation*>(Element)); break;
      case TDiagramKind::Note: DeleteNote(static_cast<TNote*>(Element)); break;
      case TDiagramKind::TextLabel: DeleteTextLabel(static_cast<TTextLabel*>(Element)); break;
      case TDiagramKind::ProjectInfo: DeleteProjectInfo(static_cast<TProjectInfo*>(Element)); break;
      case TDiagramKind::EntryPoint: DeleteEntryPoint(static_cast<TEntryPoint*>(Element)); break;
      // Kinds without a deletion of their own are freed directly.
      default: delete Element; break;
    }
    throw;
  }
}

// Only the left button makes an entity. Any other button returns null, and the creation box is
// freed in both cases.
TEntity* TfrmDesign::CreateEntityAt(ui::TMouseButton Button, int X, int Y) {
  // Whatever the release does, the creation box goes.
  const ui::TScopeGuard box([this] { FMouse->FreeCreationBox(); });
  TEntity* entity = nullptr;
  if (Button == ui::TMouseButton::mbLeft) {
    const ui::TRect r = FMouse->PlacementRect(X, Y);
    // The number names the entity, so each new entity gets Entity_n with the first free n.
    const int n = VisualModel->NextFreeEntityNumber();
    entity = CreateEntity(Desktop, Zoom(), 1000, QStringLiteral("Entity_%1").arg(n),
                          QStringLiteral("Entita_%1").arg(n), r.Left, r.Top, r.Width(), r.Height(), true,
                          false, true, ElementHandlers());
    PlaceNewElement(entity, [&] {
      // The box is held inside the desktop before it is bound and added, so the model never sees
      // it out of bounds.
      KeepInsideDesktop(entity);
      // Bound with no table. The relation creator below likewise binds only complete relations,
      // also with no reference.
      BindEntityToTable(entity, nullptr);
      VisualModel->AddEntity(entity);
      NewElementPlaced(entity, mkCreation);
    });
  }
  return entity;
}

TNote* TfrmDesign::CreateNoteAt(ui::TMouseButton Button, int X, int Y) {
  const ui::TScopeGuard box([this] { FMouse->FreeCreationBox(); });
  TNote* note = nullptr;
  if (Button == ui::TMouseButton::mbLeft) {
    const ui::TRect r = FMouse->PlacementRect(X, Y);
    const int n = VisualModel->NextFreeNoteNumber();
    note = CreateNote(Desktop, Zoom(), 1000, QStringLiteral("Note_%1").arg(n),
                      QStringLiteral("Poznamka %1").arg(n), r.Left, r.Top, r.Width(), r.Height(), false,
                      ElementHandlers());
    PlaceNewElement(note, [&] {
      // Notes are added as drawn: unlike entities and project infos, they are not held inside the
      // desktop.
      VisualModel->AddNote(note);
      NewElementPlaced(note, mkDrawing);
    });
  }
  return note;
}

TTextLabel* TfrmDesign::CreateTextLabelAt(ui::TMouseButton Button, int X, int Y) {
  const ui::TScopeGuard box([this] { FMouse->FreeCreationBox(); });
  TTextLabel* label = nullptr;
  if (Button == ui::TMouseButton::mbLeft) {
    const ui::TRect r = FMouse->PlacementRect(X, Y);
    const int n = VisualModel->NextFreeTextLabelNumber();
    label = CreateTextLabel(Desktop, Zoom(), 1000, QStringLiteral("TextLabel_%1").arg(n),
                            QStringLiteral("Text %1").arg(n), r.Left, r.Top, ElementHandlers());
    PlaceNewElement(label, [&] {
      // The look of free labels, at the window's zoom.
      if (const TDesignSamples* samples = TDesignSamples::Current()) {
        // The sample look is copied onto a scratch label owned by a local owner, so the shared
        // sample itself is never scaled.
        ui::TComponent owner(nullptr);
        auto* look = new TTextLabel(&owner);
        TDesignSamples::CopyLook(look, samples->DefFreeTextLabel);
        // Scales from 100 % to the window's zoom. For example, at 1500 the sample's sizes grow by
        // half before being copied onto the new label.
        if (Zoom() != 1000) look->ChangeScale(Zoom(), 1000);
        TDesignSamples::CopyLook(label, look);
        // Keeps the clicked position and takes the size from the copied look.
        label->SetBounds(r.Left, r.Top, label->Width(), label->Height());
      }
      VisualModel->AddTextLabel(label);
      NewElementPlaced(label, mkDrawing);
    });
  }
  return label;
}

TProjectInfo* TfrmDesign::CreateProjectInfoAt(ui::TMouseButton Button, int X, int Y) {
  const ui::TScopeGuard box([this] { FMouse->FreeCreationBox(); });
  TProjectInfo* info = nullptr;
  // A model holds at most one project info; once it has one, a click makes nothing.
  if (Button == ui::TMouseButton::mbLeft && !VisualModel->ProjectInfo) {
    const ui::TRect r = FMouse->PlacementRect(X, Y);
    info = CreateProjectInfo(Desktop, Zoom(), 1000, QStringLiteral("ProjectInfo_0"), r.Left, r.Top, true,
                             QString(), QString(), QString(), QString(), QString(), QString(),
                             VisualModel->DBModelName, VisualModel->CreatedAt, VisualModel->UpdatedAt,
                             ElementHandlers());
    PlaceNewElement(info, [&] {
      KeepInsideDesktop(info);
      // Unlike other boxes, it is selected before it is stored in the model, and the tool is reset
      // below rather than through ToolUsed.
      SetModified(true, mkDrawing);
      ClearSelection();
      Select(info);
      VisualModel->SetProjectInfo(info);
      ElementAdded(info);
    });
  }
  // Any left click sets the arrow tool, even when no project info was made, whether or not the
  // tool is sticky.
  if (Button == ui::TMouseButton::mbLeft && FHost) FHost->SetTool(toolArrow);
  return info;
}

// Tools other than these four make nothing.
void TfrmDesign::CreateBoxAt(TDesignTool Tool, ui::TMouseButton Button, int X, int Y) {
  switch (Tool) {
    case toolEntity: CreateEntityAt(Button, X, Y); break;
    case toolNote: CreateNoteAt(Button, X, Y); break;
    case toolTextLabel: CreateTextLabelAt(Button, X, Y); break;
    case toolProjectInfo: CreateProjectInfoAt(Button, X, Y); break;
    default: break;
  }
}

TRelation* TfrmDesign::AddRelation(TRectangle* Base, ui::TPoint BaseAt, TRectangle* Target,
                                   ui::TPoint TargetAt) {
  const int n = VisualModel->NextFreeRelationNumber();
  TRelation* relation =
      CreateRelation(Desktop, Zoom(), 1000, QStringLiteral("Relation_%1").arg(n), Base, BaseAt.x, BaseAt.y,
                     Target, TargetAt.x, TargetAt.y, rkNone, ElementHandlers());
  // CreateRelation may return null, and then nothing is added and null is returned.
  if (relation) {
    PlaceNewElement(relation, [&] {
      // Only a relation joined at both ends gets a reference. An incomplete one is added without
      // one.
      if (TVisualModel::IsRelationComplete(relation)) BindRelationToReference(relation, nullptr);
      VisualModel->AddRelation(relation);
      ElementAdded(relation);
      // A new relation is not selected and leaves the tool as it is, unlike the boxes.
      SetModified(true, mkCreation);
    });
  }
  return relation;
}

TEntryPoint* TfrmDesign::CreateEntryPointFor(TEntity* Entity, ui::TMouseButton Button) {
  // A non-left button or a missing entity returns before the tool is reset.
  if (Button != ui::TMouseButton::mbLeft || !Entity) return nullptr;
  const int n = VisualModel->NextFreeEntryPointNumber();
  TEntryPoint* point = CreateEntryPoint(Desktop, Zoom(), 1000, QStringLiteral("EntryPoint_%1").arg(n), Entity,
                                        ElementHandlers());
  if (point) {
    PlaceNewElement(point, [&] {
      VisualModel->AddEntryPoint(point);
      ElementAdded(point);
      SetModified(true, mkDrawing);
    });
  }
  // Runs even when CreateEntryPoint gave no point.
  ToolUsed();
  return point;
}
