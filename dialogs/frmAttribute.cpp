/*
 * Builds the attribute window with two pages: a type page holding the name, the key box, the type
 * list and a parameter editor for the column's data type, and a properties page whose parameter
 * editor shows the column editor itself. Setup points both editors at the column editor and its
 * type, and selects that type in the list without treating the selection as a user choice. A later
 * user choice of type replaces the editor's data type and reloads the type frame. FormActivate
 * opens the page a finding points to, and CanClose checks the name against the table's other
 * columns before writing name and key into the editor.
 */
#include "dialogs/frmAttribute.h"

#include "dialogs/fraParamEdit.h"
#include "mirrors/CheckRecord.h"
#include "mirrors/EditColumn.h"
#include "ui/FailureReport.h"
#include "ui/MB.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabWidget>
#include <QVBoxLayout>

using Morvik::TCheckRecord;

TfrmAttribute::TfrmAttribute(QWidget* Parent) : TfrmPropertyPages("pcAttribute", Parent) {
  setObjectName(QStringLiteral("frmAttribute"));
  setWindowTitle(QStringLiteral("Úprava atributu"));
  // The default message display; callers may replace it, as it is a public member.
  ShowMessage = [this](const QString& Message) {
    QMessageBox::information(this, QStringLiteral("Morvik"), Message);
  };

  pcAttribute = Pages();

  tsType = new QWidget;
  tsType->setObjectName(QStringLiteral("tsType"));
  lName = new QLabel(QStringLiteral("&Název atributu:"), tsType);
  edtName = new QLineEdit(tsType);
  edtName->setObjectName(QStringLiteral("edtName"));
  lName->setBuddy(edtName);
  chbxKey = new QCheckBox(QStringLiteral("&Klíčový atribut"), tsType);
  chbxKey->setObjectName(QStringLiteral("chbxKey"));
  lType = new QLabel(QStringLiteral("&Typ:"), tsType);
  cbxType = new QComboBox(tsType);
  cbxType->setObjectName(QStringLiteral("cbxType"));
  lType->setBuddy(cbxType);
  lTypeSetting = new QLabel(QStringLiteral("Nastavení typu:"), tsType);
  fraPEType = new TfraParamEdit(tsType);
  fraPEType->setObjectName(QStringLiteral("fraPEType"));
  auto* typeGrid = new QGridLayout(tsType);
  typeGrid->addWidget(lName, 0, 0);
  typeGrid->addWidget(edtName, 0, 1);
  typeGrid->addWidget(chbxKey, 1, 1);
  typeGrid->addWidget(lType, 2, 0);
  typeGrid->addWidget(cbxType, 2, 1);
  typeGrid->addWidget(lTypeSetting, 3, 0, 1, 2);
  typeGrid->addWidget(fraPEType, 4, 0, 1, 2);
  typeGrid->setRowStretch(4, 1);
  pcAttribute->addTab(tsType, QStringLiteral("Typ"));

  tsProperties = new QWidget;
  tsProperties->setObjectName(QStringLiteral("tsProperties"));
  fraPEColumn = new TfraParamEdit(tsProperties);
  fraPEColumn->setObjectName(QStringLiteral("fraPEColumn"));
  auto* propLayout = new QVBoxLayout(tsProperties);
  propLayout->addWidget(fraPEColumn);
  pcAttribute->addTab(tsProperties, QStringLiteral("Vlastnosti"));

  AddErrorPage();

  GuardedConnect(cbxType, &QComboBox::currentIndexChanged, [this](int Index) { cbxTypeChange(Index); });

  SetFirstFocus(edtName);
  SetDialogSize(383, 373, dsResizable, QSize(380, 370));
}

