/*
 * The main frame window hosts the schema windows as multiple-document child windows and builds the
 * tool bars, menus and status bar from the data module's actions. It keeps the frame caption, the
 * Window menu, the zoom box and the modified mark in step with whichever child is active. The data
 * module dmMain must exist before the constructor runs, since the constructor takes its menus,
 * actions and settings hooks. An application-wide event filter routes every status tip to one hint
 * panel. Closing asks every schema window before any closes, then saves the settings. The first
 * command-line file opens once, after the first show.
 */
#include "app/frmMain.h"

#include "app/MyPrinter.h"
#include "app/Settings.h"
#include "app/Startup.h"
#include "app/ZoomBox.h"
#include "app/dmMain.h"
#include "editor/frmDesign.h"
#include "ui/Exception.h"
#include "ui/FailureReport.h"
#include "ui/ImageList.h"
#include "ui/MB.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <exception>

TfrmMain* frmMain = nullptr;

TfrmMain::TfrmMain(const QString& ProgramPath, const QStringList& Arguments, QWidget* Parent)
    : QMainWindow(Parent), FArguments(Arguments) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QStringLiteral("Morvik"));
  resize(652, 480);
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPixelSize(11);
  setFont(f);
  // The filter sits on the whole application, so eventFilter sees the status tips of every widget,
  // dialogs included; the destructor takes it off again.
  QCoreApplication::instance()->installEventFilter(this);

  ClientArea = new QMdiArea(this);
  ClientArea->setObjectName(QStringLiteral("ClientArea"));
  setCentralWidget(ClientArea);
  for (QMenu* menu : dmMain->mnuMain) menuBar()->addMenu(menu);
  // The shortcuts work anywhere in the window.
  addActions(QList<QAction*>(dmMain->Actions().begin(), dmMain->Actions().end()));
  CreateToolBars();

  // sbrPanel0 holds only the modified mark drawn by sbrMainDrawPanel; sbrPanel1 takes the
  // remaining width and shows the hints.
  sbrPanel0 = new QLabel(this);
  sbrPanel0->setObjectName(QStringLiteral("sbrPanel0"));
  sbrPanel0->setFixedWidth(20);
  sbrPanel1 = new QLabel(this);
  sbrPanel1->setObjectName(QStringLiteral("sbrPanel1"));
  sbrPanel1->setMinimumWidth(500);
  statusBar()->setObjectName(QStringLiteral("sbrMain"));
  statusBar()->addWidget(sbrPanel0);
  statusBar()->addWidget(sbrPanel1, 1);

  // The menu is rebuilt on each opening. Entries from the last opening carry the "windowEntry"
  // property and are dropped, so the fixed window commands above them stay. New entries are then
  // numbered from 1.
  ui::GuardedConnect(dmMain->miWindow, &QMenu::aboutToShow, this, [this] {
    // The list of open child windows follows the window commands.
    QMenu* menu = dmMain->miWindow;
    for (QAction* a : menu->actions())
      if (a->property("windowEntry").toBool()) {
        menu->removeAction(a);
        // Freed through the event loop rather than at once, while the menu is still being
        // prepared.
        a->deleteLater();
      }
    const std::vector<QMdiSubWindow*> windows = ChildWindows();
    // The separator is tagged as well, so the next opening removes it with the entries.
    if (!windows.empty()) menu->addSeparator()->setProperty("windowEntry", true);
    int n = 1;
    for (QMdiSubWindow* w : windows) {
      // A "&" of the caption is shown as it stands.
      QString caption = w->windowTitle();
      caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
      // E.g. the second window captioned "A&B" becomes "&2 A&&B": the hotkey is 2 and the caption
      // shows its "&" literally.
      QAction* a = menu->addAction(QStringLiteral("&%1 %2").arg(n++).arg(caption));
      a->setProperty("windowEntry", true);
      a->setCheckable(true);
      a->setChecked(w == ClientArea->currentSubWindow());
      ui::GuardedConnect(a, &QAction::triggered, ClientArea,
                         [this, w] { ClientArea->setActiveSubWindow(w); });
    }
  });
  // Runs on every change of the active child. With no active schema window, ActiveDesign is null
  // and only the zoom-combo update is skipped.
  ui::GuardedConnect(ClientArea, &QMdiArea::subWindowActivated, this, [this] {
    if (TfrmDesign* design = ActiveDesign()) design->UpdateZoomCombo();
    UpdateCaption();
    sbrMainDrawPanel();
    dmMain->UpdateActions();
  });

  // The program's folders and files beside the program.
  const QFileInfo program(ProgramPath);
  const QString folder = program.absolutePath() + QLatin1Char('/');
  // The folder string ends with "/", so the sub-folder and file names are simply appended to it.
  IniFileName = SettingsFileName(ProgramPath);
  PluginFolder = folder + QStringLiteral("DLL/");
  ImagesFolder = folder + QStringLiteral("Images/");
  HelpFileName = folder + QStringLiteral("manual/main.html");

  Settings = std::make_unique<TSettingsFile>(IniFileName);
  // Load gets the frame, a callback that adds each remembered file to the data module's reopen
  // list, and the design settings window.
  Settings->Load(
      *this, [](const QString& Path) { dmMain->AddReopenFile(Path); }, frmDesignSetting);
  try {
    // The printer is made only after the settings are loaded. Any exception leaves dmMain->Printer
    // null.
    dmMain->Printer = std::make_unique<TMyPrinter>();
  } catch (...) {
    // No usable printer: the program runs without one and the print commands stay off.
    dmMain->Printer.reset();
  }
  sbrMainDrawPanel();
}

