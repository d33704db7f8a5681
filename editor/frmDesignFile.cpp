// The schema window's file and clipboard: saving and loading the schema file, save as, and
// copying and pasting elements as clipboard text. Positions are written and read at 100 %:
// zoomed, the window takes them from what its zoom remembers there, once the elements changed
// at the zoom took the zoom's road to 100 % and back; the window stays at its zoom and view.
#include "editor/SchemaClipboard.h"
#include "editor/SchemaMimeData.h"
#include "editor/SchemaFile.h"
#include "editor/Repository.h"
#include "editor/VisualModel.h"
#include "editor/frmBrowser.h"
#include "editor/frmDesign.h"
#include "Interface/MorvikInterface.h"
#include "diagram/Entity.h"
#include "diagram/EntryPoint.h"
#include "diagram/ProjectInfo.h"
#include "diagram/Relation.h"
#include "diagram/ResizeBox.h"
#include "diagram/ScrolledScrollBox.h"
#include "diagram/TextLabel.h"
#include "ui/Exception.h"
#include "ui/MB.h"
#include "ui/ScopeGuard.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScrollBar>
#include <algorithm>
#include <exception>
#include <functional>
#include <optional>

namespace {

QString FailureText(std::exception_ptr Error) {
  return ui::MessageOf(Error, QStringLiteral("Neznámá chyba."));
}

// The hourglass for the life of a long operation, or until End.
class TBusy {
public:
  explicit TBusy(TDesignHost* Host) : FHost(Host) {
    if (FHost) FHost->SetBusy(true);
  }
  ~TBusy() { End(); }
  TBusy(const TBusy&) = delete;
  TBusy& operator=(const TBusy&) = delete;
  void End() {
    if (FHost) FHost->SetBusy(false);
    FHost = nullptr;
  }

private:
  TDesignHost* FHost;
};

// The program's progress window for the life of a long operation, or until End; started
// with Caption and Max steps when a caption is given.
class TShownProgress {
public:
  TShownProgress(TDesignHost* Host, const char* Caption, int Max) : FHost(Host) {
    if (!FHost) return;
    FHost->ShowProgress(true);
    if (Caption)
      if (Morvik::TProgress* progress = Progress()) progress->Start(Caption, Max);
  }
  ~TShownProgress() { End(); }
  TShownProgress(const TShownProgress&) = delete;
  TShownProgress& operator=(const TShownProgress&) = delete;

  Morvik::TProgress* Progress() const { return FHost ? FHost->ReverseProgress() : nullptr; }
  void Step(const char* Text) {
    if (Morvik::TProgress* progress = Progress()) progress->Step(Text);
  }
  void End() {
    if (FHost) FHost->ShowProgress(false);
    FHost = nullptr;
  }

private:
  TDesignHost* FHost;
};

} // namespace

// ---- TSchemaHost ------------------------------------------------------------------------

ui::TDesktop* TfrmDesign::SchemaDesktop() { return Desktop; }
TVisualModel& TfrmDesign::SchemaDocument() { return *VisualModel; }
Morvik::TModel* TfrmDesign::SchemaModel() { return Model; }
int TfrmDesign::SchemaZoom() const { return FMakingAtFull ? 1000 : Zoom(); }
TElementHandlers TfrmDesign::SchemaHandlers() { return ElementHandlers(); }
void TfrmDesign::AddToBrowser(TMorvikGraphic* Element) { ElementAdded(Element); }

void TfrmDesign::RemoveFromBrowser(const std::vector<TMorvikGraphic*>& Elements) {
  if (!Browser) return;
  const TNodeRemovalRun removals(Browser);
  for (TMorvikGraphic* element : Elements) Browser->RemoveElementNode(element);
}

void TfrmDesign::RunModelCheck() {
  CheckModel();
  if (OnModelChecked) OnModelChecked();
}

// ---- Saving -----------------------------------------------------------------------------

bool TfrmDesign::Save() { return VisualModel->FileName.isEmpty() ? SaveAs() : SaveSchema(); }

