/*
 * Lists the data models that plug-in libraries export. Scan opens each readable *.so in a folder
 * with dlopen and resolves the models entry point. It adds one row per model with the library's
 * author and version, stores each model's reverse sources in FReverseItems, and unloads the
 * library again. Errors go through the replaceable ShowMessage callback. The selection accessors
 * read the columns of the single selected row, and a double click on a row accepts the dialog.
 */
#include "dialogs/frmSelectDB.h"

#include "editor/PluginText.h"

#include "Interface/MorvikInterface.h"
#include "ui/Exception.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMessageBox>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <dlfcn.h>
#include <exception>

namespace {

// dlerror returns the last loader error and clears it, so this yields an empty string when no
// error is pending.
QString LoaderError() {
  const char* reason = dlerror();
  return reason ? QString::fromLocal8Bit(reason) : QString();
}

} // namespace

TfrmSelectDB::TfrmSelectDB(QWidget* Parent) : TfrmAbstractDialog(Parent) {
  setObjectName(QStringLiteral("frmSelectDB"));
  setWindowTitle(QStringLiteral("Výběr cílové databáze"));
  lvTargetDB = new QTreeWidget(Content());
  lvTargetDB->setObjectName(QStringLiteral("lvTargetDB"));
  lvTargetDB->setRootIsDecorated(false);
  lvTargetDB->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvTargetDB->setSelectionMode(QAbstractItemView::SingleSelection);
  lvTargetDB->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvTargetDB->setHeaderLabels(
      {QStringLiteral("Název"), QStringLiteral("Autor"), QStringLiteral("Verze"), QStringLiteral("DLL")});
  // Widths follow the order of the header labels: name, author, version and library file.
  const int widths[] = {90, 70, 150, 70};
  for (int i = 0; i < 4; ++i) lvTargetDB->setColumnWidth(i, widths[i]);
  auto* layout = new QVBoxLayout(Content());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(lvTargetDB);
  GuardedConnect(lvTargetDB, &QTreeWidget::itemDoubleClicked, [this] { lvTargetDBDblClick(); });
  SetFirstFocus(lvTargetDB);
  SetDialogSize(400, 220, dsResizable, QSize(300, 150));
  // Can be replaced after construction; the scan reports through whatever callback is set when it
  // runs.
  ShowMessage = [](const QString& Message) {
    QMessageBox::information(nullptr, QStringLiteral("Morvik"), Message);
  };
}

void TfrmSelectDB::Scan(const QString& Folder) {
  // Only the rows are removed; FReverseItems keeps whatever earlier scans added.
  lvTargetDB->clear();
  lvTargetDB->clearSelection();
  const QStringList files =
      QDir(Folder).entryList({QStringLiteral("*.so")}, QDir::Files | QDir::Readable, QDir::Name);
  for (const QString& file : files) ScanLibrary(Folder, file);
  if (lvTargetDB->topLevelItemCount() > 0) lvTargetDB->setCurrentItem(lvTargetDB->topLevelItem(0));
}

void TfrmSelectDB::ScanLibrary(const QString& Folder, const QString& FileName) {
  // RTLD_NOW resolves every symbol at load, so a library with unresolved dependencies fails here
  // and is skipped. RTLD_LOCAL keeps its symbols away from libraries loaded later.
  void* handle = dlopen(QFile::encodeName(Folder + FileName).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return; // not a loadable library: skipped without a word
  // Clears any stale error so that LoaderError below reports the failure of this dlsym call.
  dlerror();
  auto models = reinterpret_cast<Morvik::TModelsFunc>(dlsym(handle, Morvik::ModelsExportName));
  if (!models) {
    ShowMessage(QStringLiteral("Error in resolving function\n") + LoaderError());
  } else {
    try {
      const Morvik::TModels* list = models();
      // A null list counts as a library with no models.
      const int count = list ? list->GetCount() : 0;
      for (int i = 0; i < count; ++i) {
        const Morvik::TModelInfo* info = list->GetModelInfo(i);
        if (!info) continue;
        const QString model = FromPlugin(info->GetName());
        // Author and version belong to the library, so every model row from one file shows the
        // same two values.
        const QString author = FromPlugin(list->GetAuthor());
        const QString version = FromPlugin(list->GetVersion());
        AddModelItem(model, FileName, author, version);
        // j is stored as SourceIndex, the source's position in this model's list, which the
        // reverse dialogs later hand back.
        if (const Morvik::TReverseSources* sources = info->GetReverseSources())
          for (int j = 0; j < sources->GetCount(); ++j)
            AddReverseItem({FromPlugin(sources->GetSource(j)), model, j, version, author, FileName});
      }
    } catch (...) {
      // An exception from the plug-in ends the listing of this library only. Rows already added
      // stay, and the library is still closed below.
      ShowMessage(ui::MessageOf(std::current_exception(), QStringLiteral("Error in resolving function")));
    }
  }
  // Runs on every path after a successful dlopen, whether or not resolving worked.
  if (dlclose(handle) != 0) ShowMessage(QStringLiteral("Nepodařilo se uvolnit knihovnu!"));
}

void TfrmSelectDB::AddModelItem(const QString& ModelName, const QString& FileName, const QString& Author,
                                const QString& Version) {
  new QTreeWidgetItem(lvTargetDB, {ModelName, Author, Version, FileName});
}

void TfrmSelectDB::AddReverseItem(const TReverseSourceRow& Row) { FReverseItems.push_back(Row); }

void TfrmSelectDB::lvTargetDBDblClick() {
  // Checks the selection rather than the clicked item; with single selection these are the same
  // row.
  if (HasSelection()) done(QDialog::Accepted);
}

bool TfrmSelectDB::HasSelection() const { return !lvTargetDB->selectedItems().isEmpty(); }

QString TfrmSelectDB::SelectedText(int Column) const {
  const QList<QTreeWidgetItem*> items = lvTargetDB->selectedItems();
  // Single selection means at most one row is selected; the empty string stands for none.
  return items.isEmpty() ? QString() : items.first()->text(Column);
}

// Column indexes follow the header order: 0 is the model name, 2 the version and 3 the library
// file.
QString TfrmSelectDB::SelectedFileName() const { return SelectedText(3); }
QString TfrmSelectDB::SelectedModelName() const { return SelectedText(0); }
QString TfrmSelectDB::SelectedVersion() const { return SelectedText(2); }
