/*
 * Builds the schema window: a horizontal splitter with a left dock panel, and a vertical splitter
 * holding the ruler-framed scroll box of the desktop over a bottom dock panel. The desktop size is
 * kept both in pages and in pixels. Each change goes through SetDesktopSize, which resizes the
 * desktop widget to the zoomed range, pulls elements inside at full zoom through TDesignZoom and
 * repaints the rulers. Mouse events on the desktop go to TDesignMouse, and the desktop's removal
 * notices make zoom, mouse and selection forget a component. The window also tracks its modified
 * state and caption, asks to save on close, and loads the model plug-in with dlopen; its Model
 * must be freed before the library closes.
 */
#include "editor/frmDesign.h"

#include "editor/PluginText.h"

#include "Interface/MorvikInterface.h"
#include "diagram/Entity.h"
#include "diagram/Geometry.h"
#include "diagram/Note.h"
#include "diagram/ProjectInfo.h"
#include "diagram/Relation.h"
#include "diagram/Resizer.h"
#include "diagram/ScrolledScrollBox.h"
#include "diagram/TextLabel.h"
#include "editor/AttributeRows.h"
#include "editor/CreateComp.h"
#include "editor/DesignHost.h"
#include "editor/DesignMouse.h"
#include "editor/DesignSamples.h"
#include "editor/Ruler.h"
#include "editor/SchemaDesktop.h"
#include "editor/SchemaFile.h"
#include "editor/VisualModel.h"
#include "editor/frmBrowser.h"
#include "editor/frmErrorBrowser.h"
#include "ui/Color.h"
#include "ui/Exception.h"
#include "ui/FailureReport.h"
#include "ui/MB.h"
#include "ui/ScopeGuard.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>
#include <QtDebug>
#include <algorithm>
#include <dlfcn.h>
#include <exception>

namespace {

// The number a settings text holds when it lies within Min ... Max, else Default.
int SizeFromText(const QString& Text, int Default, int Min, int Max) {
  // Example: " 12 " with Min 0 and Max 50 gives 12, while "abc" or "99" gives Default.
  bool ok = false;
  const int value = Text.trimmed().toInt(&ok);
  return ok && value >= Min && value <= Max ? value : Default;
}

void ClearLayout(QWidget* Panel) {
  // The dock panel gets a layout with no margins or spacing, which the dock drops add their
  // windows to.
  auto* layout = new QVBoxLayout(Panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
}

} // namespace

// The base handles the notice first; only removals are passed on to OnRemoved.
void TDesignDesktop::Notification(ui::TComponent* AComponent, ui::TOperation Operation) {
  ui::TDesktop::Notification(AComponent, Operation);
  if (Operation == ui::TOperation::opRemove && OnRemoved) OnRemoved(AComponent);
}

// Accepting the event keeps the right click from opening any menu above the desktop.
void TDesignDesktop::contextMenuEvent(QContextMenuEvent* Event) { Event->accept(); }

TfrmDesign::TfrmDesign(TDesignHost* Host, QWidget* Parent)
    : QWidget(Parent), FHost(Host), FMouse(std::make_unique<TDesignMouse>(*this)) {
  // Closing deletes the window, so the destructor runs on close.
  setAttribute(Qt::WA_DeleteOnClose);
  setMinimumSize(300, 200);
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPixelSize(11);
  setFont(f);
  // Desktop and sbxDesktop must exist before TDesignZoom is made from them.
  CreateComponents();

  VisualModel = std::make_unique<TVisualModel>();
  VisualModel->Script.clear();
  VisualModel->DocumentationPath.clear();
  // The zoom gets two callbacks: one resizes the desktop widget, the other reports the desktop's
  // size in pixels at full zoom.
  FDesignZoom = std::make_unique<TDesignZoom>(
      *Desktop, *VisualModel, *sbxDesktop,
      TDesignZoom::TWindow{.SizeDesktop = [this] { SizeDesktopWidget(); },
                           .SizeAtFull =
                               [this] {
                                 return ui::TPoint{FDesktopWidthPix, FDesktopHeightPix};
                               }});

  const TDesignSamples* samples = TDesignSamples::Current();
  // Without current samples, the initial colour is used.
  Desktop->SetColor(samples ? samples->DesktopColor : TDesignSamples::InitDesktopColor);

  UpdateZoomCombo();
  InitialDesktopSize();
  // The window starts scrolled to the middle of the zoomed desktop.
  sbxDesktop->SetHorzPosition(HorzRange() / 2);
  sbxDesktop->SetVertPosition(VertRange() / 2);

  CreateBrowsers();
  // A fresh window is unmodified. The mkModel kind still stamps ChangedAt, but runs no check,
  // because Modified is false.
  SetModified(false, mkModel);
  // The browser is toggled into the left dock.
  if (Browser) ToggleDockedWindow(Browser, true);
}

TfrmDesign::~TfrmDesign() {
  // The browsers point at elements; they go first, then the elements and the document,
  // and only then the model and the library its code lives in.
  delete Browser;
  Browser = nullptr;
  delete ErrorBrowser;
  ErrorBrowser = nullptr;
  // The selection is emptied before the desktop and its controls go.
  FSelection.Clear();
  // The controls of a drag under way go before the desktop they stand on; the desktop tells
  // no one of them, as the mouse that would hear it is going.
  Desktop->OnRemoved = nullptr;
  FMouse.reset();
  FDesignZoom.reset();
  delete Desktop;
  Desktop = nullptr;
  VisualModel.reset();
  // The library goes last, since the model's code lives in it.
  FreeModelLibrary();
}

void TfrmDesign::CreateComponents() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  spLeft = new QSplitter(Qt::Horizontal, this);
  spLeft->setObjectName(QStringLiteral("spLeft"));
  spLeft->setHandleWidth(2);
  // Neither pane of either splitter can be dragged down to nothing.
  spLeft->setChildrenCollapsible(false);
  root->addWidget(spLeft);