TfrmMain::~TfrmMain() {
  QCoreApplication::instance()->removeEventFilter(this);
  // The schema windows go while the data module, their host, is still there.
  ClientArea->closeAllSubWindows();
  // Closing marks delete-on-close windows only for later deletion, and a window that refused to
  // close stays listed. Deleting every window still in the list frees them all here and now.
  for (QMdiSubWindow* w : ClientArea->subWindowList()) delete w;
}

// Each bar goes to the top area in the order made. Its object name is the one given, e.g.
// "tbrFile".
QToolBar* TfrmMain::NewToolBar(const char* Name, const QString& Title) {
  auto* bar = new QToolBar(Title, this);
  bar->setObjectName(QLatin1String(Name));
  bar->setIconSize(QSize(16, 16));
  addToolBar(Qt::TopToolBarArea, bar);
  return bar;
}

void TfrmMain::CreateToolBars() {
  tbrFile = NewToolBar("tbrFile", QStringLiteral("Soubor"));
  tbrFile->addAction(dmMain->acNew);
  tbrFile->addAction(dmMain->acOpen);
  if (auto* open = qobject_cast<QToolButton*>(tbrFile->widgetForAction(dmMain->acOpen))) {
    open->setMenu(dmMain->mnuReOpen);
    open->setPopupMode(QToolButton::MenuButtonPopup);
  }
  tbrFile->addAction(dmMain->acSave);
  tbrFile->addAction(dmMain->acPrint);
  tbrFile->addAction(dmMain->acSetting);

  tbrDesign = NewToolBar("tbrDesign", QStringLiteral("Modelování"));
  // A null action stands for a separator and is never pushed into DesignButtons. So positions 0 to
  // 2 there are arrow, hand and scale, the buttons that get tag 1.
  const std::pair<QAction*, const char*> tools[] = {
      {dmMain->acArrow, "sbtnArrow"},    {dmMain->acHand, "sbtnHand"},
      {dmMain->acScale, "sbtnScale"},    {nullptr, nullptr},
      {dmMain->acEntity, "sbtnEntity"},  {dmMain->acRelation, "sbtnRelation"},
      {dmMain->acNote, "sbtnNote"},      {dmMain->acEntryPoint, "sbtnEntryPoint"},
      {dmMain->acText, "sbtnTextLabel"}, {dmMain->acProjectInfo, "sbtnProjectInfo"}};
  for (const auto& [action, name] : tools) {
    if (!action) {
      tbrDesign->addSeparator();
      continue;
    }
    tbrDesign->addAction(action);
    auto* button = qobject_cast<QToolButton*>(tbrDesign->widgetForAction(action));
    button->setObjectName(QLatin1String(name));
    // Arrow, hand and zoom stay until another tool is chosen.
    button->setProperty("tag", DesignButtons.size() < 3 ? 1 : 0);
    DesignButtons.push_back(button);
    // On release, the button and the keyboard modifiers at that moment go to sbtnDesignMouseUp,
    // which reads only Shift.
    ui::GuardedConnect(button, &QToolButton::released, this, [this, button] {
      sbtnDesignMouseUp(button, QGuiApplication::queryKeyboardModifiers());
    });
  }

  tbrView = NewToolBar("tbrView", QStringLiteral("Zobrazit/schovat"));
  tbrView->addAction(dmMain->acShowBrowser);
  tbrView->addAction(dmMain->acShowRulers);
  tbrView->addAction(dmMain->acShowErrorBrowser);
  cbxZoom = new QComboBox(tbrView);
  cbxZoom->setObjectName(QStringLiteral("cbxZoom"));
  TZoomBox::Fill(cbxZoom);
  cbxZoom->setFixedWidth(69);
  cbxZoom->setToolTip(QStringLiteral("Změna měřítka"));
  cbxZoom->setStatusTip(QStringLiteral("Změna měřítka"));
  cbxZoom->setCurrentIndex(2);
  cbxZoom->setEnabled(false);
  tbrView->addWidget(cbxZoom);
  // activated fires only on the user's choice, so setting the index in code, as above, does not
  // change any schema's zoom.
  ui::GuardedConnect(cbxZoom, &QComboBox::activated, this, [this] { cbxZoomChange(); });

  // The break starts a second row for the window, clipboard and database bars.
  addToolBarBreak(Qt::TopToolBarArea);
  tbrWindow = NewToolBar("tbrWindow", QStringLiteral("Okna"));
  tbrWindow->addAction(dmMain->acWindowCascade);
  tbrWindow->addAction(dmMain->acWindowTileHorizontal);
  tbrWindow->addAction(dmMain->acWindowTileVertical);
  tbrClipboard = NewToolBar("tbrClipboard", QStringLiteral("Schránka"));
  for (QAction* a : {dmMain->acCut, dmMain->acCopy, dmMain->acPaste, dmMain->acDelete})
    tbrClipboard->addAction(a);
  tbrDatabase = NewToolBar("tbrDatabase", QStringLiteral("Databáze"));
  for (QAction* a : {dmMain->acReverse, dmMain->acDiffReverse, dmMain->acCheck, dmMain->acGenerate,
                     dmMain->acShowScript, static_cast<QAction*>(nullptr), dmMain->acGenerateDoc,
                     dmMain->acShowDoc, static_cast<QAction*>(nullptr), dmMain->acArrange})
    if (a)
      tbrDatabase->addAction(a);
    else
      tbrDatabase->addSeparator();

  // The palette actions show and hide their tool bars.
  const std::pair<QAction*, QToolBar*> palettes[] = {
      {dmMain->acSPFile, tbrFile},         {dmMain->acSPDesign, tbrDesign},
      {dmMain->acSPWindow, tbrWindow},     {dmMain->acSPClipboard, tbrClipboard},
      {dmMain->acSPDatabase, tbrDatabase}, {dmMain->acSPView, tbrView}};
  // The link works both ways. Triggering the action shows or hides the bar. Any change of the
  // bar's visibility, e.g. closing it from its own menu, resets the check from isHidden. The
  // init-captures copy the structured bindings, which the lambdas could not capture by name.
  for (const auto& [action, bar] : palettes) {
    action->setChecked(true);
    connect(action, &QAction::triggered, bar, [bar = bar](bool Checked) { bar->setVisible(Checked); });
    connect(bar, &QToolBar::visibilityChanged, action,
            [action = action, bar = bar] { action->setChecked(!bar->isHidden()); });
  }
}

