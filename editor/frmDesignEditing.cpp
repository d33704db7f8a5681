// The schema window's editing side: its component browser and error list, the model check
// that every structural change re-runs, the deletion of elements together with their
// plug-in objects, relation labels, and the property commands that open each element's
// dialog through the host.

#include "editor/frmDesign.h"

#include "Interface/MorvikInterface.h"
#include "diagram/Entity.h"
#include "diagram/EntryPoint.h"
#include "diagram/Note.h"
#include "diagram/ProjectInfo.h"
#include "diagram/Relation.h"
#include "diagram/ScrolledScrollBox.h"
#include "diagram/TextLabel.h"
#include "editor/PluginText.h"
#include "editor/VisualModel.h"
#include "editor/frmBrowser.h"
#include "editor/frmErrorBrowser.h"
#include "ui/ScopeGuard.h"

#include <algorithm>

namespace {

// The relation whose label Element is, or null.
TRelation* RelationOfLabel(const TMorvikGraphic* Element) {
  // Only an element of kind TextLabel is cast. Any other kind, or null, gives null, and a label
  // may itself return a null relation.
  return Element && Element->DiagramKind() == TDiagramKind::TextLabel
             ? static_cast<const TTextLabel*>(Element)->Relation()
             : nullptr;
}

} // namespace

// ---- Browsers ----------------------------------------------------------------------------

void TfrmDesign::CreateBrowsers() {
  Browser = new TfrmBrowser(this, this);
  // The error browser is built with Browser, so Browser has to be created first.
  ErrorBrowser = new TfrmErrorBrowser(this, Browser, this);
}

void TfrmDesign::AddBrowserNode(TMorvikGraphic* Element) {
  if (!Browser || !Element) return;
  // A null element, a missing browser or a kind with no case adds no node.
  switch (Element->DiagramKind()) {
    case TDiagramKind::Entity: Browser->AddEntityNode(static_cast<TEntity*>(Element)); break;
    case TDiagramKind::EntryPoint: Browser->AddEntryPointNode(static_cast<TEntryPoint*>(Element)); break;
    case TDiagramKind::Note: Browser->AddNoteNode(static_cast<TNote*>(Element)); break;
    case TDiagramKind::TextLabel: Browser->AddTextLabelNode(static_cast<TTextLabel*>(Element)); break;
    case TDiagramKind::Relation: Browser->AddRelationNode(static_cast<TRelation*>(Element)); break;
    case TDiagramKind::ProjectInfo: Browser->AddProjectInfoNode(static_cast<TProjectInfo*>(Element)); break;
    default: break;
  }
}

void TfrmDesign::FindSelectedInBrowser() {
  // Acts only when exactly one element is selected. A relation's label is shown in the browser as
  // its relation.
  if (Selection.size() != 1 || !Browser) return;
  TMorvikGraphic* element = Selection.front();
  if (TRelation* relation = RelationOfLabel(element)) element = relation;
  Browser->ShowElement(element);
}

// ---- TBrowserHost ------------------------------------------------------------------------

TVisualModel* TfrmDesign::DesignDocument() { return VisualModel.get(); }

Morvik::TModel* TfrmDesign::DesignModel() { return Model; }

// Each axis is checked on its own. For example, a box 200 wide at Left 900, with the view at 0 and
// 800 wide, sets the horizontal position to 900 + 100 - 400 = 600.
void TfrmDesign::ScrollIntoView(const ui::TControl* Element) {
  if (!Element) return;
  const int h = sbxDesktop->HorzPosition(), v = sbxDesktop->VertPosition();
  const int w = ClientWidth(), ht = ClientHeight();
  // A box not wholly in view is brought to the middle of the view.
  if (Element->Left() < h || Element->Left() + Element->Width() > h + w)
    sbxDesktop->SetHorzPosition(Element->Left() + Element->Width() / 2 - w / 2);
  if (Element->Top() < v || Element->Top() + Element->Height() > v + ht)
    sbxDesktop->SetVertPosition(Element->Top() + Element->Height() / 2 - ht / 2);
}