  pnLeftDock = new QWidget(spLeft);
  pnLeftDock->setObjectName(QStringLiteral("pnLeftDock"));
  ClearLayout(pnLeftDock);
  // Dock panels stay hidden until a window is dropped into them.
  pnLeftDock->hide();
  spLeft->addWidget(pnLeftDock);

  spBottom = new QSplitter(Qt::Vertical, spLeft);
  spBottom->setObjectName(QStringLiteral("spBottom"));
  spBottom->setHandleWidth(2);
  spBottom->setChildrenCollapsible(false);
  spLeft->addWidget(spBottom);
  // The desktop side takes any extra width.
  spLeft->setStretchFactor(1, 1);

  pnBack = new QWidget(spBottom);
  pnBack->setObjectName(QStringLiteral("pnBack"));
  spBottom->addWidget(pnBack);
  pnBottomDock = new QWidget(spBottom);
  pnBottomDock->setObjectName(QStringLiteral("pnBottomDock"));
  ClearLayout(pnBottomDock);
  pnBottomDock->hide();
  spBottom->addWidget(pnBottomDock);
  // The desktop panel takes any extra height.
  spBottom->setStretchFactor(0, 1);

  auto* grid = new QGridLayout(pnBack);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  pbTopRuler = new TRuler(pnBack);
  pbTopRuler->setObjectName(QStringLiteral("pbTopRuler"));
  pbTopRuler->setFixedHeight(RulerSize);
  pbLeftRuler = new TRuler(pnBack);
  pbLeftRuler->setObjectName(QStringLiteral("pbLeftRuler"));
  pbLeftRuler->setFixedWidth(RulerSize);
  sbxDesktop = new TScrolledScrollBox(pnBack);
  sbxDesktop->setObjectName(QStringLiteral("sbxDesktop"));
  sbxDesktop->setFrameShape(QFrame::NoFrame);
  // The desktop keeps its own size, which SizeDesktopWidget sets; the scroll box does not stretch
  // it.
  sbxDesktop->setWidgetResizable(false);
  sbxDesktop->setBackgroundRole(QPalette::Dark);
  // Beyond the desktop's extent a right click does nothing, no menu either.
  sbxDesktop->setContextMenuPolicy(Qt::PreventContextMenu);
  // The top ruler spans both columns and so starts above the left ruler, which is why its page
  // lines are shifted by RulerSize.
  grid->addWidget(pbTopRuler, 0, 0, 1, 2);
  grid->addWidget(pbLeftRuler, 1, 0);
  grid->addWidget(sbxDesktop, 1, 1);