std::vector<QToolBar*> TfrmMain::ToolBars() const {
  return {tbrFile, tbrDesign, tbrWindow, tbrClipboard, tbrDatabase, tbrView};
}

QMenu* TfrmMain::createPopupMenu() {
  // A copy, since the caller frees the menu it gets.
  auto* menu = new QMenu(this);
  // The actions are shared, not copied, so their checks are the same ones the palette menu shows.
  menu->addActions(dmMain->mnuPalette->actions());
  return menu;
}

bool TfrmMain::HasActiveDesign() const { return ActiveDesign() != nullptr; }

TfrmDesign* TfrmMain::ActiveDesign() const {
  QMdiSubWindow* w = ClientArea->currentSubWindow();
  // Null when there is no current child or its widget is not a TfrmDesign.
  return w ? qobject_cast<TfrmDesign*>(w->widget()) : nullptr;
}

std::vector<QMdiSubWindow*> TfrmMain::ChildWindows() const {
  const QList<QMdiSubWindow*> list = ClientArea->subWindowList();
  return {list.begin(), list.end()};
}

std::vector<TfrmDesign*> TfrmMain::Designs() const {
  std::vector<TfrmDesign*> designs;
  // Unlike ChildWindows, this skips children whose widget is not a schema window.
  for (QMdiSubWindow* w : ClientArea->subWindowList())
    if (auto* d = qobject_cast<TfrmDesign*>(w->widget())) designs.push_back(d);
  return designs;
}