void TfrmDesign::LocateElement(TMorvikGraphic* Element) {
  if (!Element) return;
  ScrollIntoView(Element);
  SelectOnly(Element);
}

void TfrmDesign::PopupElementMenu(TMorvikGraphic* Element, const QPoint& Pos) {
  if (!Element || !FHost) return;
  // Only boxes and relations get a menu; every other kind is ignored.
  if (Element->IsBox() || Element->DiagramKind() == TDiagramKind::Relation)
    FHost->PopupMenu(this, MenuOf(Element), Pos);
}

bool TfrmDesign::EditModelAt(const Morvik::TCheckRecord* Record) {
  // Without a host or a bound model, false is returned and no dialog is asked for.
  return FHost && Model && FHost->EditModel(this, Record);
}

bool TfrmDesign::EditEntityAt(TEntity* Entity, const Morvik::TCheckRecord* Record) {
  return FHost && Entity && Model && FHost->EditEntity(this, Entity, Record);
}

bool TfrmDesign::EditRelationAt(TRelation* Relation, const Morvik::TCheckRecord* Record) {
  if (!FHost || !Relation || !Model) return false;
  // Goes through EditRelation, so a relation edited from the error list keeps its label in step
  // like one edited from the desktop.
  return EditRelation(Relation, Record);
}

void TfrmDesign::DockedWindowHidden(QWidget* Window) {
  // Each docked window is matched by identity to its own dock side; any other window is ignored.
  if (Window && Window == Browser)
    pnLeftDockUnDock();
  else if (Window && Window == ErrorBrowser)
    pnBottomDockUnDock();
}

// ---- Deleting ----------------------------------------------------------------------------

namespace {

bool HasName(const Morvik::TReference* Reference) {
  const char* name = Reference ? Reference->GetName() : nullptr;
  // False for a null reference, a null name or an empty name.
  return name && *name;
}

bool BetweenEntities(const TRelation* Relation) {
  // Both ends have to exist and be entities; a relation that touches a note or a label fails.
  return Relation && Relation->Base() && Relation->Base()->DiagramKind() == TDiagramKind::Entity &&
         Relation->Target() && Relation->Target()->DiagramKind() == TDiagramKind::Entity;
}

// The model's references by table for the life of a deletion: made when none is kept yet, so
// that the deletions nested in it share the outermost one.
class TReferenceScope {
public:
  TReferenceScope(std::unique_ptr<TReferenceIndex>& Slot, const Morvik::TModel* Model)
      : FSlot(Slot), FOwn(!Slot && Model) {
    if (FOwn) FSlot = std::make_unique<TReferenceIndex>(*Model);
  }
  ~TReferenceScope() {
    if (FOwn) FSlot.reset();
  }
  TReferenceScope(const TReferenceScope&) = delete;
  TReferenceScope& operator=(const TReferenceScope&) = delete;

private:
  // Held by reference, so the slot has to outlive the scope.
  std::unique_ptr<TReferenceIndex>& FSlot;
  bool FOwn;
};

// A run of removals of the window's document and of its browser's nodes together.
class TDeletionRun {
public:
  TDeletionRun(TVisualModel& Document, TfrmBrowser* Browser, std::size_t Expected = 0)
      : FDocument(Document, Expected), FNodes(Browser) {}

private:
  // Members are built in declaration order and destroyed in reverse: the document run starts
  // before the node run and ends after it.
  TRemovalRun FDocument;
  TNodeRemovalRun FNodes;
};

// The one selected element when it is a T, else null.
template <class T>
T* OnlySelected(const std::vector<TMorvikGraphic*>& Selection) {
  // The dynamic_cast makes a single selected element of another type give null, as does a
  // selection of any other size.
  return Selection.size() == 1 ? dynamic_cast<T*>(Selection.front()) : nullptr;
}

} // namespace

