// The schema window's file and clipboard: saving and loading the schema file, save as, and
// copying and pasting elements as clipboard text. Positions are written and read at 100 %:
// zoomed, the window takes them from its zoom memory, once the elements changed at the zoom
// took the road to 100 % and back on their own; where that cannot be done, or the zoom steps
// do not reach 100 %, it works at 100 % and returns to its zoom and view afterwards.
#include "editor/SchemaClipboard.h"
#include "editor/SchemaFile.h"
#include "editor/Repository.h"
#include "editor/VisualModel.h"
#include "editor/ZoomSteps.h"
#include "editor/frmBrowser.h"
#include "editor/frmDesign.h"
#include "Interface/MorvikInterface.h"
#include "diagram/Entity.h"
#include "diagram/EntryPoint.h"
#include "diagram/ProjectInfo.h"
#include "diagram/Relation.h"
#include "diagram/ResizeBox.h"
#include "diagram/ScrolledScrollBox.h"
#include "diagram/TextLabel.h"
#include "ui/Exception.h"
#include "ui/MB.h"
#include "ui/ScopeGuard.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScrollBar>
#include <algorithm>
#include <exception>
#include <functional>
#include <optional>

namespace {

QString FailureText(std::exception_ptr Error) {
  return ui::MessageOf(Error, QStringLiteral("Neznámá chyba."));
}

// The hourglass for the life of a long operation, or until End.
class TBusy {
public:
  explicit TBusy(TDesignHost* Host) : FHost(Host) {
    if (FHost) FHost->SetBusy(true);
  }
  ~TBusy() { End(); }
  TBusy(const TBusy&) = delete;
  TBusy& operator=(const TBusy&) = delete;
  void End() {
    if (FHost) FHost->SetBusy(false);
    FHost = nullptr;
  }

private:
  TDesignHost* FHost;
};

// The program's progress window for the life of a long operation, or until End; started
// with Caption and Max steps when a caption is given.
class TShownProgress {
public:
  TShownProgress(TDesignHost* Host, const char* Caption, int Max) : FHost(Host) {
    if (!FHost) return;
    FHost->ShowProgress(true);
    if (Caption)
      if (Morvik::TProgress* progress = Progress()) progress->Start(Caption, Max);
  }
  ~TShownProgress() { End(); }
  TShownProgress(const TShownProgress&) = delete;
  TShownProgress& operator=(const TShownProgress&) = delete;

  Morvik::TProgress* Progress() const { return FHost ? FHost->ReverseProgress() : nullptr; }
  void Step(const char* Text) {
    if (Morvik::TProgress* progress = Progress()) progress->Step(Text);
  }
  void End() {
    if (FHost) FHost->ShowProgress(false);
    FHost = nullptr;
  }

private:
  TDesignHost* FHost;
};

} // namespace

// ---- View at 100 % ---------------------------------------------------------------------

TfrmDesign::TViewState TfrmDesign::SaveView() const {
  return TViewState{FZoom, sbxDesktop->HorzPosition(), sbxDesktop->VertPosition()};
}

void TfrmDesign::RestoreView(const TViewState& View) noexcept {
  try {
    if (FZoom != View.Zoom) SetZoomCentered(View.Zoom);
    sbxDesktop->SetHorzPosition(View.H);
    sbxDesktop->SetVertPosition(View.V);
  } catch (...) {
    ReportError(FailureText(std::current_exception()));
  }
}

// ---- Geometry at 100 % from the zoom memory ----------------------------------------------

namespace {

// Whether the zoom steps from Zoom, each doubling or halving, reach 100 % exactly.
bool StepsReachFull(int Zoom) {
  if (Zoom <= 0) return false;
  long long z = Zoom;
  while (z < 1000) z *= 2;
  while (z > 1000 && z % 2 == 0) z /= 2;
  return z == 1000;
}

} // namespace

