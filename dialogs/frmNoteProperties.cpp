/*
 * Edits a note's text and its automatic-size flag in a modal dialog. Execute copies both from the
 * note into the controls and writes them back, then repaints, only when the dialog ends with OK.
 */
#include "dialogs/frmNoteProperties.h"

#include "diagram/Note.h"
#include "ui/MB.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TfrmNoteProperties::TfrmNoteProperties(QWidget* Parent) : TfrmAbstractDialog(Parent) {
  setObjectName(QStringLiteral("frmNoteProperties"));
  setWindowTitle(QStringLiteral("Vlastnosti poznámky"));
  Label1 = new QLabel(QStringLiteral("&Text:"), Content());
  mmNoteText = new QPlainTextEdit(Content());
  mmNoteText->setObjectName(QStringLiteral("mmNoteText"));
  // Tab moves focus instead of typing a tab into the text, so the check box below stays reachable
  // from the keyboard.
  mmNoteText->setTabChangesFocus(true);
  Label1->setBuddy(mmNoteText);
  chbxAutosize = new QCheckBox(QStringLiteral("&Automatická velikost"), Content());
  chbxAutosize->setObjectName(QStringLiteral("chbxAutosize"));
  auto* layout = new QVBoxLayout(Content());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Label1);
  layout->addWidget(mmNoteText, 1);
  layout->addWidget(chbxAutosize);
  SetFirstFocus(mmNoteText);
  SetDialogSize(350, 250, dsResizable, QSize(270, 170));
}

bool TfrmNoteProperties::Execute(TNote* Note) {
  mmNoteText->setPlainText(Note->Lines().join(QLatin1Char('\n')));
  chbxAutosize->setChecked(Note->AutoSize());
  if (exec() != mrOk) return false;
  Note->SetAutoSize(chbxAutosize->isChecked());
  // The split keeps empty parts: a text ending in a newline gains a trailing empty line, and an
  // empty text comes back as one empty line rather than none.
  Note->SetLines(mmNoteText->toPlainText().split(QLatin1Char('\n')));
  Note->Repaint();
  return true;
}