void TfrmDesign::DeleteSelection() {
  // The model change is marked whatever the selection held, even when it was empty.
  DeleteSelectionElements();
  SetModified(true, mkModel);
}

void TfrmDesign::DeleteSelectionElements() {
  const ui::TDesktop::TUpdateBatch painted(*Desktop);
  if (FHost) FHost->SetBusy(true);
  // The guard resets the busy state on every exit, including a deletion that throws.
  const ui::TScopeGuard busy([this] {
    if (FHost) FHost->SetBusy(false);
  });
  // One reference index serves every deletion below; the scopes opened in DeleteEntity find it and
  // share it.
  const TReferenceScope references(FReferenceIndex, Model);
  // Room for the marks of the selection and of its boxes' relations (which go with them).
  std::size_t expected = Selection.size();
  for (const TMorvikGraphic* element : Selection)
    if (element->IsBox())
      expected += static_cast<std::size_t>(static_cast<const TRectangle*>(element)->LineCount());
  const TDeletionRun removals(*VisualModel, Browser, expected);
  // The selection is taken whole and walked in its order: each element is deselected just
  // before it goes, and one that went with an earlier one is passed over. Should a deletion
  // fail, what is left of it is the selection again.
  const std::vector<TMorvikGraphic*> chosen = FSelection.TakeOrder();
  const ui::TScopeGuard rest([this, &chosen] { KeepSelected(chosen); });
  for (TMorvikGraphic* element : chosen) {
    if (!FSelection.Holds(element)) continue;
    Deselect(element);
    // An entry point, or any kind without a case, is only deselected here; an entity's entry point
    // is deleted with its entity.
    switch (element->DiagramKind()) {
      case TDiagramKind::Relation: DeleteRelation(static_cast<TRelation*>(element)); break;
      case TDiagramKind::Entity: DeleteEntity(static_cast<TEntity*>(element)); break;
      case TDiagramKind::Note: DeleteNote(static_cast<TNote*>(element)); break;
      case TDiagramKind::ProjectInfo: DeleteProjectInfo(static_cast<TProjectInfo*>(element)); break;
      case TDiagramKind::TextLabel: DeleteTextLabel(static_cast<TTextLabel*>(element)); break;
      default: break;
    }
  }
}

void TfrmDesign::DeleteAttachedRelations(TRectangle* Element) {
  if (!Element) return;
  Deselect(Element);
  // The relations go in slot order, in one walk: a line's destructor empties its slot and a
  // deletion fills none, so no relation is left behind the walk.
  for (int slot = 0; Element->LineCount() > 0 && slot < Element->SlotCount(); ++slot) {
    TLine* line = Element->GetLine(slot);
    if (!line) continue;
    auto* relation = dynamic_cast<TRelation*>(line);
    // The walk stops at the first line that is not a relation; lines in later slots stay attached.
    if (!relation) break;
    DeleteRelation(relation);
  }
}

// The order is: relations and the entry point, then the entity leaves the document and the
// browser, then its table's references, then the table and the entity itself.
void TfrmDesign::DeleteEntity(TEntity* Entity) {
  if (!Entity) return;
  const TDeletionRun removals(*VisualModel, Browser);
  DeleteAttachedRelations(Entity);
  if (TEntryPoint* point = VisualModel->FindEntryPointByEntity(Entity)) DeleteEntryPoint(point);
  Morvik::TTable* table = Entity->Table();
  // Decided before the removal: the table is dropped only when there is one, it was not dropped
  // already and a model is bound.
  const bool dropTable = table && !Entity->TableDropped() && Model;
  VisualModel->RemoveEntity(Entity);
  if (Browser) Browser->RemoveEntityNode(Entity);
  if (table && Model) {
    // No reference may outlive its table: those that no relation on the desktop showed
    // go too, and a relation that still shows one goes with it.
    const TReferenceScope scope(FReferenceIndex, Model);
    const std::vector<Morvik::TReference*> references = FReferenceIndex->Of(table);
    // The list is walked in reverse from a vector held here, so references the loop deletes from
    // the index do not disturb the iteration.
    for (auto it = references.rbegin(); it != references.rend(); ++it) {
      if (TRelation* relation = VisualModel->FindRelationByReference(*it)) DeleteRelation(relation);
      // Deleting the relation may have taken the reference already.
      if (FReferenceIndex->Contains(*it)) DeleteModelReference(*it);
    }
  }
  // The entity's link is cleared before its table is deleted from the model.
  Entity->SetTable(nullptr);
  if (dropTable) Model->DeleteTable(table);
  delete Entity;
}