bool TfrmDesign::NaturalGeometryKnown(ui::TPoint& Origin) {
  if (FZoom == 1000 || !StepsReachFull(FZoom)) return false;
  // Elements changed while zoomed take the road to 100 % and back alone, and so does the
  // project block, which measures its texts anew on the road; then the zoom memory knows
  // every element. Should one need more than that, the whole desktop takes the road.
  std::vector<TMorvikGraphic*> unknown = FZoomMemory.Unknown(Desktop);
  if (TMorvikGraphic* info = VisualModel->ProjectInfo; info && Desktop->IndexOfControl(info) >= 0)
    unknown.push_back(info);
  if (!unknown.empty() && !ZoomUnknownThereAndBack(unknown)) return false;
  // The view that the zoom to 100 % about the centre gives, held to the scroll range at 100 %
  // as the scroll bars hold it, and what the zoom there and back would leave remembered.
  const int x = ClientWidth() / 2, y = ClientHeight() / 2;
  const TView before{FZoom, sbxDesktop->HorzPosition(), sbxDesktop->VertPosition(), x, y};
  const ui::TPoint view = ZoomedView(before, 1000);
  Origin = ui::TPoint{std::clamp(view.x, 0, std::max(0, FDesktopWidthPix - ClientWidth())),
                      std::clamp(view.y, 0, std::max(0, FDesktopHeightPix - ClientHeight()))};
  FViewBefore = TView{1000, Origin.x, Origin.y, x, y};
  FViewAfter = before;
  return true;
}

void TfrmDesign::ZoomPasted(const TPastedElements& Pasted) {
  QSet<const ui::TComponent*> made;
  for (TMorvikGraphic* e : Pasted.Selected) made.insert(e);
  for (TRelation* r : Pasted.Relations) made.insert(r);
  for (TEntryPoint* p : Pasted.EntryPoints) made.insert(p);
  // In the orders the zoom takes them in: the desktop's controls for the steps, its
  // components and the document's lists afterwards.
  std::vector<ui::TControl*> controls;
  for (int i = 0; i < Desktop->ControlCount(); ++i)
    if (made.contains(Desktop->Control(i))) controls.push_back(Desktop->Control(i));
  std::vector<ui::TComponent*> components;
  std::vector<TMorvikGraphic*> elements;
  for (int i = 0; i < Desktop->ComponentCount(); ++i) {
    ui::TComponent* c = Desktop->Component(i);
    if (!made.contains(c)) continue;
    components.push_back(c);
    if (auto* element = dynamic_cast<TMorvikGraphic*>(c)) elements.push_back(element);
  }
  std::vector<TRelation*> relations;
  for (TRelation* r : VisualModel->Relations)
    if (made.contains(r)) relations.push_back(r);
  std::vector<TTextLabel*> labels;
  for (TTextLabel* l : VisualModel->TextLabels)
    if (made.contains(l)) labels.push_back(l);
  std::vector<TEntity*> entities;
  for (TEntity* e : VisualModel->Entities)
    if (made.contains(e)) entities.push_back(e);
  FZoomMemory.NoteNatural(elements);
  // The steps of a zoom of the whole desktop: relations routed and entities sized to their
  // texts once the last step is done, labels placed at their final size.
  TZoomSteps steps(*Desktop, entities);
  steps.Hold(relations);
  steps.Run(controls, 1000, FZoom);
  AdjustAfterScaling(FZoom, components, relations, labels);
  for (TRelation* r : relations) r->ChangePositionOfMainLabel();
  FZoomMemory.NoteExpected(elements);
}

