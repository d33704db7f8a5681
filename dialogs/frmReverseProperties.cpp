/*
 * Builds a dialog with an options panel, which holds a parameter editor, above a three-row login
 * form. Execute hands the options object to the editor and runs the dialog modally. On every show,
 * FormActivate hides the options panel and shrinks the dialog when the editor has no object or an
 * empty one.
 */
#include "dialogs/frmReverseProperties.h"

#include "dialogs/fraParamEdit.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// The dialog's fixed width and its two heights, one with the options panel hidden and one with it
// shown.
constexpr int Width = 420;
constexpr int HeightWithoutOptions = 144;
constexpr int HeightWithOptions = 340;
} // namespace

TfrmReverseProperties::TfrmReverseProperties(QWidget* Parent) : TfrmAbstractDialog(Parent) {
  setObjectName(QStringLiteral("frmReverseProperties"));
  setWindowTitle(QStringLiteral("Nastavení reversu"));
  auto* layout = new QVBoxLayout(Content());
  layout->setContentsMargins(0, 0, 0, 0);

  pnParam = new QWidget(Content());
  pnParam->setObjectName(QStringLiteral("pnParam"));
  auto* params = new QVBoxLayout(pnParam);
  params->setContentsMargins(0, 0, 0, 0);
  lParam = new QLabel(QStringLiteral("Vlastnosti:"), pnParam);
  fraPEReverse = new TfraParamEdit(pnParam);
  fraPEReverse->setObjectName(QStringLiteral("fraPEReverse"));
  params->addWidget(lParam);
  // The stretch factor 1 here and on pnParam gives any extra height to the parameter editor, not
  // to the login rows.
  params->addWidget(fraPEReverse, 1);
  layout->addWidget(pnParam, 1);

  auto* login = new QWidget(Content());
  auto* form = new QFormLayout(login);
  form->setContentsMargins(0, 0, 0, 0);
  edtDataSource = new QLineEdit(login);
  edtDataSource->setObjectName(QStringLiteral("edtDataSource"));
  edtName = new QLineEdit(login);
  edtName->setObjectName(QStringLiteral("edtName"));
  edtPasswd = new QLineEdit(login);
  edtPasswd->setObjectName(QStringLiteral("edtPasswd"));
  edtPasswd->setEchoMode(QLineEdit::Password);
  form->addRow(QStringLiteral("Datový zdroj:"), edtDataSource);
  form->addRow(QStringLiteral("Jméno:"), edtName);
  form->addRow(QStringLiteral("Heslo:"), edtPasswd);
  layout->addWidget(login);
  SetFirstFocus(edtDataSource);
  // Starts at the larger height; FormActivate sets the real height on each show, once the options
  // are known.
  SetDialogSize(Width, HeightWithOptions);
}

bool TfrmReverseProperties::Execute(Morvik::TParamObject* Options) {
  fraPEReverse->SetParamObject(Options);
  return exec() == QDialog::Accepted;
}

void TfrmReverseProperties::FormActivate() {
  const bool none = !fraPEReverse->ParamObject() || fraPEReverse->IsEmpty();
  pnParam->setVisible(!none);
  SetDialogSize(Width, none ? HeightWithoutOptions : HeightWithOptions);
}

void TfrmReverseProperties::showEvent(QShowEvent* Event) {
  // Runs before the base handling, so the panel's visibility and the dialog's size are set before
  // the window is shown.
  FormActivate();
  TfrmAbstractDialog::showEvent(Event);
}