  Desktop = new TDesignDesktop();
  Desktop->setObjectName(QStringLiteral("Desktop"));
  sbxDesktop->setWidget(Desktop);

  pbTopRuler->OnPaint = [this](QPainter& p) { pbTopRulerPaint(p); };
  pbLeftRuler->OnPaint = [this](QPainter& p) { pbLeftRulerPaint(p); };
  pbTopRuler->OnError = pbLeftRuler->OnError = [this](const QString& m) { ReportError(m); };
  Desktop->OnError = [this](const QString& m) { ReportError(m); };
  // The zoom is checked because it is made only after CreateComponents.
  Desktop->OnRemoved = [this](ui::TComponent* c) {
    if (FDesignZoom) FDesignZoom->Forget(c);
    FMouse->Forget(c);
    FSelection.Remove(c);
  };
  // Both zoom callbacks do nothing until the zoom exists.
  Desktop->OnBoxShrank = [this] {
    if (FDesignZoom) FDesignZoom->BoxShrank();
  };
  Desktop->OnSettleAnchors = [this] {
    if (FDesignZoom) FDesignZoom->EditDone(true);
  };
  Desktop->OnMouseDown = [this](ui::TObject*, ui::TMouseButton b, ui::TShiftState sh, int x, int y) {
    FMouse->sbxDesktopMouseDown(b, sh, x, y);
  };
  Desktop->OnMouseMove = [this](ui::TObject*, ui::TShiftState sh, int x, int y) {
    FMouse->sbxDesktopMouseMove(sh, x, y);
  };
  Desktop->OnMouseUp = [this](ui::TObject*, ui::TMouseButton b, ui::TShiftState sh, int x, int y) {
    FMouse->sbxDesktopMouseUp(b, sh, x, y);
  };
  sbxDesktop->OnScroll = [this](TScrolledScrollBox*) { sbxDesktopScroll(); };
  sbxDesktop->OnChangedPosition = [this](TScrolledScrollBox*, TSettingPosition Which, int Old, int New) {
    sbxDesktopChangedPosition(Which, Old, New);
  };
}

// ---- Desktop size ------------------------------------------------------------------

int TfrmDesign::HorzRange() const {
  // Zoom is in thousandths, and the product is taken in 64 bits so that large sizes do not
  // overflow. Example: 4000 pixels at 750 give a range of 3000.
  return static_cast<int>(static_cast<long long>(FDesktopWidthPix) * Zoom() / 1000);
}

int TfrmDesign::VertRange() const {
  return static_cast<int>(static_cast<long long>(FDesktopHeightPix) * Zoom() / 1000);
}

// The client size is the scroll box's viewport, without scroll bars or rulers.
int TfrmDesign::ClientWidth() const { return sbxDesktop->viewport()->width(); }
int TfrmDesign::ClientHeight() const { return sbxDesktop->viewport()->height(); }

void TfrmDesign::SizeDesktopWidget() {
  Desktop->resize(HorzRange(), VertRange());
  // The scroll box takes the new ranges only when it next lays out (not before the window
  // is shown); positions set meanwhile must not be cut to the old ones.
  sbxDesktop->horizontalScrollBar()->setRange(0, std::max(0, HorzRange() - ClientWidth()));
  sbxDesktop->verticalScrollBar()->setRange(0, std::max(0, VertRange() - ClientHeight()));
}