bool TfrmDesign::SaveAs() {
  const QString preset = VisualModel->FileName.isEmpty() ? VisualModel->SchemeName : VisualModel->FileName;
  const QString chosen = FHost ? FHost->AskSaveFileName(preset) : QString();
  if (chosen.isEmpty()) return false;
  if (QFileInfo::exists(chosen) &&
      MB(QStringLiteral("Soubor ") + chosen + QStringLiteral(" existuje.\nPřepsat?"),
         QStringLiteral("Soubor existuje"), mtConfirmation, MsgButtons({mbOK, mbCancel}), mbOK) != mrOk)
    return false;
  // The window takes the new name only when the schema is in its new file.
  if (!SaveSchemaTo(chosen)) return false;
  SetFileName(chosen, QString());
  return true;
}

bool TfrmDesign::SaveSchema() { return SaveSchemaTo(VisualModel->FileName); }

bool TfrmDesign::SaveSchemaTo(const QString& Path) {
  TBusy busy(FHost);
  TShownProgress progress(FHost, "Ukládání schématu", 7);
  try {
    const ui::TPoint origin = FDesignZoom->KnowNatural();
    const TSchemaDesktop desktop{FDesktopWidthPag, FDesktopHeightPag, FDesktopWidthPix, FDesktopHeightPix};
    // The schema goes into the file as it is written.
    TRepository store(TRepository::TStreamed{Path});
    WriteSchema(store, *VisualModel, Model, desktop, origin, progress.Progress(), FDesignZoom->Natural());
    progress.Step("Fyzické uložení souboru na disk");
    // The store replaces the file only when all of it was written.
    store.SaveToFile(Path);
  } catch (...) {
    progress.End();
    busy.End();
    const QString message = FailureText(std::current_exception());
    if (FHost) FHost->ShowJoinedMessage(QStringLiteral("Chyba při ukládání schématu."), message);
    return false;
  }
  SetModified(false, mkNothing);
  if (FHost) FHost->AddReopenFile(Path);
  progress.End();
  return true;
}

// ---- Loading ----------------------------------------------------------------------------

bool TfrmDesign::LoadSchema() {
  // The desktop is painted once when the elements stand.
  const ui::TDesktop::TUpdateBatch painted(*Desktop);
  TBusy busy(FHost);
  TShownProgress progress(FHost, "Načítání schématu", 7);
  bool loaded = false;
  ui::TPoint origin{};
  QStringList limited;
  try {
    TRepository store;
    progress.Step("Fyzické načtení souboru z disku");
    store.LoadFromFile(VisualModel->FileName);
    progress.Step("Základní nastavení schématu");
    const TSchemaIdentity identity = ReadSchemaIdentity(store);
    if (!BindModel(identity.DLLFileName, identity.DBModelName, identity.DLLVersion))
      throw ui::Exception(QStringLiteral("Nepodařilo se načíst příslušnou DLL knihovnu!"));
    ReadSchemaModel(store, Model);
    if (Zoom() != 1000) SetZoomCentered(1000);
    const TSchemaDesktop desktop = ReadSchemaDesktop(store, &limited);
    SetDesktopSize(desktop.WidthPag, desktop.HeightPag, desktop.WidthPix, desktop.HeightPix);
    // As far as the scroll box takes this view.
    const ui::TPoint reach{std::max(0, HorzRange() - ClientWidth()),
                           std::max(0, VertRange() - ClientHeight())};
    origin = ReadViewOrigin(store, ui::TPoint{HorzRange() / 2, VertRange() / 2}, desktop, reach, &limited);
    sbxDesktop->SetHorzPosition(origin.x);
    sbxDesktop->SetVertPosition(origin.y);
    ReadSchemaElements(*this, store, origin, progress.Progress());
    loaded = true;
  } catch (...) {
    progress.End();
    const QString message = FailureText(std::current_exception());
    if (FHost) FHost->ShowJoinedMessage(QStringLiteral("Chyba při načítání schématu."), message);
  }
  KeepAllInsideDesktop();
  UpdateCaption();
  SetModified(false, mkModel);
  progress.End();
  if (loaded) {
    RunModelCheck();
    // The check may have docked the error list, which shortens the view: the stored origin
    // is set again in the view that stays.
    sbxDesktop->SetHorzPosition(origin.x);
    sbxDesktop->SetVertPosition(origin.y);
    if (!limited.isEmpty()) {
      // The limited keys are a change of the file: the next save writes them. The change is
      // stamped, which the project block shows: one that grew is held inside again.
      SetModified(true, mkDrawing);
      KeepAllInsideDesktop();
      if (FHost)
        FHost->ShowJoinedMessage(QStringLiteral("Klíče plochy schématu byly omezeny."),
                                 limited.join(QLatin1Char('\n')));
    }
  }
  return loaded;
}