void TfrmAttribute::Setup(TEditColumn* Editor, bool New, const TCheckRecord* Record) {
  FEditor = Editor;
  FNew = New;
  FRecord = Record;
  setWindowTitle(New ? QStringLiteral("Nový atribut") : QStringLiteral("Úprava atributu"));
  // A null Editor leaves this frame empty, and the type lookup below then finds no type either.
  fraPEColumn->SetParamObject(Editor);
  Morvik::TDataType* type = Editor ? Editor->GetDataType() : nullptr;
  const QString typeName = type ? QString::fromUtf8(type->GetName()) : QString();
  // MatchFixedString compares without regard to capitals, so a type named "integer" selects the
  // item "Integer". No match gives -1, which is reported and then leaves the list with no
  // selection.
  const int found = cbxType->findText(typeName, Qt::MatchFixedString); // capitals ignored
  if (found < 0) ShowMessage(QStringLiteral("Neznámý typ atributu!"));
  // FLoading makes cbxTypeChange ignore this selection. Otherwise it would call SetDataType and
  // replace the column's existing type with a fresh one.
  FLoading = true;
  cbxType->setCurrentIndex(found);
  FLoading = false;
  // The frame shows the type the editor already had, not one made by the list change above.
  fraPEType->SetParamObject(type);
  ShowFinding(Record);
  // With a finding, the current page is left to ShowFinding and FormActivate.
  if (!Record) pcAttribute->setCurrentWidget(tsType);
}

void TfrmAttribute::cbxTypeChange(int Index) {
  // A negative index comes from a cleared list or from no selection; neither means a new type was
  // chosen.
  if (FLoading || !FEditor || Index < 0) return;
  // The index is the type's position in the list, which the entity dialog fills in the model's
  // type order. The frame then shows the new type object that SetDataType returns.
  fraPEType->SetParamObject(FEditor->SetDataType(Index));
}

void TfrmAttribute::FormActivate() {
  pcAttribute->setCurrentWidget(tsType);
  edtName->setFocus();
  // A finding needs a third level (index 2) to point inside the column; shorter records leave the
  // type page with the name focused.
  if (!FRecord || FRecord->LevelCount() <= 2) return;
  const int type = FRecord->LevelType(2);
  // Kinds below ltTable are parameters of the column itself, looked up from level 2 in the
  // properties frame. A data type finding is looked up from level 3, below the level that names
  // the type.
  if (type < TCheckRecord::ltTable) {
    pcAttribute->setCurrentWidget(tsProperties);
    fraPEColumn->SelectLocation(FRecord, 2);
  } else if (type == TCheckRecord::ltDataType) {
    // The type box keeps the column's own type, which the frame shows.
    pcAttribute->setCurrentWidget(tsType);
    fraPEType->SelectLocation(FRecord, 3);
  }
}

void TfrmAttribute::Refuse(const QString& Message) {
  MB(Message, QString(), mtError, MsgButtons({mbOK}), mbOK, 0);
  // Both refusals concern the name, so the type page and the name box take the focus back.
  pcAttribute->setCurrentWidget(tsType);
  edtName->setFocus();
}

bool TfrmAttribute::CanClose() {
  const QString name = edtName->text();
  if (name.isEmpty()) {
    Refuse(QStringLiteral("Nebylo vyplněno jméno sloupce"));
    return false;
  }
  bool ok = true;
  if (TableColumns) {
    for (int i = 0; i < TableColumns->GetColumnCount(); ++i) {
      const QString other = QString::fromUtf8(TableColumns->GetColumn(i)->GetName());
      // The comparison is upper-cased, so "id" and "ID" clash. An existing column skips its own
      // row, which lets it keep its name; a new column is compared with every row.
      if (other.toUpper() == name.toUpper() && (FNew || EditedRow != i)) {
        Refuse(QStringLiteral("Sloupec tohoto jména již existuje"));
        ok = false;
      }
    }
  }
  // Name and key are written whenever the name is not empty, whatever the duplicate check found;
  // only the return value keeps the window open.
  if (FEditor) {
    FEditor->SetName(name.toUtf8().constData());
    FEditor->SetKey(chbxKey->isChecked());
  }
  return ok;
}
