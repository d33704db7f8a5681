// The schema-wide commands of a schema window: the model check, the script, the
// documentation and the automatic arrangement.
#include "editor/frmDesign.h"

#include "Interface/MorvikInterface.h"
#include "diagram/ScrolledScrollBox.h"
#include "editor/LayoutManager.h"
#include "editor/VisualModel.h"
#include "editor/frmErrorBrowser.h"
#include "ui/Exception.h"
#include "ui/FailureReport.h"
#include "ui/MB.h"

#include <QDateTime>
#include <QFileInfo>
#include <QUrl>

namespace {

// The busy cursor for as long as it lives.
class TBusyCursor {
public:
  // Host may be null; then neither the constructor nor the destructor changes the busy state.
  explicit TBusyCursor(TDesignHost* Host) : FHost(Host) {
    if (FHost) FHost->SetBusy(true);
  }
  ~TBusyCursor() {
    if (FHost) FHost->SetBusy(false);
  }
  // Copying is deleted, so each SetBusy(true) is matched by exactly one SetBusy(false).
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;

private:
  TDesignHost* FHost;
};

} // namespace

// When ErrorBrowser is not a TfrmErrorBrowser, it returns an empty summary and stamps no check
// time. Otherwise the time is stamped after every run, with or without findings.
QString TfrmDesign::CheckModel() {
  auto* errors = qobject_cast<TfrmErrorBrowser*>(ErrorBrowser);
  if (!errors) return QString();
  const QString summary = errors->RunCheck();
  VisualModel->CheckedAt = QDateTime::currentDateTime();
  // For example, a hidden list with 3 findings: !isHidden() is false and count < 1 is false, so
  // the sides are equal and the list is toggled into view.
  const int count = errors->ErrorCount();
  // Shown without findings or hidden with them: the list changes sides.
  if (!errors->isHidden() == (count < 1)) ToggleDockedWindow(errors, false);
  return summary;
}

int TfrmDesign::ErrorCount() const {
  auto* errors = qobject_cast<TfrmErrorBrowser*>(ErrorBrowser);
  return errors ? errors->ErrorCount() : 0;
}

void TfrmDesign::CheckModelCommand() {
  const QString summary = CheckModel();
  MB(summary, QStringLiteral("Kontrola chyb"), mtInformation, MsgButtons({mbOK}), mbOK);
}

// The check runs first so that the count asked about is fresh. Any answer but Yes ends the command
// without generating.
void TfrmDesign::GenerateScript() {
  CheckModel();
  const int count = ErrorCount();
  if (count > 0 &&
      MB(QStringLiteral("Projekt obsahuje chyby (celkem ") + QString::number(count) +
             QStringLiteral(").\nPřejete si přesto vygenerovat skript?"),
         QStringLiteral("Projekt obsahuje chyby"), mtConfirmation, MsgButtons({mbYes, mbNo}), mbYes) != mrYes)
    return;
  // The document takes only a complete script; a failure keeps the one it had.
  QString script;
  try {
    // The guard lives inside the try block, so the busy cursor is already reset when the catch
    // shows its message.
    TBusyCursor busy(FHost);
    // A missing model is thrown rather than returned, so it is reported through the same message
    // as a failed generation.
    if (!Model) throw ui::Exception(QStringLiteral("Schéma není spojeno s modelem databáze."));
    script = QString::fromUtf8(Model->Generate());
  } catch (...) {
    const QString message = ui::MessageOf(std::current_exception(), ui::UnexpectedErrorText());
    if (FHost) FHost->ShowJoinedMessage(QStringLiteral("Chyba při generování skriptu."), message);
    return;
  }
  // Reached only after a successful generation; the host then shows the stored copy.
  VisualModel->Script = script;
  if (FHost) FHost->ShowScript(this, VisualModel->Script, QStringLiteral("Vygenerovaný skript"));
}

void TfrmDesign::ShowScript() {
  if (FHost)
    FHost->ShowScript(this, VisualModel->Script,
                      QStringLiteral("Vygenerovaný skript projektu \"") + VisualModel->SchemeName +
                          QLatin1Char('"'));
}

void TfrmDesign::DocumentationProperties() {
  if (!FHost) return;
  const QString before = VisualModel->DocumentationPath;
  // An empty result from the host leaves the stored path as it was, so the schema is not marked as
  // modified.
  const QString path = FHost->DocumentationProperties(this);
  if (!path.isEmpty()) VisualModel->DocumentationPath = path;
  // The path is saved with the schema.
  if (VisualModel->DocumentationPath != before) SetModified(true, mkDrawing);
}

// Returns the absolute path only for an absolute, existing, non-executable file ending in .html or
// .htm in any case. Every other input gives an empty string.
QString TfrmDesign::DocumentationFile(const QString& Path) {
  if (Path.isEmpty()) return QString();
  // An address ("http://...", "file:...") is no path of this computer's file system.
  const QUrl asUrl(Path);
  // Requiring more than one scheme character keeps a drive-letter path such as "C:\doc.html",
  // whose parsed scheme is "c", treated as a path.
  if (asUrl.isValid() && asUrl.scheme().size() > 1) return QString();
  const QFileInfo file(Path);
  if (!file.isAbsolute() || !file.isFile() || file.isExecutable()) return QString();
  const QString suffix = file.suffix().toLower();
  if (suffix != QLatin1String("html") && suffix != QLatin1String("htm")) return QString();
  return file.absoluteFilePath();
}

void TfrmDesign::ShowSchemeInfo() {
  if (FHost) FHost->ShowSchemeInfo(this);
}

// An empty stored path does nothing. A path that DocumentationFile rejects, or a missing host,
// shows the browser error. The same message is also handed to OpenLocalUrl.
void TfrmDesign::ShowDocumentation() {
  const QString path = VisualModel->DocumentationPath;
  if (path.isEmpty()) return;
  const QString file = DocumentationFile(path);
  const auto noBrowser = [] {
    MB(QStringLiteral("Nemohu spustit prohlížeč HTML souborů."), QStringLiteral("Chyba!"), mtError,
       MsgButtons({mbOK}), mbOK);
  };
  if (file.isEmpty() || !FHost)
    noBrowser();
  else
    FHost->OpenLocalUrl(QUrl::fromLocalFile(file), noBrowser);
}

void TfrmDesign::Arrange() {
  if (MB(QStringLiteral("Opravdu si přejete přerovnat schéma?"), QString(), mtConfirmation,
         MsgButtons({mbYes, mbNo}), mbYes) != mrYes)
    return;
  ClearSelection();
  // The zoom goes to 1000 and the view to its origin before arranging, so the layout works over
  // the full ranges at 100 %.
  SetZoom(1000, 0, 0);
  sbxDesktop->SetHorzPosition(0);
  sbxDesktop->SetVertPosition(0);
  {
    // The cursor is released at the end of the block, before the document is marked as modified.
    TBusyCursor busy(FHost);
    ArrangeElements(HorzRange(), VertRange());
  }
  SetModified(true, mkDrawing);
}

void TfrmDesign::ArrangeElements(int Right, int Bottom) {
  // The batch holds painting for the whole arrangement, so the desktop is painted once when the
  // elements stand.
  const ui::TDesktop::TUpdateBatch painted(*Desktop);
  TLayoutManager layout;
  layout.ArrangeAll(VisualModel.get(), Right, Bottom);
}