void TfrmDesign::InitialDesktopSize() {
  const TDesignSamples* s = TDesignSamples::Current();
  // Without a host, the page is empty and the pixel sizes are used.
  const QSize page = FHost ? FHost->PrinterPageSize() : QSize();
  const auto pages = [](const QString& Text) {
    // Page counts from 0 to MaxPages are taken; any other text gives FallbackPages.
    return SizeFromText(Text, TSchemaDesktop::FallbackPages, 0, TSchemaDesktop::MaxPages);
  };
  const int pagesW = pages(s ? s->DesktopWPag : QString());
  const int pagesH = pages(s ? s->DesktopHPag : QString());
  // Pages are used only when both counts are non-zero and the printer page is known.
  if (pagesW != 0 && pagesH != 0 && !page.isEmpty()) {
    // As many pages as the largest desktop holds, each the printer's page.
    const TSchemaDesktop::TAxis w =
        TSchemaDesktop::InPages(pagesW, page.width(), TSchemaDesktop::MinWidthPix);
    const TSchemaDesktop::TAxis h =
        TSchemaDesktop::InPages(pagesH, page.height(), TSchemaDesktop::MinHeightPix);
    SetDesktopSize(w.Pages, h.Pages, w.Pixels, h.Pixels);
    return;
  }
  // A size of no pixels, or beyond the largest, is no size: the default takes its place; a
  // smaller one is held to the least desktop.
  const auto pixels = [](const QString& Text, int Default, int Min) {
    // Pixel sizes below 1 or above MaxPixels give Default, and HeldPixels then keeps the result at
    // least at Min.
    return TSchemaDesktop::HeldPixels(SizeFromText(Text, Default, 1, TSchemaDesktop::MaxPixels), Min);
  };
  SetDesktopSize(
      0, 0,
      pixels(s ? s->DesktopWPix : QString(), TSchemaDesktop::DefaultWidthPix, TSchemaDesktop::MinWidthPix),
      pixels(s ? s->DesktopHPix : QString(), TSchemaDesktop::DefaultHeightPix, TSchemaDesktop::MinHeightPix));
}

// Returns false, doing nothing, when the limited values equal the current ones; otherwise it
// resizes, pulls elements inside and repaints.
bool TfrmDesign::SetDesktopSize(int PagesW, int PagesH, int PixW, int PixH) {
  // Only a desktop that a schema file holds as it is: any other would come back limited.
  PagesW = std::clamp(PagesW, 0, TSchemaDesktop::MaxPages);
  PagesH = std::clamp(PagesH, 0, TSchemaDesktop::MaxPages);
  PixW = TSchemaDesktop::HeldPixels(PixW, TSchemaDesktop::MinWidthPix);
  PixH = TSchemaDesktop::HeldPixels(PixH, TSchemaDesktop::MinHeightPix);
  // The comparison uses the limited values, so a request that limits to the current size changes
  // nothing.
  if (PagesW == FDesktopWidthPag && PagesH == FDesktopHeightPag && PixW == FDesktopWidthPix &&
      PixH == FDesktopHeightPix)
    return false;
  FDesktopWidthPag = PagesW;
  FDesktopHeightPag = PagesH;
  FDesktopWidthPix = PixW;
  FDesktopHeightPix = PixH;
  SizeDesktopWidget();
  // The boxes are pulled inside at 100 %, as a window that never zooms pulls them.
  if (FDesignZoom)
    FDesignZoom->AtFull([this] { KeepAllInsideDesktop(); });
  else
    KeepAllInsideDesktop();
  RepaintRulers(rulBoth);
  return true;
}

void TfrmDesign::ReapplyDesktopSize() {
  // Runs the current size through SetDesktopSize's limits again.
  SetDesktopSize(FDesktopWidthPag, FDesktopHeightPag, FDesktopWidthPix, FDesktopHeightPix);
}

void TfrmDesign::KeepInsideDesktop(ui::TControl* Element) { KeepInside(Element, HorzRange(), VertRange()); }

void TfrmDesign::KeepInside(ui::TControl* Element, int Width, int Height) {
  if (!Element) return;
  // Only the position can change, never the size; SetBounds is skipped when the element is already
  // inside.
  const ui::TRect kept = KeptInside(Element->BoundsRect(), Width, Height);
  if (kept.Left != Element->Left() || kept.Top != Element->Top())
    Element->SetBounds(kept.Left, kept.Top, Element->Width(), Element->Height());
}

