/*
 * Lets the user pick one column of the parent table and one column of the child table in two lists
 * on a single page. Execute fills both lists from the tables, shows the optional finding, runs the
 * window modally and hands the chosen positions back through its reference arguments. CanClose
 * keeps OK from closing the window while either list has nothing chosen.
 */
#include "dialogs/frmEditRefColumns.h"

#include "editor/PluginText.h"

#include "Interface/MorvikInterface.h"
#include "ui/MB.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>

namespace {

// Fills the list in the table's column order, so a list index equals a column position. A null
// table leaves the list empty.
void FillColumns(QComboBox* Box, const Morvik::TTable* Table, int Selected) {
  Box->clear();
  if (Table)
    for (int i = 0; i < Table->GetColumnCount(); ++i) {
      const char* name = Table->GetColumn(i)->GetName();
      Box->addItem(FromPlugin(name));
    }
  // A preset outside the list gives no selection: Selected 5 with 3 columns becomes -1.
  Box->setCurrentIndex(Selected >= 0 && Selected < Box->count() ? Selected : -1);
}

} // namespace

TfrmEditRefColumns::TfrmEditRefColumns(QWidget* Parent) : TfrmPropertyPages("pcColumns", Parent) {
  setObjectName(QStringLiteral("frmEditRefColumns"));
  setWindowTitle(QStringLiteral("Výběr atributů relace"));

  pcColumns = Pages();
  tsColumns = new QWidget;
  tsColumns->setObjectName(QStringLiteral("tsColumns"));
  lParent = new QLabel(QStringLiteral("&Primární:"), tsColumns);
  cbxParent = new QComboBox(tsColumns);
  cbxParent->setObjectName(QStringLiteral("cbxParent"));
  lParent->setBuddy(cbxParent);
  lChild = new QLabel(QStringLiteral("&Cizí:"), tsColumns);
  cbxChild = new QComboBox(tsColumns);
  cbxChild->setObjectName(QStringLiteral("cbxChild"));
  lChild->setBuddy(cbxChild);
  auto* grid = new QGridLayout(tsColumns);
  grid->addWidget(lParent, 0, 0);
  grid->addWidget(cbxParent, 0, 1);
  grid->addWidget(lChild, 1, 0);
  grid->addWidget(cbxChild, 1, 1);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(2, 1);
  pcColumns->addTab(tsColumns, QStringLiteral("Atributy"));
  AddErrorPage();
  SetFirstFocus(cbxParent);
  SetDialogSize(300, 160);
}

bool TfrmEditRefColumns::Execute(const Morvik::TTable* ParentTable, const Morvik::TTable* ChildTable,
                                 const Morvik::TCheckRecord* Record, int& ChildIndex, int& ParentIndex) {
  FillColumns(cbxParent, ParentTable, ParentIndex);
  FillColumns(cbxChild, ChildTable, ChildIndex);
  ShowFinding(Record);
  pcColumns->setCurrentWidget(tsColumns);
  const bool ok = exec() == mrOk;
  // The indexes are written back on Cancel as well, so callers must check the return value before
  // using them.
  ParentIndex = cbxParent->currentIndex();
  ChildIndex = cbxChild->currentIndex();
  return ok;
}

bool TfrmEditRefColumns::CanClose() {
  // Both lists need a choice; index -1 in either one refuses OK.
  if (cbxParent->currentIndex() >= 0 && cbxChild->currentIndex() >= 0) return true;
  MB(QStringLiteral("Nebyl vybrán sloupec!"), QStringLiteral("Chyba!"), mtError, MsgButtons({mbOK}), mbOK, 0);
  return false;
}