bool TfrmDesign::ZoomUnknownThereAndBack(const std::vector<TMorvikGraphic*>& Unknown) {
  // What takes the road: the unknown elements; the relations of an unknown box, and a
  // relation whose label is unknown; both ends of every such relation, which route it; the
  // labels of those relations and the entry points of those boxes, which follow them.
  QSet<const ui::TComponent*> taken;
  std::vector<TMorvikGraphic*> elements;
  std::vector<TRectangle*> boxes;
  std::vector<TRelation*> relations;
  auto take = [&](TMorvikGraphic* Element) {
    if (!Element || taken.contains(Element)) return false;
    taken.insert(Element);
    elements.push_back(Element);
    return true;
  };
  auto takeBox = [&](TRectangle* Box) {
    if (take(Box)) boxes.push_back(Box);
  };
  auto takeRelation = [&](TRelation* Relation) {
    if (take(Relation)) relations.push_back(Relation);
  };
  QSet<TTextLabel*> placed;
  for (TMorvikGraphic* e : Unknown) {
    const TDiagramKind kind = e->DiagramKind();
    if (kind == TDiagramKind::Relation)
      takeRelation(static_cast<TRelation*>(e));
    else if (kind == TDiagramKind::TextLabel && e->Tag() != 0)
      placed.insert(static_cast<TTextLabel*>(e));
    else if (kind == TDiagramKind::EntryPoint)
      takeBox(static_cast<TEntryPoint*>(e)->Entity());
    else if (TRectangle* box = AsBox(e))
      takeBox(box);
    else
      return false;
    take(e);
  }
  if (!placed.isEmpty())
    for (TRelation* r : VisualModel->Relations)
      if (placed.remove(r->MainLabel())) takeRelation(r);
  // A label whose relation is gone is a box like any other.
  for (TTextLabel* label : std::as_const(placed)) boxes.push_back(label);
  bool plain = true; // every line a relation
  auto relationsOf = [&plain](TRectangle* Box, const std::function<void(TRelation*)>& Each) {
    for (int slot = 0; slot < Box->SlotCount(); ++slot)
      if (TLine* line = Box->GetLine(slot)) {
        if (line->DiagramKind() == TDiagramKind::Relation)
          Each(static_cast<TRelation*>(line));
        else
          plain = false;
      }
  };
  const size_t unknownBoxes = boxes.size();
  for (size_t i = 0; i < unknownBoxes; ++i) relationsOf(boxes[i], takeRelation);
  for (size_t i = 0; i < relations.size(); ++i) {
    takeBox(relations[i]->Base());
    takeBox(relations[i]->Target());
    take(relations[i]->MainLabel());
  }
  // The other relations of those boxes are routed again where they end, as the zoom back
  // routes every relation.
  std::vector<TRelation*> others;
  QSet<const TRelation*> seen;
  for (TRectangle* box : boxes) {
    if (TEntryPoint* point = dynamic_cast<TEntryPoint*>(box->EntryPoint())) take(point);
    relationsOf(box, [&](TRelation* r) {
      if (!taken.contains(r) && !seen.contains(r)) {
        seen.insert(r);
        others.push_back(r);
      }
    });
  }
  if (!plain) return false;
  // The handles of the elements follow them.
  std::vector<ui::TControl*> controls(elements.begin(), elements.end());
  for (TMorvikGraphic* e : elements) {
    if (TRectangle* box = AsBox(e)) {
      if (TResizeBox* handles = ResizeBoxOf(box)) controls.push_back(handles);
    } else if (e->DiagramKind() == TDiagramKind::Relation) {
      for (const char* end : {"_T", "_B"})
        if (auto* handle = dynamic_cast<ui::TControl*>(
                Desktop->FindComponent(QStringLiteral("ResLine_") + e->Name() + QLatin1String(end))))
          controls.push_back(handle);
    }
  }
  // In the orders the zoom takes them in: the desktop's controls for the steps, its
  // components afterwards.
  auto inOrder = [&controls](const std::function<int(const ui::TControl*)>& IndexOf) {
    std::vector<std::pair<int, ui::TControl*>> ordered;
    ordered.reserve(controls.size());
    for (ui::TControl* c : controls) ordered.emplace_back(IndexOf(c), c);
    std::sort(ordered.begin(), ordered.end());
    std::vector<ui::TControl*> sorted;
    sorted.reserve(ordered.size());
    for (auto& [index, c] : ordered)
      if (index >= 0) sorted.push_back(c);
    return sorted;
  };
  const std::vector<ui::TControl*> stepped =
      inOrder([this](const ui::TControl* C) { return Desktop->IndexOfControl(C); });
  const std::vector<ui::TControl*> owned =
      inOrder([this](const ui::TControl* C) { return Desktop->IndexOfComponent(C); });
  if (stepped.size() != controls.size() || owned.size() != controls.size()) return false;
  const std::vector<ui::TComponent*> components(owned.begin(), owned.end());
  std::vector<TEntity*> entities;
  std::vector<TTextLabel*> labels;
  for (ui::TControl* c : owned) {
    const auto* a = dynamic_cast<TMorvikAbstract*>(c);
    if (!a) continue;
    if (a->DiagramKind() == TDiagramKind::Entity) entities.push_back(static_cast<TEntity*>(c));
    if (a->DiagramKind() == TDiagramKind::TextLabel) labels.push_back(static_cast<TTextLabel*>(c));
  }
  std::vector<TRelation*> routed = relations;
  std::vector<TTextLabel*> placedLabels = labels;
  for (TRelation* r : others) {
    routed.push_back(r);
    if (TTextLabel* label = r->MainLabel(); label && !taken.contains(label)) placedLabels.push_back(label);
  }

  TZoomSteps steps(*Desktop, entities);
  // The other relations stay held until the road ends, where their ends stand again.
  steps.Hold(routed);
  // To 100 %: what the zoom remembered of the unchanged ones, the rest as the steps give it.
  FZoomMemory.ForgetChanged(elements);
  steps.Run(stepped, FZoom, 1000);
  FZoomMemory.RestoreNatural(elements);
  AdjustAfterScaling(1000, components, relations, labels);
  for (ui::TComponent* c : components)
    if (auto* a = dynamic_cast<TMorvikAbstract*>(c)) a->AdjustScaling(-1);
  FZoomMemory.RestoreNatural(elements);
  // Labels placed at 100 % and remembered there, as the zoom that leaves 100 % remembers
  // every element.
  for (TRelation* r : relations) r->ChangePositionOfMainLabel();
  FZoomMemory.NoteNatural(elements);
  // And back.
  steps.Hold(relations);
  steps.Run(stepped, 1000, FZoom);
  AdjustAfterScaling(FZoom, components, routed, placedLabels);
  for (TRelation* r : routed) r->ChangePositionOfMainLabel();
  FZoomMemory.NoteExpected(elements);
  FZoomMemory.NoteExpected(std::vector<TMorvikGraphic*>(others.begin(), others.end()));
  return true;
}