void TfrmDesign::KeepAllInsideDesktop() {
  if (!VisualModel) return;
  // Entities, notes, text labels and project information are moved; relations are not walked here.
  for (TEntity* e : VisualModel->Entities) KeepInsideDesktop(e);
  for (TNote* n : VisualModel->Notes) KeepInsideDesktop(n);
  for (TTextLabel* t : VisualModel->TextLabels) KeepInsideDesktop(t);
  if (VisualModel->ProjectInfo) KeepInsideDesktop(VisualModel->ProjectInfo);
}

// ---- Rulers ------------------------------------------------------------------------

void TfrmDesign::RepaintRulers(TRulers Which) {
  // rulBoth repaints both rulers, rulTop only the top one, and rulLeft only the left one.
  if (Which != rulTop) pbLeftRuler->update();
  if (Which != rulLeft) pbTopRuler->update();
}

void TfrmDesign::SetRulersVisible(bool Visible) {
  pbTopRuler->setVisible(Visible);
  pbLeftRuler->setVisible(Visible);
}

QString TfrmDesign::PageLetter(int Index) {
  QString letters;
  // Letters count in base 26 with no zero digit. Example: 27 prepends 'B' (27 % 26 = 1), then n =
  // 27/26 - 1 = 0 prepends 'A', giving "AB"; 0 is "A", 25 is "Z" and 26 is "AA".
  for (int n = Index; n >= 0; n = n / 26 - 1) letters.prepend(QChar(u'A' + n % 26));
  return letters;
}

void TfrmDesign::PaintHatch(QPainter& Painter, const QRect& Area) {
  if (Area.isEmpty()) return;
  // The hatch marks the part of a ruler that lies beyond the desktop.
  Painter.fillRect(Area, QBrush(Qt::white, Qt::DiagCrossPattern));
}

void TfrmDesign::pbTopRulerPaint(QPainter& Painter) {
  const int w = pbTopRuler->width(), h = pbTopRuler->height();
  Painter.fillRect(0, 0, w, h, palette().color(QPalette::Button));
  Painter.setPen(QPen(Qt::black, 0, Qt::SolidLine));
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(7);
  Painter.setFont(font);
  const int pos = sbxDesktop->HorzPosition();
  const int range = HorzRange();
  const QSize page = FHost ? FHost->PrinterPageSize() : QSize();
  if (page.width() > 0 && page.height() > 0) {
    // A page's width at the current zoom. Example: an 800-pixel page at 500 gives steps of 400.
    const long long step = static_cast<long long>(page.width()) * Zoom() / 1000;
    for (long long p = 0; step > 0 && p < range; p += step) {
      // Only page starts within the visible part are drawn.
      if (p < pos || p > pos + ClientWidth()) continue;
      // Shifted by RulerSize, because this ruler begins above the left ruler.
      const int x = static_cast<int>(p) + RulerSize - pos;
      Painter.drawLine(x, 0, x, RulerSize);
      // The clip keeps the letter inside its own page's cell.
      const QRect clip(QPoint(x + 4, 0), QPoint(x + static_cast<int>(step) - 2 - 1, RulerSize - 1));
      Painter.save();
      Painter.setClipRect(clip);
      Painter.drawText(QRect(x + 4, -1, static_cast<int>(step), RulerSize + 1), Qt::AlignLeft | Qt::AlignTop,
                       PageLetter(static_cast<int>(p / step)));
      Painter.restore();
    }
  }
  // The x where the desktop ends on this ruler; the hatch fills from there to the right.
  const int beyond = range + RulerSize - pos;
  PaintHatch(Painter, QRect(QPoint(std::max(beyond, 0), 0), QPoint(w - 1, h - 1)));
}

