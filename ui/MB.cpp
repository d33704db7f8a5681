/*
 * Shows a modal message box that is laid out again for each message and reused. MB asks Instance
 * for the shared box, and Execute has Prepare rebuild it: the old buttons are dropped, the label
 * is sized to the wrapped text, one button is made per requested flag in ButtonKinds order, and
 * the row is centred. The whole box is then centred on the primary screen. After exec returns, the
 * buttons are freed again. Escape, reject and unmodified mnemonic letters are handled here, while
 * a second call made while the box is showing gets its own temporary box on top.
 */
#include "ui/MB.h"

#include "ui/ButtonSize.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>

namespace {

constexpr int BoxWidth = 550;
constexpr int BoxHeight = 300;
constexpr int WrapWidth = 450;
using ui::ButtonGap;
using ui::ButtonHeight;
using ui::ButtonWidth;
constexpr int ButtonsHeight = 33;
constexpr int BmpSize = 49;

// One possible button: its flag, its caption with the mnemonic marked by '&', and the value that
// done() returns; mrNone means clicking the button does not close the box.
struct TButtonKind {
  TMsgDlgBtn button;
  const char* caption;
  std::uint16_t result;
};

// In creation priority; NoToAll and YesToAll have no button.
const TButtonKind ButtonKinds[] = {
    {mbHelp, "Nápově&da", mrNone},
    {mbOK, "&OK", mrOk},
    {mbYes, "&Ano", mrYes},
    {mbNo, "&Ne", mrNo},
    {mbAbort, "&Přerušit", mrAbort},
    {mbRetry, "&Znovu", mrRetry},
    {mbIgnore, "&Ignorovat", mrIgnore},
    {mbAll, "&Všechny", mrAll},
    {mbCancel, "&Zrušit", mrCancel},
};

// mtConfirmation and any other value not listed get the question icon; mtCustom never reaches here
// because Prepare skips the icon for it.
QStyle::StandardPixmap pixmapFor(TMsgDlgType type) {
  switch (type) {
    case mtWarning: return QStyle::SP_MessageBoxWarning;
    case mtError: return QStyle::SP_MessageBoxCritical;
    case mtInformation: return QStyle::SP_MessageBoxInformation;
    default: return QStyle::SP_MessageBoxQuestion;
  }
}

// Created by Instance and deleted by the post routine when QCoreApplication is destroyed.
TfMB* theBox = nullptr;

} // namespace