// ---- TSchemaHost ------------------------------------------------------------------------

ui::TDesktop* TfrmDesign::SchemaDesktop() { return Desktop; }
TVisualModel& TfrmDesign::SchemaDocument() { return *VisualModel; }
Morvik::TModel* TfrmDesign::SchemaModel() { return Model; }
int TfrmDesign::SchemaZoom() const { return FMakingAtFull ? 1000 : FZoom; }
TElementHandlers TfrmDesign::SchemaHandlers() { return ElementHandlers(); }
void TfrmDesign::AddToBrowser(TMorvikGraphic* Element) { ElementAdded(Element); }

void TfrmDesign::RemoveFromBrowser(const std::vector<TMorvikGraphic*>& Elements) {
  if (!Browser) return;
  const TNodeRemovalRun removals(Browser);
  for (TMorvikGraphic* element : Elements) Browser->RemoveElementNode(element);
}

void TfrmDesign::RunModelCheck() {
  CheckModel();
  if (OnModelChecked) OnModelChecked();
}

// ---- Saving -----------------------------------------------------------------------------

bool TfrmDesign::Save() { return VisualModel->FileName.isEmpty() ? SaveAs() : SaveSchema(); }

bool TfrmDesign::SaveAs() {
  const QString preset = VisualModel->FileName.isEmpty() ? VisualModel->SchemeName : VisualModel->FileName;
  const QString chosen = FHost ? FHost->AskSaveFileName(preset) : QString();
  if (chosen.isEmpty()) return false;
  if (QFileInfo::exists(chosen) &&
      MB(QStringLiteral("Soubor ") + chosen + QStringLiteral(" existuje.\nPřepsat?"),
         QStringLiteral("Soubor existuje"), mtConfirmation, MsgButtons({mbOK, mbCancel}), mbOK) != mrOk)
    return false;
  // The window takes the new name only when the schema is in its new file.
  if (!SaveSchemaTo(chosen)) return false;
  SetFileName(chosen, QString());
  return true;
}