void TfrmDesign::pbLeftRulerPaint(QPainter& Painter) {
  const int w = pbLeftRuler->width(), h = pbLeftRuler->height();
  Painter.fillRect(0, 0, w, h, palette().color(QPalette::Button));
  Painter.setPen(QPen(Qt::black, 0, Qt::SolidLine));
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(7);
  Painter.setFont(font);
  const int pos = sbxDesktop->VertPosition();
  const int range = VertRange();
  const QSize page = FHost ? FHost->PrinterPageSize() : QSize();
  if (page.width() > 0 && page.height() > 0) {
    const long long step = static_cast<long long>(page.height()) * Zoom() / 1000;
    for (long long p = 0; step > 0 && p < range; p += step) {
      // Only page starts within the visible part are drawn.
      if (p < pos || p > pos + ClientHeight()) continue;
      // No offset, because this ruler begins below the top ruler.
      const int y = static_cast<int>(p) - pos;
      Painter.drawLine(0, y, RulerSize, y);
      const QRect clip(QPoint(0, y + 4), QPoint(RulerSize - 1, y + static_cast<int>(step) - 4 - 1));
      Painter.save();
      Painter.setClipRect(clip);
      Painter.drawText(QRect(0, y + 4, RulerSize, static_cast<int>(step)), Qt::AlignLeft | Qt::AlignTop,
                       QString::number(p / step + 1));
      Painter.restore();
    }
  }
  // The y where the desktop ends; the hatch fills below it.
  const int beyond = range - pos;
  PaintHatch(Painter, QRect(QPoint(0, std::max(beyond, 0)), QPoint(w - 1, h - 1)));
}

void TfrmDesign::sbxDesktopScroll() { RepaintRulers(rulBoth); }

void TfrmDesign::sbxDesktopChangedPosition(TSettingPosition Direction, int, int) {
  // A vertical scroll repaints only the left ruler, a horizontal one only the top.
  RepaintRulers(Direction == spVertical ? rulLeft : rulTop);
}

// ---- Zoom --------------------------------------------------------------------------

void TfrmDesign::SetZoom(int PerMille, int X, int Y) {
  // When the zoom refuses or nothing changes, the rulers and the zoom display are left alone.
  if (!FDesignZoom->SetZoom(PerMille, X, Y)) return;
  RepaintRulers(rulBoth);
  UpdateZoomCombo();
}

// Zooms about the middle of the viewport.
void TfrmDesign::SetZoomCentered(int PerMille) { SetZoom(PerMille, ClientWidth() / 2, ClientHeight() / 2); }

void TfrmDesign::UpdateZoomCombo() {
  // A zoom of 0 is not shown.
  if (Zoom() != 0 && FHost) FHost->ShowZoom(this, Zoom());
}

// ---- Modified state, caption, close ----------------------------------------------------

void TfrmDesign::SetModified(bool Modified, TModifiedKind Kind) {
  const bool previous = FModified;
  FModified = Modified;
  const QDateTime now = QDateTime::currentDateTime();
  // An edit stamps the model and the project information with the same time.
  if (Modified) {
    VisualModel->UpdatedAt = now;
    if (VisualModel->ProjectInfo) VisualModel->ProjectInfo->SetUpdatedAt(now);
  }
  // The host hears only of a change between modified and unmodified.
  if (previous != Modified && FHost) FHost->ModifiedChanged(this);
  // An edit at the zoom that held an anchor inside a shrunk box holds it so at 100 % too.
  if (Modified && FDesignZoom) FDesignZoom->EditDone(false);
  // ChangedAt is stamped for these kinds even when Modified is false, as the constructor does.
  if (Kind == mkModel || Kind == mkCreation) {
    VisualModel->ChangedAt = now;
    // Every structural change re-runs the model check into the error list.
    if (Modified) CheckModel();
  }
}

void TfrmDesign::SetFileName(const QString& FileName, const QString& Name) {
  // Without a file, Name becomes the scheme name and the stored path is cleared; with one, the
  // scheme name is the file's name without its folder.
  if (FileName.isEmpty()) {
    VisualModel->SchemeName = Name;
    VisualModel->FileName.clear();
  } else {
    VisualModel->SchemeName = QFileInfo(FileName).fileName();
    VisualModel->FileName = FileName;
  }
  UpdateCaption();
}

void TfrmDesign::UpdateCaption() {
  setWindowTitle(VisualModel->SchemeName + QStringLiteral(" (") + VisualModel->DBModelName +
                 QStringLiteral(")"));
}