TfMB::TfMB(QWidget* Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("fMB"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(542, 273);

  pnBMP = new QWidget(this);
  pnBMP->setObjectName(QStringLiteral("pnBMP"));
  pnBMP->setGeometry(0, 0, BmpSize, BmpSize);
  imBMP = new QLabel(pnBMP);
  imBMP->setObjectName(QStringLiteral("imBMP"));
  imBMP->setGeometry(7, 7, 34, 34);

  lMsg = new QLabel(this);
  lMsg->setObjectName(QStringLiteral("lMsg"));
  lMsg->setWordWrap(true);
  lMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lMsg->move(73, 8);

  pnButtons = new QWidget(this);
  pnButtons->setObjectName(QStringLiteral("pnButtons"));
}

TfMB* TfMB::Instance() {
  if (theBox == nullptr) {
    theBox = new TfMB();
    qAddPostRoutine([] {
      delete theBox;
      theBox = nullptr;
    });
  }
  return theBox;
}

void TfMB::freeButtons() {
  for (QPushButton* b : buttons) delete b;
  buttons.clear();
  focusButton = nullptr;
}

void TfMB::Prepare(const QString& Msg, const QString& Caption, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                   TMsgDlgBtn DefaultBtn, int HelpCtx) {
  freeButtons();
  setFixedSize(BoxWidth, BoxHeight);
  lMsg->resize(WrapWidth, 1);
  helpContext = HelpCtx;

  imBMP->clear();
  if (DlgType != mtCustom) imBMP->setPixmap(style()->standardIcon(pixmapFor(DlgType)).pixmap(34, 34));

  setWindowTitle(Caption);
  lMsg->setText(Msg);
  // The label wraps at the wrap width and takes the size of the wrapped text.
  const QRect text =
      lMsg->fontMetrics().boundingRect(QRect(0, 0, WrapWidth, 100000), Qt::TextWordWrap | Qt::AlignLeft, Msg);
  const int w = text.width();
  const int h = text.height();
  lMsg->resize(w, h);

  // For example, text 300 wide and 40 high gives a width of 49 + 300 + 50 = 399 and a height of
  // max(40 + 20 + 33, 49 + 33) = 93.
  int clientWidth = pnBMP->width() + w + 50;
  const int clientHeight = std::max(h + 20 + ButtonsHeight, pnBMP->height() + ButtonsHeight);

  int x = 10;
  TMsgDlgButtons remaining = Buttons;
  for (const TButtonKind& kind : ButtonKinds) {
    // The flag bit of this kind, e.g. mbHelp (10) is 1024; the bits of mbNoToAll and mbYesToAll
    // match no kind, so they produce no button.
    const TMsgDlgButtons bit = 1u << kind.button;
    if ((remaining & bit) == 0) continue;
    remaining &= ~bit;
    auto* button = new QPushButton(QString::fromUtf8(kind.caption), pnButtons);
    button->setGeometry(x, 0, ButtonWidth, ButtonHeight);
    // Return presses the focused button, never the default one instead.
    button->setAutoDefault(true);
    const std::uint16_t result = kind.result;
    // The Help button gets no handler, so clicking it leaves the box open.
    if (result != mrNone) connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    buttons.push_back(button);
    if (kind.button == DefaultBtn) focusButton = button;
    x += ButtonWidth + ButtonGap;
  }
  // When DefaultBtn is not among the requested buttons, the first button made takes the focus.
  if (focusButton == nullptr && !buttons.empty()) focusButton = buttons.front();

  // x already includes one trailing ButtonGap after the last button; the extra 5 is added on top
  // of that.
  const int rowWidth = x + 5;
  // No window frame is drawn around the client here, so the outer width is the client width.
  if (clientWidth < rowWidth + 10) clientWidth = rowWidth + 10;
  // Centres the row, e.g. a width of 399 and a row of 200 shift every button right by 99.
  const int shift = (clientWidth - rowWidth) / 2;
  for (QPushButton* b : buttons) b->move(b->x() + shift, b->y());

  setFixedSize(clientWidth, clientHeight);
  pnButtons->setGeometry(0, clientHeight - ButtonsHeight, clientWidth, ButtonsHeight);

  // Falls back to a 1024x768 area when there is no primary screen.
  const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                        : QRect(0, 0, 1024, 768);
  move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
  if (focusButton != nullptr) {
    focusButton->setDefault(true);
    focusButton->setFocus();
  }
}

std::uint16_t TfMB::Execute(const QString& Msg, const QString& Caption, TMsgDlgType DlgType,
                            TMsgDlgButtons Buttons, TMsgDlgBtn DefaultBtn, int HelpCtx) {
  Prepare(Msg, Caption, DlgType, Buttons, DefaultBtn, HelpCtx);
  if (focusButton != nullptr) focusButton->setFocus();
  const int result = exec();
  // The buttons live only for one showing, so Buttons() is empty between calls.
  freeButtons();
  return static_cast<std::uint16_t>(result);
}

void TfMB::keyPressEvent(QKeyEvent* Event) {
  // Escape returns mrCancel even when the box has no Cancel button.
  if (Event->key() == Qt::Key_Escape) {
    Event->accept();
    done(mrCancel);
    return;
  }
  if (PressMnemonic(Event)) return;
  QDialog::keyPressEvent(Event);
}

bool TfMB::PressMnemonic(QKeyEvent* Event) {
  // Combinations with Alt, Ctrl or Meta go on to QDialog, where Qt's own '&' shortcuts handle Alt
  // plus a letter.
  if (Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  std::vector<QPushButton*> matching;
  for (QPushButton* b : buttons) {
    const QKeySequence mnemonic = QKeySequence::mnemonic(b->text());
    // key() drops the Alt that the mnemonic sequence carries, so a plain or Shift-modified letter
    // matches its button.
    if (!mnemonic.isEmpty() && mnemonic[0].key() == Event->key()) matching.push_back(b);
  }
  if (matching.empty()) return false;
  Event->accept();
  if (matching.size() == 1) {
    matching.front()->click();
    return true;
  }
  // Buttons that share the letter take the focus in turn, and Return chooses.
  const auto focused = std::find(matching.begin(), matching.end(), focusWidget());
  // With three matching buttons and the focus on the last one, or on no matching one, the focus
  // goes to the first; otherwise it moves to the next.
  QPushButton* next =
      focused == matching.end() || focused + 1 == matching.end() ? matching.front() : *(focused + 1);
  next->setFocus();
  return true;
}

// Closing the window, like Escape, gives mrCancel instead of QDialog's default code.
void TfMB::reject() { done(mrCancel); }

std::uint16_t MB(const QString& Msg, const QString& Caption, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                 TMsgDlgBtn DefaultBtn, int HelpCtx) {
  TfMB* box = TfMB::Instance();
  // A message that comes while the box is up (from a signal, say) gets a box of its own on
  // top, rather than taking over the words and buttons of the one the user is answering.
  if (box->isVisible()) {
    // Parented to the shared box so it opens above it; it is destroyed when this call returns.
    TfMB onTop(box);
    return onTop.Execute(Msg, Caption, DlgType, Buttons, DefaultBtn, HelpCtx);
  }
  return box->Execute(Msg, Caption, DlgType, Buttons, DefaultBtn, HelpCtx);
}