bool TfrmDesign::SaveSchema() { return SaveSchemaTo(VisualModel->FileName); }

bool TfrmDesign::SaveSchemaTo(const QString& Path) {
  TBusy busy(FHost);
  TShownProgress progress(FHost, "Ukládání schématu", 7);
  const TViewState view = SaveView();
  try {
    ui::TPoint origin;
    std::optional<TNaturalGeometry> natural;
    if (NaturalGeometryKnown(origin)) {
      natural.emplace(FZoomMemory);
    } else {
      if (FZoom != 1000) SetZoomCentered(1000);
      origin = ui::TPoint{sbxDesktop->HorzPosition(), sbxDesktop->VertPosition()};
    }
    const TStoredGeometry& geometry =
        natural ? static_cast<const TStoredGeometry&>(*natural) : TStoredGeometry::Own();
    const TSchemaDesktop desktop{FDesktopWidthPag, FDesktopHeightPag, FDesktopWidthPix, FDesktopHeightPix};
    // The schema goes into the file as it is written.
    TRepository store(TRepository::TStreamed{Path});
    WriteSchema(store, *VisualModel, Model, desktop, origin, progress.Progress(), geometry);
    RestoreView(view);
    progress.Step("Fyzické uložení souboru na disk");
    // The store replaces the file only when all of it was written.
    store.SaveToFile(Path);
  } catch (...) {
    RestoreView(view);
    progress.End();
    busy.End();
    const QString message = FailureText(std::current_exception());
    if (FHost) FHost->ShowJoinedMessage(QStringLiteral("Chyba při ukládání schématu."), message);
    return false;
  }
  SetModified(false, mkNothing);
  if (FHost) FHost->AddReopenFile(Path);
  progress.End();
  return true;
}

// ---- Loading ----------------------------------------------------------------------------

bool TfrmDesign::LoadSchema() {
  // The desktop is painted once when the elements stand.
  const ui::TDesktop::TUpdateBatch painted(*Desktop);
  TBusy busy(FHost);
  TShownProgress progress(FHost, "Načítání schématu", 7);
  bool loaded = false;
  try {
    TRepository store;
    progress.Step("Fyzické načtení souboru z disku");
    store.LoadFromFile(VisualModel->FileName);
    progress.Step("Základní nastavení schématu");
    const TSchemaIdentity identity = ReadSchemaIdentity(store);
    if (!BindModel(identity.DLLFileName, identity.DBModelName, identity.DLLVersion))
      throw ui::Exception(QStringLiteral("Nepodařilo se načíst příslušnou DLL knihovnu!"));
    ReadSchemaModel(store, Model);
    if (FZoom != 1000) SetZoomCentered(1000);
    const TSchemaDesktop desktop = ReadSchemaDesktop(store);
    SetDesktopSize(desktop.WidthPag, desktop.HeightPag, desktop.WidthPix, desktop.HeightPix);
    const ui::TPoint origin = ReadViewOrigin(store, ui::TPoint{HorzRange() / 2, VertRange() / 2});
    sbxDesktop->SetHorzPosition(origin.x);
    sbxDesktop->SetVertPosition(origin.y);
    ReadSchemaElements(*this, store, origin, progress.Progress());
    loaded = true;
  } catch (...) {
    progress.End();
    const QString message = FailureText(std::current_exception());
    if (FHost) FHost->ShowJoinedMessage(QStringLiteral("Chyba při načítání schématu."), message);
  }
  KeepAllInsideDesktop();
  UpdateCaption();
  SetModified(false, mkModel);
  progress.End();
  if (loaded) RunModelCheck();
  return loaded;
}