// Gives true to go ahead: when unmodified, on No, or on Yes with a successful save. Cancel or a
// failed save gives false.
bool TfrmDesign::QuerySaveChanges() {
  if (!FModified) return true;
  const auto answer =
      MB(QStringLiteral("Projekt ") + VisualModel->SchemeName +
             QStringLiteral(" byl změněn\nChcete uložit změny?"),
         QStringLiteral("Uložit změny?"), mtConfirmation, MsgButtons({mbYes, mbNo, mbCancel}), mbYes);
  if (answer == mrYes) return Save();
  return answer == mrNo;
}

// Any exception is reported, and the close is refused.
bool TfrmDesign::FormCloseQuery() {
  try {
    return QuerySaveChanges();
  } catch (...) {
    ReportError(ui::MessageOf(std::current_exception(), QStringLiteral("Neznámá chyba.")));
    return false;
  }
}

void TfrmDesign::CloseWithoutQuery() {
  // The flag makes closeEvent accept without asking. In an MDI frame the frame is closed, which
  // closes this window with it.
  FSkipCloseQuery = true;
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
    frame->close();
  else
    close();
}

void TfrmDesign::closeEvent(QCloseEvent* Event) {
  if (FSkipCloseQuery || FormCloseQuery())
    Event->accept();
  else
    Event->ignore();
}

void TfrmDesign::ReportError(const QString& Message) { ui::ReportFailureText(Message, windowTitle()); }

// ---- Plug-in binding -------------------------------------------------------------------

QString TfrmDesign::PluginPath(const QString& Folder, const QString& DLLFileName) {
  // Empty names, "." and "..", and names holding '/', '\\' or ':' are refused, so the path always
  // names a file directly in Folder. Folder is joined as it stands, so it must end with a
  // separator.
  QString name = DLLFileName;
  if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..") ||
      name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')))
    return QString();
  // Example: "model.DLL" becomes "model.so".
  if (name.endsWith(QStringLiteral(".dll"), Qt::CaseInsensitive))
    name = name.chopped(4) + QStringLiteral(".so");
  return Folder + name;
}

bool TfrmDesign::BindModel(const QString& DLLFileName, const QString& DBModelName,
                           const QString& DLLVersion) {
  // The names are stored even when loading fails.
  VisualModel->DLLFileName = DLLFileName;
  VisualModel->DBModelName = DBModelName;
  VisualModel->DLLVersion = DLLVersion;
  return LoadModelLibrary();
}

bool TfrmDesign::LoadModelLibrary() {
  // Any earlier library and its model go first.
  FreeModelLibrary();
  PluginHandle = nullptr;
  Model = nullptr;
  LoadError.clear();
  const QString path = PluginPath(FHost ? FHost->PluginFolder() : QString(), VisualModel->DLLFileName);
  if (path.isEmpty()) {
    LoadError =
        QStringLiteral("\"%1\" není jméno souboru ve složce zásuvných modulů").arg(VisualModel->DLLFileName);
    return false;
  }
  // Only what the folder scan lists (readable regular files) is loaded: a pipe or a device
  // would hold the loader up.
  const QFileInfo file(path);
  if (!file.isFile() || !file.isReadable()) {
    LoadError = QStringLiteral("\"%1\" není čitelný obyčejný soubor").arg(path);
    return false;
  }
  // RTLD_NOW resolves every symbol now, so a missing one fails here rather than later; RTLD_LOCAL
  // keeps the library's symbols away from libraries loaded after it.
  PluginHandle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!PluginHandle) {
    const char* reason = dlerror();
    LoadError = reason ? QString::fromLocal8Bit(reason) : path;
    return false;
  }
  // Clears any old message, so a message after dlsym is dlsym's own.
  dlerror();
  auto models = reinterpret_cast<Morvik::TModelsFunc>(dlsym(PluginHandle, Morvik::ModelsExportName));
  if (!models) {
    const char* reason = dlerror();
    LoadError = reason ? QString::fromLocal8Bit(reason) : path;
    return false;
  }
  try {
    Morvik::TModels* list = models();
    // A null list fails with LoadError left empty.
    if (!list) return false;
    const int index = list->IndexOf(VisualModel->DBModelName.toUtf8().constData());
    Model = list->CreateModel(index);
  } catch (...) {
    // An exception from the plug-in becomes the load message, and the window keeps no model.
    LoadError = ui::MessageOf(std::current_exception(), path);
    Model = nullptr;
  }
  return Model != nullptr;
}

