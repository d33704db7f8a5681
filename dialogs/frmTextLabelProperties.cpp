/*
 * Edits a text label live: the caption edit, the font dialog and the two colour dialogs write
 * straight to the label while the dialog is open. Before the run, Execute records the caption and
 * copies the label's look into OldTextLabel. On any end but OK it puts both back and has the label
 * recompute its size. FLabel is set only during Execute, so the handlers do nothing outside it,
 * and FLoading keeps the edit's initial fill from writing to the label.
 */
#include "dialogs/frmTextLabelProperties.h"

#include "diagram/TextLabel.h"
#include "ui/Color.h"
#include "ui/FailureReport.h"
#include "ui/Graphics.h"
#include "ui/MB.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmTextLabelProperties::TfrmTextLabelProperties(QWidget* Parent) : TfrmAbstractDialog(Parent) {
  setObjectName(QStringLiteral("frmTextLabelProperties"));
  setWindowTitle(QStringLiteral("Vlastnosti textu"));

  Label1 = new QLabel(QStringLiteral("&Nová popiska textu:"), Content());
  edtCaption = new QLineEdit(Content());
  edtCaption->setObjectName(QStringLiteral("edtCaption"));
  edtCaption->setMaxLength(MaxCaptionLength);
  Label1->setBuddy(edtCaption);
  btnFont = new QPushButton(QStringLiteral("&Font"), Content());
  btnFont->setObjectName(QStringLiteral("btnFont"));
  btnBack = new QPushButton(QStringLiteral("&Pozadí"), Content());
  btnBack->setObjectName(QStringLiteral("btnBack"));
  btnBorder = new QPushButton(QStringLiteral("O&rámování"), Content());
  btnBorder->setObjectName(QStringLiteral("btnBorder"));
  auto* looks = new QHBoxLayout;
  looks->addWidget(btnFont);
  looks->addWidget(btnBack);
  looks->addWidget(btnBorder);
  auto* layout = new QGridLayout(Content());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Label1, 0, 0);
  layout->addWidget(edtCaption, 1, 0);
  layout->addLayout(looks, 2, 0);
  layout->setRowStretch(3, 1);

  cdColor = new QColorDialog(this);
  fdFont = new QFontDialog(this);
  fdFont->setOption(QFontDialog::ScalableFonts);
  // A label with no parent that serves only as storage for the look; Execute overwrites it through
  // Assign before each run.
  OldTextLabel = std::make_unique<TTextLabel>(nullptr);
  OldTextLabel->SetEffect3D(false);
  OldTextLabel->Font()->SetName(QStringLiteral("Arial"));
  OldTextLabel->Font()->SetHeight(-11);

  GuardedConnect(edtCaption, &QLineEdit::textChanged, [this] { edtCaptionChange(); });
  GuardedConnect(btnFont, &QPushButton::clicked, [this] { btnFontClick(); });
  GuardedConnect(btnBack, &QPushButton::clicked, [this] { btnBackClick(); });
  GuardedConnect(btnBorder, &QPushButton::clicked, [this] { btnBorderClick(); });

  SetFirstFocus(edtCaption);
  SetDialogSize(246, 125);
}

TfrmTextLabelProperties::~TfrmTextLabelProperties() = default;

bool TfrmTextLabelProperties::Execute(TTextLabel* Label) {
  // Cleared first, alongside FLoading, so the textChanged that setText raises below cannot reach
  // any label.
  FLabel = nullptr;
  FOldCaption = Label->Caption();
  FLoading = true;
  // A caption that is already longer than the edit takes is shown whole.
  edtCaption->setMaxLength(std::max<int>(MaxCaptionLength, static_cast<int>(FOldCaption.size())));
  edtCaption->setText(FOldCaption);
  FLoading = false;
  FLabel = Label;
  // Copied before exec, so the copy holds the look from before any handler changed it.
  OldTextLabel->Assign(Label);
  const bool ok = exec() == mrOk;
  if (ok) {
    // Writes the caption once more; the handlers have already put the font and colours on the
    // label.
    Label->SetCaption(edtCaption->text());
  } else {
    // Assign puts the old look back. The caption is set on its own, and the size recomputed,
    // because the caption may have changed during the run.
    Label->Assign(OldTextLabel.get());
    Label->SetCaption(FOldCaption);
    Label->CountNewSize(true);
  }
  // Cleared so that any handler call after the run does nothing.
  FLabel = nullptr;
  return ok;
}

void TfrmTextLabelProperties::edtCaptionChange() {
  if (!FLoading && FLabel) FLabel->SetCaption(edtCaption->text());
}

void TfrmTextLabelProperties::btnFontClick() {
  if (!FLabel) return;
  // The sizes a user chooses are those on paper: the font as it stands at 100 %, whatever the
  // zoom the label is shown at.
  ui::TFont font;
  FLabel->NaturalFont(&font);
  fdFont->setCurrentFont(ui::ToDialogFont(&font));
  if (fdFont->exec() != QDialog::Accepted) return;
  ui::FromDialogFont(fdFont->selectedFont(), &font);
  FLabel->SetNaturalFont(&font);
}

void TfrmTextLabelProperties::btnBackClick() {
  if (!FLabel) return;
  cdColor->setCurrentColor(ui::ColorToQColor(FLabel->Brush()->Color()));
  if (cdColor->exec() != QDialog::Accepted) return;
  // The brush colour is the background; the border uses the pen's colour below.
  FLabel->Brush()->SetColor(ui::QColorToColor(cdColor->selectedColor()));
}

void TfrmTextLabelProperties::btnBorderClick() {
  if (!FLabel) return;
  cdColor->setCurrentColor(ui::ColorToQColor(FLabel->Pen()->Color()));
  if (cdColor->exec() != QDialog::Accepted) return;
  FLabel->Pen()->SetColor(ui::QColorToColor(cdColor->selectedColor()));
}

void TfrmTextLabelProperties::showEvent(QShowEvent* Event) {
  TfrmAbstractDialog::showEvent(Event);
  // FormActivate runs after the base handling, through ui::Guarded, which is given the window
  // title.
  ui::Guarded([this] { FormActivate(); }, windowTitle());
}

void TfrmTextLabelProperties::FormActivate() {
  // Only a visible edit can take the focus.
  if (edtCaption->isVisible()) edtCaption->setFocus();
}