// ---- Clipboard --------------------------------------------------------------------------

bool TfrmDesign::CopyToClipboard() {
  const TViewState view = SaveView();
  QString text;
  try {
    ui::TPoint origin;
    if (NaturalGeometryKnown(origin)) {
      text = CopySchemaText(*VisualModel, Selection, origin, TNaturalGeometry(FZoomMemory));
    } else {
      if (FZoom != 1000) SetZoomCentered(1000);
      text = CopySchemaText(*VisualModel, Selection,
                            ui::TPoint{sbxDesktop->HorzPosition(), sbxDesktop->VertPosition()});
    }
  } catch (...) {
    RestoreView(view);
    const QString message = FailureText(std::current_exception());
    if (FHost) FHost->ShowJoinedMessage(QStringLiteral("Chyba při ukládání do schránky."), message);
    return false;
  }
  RestoreView(view);
  QGuiApplication::clipboard()->setText(text);
  return true;
}

bool TfrmDesign::PasteFromClipboard() {
  TBusy busy(FHost);
  TShownProgress progress(FHost, nullptr, 0);
  const TViewState view = SaveView();
  const QString text = QGuiApplication::clipboard()->text();
  TPastedElements pasted;
  TPasteResult result = TPasteResult::NoSchemaData;
  bool pastedZoomed = false;
  try {
    // The desktop is painted once when the elements stand, and again once they are selected.
    const ui::TDesktop::TUpdateBatch painted(*Desktop);
    ui::TPoint origin;
    const bool natural = NaturalGeometryKnown(origin);
    if (!natural) {
      if (FZoom != 1000) SetZoomCentered(1000);
      origin = ui::TPoint{sbxDesktop->HorzPosition(), sbxDesktop->VertPosition()};
    }
    ClearSelection();
    // Zoomed out, the elements are made at 100 % and then zoomed alone, as the zoom back from
    // 100 % would zoom them.
    {
      FMakingAtFull = natural;
      const ui::TScopeGuard made([this] { FMakingAtFull = false; });
      result = PasteSchemaText(*this, text, origin, &pasted);
    }
    if (natural && result == TPasteResult::Pasted) ZoomPasted(pasted);
    pastedZoomed = natural;
  } catch (...) {
    // The paste took away again what it had made.
    RestoreView(view);
    progress.End();
    busy.End();
    const QString message = FailureText(std::current_exception());
    if (FHost) FHost->ShowJoinedMessage(QStringLiteral("Chyba při načítání ze schránky"), message);
    return false;
  }
  RestoreView(view);
  if (result != TPasteResult::Pasted) {
    progress.End();
    busy.End();
  }
  if (result == TPasteResult::OtherModel)
    MB(IncompatibleModelText, QStringLiteral("Chyba!"), mtError, MsgButtons({mbOK}));
  if (result != TPasteResult::Pasted) return false;
  const ui::TDesktop::TUpdateBatch selected(*Desktop);
  for (TMorvikGraphic* element : pasted.Selected) Select(element);
  KeepAllInsideDesktop();
  // The change runs the model check into the error list once; those waiting for it are told.
  SetModified(true, mkModel);
  // The change stamps the project block, which sizes it to its texts; at 100 % that had
  // happened before the zoom back, which remembers the block as it stands now.
  if (pastedZoomed && VisualModel->ProjectInfo) FZoomMemory.NoteExpected({VisualModel->ProjectInfo});
  progress.End();
  if (OnModelChecked) OnModelChecked();
  return true;
}

void TfrmDesign::Cut() {
  // Nothing is deleted that the clipboard does not hold.
  if (CopyToClipboard()) DeleteSelection();
}