void TfrmDesign::FreeModelLibrary() {
  if (!PluginHandle) return;
  // The model is deleted while its library is still loaded.
  delete Model;
  Model = nullptr;
  const bool failed = dlclose(PluginHandle) != 0;
  PluginHandle = nullptr;
  // A failed close is only reported; the handle is dropped all the same.
  if (failed && FHost) FHost->ShowMessage(QStringLiteral("Nepodařilo se uvolnit knihovnu!"));
}

void TfrmDesign::BindEntityToTable(TEntity* Entity, Morvik::TTable* Table) {
  if (!Entity) return;
  // With a table, the entity takes its name and attribute rows from it, then holds it. With no
  // table but a model, a new table is named after the entity. With neither, the entity is set to
  // hold no table.
  if (Table) {
    Entity->SetCaption(FromPlugin(Table->GetName()));
    FillAttributeRows(*Entity, *Table);
  } else if (Model) {
    // The entity holds its new table at once, so that a failure of the naming takes the
    // table back with the entity.
    Table = Model->NewTable();
    Entity->SetTable(Table);
    if (Table) Table->SetName(Entity->Caption().toUtf8().constData());
    return;
  }
  Entity->SetTable(Table);
}

void TfrmDesign::BindRelationToReference(TRelation* Relation, Morvik::TReference* Reference) {
  if (!Relation) return;
  // Without a reference, the model makes one between the tables of the two ends; an end that is
  // not an entity gives a null table.
  if (!Reference && Model) {
    auto* base = dynamic_cast<TEntity*>(Relation->Base());
    auto* target = dynamic_cast<TEntity*>(Relation->Target());
    Reference = Model->NewReference(base ? base->Table() : nullptr, target ? target->Table() : nullptr);
  }
  Relation->SetReference(Reference);
  if (Relation->MainLabel() && Reference) {
    // The label takes the reference's name, and its place follows its new size.
    Relation->MainLabel()->SetCaption(FromPlugin(Reference->GetName()));
    Relation->ChangePositionOfMainLabel();
  }
}

// ---- Docking ---------------------------------------------------------------------------

void TfrmDesign::pnLeftDockDockDrop(QWidget* Client, int Width) {
  if (!Client) return;
  // Adding the client to the panel's layout moves it into the left dock.
  pnLeftDock->layout()->addWidget(Client);
  pnLeftDock->show();
  // Example: in a 1000-pixel splitter, a width of 150 gives {150, 850}; the desktop keeps at least
  // 1.
  spLeft->setSizes({Width, std::max(spLeft->width() - Width, 1)});
}

void TfrmDesign::pnLeftDockUnDock() { pnLeftDock->hide(); }

void TfrmDesign::pnBottomDockDockDrop(QWidget* Client, int Height) {
  if (!Client) return;
  pnBottomDock->layout()->addWidget(Client);
  pnBottomDock->show();
  // The dock takes Height at the bottom, and the desktop keeps at least 1.
  spBottom->setSizes({std::max(spBottom->height() - Height, 1), Height});
}

void TfrmDesign::pnBottomDockUnDock() { pnBottomDock->hide(); }

void TfrmDesign::ToggleDockedWindow(QWidget* Window, bool Left) {
  if (!Window) return;
  // A visible window is hidden and its panel undocked. A hidden one is docked at least 150 wide on
  // the left or 100 high at the bottom, then shown.
  if (!Window->isHidden()) {
    Window->hide();
    if (Left)
      pnLeftDockUnDock();
    else
      pnBottomDockUnDock();
  } else {
    if (Left)
      pnLeftDockDockDrop(Window, std::max(Window->width(), 150));
    else
      pnBottomDockDockDrop(Window, std::max(Window->height(), 100));
    Window->show();
  }
  // The desktop is repainted after the dock panels change.
  Desktop->update();
}