QString TfrmMain::Caption() const {
  // A maximised child window shows its caption in the frame's, as multiple-document frames do.
  QMdiSubWindow* w = ClientArea ? ClientArea->currentSubWindow() : nullptr;
  // E.g. a maximised child "Schema1" gives "Morvik - [Schema1]"; otherwise the caption is just
  // "Morvik".
  if (w && w->isMaximized()) return QStringLiteral("Morvik - [") + w->windowTitle() + QStringLiteral("]");
  return QStringLiteral("Morvik");
}

void TfrmMain::UpdateCaption() {
  // The comparison avoids setting the same text again. Setting it raises changeEvent, which
  // compares again and finds them equal, so the two never loop.
  if (windowTitle() != Caption()) setWindowTitle(Caption());
}

void TfrmMain::changeEvent(QEvent* Event) {
  QMainWindow::changeEvent(Event);
  // Qt's maximised child window also writes into the frame's caption, appending its own
  // caption to whatever the frame showed when it was maximised: the frame's own caption is
  // put back once Qt is done.
  if (Event->type() == QEvent::WindowTitleChange && windowTitle() != Caption())
    QTimer::singleShot(0, this, [this] { ui::Guarded([this] { UpdateCaption(); }); });
}

QMdiSubWindow* TfrmMain::AddDesign(TfrmDesign* Design) {
  QMdiSubWindow* window = ClientArea->addSubWindow(Design);
  window->setAttribute(Qt::WA_DeleteOnClose);
  ui::GuardedConnect(window, &QMdiSubWindow::windowStateChanged, this, [this] { UpdateCaption(); });
  ui::GuardedConnect(window, &QWidget::windowTitleChanged, this, [this] { UpdateCaption(); });
  // The caption is redone on the next pass of the event loop, once the destroyed window has left
  // the child list.
  ui::GuardedConnect(window, &QObject::destroyed, this, [this] {
    QTimer::singleShot(0, this, [this] { ui::Guarded([this] { UpdateCaption(); }); });
  });
  // Three quarters of the client area, but at least 400 by 300. E.g. an 800 by 600 area gives 600
  // by 450, and a 480 by 320 area gives 400 by 300.
  window->resize(std::max(ClientArea->width() * 3 / 4, 400), std::max(ClientArea->height() * 3 / 4, 300));
  window->show();
  ClientArea->setActiveSubWindow(window);
  return window;
}

void TfrmMain::showEvent(QShowEvent* Event) {
  QMainWindow::showEvent(Event);
  // Each show while the flag is set queues FormActivate. The flag check there lets only the first
  // queued call act.
  if (FirstActivation) QTimer::singleShot(0, this, [this] { ui::Guarded([this] { FormActivate(); }); });
}

void TfrmMain::FormActivate() {
  if (!FirstActivation) return;
  FirstActivation = false;
  // A name without its folder is taken from the folder the program started in; the recent
  // files keep the whole path, so that it holds in any later start. An empty argument names no
  // file.
  if (!FArguments.isEmpty() && !FArguments.first().isEmpty())
    dmMain->OpenFile(QFileInfo(FArguments.first()).absoluteFilePath());
}