void TfrmDesign::DeleteRelation(TRelation* Relation) {
  if (!Relation) return;
  const TDeletionRun removals(*VisualModel, Browser);
  Deselect(Relation);
  // The label goes first, while the relation still names it as its main label.
  if (TTextLabel* label = Relation->MainLabel()) DeleteTextLabel(label);
  VisualModel->RemoveRelation(Relation);
  if (Browser) Browser->RemoveRelationNode(Relation);
  Morvik::TReference* reference = Relation->Reference();
  // The link is cleared before the reference is deleted. A reference marked as dropped, or a
  // missing model, leaves the model alone.
  Relation->SetReference(nullptr);
  if (reference && !Relation->ReferenceDropped() && Model) DeleteModelReference(reference);
  delete Relation;
}

// Callers check that Model is bound. The index is told, so that later Contains checks in
// DeleteEntity see the reference gone.
void TfrmDesign::DeleteModelReference(Morvik::TReference* Reference) {
  Model->DeleteReference(Reference);
  if (FReferenceIndex) FReferenceIndex->Deleted(Reference);
}

void TfrmDesign::DeleteNote(TNote* Note) {
  if (!Note) return;
  const TDeletionRun removals(*VisualModel, Browser);
  DeleteAttachedRelations(Note);
  VisualModel->RemoveNote(Note);
  if (Browser) Browser->RemoveNoteNode(Note);
  delete Note;
}

void TfrmDesign::DeleteTextLabel(TTextLabel* TextLabel) {
  if (!TextLabel) return;
  const TDeletionRun removals(*VisualModel, Browser);
  // A label is a box too, so any relations attached to it are removed before it.
  DeleteAttachedRelations(TextLabel);
  VisualModel->RemoveTextLabel(TextLabel);
  if (Browser) Browser->RemoveTextLabelNode(TextLabel);
  // The relation's main-label link is cleared only when it points at this label.
  if (TRelation* relation = RelationOfLabel(TextLabel))
    if (relation->MainLabel() == TextLabel) relation->SetMainLabel(nullptr);
  delete TextLabel;
}

void TfrmDesign::DeleteProjectInfo(TProjectInfo* ProjectInfo) {
  if (!ProjectInfo) return;
  const TDeletionRun removals(*VisualModel, Browser);
  DeleteAttachedRelations(ProjectInfo);
  VisualModel->RemoveProjectInfo(ProjectInfo);
  if (Browser) Browser->RemoveProjectInfoNode();
  delete ProjectInfo;
}

// Opens no deletion run of its own; it is called from DeleteEntity and DeleteSelectedEntryPoint.
void TfrmDesign::DeleteEntryPoint(TEntryPoint* EntryPoint) {
  if (!EntryPoint) return;
  Deselect(EntryPoint);
  VisualModel->RemoveEntryPoint(EntryPoint);
  if (Browser) Browser->RemoveEntryPointNode(EntryPoint);
  delete EntryPoint;
}

void TfrmDesign::DeleteSelectedEntity() {
  if (TEntity* entity = OnlySelected<TEntity>(Selection)) {
    DeleteEntity(entity);
    // Entities and relations mark a model change; notes, project info, labels and entry points
    // mark a drawing change.
    SetModified(true, mkModel);
  }
}

