/*
 * Builds a fixed-size about box: an icon with a large title, the build date and time, the version,
 * the authors' lines between two sunken rules, and an OK button. The short constructor supplies
 * the program's own build stamp and version to the full one. Both OK and closing the window end
 * the dialog with mrOk, so a caller never gets any other result from it.
 */
#include "app/frmAbout.h"

#include "Version.h"
#include "app/BuildStamp.h"
#include "ui/FailureReport.h"
#include "ui/MB.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

// The label is centred across the dialog's width, and the parent widget owns it.
QLabel* centredLabel(QWidget* parent, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignHCenter);
  return label;
}

// A sunken horizontal rule; it is placed once above the authors' lines and once below them.
QFrame* bevel(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

} // namespace

TfrmAbout::TfrmAbout(const QString& BuildDate, const QString& BuildTime, const QString& FileVersion,
                     QWidget* Parent)
    : TfrmAbstract(Parent) {
  // The fixed-size hint only affects the window border; the size itself is fixed by setFixedSize
  // at the end.
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setWindowTitle(QStringLiteral("O aplikaci Morvik"));

  auto* icon = new QLabel(this);
  icon->setFixedSize(33, 33);
  icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(33, 33));
  auto* title = new QLabel(QStringLiteral("Morvik"), this);
  title->setObjectName(QStringLiteral("lTitle"));
  QFont big(QStringLiteral("MS Sans Serif"));
  big.setPixelSize(32);
  big.setBold(true);
  title->setFont(big);

  // Date and time are joined as "date (time)".
  lDateTime = centredLabel(this, BuildDate + QStringLiteral(" (") + BuildTime + QStringLiteral(")"));
  lDateTime->setObjectName(QStringLiteral("lDateTime"));
  auto* versionCaption = new QLabel(QStringLiteral("Verze:"), this);
  versionCaption->setObjectName(QStringLiteral("lVersionCaption"));
  // An empty FileVersion would leave the version row blank, so a fixed text is shown in its place.
  lVersion = new QLabel(FileVersion.isEmpty() ? QStringLiteral("8.8.8.8") : FileVersion, this);
  lVersion->setObjectName(QStringLiteral("lVersion"));

  btnOK = new QPushButton(QStringLiteral("&OK"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setFixedSize(73, 25);
  btnOK->setDefault(true);
  GuardedConnect(btnOK, &QPushButton::clicked, [this] { done(mrOk); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 16, 8, 8);
  layout->setSpacing(2);
  auto* head = new QHBoxLayout;
  head->addSpacing(8);
  head->addWidget(icon);
  head->addSpacing(15);
  head->addWidget(title);
  head->addStretch(1);
  layout->addLayout(head);
  layout->addSpacing(4);
  layout->addWidget(lDateTime);
  auto* version = new QHBoxLayout;
  version->setSpacing(4);
  version->addStretch(1);
  version->addWidget(versionCaption);
  version->addWidget(lVersion);
  version->addStretch(1);
  layout->addLayout(version);
  layout->addSpacing(6);
  layout->addWidget(bevel(this));
  layout->addSpacing(4);
  layout->addWidget(centredLabel(this, QStringLiteral("Autoři:")));
  layout->addWidget(centredLabel(this, QStringLiteral("vývojový tým Morvik")));
  layout->addWidget(centredLabel(this, QStringLiteral("modelování databází")));
  layout->addWidget(centredLabel(this, QStringLiteral("a dokumentace schémat")));
  layout->addSpacing(6);
  layout->addWidget(bevel(this));
  layout->addStretch(1);
  layout->addWidget(btnOK, 0, Qt::AlignHCenter);

  // A dialog border: 208 x 212 pixels, or what the texts need if that is more.
  layout->activate();
  // expandedTo takes the larger value in each direction; for example, a layout minimum of 230 x
  // 200 gives a 230 x 212 dialog.
  setFixedSize(QSize(208, 212).expandedTo(layout->minimumSize()));
  // Centring runs after the size is fixed, so the position is worked out from the final size.
  CenterOnScreen();
  btnOK->setFocus();
}

TfrmAbout::TfrmAbout(QWidget* Parent)
    : TfrmAbout(TBuildStamp::Program().Date, TBuildStamp::Program().Time, QStringLiteral(MORVIK_FILE_VERSION),
                Parent) {}

// Escape and the close button go through reject; it calls done(mrOk) inside ui::Guarded with the
// window title, so the result matches pressing OK.
void TfrmAbout::reject() {
  ui::Guarded([this] { done(mrOk); }, windowTitle());
}