void TfrmMain::sbrMainDrawPanel() {
  TfrmDesign* design = ActiveDesign();
  if (!design) {
    sbrPanel0->clear();
    return;
  }
  const bool modified = design->Modified();
  // Image 17 when the schema is modified, 18 when not. The unmodified mark is redrawn in grey at
  // 35% opacity over a transparent ground.
  QPixmap mark = QPixmap::fromImage(dmMain->imlActions->Image(modified ? 17 : 18));
  if (!modified) {
    QImage grey = mark.toImage().convertToFormat(QImage::Format_Grayscale8);
    QImage faded(grey.size(), QImage::Format_ARGB32);
    faded.fill(Qt::transparent);
    QPainter p(&faded);
    p.setOpacity(0.35);
    p.drawImage(0, 0, grey);
    mark = QPixmap::fromImage(faded);
  }
  sbrPanel0->setPixmap(mark);
  sbrPanel0->setProperty("modified", modified);
}

void TfrmMain::sbtnDesignMouseUp(QToolButton* Button, Qt::KeyboardModifiers Shift) {
  // Only a button that ends up checked after the release counts.
  if (!Button->isChecked()) return;
  const bool shift = Shift & Qt::ShiftModifier;
  dmMain->SetStickyTool(shift);
  for (QToolButton* b : DesignButtons) {
    b->setProperty("marked", false);
    b->setStyleSheet(QString());
  }
  // All marks are cleared first. Only with Shift does a tag-0 button, a drawing tool, get the blue
  // border; arrow, hand and scale never do.
  if (shift && Button->property("tag").toInt() != 1) {
    Button->setProperty("marked", true);
    Button->setStyleSheet(QStringLiteral("QToolButton { border: 2px solid #2050a0; }"));
  }
}

void TfrmMain::cbxZoomChange() {
  const QString text = cbxZoom->currentText();
  // An empty text leaves the zoom alone. Otherwise TZoomBox turns the text into a zoom, applied
  // centred on the active schema.
  if (text.isEmpty()) return;
  if (TfrmDesign* design = ActiveDesign()) design->SetZoomCentered(TZoomBox::ZoomOfText(text));
}

void TfrmMain::ShowHint(const QString& Hint) {
  // The panel comes from the ReportHintPanel callback; when that is unset or returns null, the
  // hint goes to sbrPanel1.
  QLabel* panel = ReportHintPanel ? ReportHintPanel() : nullptr;
  (panel ? panel : sbrPanel1)->setText(Hint);
}

bool TfrmMain::eventFilter(QObject* Watched, QEvent* Event) {
  // Qt hands a hint up to the control's own window only, and a dialog has no status bar: every
  // hint, the main window's own included, is taken here before it reaches any window.
  if (Event->type() == QEvent::StatusTip && Watched->isWidgetType()) {
    ShowHint(static_cast<QStatusTipEvent*>(Event)->tip());
    // Returning true consumes the event, so no window's own status bar shows the hint as well.
    return true;
  }
  return QMainWindow::eventFilter(Watched, Event);
}

bool TfrmMain::CloseAllDesigns() {
  // Every window is asked before any closes, so one refusal leaves all of them open. The second
  // pass then closes each without asking again.
  for (TfrmDesign* design : Designs())
    if (!design->FormCloseQuery()) return false;
  for (TfrmDesign* design : Designs()) design->CloseWithoutQuery();
  return true;
}

void TfrmMain::closeEvent(QCloseEvent* Event) {
  bool closed = false;
  // An exception while closing counts like a refusal: Guarded returns false and the frame stays
  // open.
  if (!ui::Guarded([&] { closed = CloseAllDesigns(); }) || !closed) {
    Event->ignore();
    return;
  }
  try {
    Settings->Save(*this, dmMain->ReopenFiles(), frmDesignSetting);
  } catch (...) {
    // The program closes all the same; an unwritable settings file only loses this session's
    // settings.
  }
  Event->accept();
}
