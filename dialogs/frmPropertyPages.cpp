/*
 * Builds the shared frame of the page-control dialogs and runs their edit cycle. EditModally
 * clears the stored flag, calls LoadData, runs the dialog, and on OK stores only if a mirror is
 * still open. Apply stores, sets the flag and loads again, so a later Cancel still reports that
 * something was stored. ShowFinding and GoToFinding take a model-check finding to the error page
 * and to its place below the dialog's object.
 */
#include "dialogs/frmPropertyPages.h"

#include "dialogs/CheckFinding.h"
#include "dialogs/RowsPage.h"
#include "dialogs/fraParamEdit.h"
#include "mirrors/CheckRecord.h"
#include "ui/FailureReport.h"
#include "ui/MB.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Appends to Pages a page named PageName, captioned Caption, filled by one multi-line text
// named MemoName; Page receives the page.
QPlainTextEdit* AddMemoPage(QTabWidget* Pages, const QString& Caption, const char* PageName,
                            const char* MemoName, QWidget*& Page) {
  // The page has no parent until addTab, which hands it to the tab widget.
  Page = new QWidget;
  Page->setObjectName(QString::fromLatin1(PageName));
  auto* memo = new QPlainTextEdit(Page);
  memo->setObjectName(QString::fromLatin1(MemoName));
  (new QVBoxLayout(Page))->addWidget(memo);
  Pages->addTab(Page, Caption);
  return memo;
}

} // namespace

TfrmPropertyPages::TfrmPropertyPages(const char* PagesName, QWidget* Parent) : TfrmAbstractDialog(Parent) {
  pages = new QTabWidget(Content());
  pages->setObjectName(QString::fromLatin1(PagesName));
  auto* layout = new QVBoxLayout(Content());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pages);
}

void TfrmPropertyPages::AddNotePage() {
  mmNote = AddMemoPage(pages, QStringLiteral("Poznámka"), "tsNote", "mmNote", tsNote);
}

void TfrmPropertyPages::AddErrorPage() {
  mmError = AddMemoPage(pages, QStringLiteral("Popis chyby"), "tsError", "mmError", tsError);
  mmError->setReadOnly(true);
}

void TfrmPropertyPages::AddApplyButton() {
  btnApply = AddButton(QStringLiteral("&Použít"), "btnApply");
  GuardedConnect(btnApply, &QPushButton::clicked, [this] { btnApplyClick(); });
}

void TfrmPropertyPages::GoToFinding(const Morvik::TCheckRecord* Record, TfraParamEdit* Params, int RowType,
                                    TRowsPage* Rows, std::function<void()> EditRow) {
  // With one level or none, the record names only the dialog's own object, so there is no place
  // below it to go to.
  if (!Record || Record->LevelCount() <= 1) return;
  const int type = Record->LevelType(1);
  // Level types below ltTable go to the parameter frame. Any other type must equal RowType, or
  // nothing happens.
  if (type < Morvik::TCheckRecord::ltTable) {
    Params->SelectLocation(Record, 1);
    return;
  }
  if (type != RowType) return;
  pages->setCurrentWidget(Rows);
  Rows->List()->setFocus();
  const int row = Record->LevelIndex(1);
  // An index outside the list, for example 5 when there are 3 rows, stops here after the list has
  // been focused.
  if (row < 0 || row >= Rows->List()->topLevelItemCount()) return;
  Rows->SelectRow(row);
  // A zero timer defers the row editor until control returns to the event loop. EditRow is moved
  // into the lambda, which keeps it alive until then.
  QTimer::singleShot(0, this, [this, EditRow = std::move(EditRow)] { ui::Guarded(EditRow, windowTitle()); });
}

void TfrmPropertyPages::ShowFinding(const Morvik::TCheckRecord* Record) {
  mmError->setPlainText(CheckFindingText(Record));
  pages->setTabVisible(pages->indexOf(tsError), Record != nullptr);
}

void TfrmPropertyPages::btnApplyClick() {
  if (!Editing()) return;
  StoreData();
  // The flag is set before reloading, so EditModally returns true even if the dialog then ends
  // with Cancel.
  stored = true;
  LoadData();
}

bool TfrmPropertyPages::EditModally() {
  stored = false;
  LoadData();
  const bool ok = exec() == mrOk;
  // A mirror whose reloading failed is not there to store.
  if (ok && Editing()) StoreData();
  return ok || stored;
}

void TfrmPropertyPages::showEvent(QShowEvent* Event) {
  TfrmAbstractDialog::showEvent(Event);
  ui::Guarded([this] { FormActivate(); }, windowTitle());
}