void TfrmDesign::DeleteSelectedRelation() {
  if (TRelation* relation = OnlySelected<TRelation>(Selection)) {
    DeleteRelation(relation);
    SetModified(true, mkModel);
  }
}

void TfrmDesign::DeleteSelectedNote() {
  if (TNote* note = OnlySelected<TNote>(Selection)) {
    DeleteNote(note);
    SetModified(true, mkDrawing);
  }
}

void TfrmDesign::DeleteSelectedProjectInfo() {
  if (TProjectInfo* info = OnlySelected<TProjectInfo>(Selection)) {
    DeleteProjectInfo(info);
    SetModified(true, mkDrawing);
  }
}

void TfrmDesign::DeleteSelectedTextLabel() {
  if (TTextLabel* label = OnlySelected<TTextLabel>(Selection)) {
    DeleteTextLabel(label);
    SetModified(true, mkDrawing);
  }
}

void TfrmDesign::DeleteSelectedEntryPoint() {
  // An entry point is reached through its selected entity rather than being selected itself.
  if (TEntity* entity = OnlySelected<TEntity>(Selection)) {
    if (TEntryPoint* point = VisualModel->FindEntryPointByEntity(entity)) {
      DeleteEntryPoint(point);
      SetModified(true, mkDrawing);
    }
  }
}

bool TfrmDesign::SelectedEntityHasEntryPoint() const {
  const TEntity* entity = OnlySelected<TEntity>(Selection);
  return entity && VisualModel->FindEntryPointByEntity(entity);
}

// ---- Relation labels ---------------------------------------------------------------------

bool TfrmDesign::CanShowRelationLabel() const {
  const TRelation* relation = OnlySelected<TRelation>(Selection);
  // Allowed only for a single relation between two entities with no label yet and a named
  // reference.
  return relation && !relation->MainLabel() && BetweenEntities(relation) && HasName(relation->Reference());
}

bool TfrmDesign::CanHideRelationLabel() const {
  const TRelation* relation = OnlySelected<TRelation>(Selection);
  return relation && BetweenEntities(relation) && relation->MainLabel();
}

void TfrmDesign::AddRelationLabel(TRelation* Relation) {
  // Callers ensure the relation has a reference. For example, if the next free number is 4, the
  // label is named "TextLabel_4", with the reference's name as its caption.
  const int n = VisualModel->NextFreeTextLabelNumber();
  TTextLabel* label = CreateTextLabel(Desktop, SchemaZoom(), 1000, QStringLiteral("TextLabel_%1").arg(n),
                                      FromPlugin(Relation->Reference()->GetName()), 0, 0, ElementHandlers());
  Relation->SetMainLabel(label);
  VisualModel->AddTextLabel(label);
}

void TfrmDesign::ShowRelationLabel() {
  // The conditions are checked again, so an unavailable command does nothing.
  if (!CanShowRelationLabel()) return;
  AddRelationLabel(OnlySelected<TRelation>(Selection));
  SetModified(true, mkDrawing);
}

void TfrmDesign::HideRelationLabel() {
  TRelation* relation = OnlySelected<TRelation>(Selection);
  if (!relation || !relation->MainLabel()) return;
  // DeleteTextLabel also clears the relation's main-label link.
  DeleteTextLabel(relation->MainLabel());
  SetModified(true, mkDrawing);
}

// ---- Properties --------------------------------------------------------------------------

bool TfrmDesign::EditSelectedEntity() {
  TEntity* entity = OnlySelected<TEntity>(Selection);
  // On a missing piece or a false answer from the host's dialog, nothing is updated or marked.
  if (!entity || !FHost || !Model || !FHost->EditEntity(this, entity, nullptr)) return false;
  if (Browser) Browser->UpdateEntityNode(entity);
  SetModified(true, mkModel);
  // Its texts changed: at 100 % the box may have shrunk where the zoom shows no change.
  FDesignZoom->EditDone(true);
  return true;
}

