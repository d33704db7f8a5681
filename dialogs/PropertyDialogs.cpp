/*
 * Builds the six property dialogs once and sends each element to one of them by its runtime type.
 * EditElement tests types in a fixed order: an entity first, then a relation or a label that has
 * one, and only after that a free text label. Because of this order, a relation's label opens its
 * relation's dialog and not the label dialog. ModifiedKind makes the same split, so the kind the
 * caller records matches the dialog that stored.
 */
#include "dialogs/PropertyDialogs.h"

#include "dialogs/frmEntityProperties.h"
#include "dialogs/frmModelProperties.h"
#include "dialogs/frmNoteProperties.h"
#include "dialogs/frmProjectInfoProperties.h"
#include "dialogs/frmRelationProperties.h"
#include "dialogs/frmTextLabelProperties.h"
#include "diagram/Entity.h"
#include "diagram/Note.h"
#include "diagram/ProjectInfo.h"
#include "diagram/Relation.h"
#include "diagram/TextLabel.h"
#include "editor/VisualModel.h"
#include "editor/frmDesign.h"

#include <cstdint>

// The entity dialog is built before the relation dialog, which gets a pointer to it; the order in
// which the members are declared fixes this construction order.
TPropertyDialogs::TPropertyDialogs()
    : frmEntityProperties(std::make_unique<TfrmEntityProperties>()),
      frmRelationProperties(std::make_unique<TfrmRelationProperties>(frmEntityProperties.get())),
      frmModelProperties(std::make_unique<TfrmModelProperties>()),
      frmNoteProperties(std::make_unique<TfrmNoteProperties>()),
      frmTextLabelProperties(std::make_unique<TfrmTextLabelProperties>()),
      frmProjectInfoProperties(std::make_unique<TfrmProjectInfoProperties>()) {}

TPropertyDialogs::~TPropertyDialogs() = default;

TRelation* TPropertyDialogs::RelationOfLabel(const TfrmDesign* Design, const TMorvikGraphic* Element) {
  // The DiagramKind test comes before the static_cast, so the cast only ever sees a TTextLabel; a
  // free label's Relation() is null.
  if (!Design || !Element || Element->DiagramKind() != TDiagramKind::TextLabel) return nullptr;
  return static_cast<const TTextLabel*>(Element)->Relation();
}

int TPropertyDialogs::ModifiedKind(const TfrmDesign* Design, const TMorvikGraphic* Element) {
  if (dynamic_cast<const TEntity*>(Element) || dynamic_cast<const TRelation*>(Element) ||
      RelationOfLabel(Design, Element))
    return 2;
  return 1;
}

bool TPropertyDialogs::EditElement(TfrmDesign* Design, TMorvikGraphic* Element,
                                   const Morvik::TCheckRecord* Record) {
  if (!Design || !Element) return false;
  if (auto* entity = dynamic_cast<TEntity*>(Element)) {
    // An entity without a table, or a design without a model, opens nothing and reports that
    // nothing was stored.
    if (!entity->Table() || !Design->Model) return false;
    return frmEntityProperties->Execute(entity, Design->Model, Record);
  }
  TRelation* relation = dynamic_cast<TRelation*>(Element);
  // A relation and its label both end up here; from here on the label's relation takes the place
  // of Element.
  if (!relation) relation = RelationOfLabel(Design, Element);
  if (relation) {
    // Only a relation between two entities has a reference to edit.
    if (!TVisualModel::IsRelationComplete(relation) || !relation->Reference() || !Design->Model) return false;
    return frmRelationProperties->Execute(relation, Design->VisualModel.get(), Record, Design->Model);
  }
  // Only a label with Tag 0 reaches this line, because a label with a relation has already
  // returned above.
  if (auto* label = dynamic_cast<TTextLabel*>(Element)) return frmTextLabelProperties->Execute(label);
  if (auto* note = dynamic_cast<TNote*>(Element)) return frmNoteProperties->Execute(note);
  if (auto* info = dynamic_cast<TProjectInfo*>(Element)) return frmProjectInfoProperties->Execute(info);
  return false;
}

bool TPropertyDialogs::EditModel(TfrmDesign* Design, const Morvik::TCheckRecord* Record) {
  if (!Design || !Design->Model) return false;
  return frmModelProperties->Execute(Design->Model, Record);
}