// ---- Clipboard --------------------------------------------------------------------------

bool TfrmDesign::CopyToClipboard() {
  QByteArray text;
  try {
    FDesignZoom->KnowNatural();
    const ui::TPoint origin = FDesignZoom->ViewCornerAtFull();
    text = CopySchemaTextBytes(*VisualModel, Selection, origin, FDesignZoom->Natural());
  } catch (...) {
    const QString message = FailureText(std::current_exception());
    if (FHost) FHost->ShowJoinedMessage(QStringLiteral("Chyba při ukládání do schránky."), message);
    return false;
  }
  // The clipboard takes the text's bytes and makes its characters only when they are asked for.
  QGuiApplication::clipboard()->setMimeData(new TSchemaMimeData(std::move(text)));
  return true;
}

bool TfrmDesign::PasteFromClipboard() {
  TBusy busy(FHost);
  TShownProgress progress(FHost, nullptr, 0);
  // A text this program copied is read from its bytes, without its characters. The bytes are
  // shared here, so that they stay while the paste runs whatever the clipboard then holds.
  std::optional<QByteArray> copied;
  if (const auto* own = qobject_cast<const TSchemaMimeData*>(QGuiApplication::clipboard()->mimeData()))
    copied = own->TextBytes();
  const QString text = copied ? QString() : QGuiApplication::clipboard()->text();
  TPastedElements pasted;
  TPasteResult result = TPasteResult::NoSchemaData;
  // A paste that is refused leaves the selection as it found it.
  const TDesignSelection::TList selected = FSelection.Items();
  const auto selectAgain = [&] {
    for (TMorvikGraphic* element : selected) Select(element);
  };
  try {
    // The desktop is painted once when the elements stand, and again once they are selected.
    const ui::TDesktop::TUpdateBatch painted(*Desktop);
    FDesignZoom->KnowNatural();
    const ui::TPoint origin = FDesignZoom->ViewCornerAtFull();
    ClearSelection();
    // The elements are made at 100 %, held inside the desktop there, and then placed at the
    // zoom as a zoom from 100 % places them.
    {
      FMakingAtFull = true;
      const ui::TScopeGuard made([this] { FMakingAtFull = false; });
      result = copied ? PasteSchemaTextBytes(*this, *copied, origin, &pasted)
                      : PasteSchemaText(*this, text, origin, &pasted);
    }
    if (result == TPasteResult::Pasted) PlacePasted(pasted);
  } catch (...) {
    // The paste took away again what it had made.
    selectAgain();
    progress.End();
    busy.End();
    const QString message = FailureText(std::current_exception());
    if (FHost) FHost->ShowJoinedMessage(QStringLiteral("Chyba při načítání ze schránky"), message);
    return false;
  }
  if (result != TPasteResult::Pasted) {
    selectAgain();
    progress.End();
    busy.End();
  }
  if (result == TPasteResult::OtherModel)
    MB(IncompatibleModelText, QStringLiteral("Chyba!"), mtError, MsgButtons({mbOK}));
  if (result != TPasteResult::Pasted) return false;
  const ui::TDesktop::TUpdateBatch selecting(*Desktop);
  for (TMorvikGraphic* element : pasted.Selected) Select(element);
  // The change runs the model check into the error list once; those waiting for it are told.
  SetModified(true, mkModel);
  progress.End();
  if (OnModelChecked) OnModelChecked();
  return true;
}

void TfrmDesign::PlacePasted(const TPastedElements& Pasted) {
  // Only what was pasted moves: inside the desktop at 100 %, where it was made.
  for (TMorvikGraphic* e : Pasted.Selected)
    if (AsBox(e)) KeepInside(e, FDesktopWidthPix, FDesktopHeightPix);
  std::vector<ui::TControl*> made(Pasted.Selected.begin(), Pasted.Selected.end());
  for (TRelation* r : Pasted.Relations) {
    made.push_back(r);
    if (r->MainLabel()) made.push_back(r->MainLabel());
  }
  made.insert(made.end(), Pasted.EntryPoints.begin(), Pasted.EntryPoints.end());
  FDesignZoom->PlaceMade(made);
}

void TfrmDesign::Cut() {
  // Nothing is deleted that the clipboard does not hold.
  if (CopyToClipboard()) DeleteSelection();
}
