/*
 * Keeps one progress window in a guarded pointer that the free functions share, and lets a
 * TMyProgressBar drive that window's bar and label. SetProgressWindow registers the window, and
 * ShowProgress and HideProgress act on it only while one is registered. The window's destructor
 * clears the pointer if it is the registered window. Start and Step update the widgets and force a
 * paint, so progress shows while the caller's work keeps the event loop busy.
 */
#include "dialogs/frmReverseProgress.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A QPointer turns null when its widget is destroyed, so the free functions below test it instead
// of trusting a raw pointer.
QPointer<TfrmReverseProgress> TheWindow;

// The window shows what changed; no click or key is taken meanwhile, so that no command
// starts in the middle of the work.
void ProcessPaintEvents() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

} // namespace

void TMyProgressBar::Start(const char* Caption, int Max) {
  // Clamped so the range is never inverted; Step later caps the shown value at this max.
  max = std::max(Max, 0);
  step = 0;
  window->pbReverse->setRange(0, max);
  window->pbReverse->setValue(0);
  window->setWindowTitle(QString::fromUtf8(Caption ? Caption : ""));
  ProcessPaintEvents();
}

void TMyProgressBar::Step(const char* Text) {
  // The count keeps rising past max and only the bar's value is capped, so StepCount can exceed
  // Max().
  ++step;
  window->pbReverse->setValue(std::min(step, max));
  window->lDescription->setText(QString::fromUtf8(Text ? Text : ""));
  // repaint draws at once instead of waiting for an event loop the busy caller is not returning
  // to; a hidden window skips it.
  if (window->isVisible()) window->repaint();
}

TfrmReverseProgress::TfrmReverseProgress(QWidget* Parent)
    : QWidget(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("frmReverseProgress"));
  setWindowTitle(QStringLiteral("Průběh načítání z databáze"));
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  lDescription = new QLabel(this);
  lDescription->setObjectName(QStringLiteral("lDescription"));
  lDescription->setMinimumWidth(320);
  pbReverse = new QProgressBar(this);
  pbReverse->setObjectName(QStringLiteral("pbReverse"));
  pbReverse->setRange(0, 100);
  pbReverse->setValue(0);
  layout->addWidget(lDescription);
  layout->addWidget(pbReverse);
  FProgress = std::make_unique<TMyProgressBar>(this);
}

TfrmReverseProgress::~TfrmReverseProgress() {
  // Only the registered window clears the shared pointer; destroying any other instance leaves it
  // as it is.
  if (TheWindow == this) TheWindow = nullptr;
}

void SetProgressWindow(TfrmReverseProgress* Window) { TheWindow = Window; }
TfrmReverseProgress* ProgressWindow() { return TheWindow; }

void ShowProgress() {
  if (TheWindow && !TheWindow->isVisible()) {
    TheWindow->show();
    ProcessPaintEvents();
  }
}

void HideProgress() {
  if (TheWindow && TheWindow->isVisible()) TheWindow->hide();
}