bool TfrmDesign::EditRelation(TRelation* Relation, const Morvik::TCheckRecord* Record) {
  if (!FHost || !Model || !BetweenEntities(Relation) || !Relation->Reference()) return false;
  // A named reference without a label: the user hid it, and it stays hidden.
  const bool hidden = !Relation->MainLabel() && HasName(Relation->Reference());
  if (!FHost->EditRelation(this, Relation, Record)) return false;
  Morvik::TReference* reference = Relation->Reference();
  // A named reference with a label gets its caption updated and the label repositioned. A named
  // one without a label gets a new label unless it was hidden before. An unnamed one loses its
  // label.
  if (HasName(reference)) {
    if (TTextLabel* label = Relation->MainLabel()) {
      label->SetCaption(QString::fromUtf8(reference->GetName()));
      Relation->ChangePositionOfMainLabel();
    } else if (!hidden) {
      AddRelationLabel(Relation);
    }
  } else if (TTextLabel* label = Relation->MainLabel()) {
    DeleteTextLabel(label);
  }
  return true;
}

bool TfrmDesign::EditSelectedRelation() {
  if (Selection.size() != 1) return false;
  TMorvikGraphic* only = Selection.front();
  // A selected label that belongs to a relation edits that relation.
  TRelation* relation =
      only->DiagramKind() == TDiagramKind::Relation ? static_cast<TRelation*>(only) : RelationOfLabel(only);
  if (!relation || !EditRelation(relation, nullptr)) return false;
  if (Browser) Browser->UpdateRelationNode(relation);
  SetModified(true, mkModel);
  return true;
}

bool TfrmDesign::EditSelectedTextLabel() {
  TTextLabel* label = OnlySelected<TTextLabel>(Selection);
  if (!label) return false;
  // A relation's label opens the relation's dialog instead of its own.
  if (RelationOfLabel(label)) return EditSelectedRelation();
  if (!FHost || !FHost->EditTextLabel(this, label)) return false;
  if (Browser) Browser->UpdateTextLabelNode(label);
  SetModified(true, mkDrawing);
  return true;
}

bool TfrmDesign::EditSelectedNote() {
  TNote* note = OnlySelected<TNote>(Selection);
  if (!note || !FHost || !FHost->EditNote(this, note)) return false;
  // Invalidated so that the note repaints with its edited content.
  note->Invalidate();
  SetModified(true, mkDrawing);
  FDesignZoom->EditDone(true);
  if (Browser) Browser->UpdateNoteNode(note);
  return true;
}

bool TfrmDesign::EditSelectedProjectInfo() {
  TProjectInfo* info = OnlySelected<TProjectInfo>(Selection);
  if (!info || !FHost || !FHost->EditProjectInfo(this, info)) return false;
  info->Invalidate();
  SetModified(true, mkDrawing);
  return true;
}

bool TfrmDesign::EditModelProperties() {
  if (!FHost || !Model || !FHost->EditModel(this, nullptr)) return false;
  SetModified(true, mkModel);
  return true;
}

bool TfrmDesign::EditElementProperties(TMorvikGraphic* Element) {
  if (!Element) return false;
  // The commands work on the selection: the element becomes the only selected one.
  if (Selection.size() != 1 || Selection.front() != Element) SelectOnly(Element);
  switch (Element->DiagramKind()) {
    case TDiagramKind::Entity: return EditSelectedEntity();
    case TDiagramKind::Relation: return EditSelectedRelation();
    case TDiagramKind::Note: return EditSelectedNote();
    case TDiagramKind::TextLabel: return EditSelectedTextLabel();
    case TDiagramKind::ProjectInfo: return EditSelectedProjectInfo();
    default: return false;
  }
}
