/*
 * Shows the model's parameters on a single page, with note and error pages and Apply. Execute
 * keeps the model and the finding and runs EditModally. LoadData builds a TEditParamObject mirror
 * of the model and shows it in the frame, and StoreData writes the note and the parameters back
 * into the model. After the window closes, the frame is cleared before the mirror is destroyed.
 */
#include "dialogs/frmModelProperties.h"

#include "editor/PluginText.h"

#include "dialogs/fraParamEdit.h"
#include "mirrors/CheckRecord.h"
#include "mirrors/EditParamObject.h"
#include "ui/FailureReport.h"
#include "ui/MB.h"

#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using Morvik::TCheckRecord;

TfrmModelProperties::TfrmModelProperties(QWidget* Parent) : TfrmPropertyPages("pgcModel", Parent) {
  setObjectName(QStringLiteral("frmModelProperties"));
  setWindowTitle(QStringLiteral("Vlastnosti modelu"));

  pgcModel = Pages();
  tsProperties = new QWidget;
  tsProperties->setObjectName(QStringLiteral("tsProperties"));
  fraPEModel = new TfraParamEdit(tsProperties);
  fraPEModel->setObjectName(QStringLiteral("fraPEModel"));
  (new QVBoxLayout(tsProperties))->addWidget(fraPEModel);
  pgcModel->addTab(tsProperties, QStringLiteral("Vlastnosti"));
  AddNotePage();
  AddErrorPage();
  AddApplyButton();

  // The arrow keys walk the parameters from the start.
  SetFirstFocus(fraPEModel->tvParam);
  SetDialogSize(460, 420, dsResizable, QSize(360, 320));
}

TfrmModelProperties::~TfrmModelProperties() = default;

bool TfrmModelProperties::Execute(Morvik::TModel* Model, const TCheckRecord* Record) {
  FModel = Model;
  FRecord = Record;
  const bool stored = EditModally();
  // The frame is emptied before the mirror goes, so it keeps no pointer into the freed mirror.
  fraPEModel->SetParamObject(nullptr);
  FMirror.reset();
  FRecord = nullptr;
  return stored;
}

void TfrmModelProperties::LoadData() {
  auto mirror = std::make_unique<TEditParamObject>(FModel);
  mirror->Load(FModel);
  // The frame gets the raw pointer before ownership moves; moving the unique_ptr keeps the same
  // object, so that pointer stays valid.
  fraPEModel->SetParamObject(mirror.get());
  FMirror = std::move(mirror);
  const char* note = FMirror->GetComment();
  mmNote->setPlainText(FromPlugin(note));
  ShowFinding(FRecord);
}

void TfrmModelProperties::StoreData() {
  FMirror->SetComment(mmNote->toPlainText().toUtf8().constData());
  FMirror->Store(FModel);
  // Without a finding the parameters page is shown again after a store.
  if (!FRecord) pgcModel->setCurrentWidget(tsProperties);
}

void TfrmModelProperties::FormActivate() {
  pgcModel->setCurrentWidget(tsProperties);
  if (!FRecord || FRecord->LevelCount() == 0) return;
  // Model parameters sit at the top of the record, so the lookup starts at level 0. Only parameter
  // kinds, those below ltTable, are looked up; any other kind just leaves the page shown.
  if (FRecord->LevelType(0) < TCheckRecord::ltTable) fraPEModel->SelectLocation(FRecord, 0);
}
