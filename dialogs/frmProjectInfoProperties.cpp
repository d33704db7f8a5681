/*
 * Shows a project's title-block data in a modal grid of captioned line edits, built row by row in
 * the constructor. Execute fills all nine edits from the TProjectInfo and, on OK, writes back only
 * the six editable ones. The server and the two time stamps sit between sunken lines, disabled,
 * and are never written back. Each time the window is shown, focus goes to the project name.
 */
#include "dialogs/frmProjectInfoProperties.h"

#include "diagram/ProjectInfo.h"
#include "ui/FailureReport.h"
#include "ui/MB.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// A sunken horizontal line; the constructor places it across both grid columns as a separator.
QFrame* Bevel(QWidget* Parent) {
  auto* line = new QFrame(Parent);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

} // namespace

TfrmProjectInfoProperties::TfrmProjectInfoProperties(QWidget* Parent) : TfrmAbstractDialog(Parent) {
  setObjectName(QStringLiteral("frmProjectInfoProperties"));
  setWindowTitle(QStringLiteral("Vlastnosti projektu"));
  auto* grid = new QGridLayout(Content());
  grid->setContentsMargins(0, 0, 0, 0);
  int row = 0;
  // Each call puts a caption and its edit on the current row and then advances row, so rows follow
  // call order. The buddy makes the caption's & shortcut focus the edit.
  auto addRow = [&](const QString& Caption, const char* Name, bool Editable) {
    auto* label = new QLabel(Caption, Content());
    auto* edit = new QLineEdit(Content());
    edit->setObjectName(QString::fromLatin1(Name));
    edit->setEnabled(Editable);
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    ++row;
    return edit;
  };
  edtName = addRow(QStringLiteral("&Název projektu:"), "edtName", true);
  edtVersion = addRow(QStringLiteral("&Verze:"), "edtVersion", true);
  edtModel = addRow(QStringLiteral("&Model:"), "edtModel", true);
  edtSubModel = addRow(QStringLiteral("&Podmodel:"), "edtSubModel", true);
  edtAuthor = addRow(QStringLiteral("&Autor:"), "edtAuthor", true);
  edtFirm = addRow(QStringLiteral("&Firma:"), "edtFirm", true);
  // The separator takes a row of its own; row++ keeps the next edits below it.
  grid->addWidget(Bevel(Content()), row++, 0, 1, 2);
  edtDBServer = addRow(QStringLiteral("Databázový Server:"), "edtDBServer", false);
  edtCreatedAt = addRow(QStringLiteral("Vytvořeno:"), "edtCreatedAt", false);
  edtUpdatedAt = addRow(QStringLiteral("Upraveno:"), "edtUpdatedAt", false);
  grid->addWidget(Bevel(Content()), row++, 0, 1, 2);
  // The empty row after the last separator takes the spare height, so the rows stay packed at the
  // top, while column 1 takes the spare width.
  grid->setRowStretch(row, 1);
  grid->setColumnStretch(1, 1);
  SetFirstFocus(edtName);
  SetDialogSize(281, 297);
}

bool TfrmProjectInfoProperties::Execute(TProjectInfo* Info) {
  edtName->setText(Info->Project());
  edtVersion->setText(Info->Version());
  edtModel->setText(Info->Model());
  edtSubModel->setText(Info->SubModel());
  edtAuthor->setText(Info->Author());
  edtFirm->setText(Info->Firm());
  edtDBServer->setText(Info->DBServer());
  // The block's format is in the letters of the block, not Qt's.
  edtCreatedAt->setText(FormatDateTime(Info->FormatStr(), Info->CreatedAt()));
  edtUpdatedAt->setText(FormatDateTime(Info->FormatStr(), Info->UpdatedAt()));
  if (exec() != mrOk) return false;
  Info->SetProject(edtName->text());
  Info->SetVersion(edtVersion->text());
  Info->SetModel(edtModel->text());
  Info->SetSubModel(edtSubModel->text());
  Info->SetAuthor(edtAuthor->text());
  Info->SetFirm(edtFirm->text());
  return true;
}

// The base handling runs first, then FormActivate through ui::Guarded, with the window title
// passed along.
void TfrmProjectInfoProperties::showEvent(QShowEvent* Event) {
  TfrmAbstractDialog::showEvent(Event);
  ui::Guarded([this] { FormActivate(); }, windowTitle());
}

void TfrmProjectInfoProperties::FormActivate() {
  // Focus is set only on a visible edit; otherwise the call is skipped.
  if (edtName->isVisible()) edtName->setFocus();
}
