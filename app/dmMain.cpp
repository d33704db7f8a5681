/*
 * Builds the program's shared actions, menus and image lists, and serves the schema windows as
 * their host. Each QAction is made with its caption, hints and picture, and gets an enabling rule
 * in FEnabling. A 150 ms timer runs every rule through UpdateActions, which also mirrors tool,
 * browser, ruler and palette check marks. Commands act on the active schema window, found through
 * the global frmMain at the moment they run, and do nothing when there is none. The constructor
 * must make the actions before the menus: a menu treats a null action as a separator. Recent files
 * live as actions of miReOpen, mirrored into mnuReOpen.
 */
#include "app/dmMain.h"

#include "app/BrowserStart.h"
#include "app/ClipboardOffer.h"
#include "app/PagePrinting.h"
#include "dialogs/PropertyDialogs.h"
#include "diagram/Entity.h"
#include "diagram/Note.h"
#include "diagram/ProjectInfo.h"
#include "diagram/Relation.h"
#include "diagram/TextLabel.h"
#include "app/frmPrintProperties.h"
#include "app/frmReport.h"
#include "app/frmSchemeInfo.h"
#include "docgen/frmDocumentationProperties.h"

#include "dialogs/frmReverseItems.h"
#include "dialogs/frmReverseProgress.h"
#include "dialogs/frmReverseProperties.h"
#include "dialogs/frmSelectDB.h"
#include "dialogs/frmSelectReverse.h"
#include "app/DesignSettingLink.h"
#include "app/MyPrinter.h"
#include "app/Startup.h"
#include "app/ZoomBox.h"
#include "app/frmAbout.h"
#include "app/frmDesignSetting.h"
#include "app/frmMain.h"
#include "diagram/Resizer.h"
#include "editor/CreateComp.h"
#include "editor/DesignSamples.h"
#include "editor/Ruler.h"
#include "editor/VisualModel.h"
#include "editor/frmBrowser.h"
#include "editor/frmErrorBrowser.h"
#include "editor/frmDesign.h"
#include "ui/Component.h"
#include "ui/Desktop.h"
#include "ui/Exception.h"
#include "ui/FailureReport.h"
#include "ui/ImageList.h"
#include "ui/MB.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <exception>

// The one data module. Startup points it at the module it makes and sets it back to null before
// freeing it, so code elsewhere checks it for null.
TdmMain* dmMain = nullptr;

namespace {

// The pictures of the action list, by index; 17 and 18 are the modified mark.
const char* const ActionPictures[] = {
    "new",          "open",
    "save",         "saveas",
    "close",        "exit",
    "cascade",      "tilehorizontal",
    "tilevertical", "minimizeall",
    "windowclose",  "arrow",
    "hand",         "entity",
    "relation",     "note",
    "entrypoint",   "modified",
    "modified",     "text",
    "projectinfo",  "scale",
    "cut",          "copy",
    "paste",        "delete",
    "properties",   "addtext",
    "removetext",   "modelproperties",
    "reverse",      "diffreverse",
    "check",        "generate",
    "showscript",   "generatedoc",
    "showdoc",      "arrange",
    "showbrowser",  "showerrorbrowser",
    "showrulers",   "findinbrowser",
    "palette",      "setting",
    "setprinter",   "print",
    "help",         "schemeinfo",
    "about",        "key",
};

// Loads ":/pictures/<Name>.png" from the resource registered in the constructor and converts it to
// ARGB32. A name with no such resource gives a null image.
QImage Picture(const char* Name) {
  QImage image(QStringLiteral(":/pictures/%1.png").arg(QLatin1String(Name)));
  return image.convertToFormat(QImage::Format_ARGB32);
}

// The long part of a hint: after "|", or the whole hint.
QString LongHint(const QString& Hint) {
  // "Ukončit|Ukončení programu" gives "Ukončení programu", which becomes the action's status tip;
  // only the first bar splits.
  const int bar = Hint.indexOf(QLatin1Char('|'));
  return bar < 0 ? Hint : Hint.mid(bar + 1);
}

// The open and save dialogs of schema files: ".xml" by default.
void SetUpSchemeDialog(QFileDialog& Dialog, QFileDialog::AcceptMode Mode) {
  Dialog.setAcceptMode(Mode);
  Dialog.setOption(QFileDialog::DontUseNativeDialog);
  Dialog.setNameFilters({QStringLiteral("Morvik scheme (*.xml)"), QStringLiteral("Všechny soubory (*)")});
  // A name typed without a suffix is completed with ".xml".
  Dialog.setDefaultSuffix(QStringLiteral("xml"));
}

// The part before the first "|", used as the tool tip: "Ukončit|Ukončení programu" gives
// "Ukončit"; a hint without a bar is used whole.
QString ShortHint(const QString& Hint) {
  const int bar = Hint.indexOf(QLatin1Char('|'));
  return bar < 0 ? Hint : Hint.left(bar);
}

} // namespace

// The steps run in a fixed order: pictures first, because the actions' icons and the design images
// are taken from them; then the replaceable callbacks, then the actions and the menus built of
// them; the enabling timer starts last.
TdmMain::TdmMain(QObject* Parent) : QObject(Parent), FImageOwner(std::make_unique<ui::TComponent>(nullptr)) {
  // Registers the "pictures" resource so that the ":/pictures/" paths resolve; it must come before
  // the first Picture call.
  Q_INIT_RESOURCE(pictures);
  setObjectName(QStringLiteral("dmMain"));
  // The list gets the pictures in ActionPictures order, so index i of imlActions is picture
  // ActionPictures[i]. Both lists belong to FImageOwner and go with it.
  imlActions = new ui::TImageList(FImageOwner.get());
  for (const char* name : ActionPictures) imlActions->Add(Picture(name));
  imlDesign = new ui::TImageList(FImageOwner.get());
  imlDesign->Add(Picture("key"));
  // The key picture alone, at index 0, becomes the images the schema windows draw with; the
  // destructor takes it back only while it is still the one set.
  SetDesignImages(imlDesign);
  // Shown over the active window, which may be none; ShowMessage does nothing while this is empty.
  MessageDisplay = [](const QString& Message) {
    QMessageBox::information(QApplication::activeWindow(), QStringLiteral("Morvik"), Message);
  };
  // An empty text means cancelled or nothing chosen; acOpenExecute then opens nothing.
  AskOpenFileName = [] {
    QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Otevření projektu"));
    SetUpSchemeDialog(dialog, QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
               ? dialog.selectedFiles().first()
               : QString();
  };
  // Preset is offered as the chosen name; an empty result again means the user cancelled.
  AskSaveSchemeName = [](const QString& Preset) {
    QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Uložení projektu"));
    SetUpSchemeDialog(dialog, QFileDialog::AcceptSave);
    // The overwrite question is the schema window's.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(Preset);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
               ? dialog.selectedFiles().first()
               : QString();
  };
  // Reached only through OpenLocalUrl, which passes local files alone; OnFailure goes on to
  // StartBrowser with the module as context.
  UrlOpener = [this](const QUrl& Url, const std::function<void()>& OnFailure) {
    StartBrowser(Url, this, OnFailure);
  };
  // The menus add the action pointers as they stand, and a null one becomes a separator, so the
  // actions must exist first.
  CreateActions();
  CreateMenus();
  // The enabling rules follow the program's state as the user works.
  auto* timer = new QTimer(this);
  // Every tick runs the whole rule set; an exception from one rule stops the rest of that pass
  // until the next tick.
  connect(timer, &QTimer::timeout, this, [this] {
    try {
      UpdateActions();
    } catch (...) {
      // Tried again on the next tick. The first failure is shown; the same one again at every
      // tick would bury the user in boxes.
      if (FActionUpdateFailed) return;
      // The flag is not cleared in this file, so after the first report, failures of the update
      // pass are not shown again while the timer keeps retrying.
      FActionUpdateFailed = true;
      ui::ReportFailure(std::current_exception());
    }
  });
  // Enabling may lag a change of state by up to one tick; PopupMenu updates at once for that
  // reason.
  timer->start(150);
}

// imlDesign dies with FImageOwner, so it is unset only while it is still the current design
// images, and a list set by other code is left alone. Each unmatched SetBusy(true) pushed an
// override cursor, and the loop pops one per count so that no wait cursor outlives the module.
TdmMain::~TdmMain() {
  if (DesignImages() == imlDesign) SetDesignImages(nullptr);
  while (FBusy > 0) SetBusy(false);
}

// The category MakeAction stored; an action made elsewhere gives an empty text. CheckToolAction
// uses "Design" to find the tool actions.
QString TdmMain::Category(const QAction* Action) { return Action->property("category").toString(); }

// Hint holds "short|long": the short part is the tool tip, the long part the status tip, and the
// raw hint stays in the "hint" property. The action is parented to the module and recorded in
// FActions, the list the enabling pass and the tool check walk. An empty Shortcut sets none, and a
// null Picture gives no icon, as for the palette actions.
QAction* TdmMain::MakeAction(const char* Name, const char* Category, const QString& Caption,
                             const QString& Shortcut, const QString& Hint, const char* Picture) {
  auto* a = new QAction(Caption, this);
  a->setObjectName(QLatin1String(Name));
  a->setProperty("category", QLatin1String(Category));
  if (!Shortcut.isEmpty()) a->setShortcut(QKeySequence(Shortcut));
  a->setToolTip(ShortHint(Hint));
  a->setStatusTip(LongHint(Hint));
  a->setProperty("hint", Hint);
  // The parameter Picture hides the free function, hence the qualified call.
  if (Picture) a->setIcon(QIcon(QPixmap::fromImage(::Picture(Picture))));
  FActions.push_back(a);
  return a;
}

void TdmMain::OnExecute(QAction* Action, std::function<void()> Handler) {
  ui::GuardedConnect(Action, &QAction::triggered, this, std::move(Handler));
}

// Makes every action, gives each an enabling rule and connects its command; the menus are built
// from these actions afterwards.
void TdmMain::CreateActions() {
  // clang-format off
  acNew = MakeAction("acNew", "File", "Nový", "Ctrl+N", "Nový projekt|Nový projekt", "new");
  acOpen = MakeAction("acOpen", "File", "&Otevřít", "Ctrl+O", "Otevření uloženého projektu|Otevření uloženého projektu", "open");
  acSave = MakeAction("acSave", "File", "Uložit", "Ctrl+S", "Uložení projektu|Uložení projektu", "save");
  acSaveAs = MakeAction("acSaveAs", "File", "Uložit &jako", "", "Uložení projektu pod jiným jménem|Uložení projektu pod jiným jménem", "saveas");
  acClose = MakeAction("acClose", "File", "&Zavřít", "", "Zavření aktuálního projektu|Zavření aktuálního projektu", "close");
  acExit = MakeAction("acExit", "File", "&Konec", "Alt+X", "Ukončit|Ukončení programu", "exit");
  acWindowCascade = MakeAction("acWindowCascade", "Window", "&Kaskáda", "", "Kaskáda|Seřadí okna za sebe (do kaskády)", "cascade");
  acWindowTileHorizontal = MakeAction("acWindowTileHorizontal", "Window", "Nad sebe &vodorovně", "", "Vodorovně|Seřadí okna tak aby byly pod sebou a nekryla se", "tilehorizontal");
  acWindowTileVertical = MakeAction("acWindowTileVertical", "Window", "Vedle sebe &svisle", "", "Svisle|Seřadí okna tak aby byly vedle sebe a nekryla se", "tilevertical");
  acWindowMinimizeAll = MakeAction("acWindowMinimizeAll", "Window", "&Minimalizovat vše", "", "Minimalizace všech oken|Minimalizace všech oken", "minimizeall");
  acWindowClose = MakeAction("acWindowClose", "Window", "&Zavřít", "", "Zavření okna|Zavření okna", "windowclose");
  acArrow = MakeAction("acArrow", "Design", "Šipka", "", "Šipka|Základní mód - vybírání objektů, označování, ...", "arrow");
  acHand = MakeAction("acHand", "Design", "Ruka", "", "Posun|Posun (scrolování) plochy", "hand");
  acEntity = MakeAction("acEntity", "Design", "acEntity", "", "Entita|Vložení nové entity", "entity");
  acRelation = MakeAction("acRelation", "Design", "Relace", "", "Relace|Vytvoření nové relace nebo propojení s poznámkou", "relation");
  acNote = MakeAction("acNote", "Design", "Poznámka", "", "Poznámka|Vložení nové poznámky", "note");
  acEntryPoint = MakeAction("acEntryPoint", "Design", "Vstupní bod", "", "Vstupní bod|Vytvoření nového vstupního bodu nad entitou", "entrypoint");
  acText = MakeAction("acText", "Design", "Text", "", "Text|Vytvoření nového textu", "text");
  acProjectInfo = MakeAction("acProjectInfo", "Design", "Informace o projektu", "", "Informace o projektu|Vložení komponenty zobrazující informace o projektu", "projectinfo");
  acScale = MakeAction("acScale", "Design", "Lupa", "", "Změna měřítka|Změna měřítka pracovní plochy", "scale");
  acCut = MakeAction("acCut", "Edit", "Vyříz&nout", "Ctrl+X", "Přesunutí označených komponent do schránky|Přesunutí označených komponent do schránky", "cut");
  acCopy = MakeAction("acCopy", "Edit", "&Kopírovat", "Ctrl+C", "Zkopírování označených komponent do schránky|Zkopírování označených komponent do schránky", "copy");
  acPaste = MakeAction("acPaste", "Edit", "&Vložit", "Ctrl+V", "Vložení komponent ze schránky|Vložení komponent ze schránky", "paste");
  acDelete = MakeAction("acDelete", "Edit", "&Smazat", "Del", "Smazání označených komponent|Smazání označených komponent", "delete");
  acEntityDelete = MakeAction("acEntityDelete", "Entity", "&Smazat", "", "Smazání entity|Smazání entity", "delete");
  acEntityProperties = MakeAction("acEntityProperties", "Entity", "&Vlastnosti", "", "Vlastnosti entity|Vlastnosti entity", "properties");
  acEntryPointDelete = MakeAction("acEntryPointDelete", "EntryPoint", "Smazat vstupní &bod", "", "Smazání vstupního bodu|Smazání vstupního bodu", "delete");
  acNoteDelete = MakeAction("acNoteDelete", "Note", "&Smazat", "", "Smazání poznámky|Smazání poznámky", "delete");
  acNoteProperties = MakeAction("acNoteProperties", "Note", "&Vlastnosti", "", "Vlastnosti poznámky|Vlastnosti poznámky", "properties");
  acRelationDelete = MakeAction("acRelationDelete", "Relation", "&Smazat", "", "Smazání relace|Smazání relace", "delete");
  acRelationProperties = MakeAction("acRelationProperties", "Relation", "&Vlastnosti", "", "Vlastnosti relace|Vlastnosti relace", "properties");
  acAddText = MakeAction("acAddText", "Relation", "&Zobrazit popisku", "", "Zobrazení popisky relace|Zobrazení popisky relace", "addtext");
  acRemoveTextLabel = MakeAction("acRemoveTextLabel", "Relation", "Schovej popisku", "", "Schování popisku relace|Schování popisku relace", "removetext");
  acTextLabelDelete = MakeAction("acTextLabelDelete", "TextLabel", "&Smazat", "", "Smazání textu|Smazání textu", "delete");
  acTextLabelProperties = MakeAction("acTextLabelProperties", "TextLabel", "&Vlastnosti", "", "Vlastnosti textu|Vlastnosti textu", "properties");
  acProjectInfoDelete = MakeAction("acProjectInfoDelete", "ProjectInfo", "&Smazat", "", "Smazání InfoBoxu o projektu|Smazání InfoBoxu o projektu", "delete");
  acProjectInfoProperties = MakeAction("acProjectInfoProperties", "ProjectInfo", "&Vlastnosti", "", "Vlastnosti InfoBoxu|Vlastnosti InfoBoxu", "properties");
  acModelProperties = MakeAction("acModelProperties", "ProjectInfo", "Vlastnosti modelu", "", "Vlastnosti modelu|Vlastnosti modelu", "modelproperties");
  acReverse = MakeAction("acReverse", "Model", "&Reverse", "", "Reversní inženýrství|Vytvoření nového projektu reversním inženýrstvím ze zvolené databáze", "reverse");
  acDiffReverse = MakeAction("acDiffReverse", "Model", "Rozdílový reverse", "", "Rozdílový reverse|Rozdílový reverse", "diffreverse");
  acCheck = MakeAction("acCheck", "Model", "&Zkontrolování modelu", "", "Zkontrolování schéma, zda neobsahuje chyby|Zkontrolování schéma, zda neobsahuje chyby", "check");
  acGenerate = MakeAction("acGenerate", "Model", "Generování skriptu...", "", "Generování skriptu|Generování skriptu", "generate");
  acShowScript = MakeAction("acShowScript", "Model", "Zobraz &skript", "", "Zobrazení naposledy vygenerovaného skriptu|Zobrazení naposledy vygenerovaného skriptu", "showscript");
  acGenerateDoc = MakeAction("acGenerateDoc", "Model", "Generování dokumentace...", "", "Generování dokumentace|Generování dokumentace projektu", "generatedoc");
  acShowDoc = MakeAction("acShowDoc", "Model", "Zobraz dokumentaci", "", "Zobrazení vygenerované dokumentace|Zobrazení naposledy vygenerované dokumentace", "showdoc");
  acArrange = MakeAction("acArrange", "Model", "&Přeuspořádat", "", "Přeuspořádání komponent|Přeuspořádání komponent na pracovní ploše", "arrange");
  acShowBrowser = MakeAction("acShowBrowser", "Show", "&Seznam komponent", "", "Zobrazení/schování okna se seznamem komponent|Zobrazení/schování okna se seznamem komponent", "showbrowser");
  acShowErrorBrowser = MakeAction("acShowErrorBrowser", "Show", "Seznam &chyb", "", "Zobrazení/schování okna se seznamem chyb|Zobrazení/schování okna se seznamem chyb", "showerrorbrowser");
  acShowRulers = MakeAction("acShowRulers", "Show", "P&ravítka", "", "Zobrazení/schování pravítka|Zobrazení/schování pravítka", "showrulers");
  acFidnInBrowser = MakeAction("acFidnInBrowser", "Show", "&Najdi v seznamu", "", "Nalezení komponenty v seznamu komponent|Nalezení komponenty v seznamu komponent", "findinbrowser");
  acSPFile = MakeAction("acSPFile", "Show", "&Soubor", "", "Paleta soubor|Paleta pro práci se soubory", nullptr);
  acSPDesign = MakeAction("acSPDesign", "Show", "&Modelování", "", "Paleta modelování|Paleta pro modelování", nullptr);
  acSPWindow = MakeAction("acSPWindow", "Show", "&Okna", "", "Paleta okna|Paleta pro práci s okny", nullptr);
  acSPClipboard = MakeAction("acSPClipboard", "Show", "S&chránka", "", "Paleta Schránka|Paleta pro práci se schránkou", nullptr);
  acSPDatabase = MakeAction("acSPDatabase", "Show", "&Databáze", "", "Paleta Databáze|Paleta Databáze", nullptr);
  acSPView = MakeAction("acSPView", "Show", "&Zobrazit/schovat", "", "Paleta zobrazit|Paleta pro zobrazení/schování objektů", nullptr);
  acSetting = MakeAction("acSetting", "Setting", "&Nastavení", "", "Nastavení prostředí, programu, ...|Nastavení prostředí, programu, ...", "setting");
  acSetPrinter = MakeAction("acSetPrinter", "Print", "Nastavení tiskárny...", "", "Nastavení tiskárny|Nastavení tiskárny", "setprinter");
  acPrint = MakeAction("acPrint", "Print", "Tisk...", "Ctrl+P", "Tisk schématu|Tisk schématu", "print");
  acHelp = MakeAction("acHelp", "Help", "&Nápověda", "F1", "Nápověda|Nápověda", "help");
  acSchemeInfo = MakeAction("acSchemeInfo", "Help", "Informace o schématu", "", "Informace o projektu (statistiky)|Informace o projektu (statistiky)", "schemeinfo");
  acAbout = MakeAction("acAbout", "Help", "&O aplikaci Morvik", "Ctrl+F1", "Informace o aplikaci Morvik|Informace o aplikaci Morvik", "about");
  // clang-format on

  for (QAction* a : {acArrow, acHand, acEntity, acRelation, acNote, acEntryPoint, acText, acProjectInfo,
                     acScale, acShowBrowser, acShowErrorBrowser, acShowRulers, acSPFile, acSPDesign,
                     acSPWindow, acSPClipboard, acSPDatabase, acSPView})
    a->setCheckable(true);
  // The arrow starts as the chosen tool and the rulers as shown; once a schema window is active,
  // UpdateActions sets the ruler mark from the real ruler.
  acArrow->setChecked(true);
  acShowRulers->setChecked(true);

  // Enabling rules. An action given no rule stays disabled.
  const auto always = [] { return true; };
  // Every action starts with this rule, so the enabling pass never calls an empty function. The
  // assignments below, and those in WireEditingCommands, replace it.
  const auto never = [] { return false; };
  // Rules that look for an active schema window or for child windows read the globals at each
  // tick, never a copy.
  const auto design = [this] { return HasDesign(); };
  const auto children = [] { return frmMain && !frmMain->ChildWindows().empty(); };
  for (QAction* a : FActions) FEnabling[a] = never;
  for (QAction* a : {acNew, acExit, acAbout, acSetting, acSPFile, acSPDesign, acSPWindow, acSPClipboard,
                     acSPDatabase, acSPView})
    FEnabling[a] = always;
  for (QAction* a : {acClose, acArrow, acHand, acEntity, acRelation, acNote, acEntryPoint, acText, acScale,
                     acShowBrowser, acShowErrorBrowser, acShowRulers})
    FEnabling[a] = design;
  FEnabling[acOpen] = always;
  // Save is offered only for an active window with unsaved changes; Save As needs only the window.
  FEnabling[acSave] = [this] { return HasDesign() && Design()->Modified(); };
  FEnabling[acSaveAs] = design;
  FEnabling[acCut] = [this] { return HasDesign() && Design()->HasSelection(); };
  FEnabling[acCopy] = [this] { return HasDesign() && Design()->HasSelection(); };
  // The clipboard's text is fetched by the paste only: the rule asks what it offers.
  FEnabling[acPaste] = [this, offer = new TClipboardOffer(QApplication::clipboard(), this)] {
    // The offer object is made once, when the rule is built, parented to the module, and the same
    // one is asked at every tick.
    return HasDesign() && offer->HasText();
  };
  // A model holds at most one project-info box: the tool is offered only while the model has none.
  FEnabling[acProjectInfo] = [this] { return HasDesign() && !Design()->VisualModel->ProjectInfo; };
  for (QAction* a : {acWindowCascade, acWindowTileHorizontal, acWindowTileVertical, acWindowMinimizeAll})
    FEnabling[a] = children;
  // Needs a current child window in the main window's area, the one acWindowCloseExecute closes.
  FEnabling[acWindowClose] = [] { return frmMain && frmMain->ClientArea->currentSubWindow(); };
  FEnabling[acSetPrinter] = [this] { return Printer != nullptr; };
  // Printing needs both an active schema and a printer; printer setup needs only the printer.
  FEnabling[acPrint] = [this] { return HasDesign() && Printer != nullptr; };
  for (QAction* a : {acCheck, acGenerate, acGenerateDoc, acArrange, acSchemeInfo}) FEnabling[a] = design;
  FEnabling[acReverse] = always;
  FEnabling[acDiffReverse] = design;
  // Offered only once the model holds a script, and the documentation only once a documentation
  // path is set, so the viewers are not opened empty.
  FEnabling[acShowScript] = [this] { return HasDesign() && !Design()->VisualModel->Script.isEmpty(); };
  FEnabling[acShowDoc] = [this] {
    return HasDesign() && !Design()->VisualModel->DocumentationPath.isEmpty();
  };
  // Checks the help file on disk at every tick, so a file that appears or vanishes while the
  // program runs changes the action.
  FEnabling[acHelp] = [] { return frmMain && QFileInfo::exists(frmMain->HelpFileName); };

  // Tools.
  const std::pair<QAction*, TDesignTool> tools[] = {{acArrow, toolArrow},    {acHand, toolHand},
                                                    {acEntity, toolEntity},  {acRelation, toolRelation},
                                                    {acNote, toolNote},      {acEntryPoint, toolEntryPoint},
                                                    {acText, toolTextLabel}, {acProjectInfo, toolProjectInfo},
                                                    {acScale, toolZoom}};
  // Each tool action selects its tool. The tool is copied into the lambda by an init capture,
  // since a structured binding cannot be captured by name in C++17.
  for (const auto& [action, tool] : tools) OnExecute(action, [this, tool = tool] { SetTool(tool); });

  OnExecute(acNew, [this] { acNewExecute(); });
  OnExecute(acPrint, [this] { acPrintExecute(); });
  // Runs after the generic rules above, so the rules it installs replace the "never" of its
  // actions.
  WireEditingCommands();
  OnExecute(acOpen, [this] { acOpenExecute(); });
  // The schema-wide commands of the active window.
  const std::pair<QAction*, void (TfrmDesign::*)()> commands[] = {
      {acCheck, &TfrmDesign::CheckModelCommand},   {acGenerate, &TfrmDesign::GenerateScript},
      {acShowScript, &TfrmDesign::ShowScript},     {acGenerateDoc, &TfrmDesign::DocumentationProperties},
      {acShowDoc, &TfrmDesign::ShowDocumentation}, {acArrange, &TfrmDesign::Arrange},
      {acSchemeInfo, &TfrmDesign::ShowSchemeInfo}};
  // Each of these calls its member function on the window active at the moment of the trigger;
  // none acts without one.
  for (const auto& [action, command] : commands)
    OnExecute(action, [this, command = command] {
      if (TfrmDesign* design = Design()) (design->*command)();
    });
  OnExecute(acSave, [this] { acSaveExecute(); });
  OnExecute(acSaveAs, [this] { acSaveAsExecute(); });
  OnExecute(acCut, [this] { acCutExecute(); });
  OnExecute(acCopy, [this] { acCopyExecute(); });
  OnExecute(acReverse, [this] { acReverseExecute(); });
  OnExecute(acDiffReverse, [this] { acDiffReverseExecute(); });
  OnExecute(acPaste, [this] { acPasteExecute(); });
  OnExecute(acClose, [this] { acCloseExecute(); });
  OnExecute(acExit, [this] { acExitExecute(); });
  OnExecute(acWindowCascade, [this] { acWindowCascadeExecute(); });
  OnExecute(acWindowTileHorizontal, [this] { acWindowTileHorizontalExecute(); });
  OnExecute(acWindowTileVertical, [this] { acWindowTileVerticalExecute(); });
  OnExecute(acWindowMinimizeAll, [this] { acWindowMinimizeAllExecute(); });
  OnExecute(acWindowClose, [this] { acWindowCloseExecute(); });
  OnExecute(acShowBrowser, [this] { acShowBrowserExecute(); });
  OnExecute(acShowErrorBrowser, [this] { acShowErrorBrowserExecute(); });
  OnExecute(acShowRulers, [this] { acShowRulersExecute(); });
  OnExecute(acSetting, [this] { acSettingExecute(); });
  OnExecute(acSetPrinter, [this] { acSetPrinterExecute(); });
  OnExecute(acHelp, [this] { acHelpExecute(); });
  OnExecute(acAbout, [this] { acAboutExecute(); });
}

// Builds the main menu bar's menus and the context menus. All are owned by FMenus without a
// parent, and several menus share the same action objects, so one enabling pass updates every
// place an action shows.
void TdmMain::CreateMenus() {
  auto menu = [this](const QString& Title, const char* Name) {
    FMenus.push_back(std::make_unique<QMenu>(Title));
    FMenus.back()->setObjectName(QLatin1String(Name));
    return FMenus.back().get();
  };
  // A null item stands for a separator, which is how the item lists below mark their groups.
  auto add = [](QMenu* Menu, std::initializer_list<QAction*> Items) {
    for (QAction* a : Items)
      if (a)
        Menu->addAction(a);
      else
        Menu->addSeparator();
  };
  QMenu* file = menu(QStringLiteral("&Soubor"), "miFile");
  add(file, {acNew, acOpen});
  // The recent-files menu starts disabled and empty; AddReopenFile fills it and enables it with
  // its first entry.
  miReOpen = menu(QStringLiteral("&Dříve otevřené"), "miReOpen");
  miReOpen->menuAction()->setToolTip(QStringLiteral("Dříve otevřené soubory"));
  miReOpen->menuAction()->setStatusTip(QStringLiteral("Dříve otevřené soubory"));
  miReOpen->setEnabled(false);
  file->addMenu(miReOpen);
  add(file, {acSave, acSaveAs, acClose, nullptr, acSetPrinter, acPrint, nullptr, acExit});
  QMenu* edit = menu(QStringLiteral("Ú&pravy"), "miEdit");
  add(edit, {acCut, acCopy, acPaste, acDelete});
  QMenu* model = menu(QStringLiteral("&Model"), "miModel");
  add(model, {acReverse, acDiffReverse, nullptr, acCheck, acGenerate, acShowScript, nullptr, acGenerateDoc,
              acShowDoc, nullptr, acArrange, acModelProperties});
  QMenu* setting = menu(QStringLiteral("&Nastavení"), "miSetting");
  add(setting, {acSetting});
  QMenu* view = menu(QStringLiteral("&Zobrazit"), "miView");
  QMenu* palettes = menu(QStringLiteral("&Palety"), "miPalettes");
  add(palettes, {acSPDesign, acSPFile, acSPWindow, acSPClipboard, acSPDatabase, acSPView});
  view->addMenu(palettes);
  add(view, {acShowBrowser, acShowErrorBrowser, acShowRulers});
  miWindow = menu(QStringLiteral("&Okna"), "miWindow");
  add(miWindow,
      {acWindowCascade, acWindowMinimizeAll, acWindowTileVertical, acWindowTileHorizontal, acWindowClose});
  QMenu* info = menu(QStringLiteral("&Informace"), "miInfo");
  add(info, {acSchemeInfo, acHelp, nullptr, acAbout});
  // The top-level menus in the order of the main menu bar.
  mnuMain = {file, edit, model, setting, view, miWindow, info};

  mnuPalette = menu(QString(), "mnuPalette");
  add(mnuPalette, {acSPDesign, acSPFile, acSPWindow, acSPClipboard, acSPDatabase, acSPView});

  // Each context menu gets a fresh "&Edit" sub menu of its own; the actions in it are the same
  // objects as in the main Edit menu.
  auto editMenu = [&](QMenu* Owner, std::initializer_list<QAction*> Items) {
    QMenu* sub = menu(QStringLiteral("&Edit"), "miEdit");
    add(sub, Items);
    Owner->addMenu(sub);
  };
  mnuDesktop = menu(QString(), "mnuDesktop");
  editMenu(mnuDesktop, {acCut, acCopy, acPaste, acDelete});
  add(mnuDesktop, {acModelProperties});
  mnuEntity = menu(QString(), "mnuEntity");
  editMenu(mnuEntity, {acCut, acCopy, acEntityDelete});
  add(mnuEntity, {nullptr, acEntryPointDelete, acFidnInBrowser, acEntityProperties});
  mnuRelation = menu(QString(), "mnuRelation");
  editMenu(mnuRelation, {acCut, acCopy, acRelationDelete});
  add(mnuRelation, {nullptr, acFidnInBrowser, acAddText, acRemoveTextLabel, nullptr, acRelationProperties});
  mnuNote = menu(QString(), "mnuNote");
  editMenu(mnuNote, {acCut, acCopy, acNoteDelete});
  add(mnuNote, {nullptr, acFidnInBrowser, acNoteProperties});
  mnuProjectInfo = menu(QString(), "mnuProjectInfo");
  editMenu(mnuProjectInfo, {acCut, acCopy, acProjectInfoDelete});
  add(mnuProjectInfo, {nullptr, acFidnInBrowser, acProjectInfoProperties});
  mnuTextLabel = menu(QString(), "mnuTextLabel");
  editMenu(mnuTextLabel, {acCut, acCopy, acTextLabelDelete});
  add(mnuTextLabel, {nullptr, acFidnInBrowser, acTextLabelProperties});
  mnuEntryPoint = menu(QString(), "mnuEntryPoint");
  // Left empty here; AddReopenFile fills it with the same entries as miReOpen.
  mnuReOpen = menu(QString(), "mnuReOpen");
}

// False when the main window does not exist yet or holds no active schema window.
bool TdmMain::HasDesign() const { return frmMain && frmMain->HasActiveDesign(); }

// The active schema window, or null without a main window or without an active schema window.
TfrmDesign* TdmMain::Design() const { return frmMain ? frmMain->ActiveDesign() : nullptr; }

// Enables each action by its rule, then sets the check marks that follow visible state. A browser
// closed by its own button therefore loses its menu mark at the next tick.
void TdmMain::UpdateActions() {
  for (QAction* a : FActions) a->setEnabled(FEnabling[a]());
  TfrmDesign* design = Design();
  if (design) {
    acShowBrowser->setChecked(design->Browser && !design->Browser->isHidden());
    acShowErrorBrowser->setChecked(design->ErrorBrowser && !design->ErrorBrowser->isHidden());
    // The top ruler's visibility stands for both rulers.
    acShowRulers->setChecked(!design->pbTopRuler->isHidden());
  }
  if (frmMain) {
    // The zoom box works only with a schema window to zoom.
    frmMain->cbxZoom->setEnabled(design != nullptr);
    const std::vector<QToolBar*> bars = frmMain->ToolBars();
    QAction* const palettes[] = {acSPFile, acSPDesign, acSPWindow, acSPClipboard, acSPDatabase, acSPView};
    // Pairs by position: the i-th tool bar of ToolBars() gets the mark of the i-th palette action
    // listed here.
    for (size_t i = 0; i < bars.size(); ++i) palettes[i]->setChecked(!bars[i]->isHidden());
  }
}

// ---- The host of the schema windows ------------------------------------------------------

void TdmMain::SetTool(TDesignTool Tool) {
  // Picks the action to check and the cursor for Tool. The hand and the zoom get their own
  // cursors; every other tool keeps the arrow. The hand, the zoom and the arrow set FStickyTool,
  // while the placing tools leave it as it was. A value not listed falls back to the arrow, so
  // toolZoom gives crCross with acScale checked, and an unknown tool gives crArrow with acArrow.
  int cursor = ui::crArrow;
  QAction* action = acArrow;
  switch (Tool) {
    case toolHand:
      FStickyTool = true;
      cursor = ui::crHandPoint;
      action = acHand;
      break;
    case toolEntity: action = acEntity; break;
    case toolRelation: action = acRelation; break;
    case toolNote: action = acNote; break;
    case toolEntryPoint: action = acEntryPoint; break;
    case toolTextLabel: action = acText; break;
    case toolProjectInfo: action = acProjectInfo; break;
    case toolZoom:
      FStickyTool = true;
      cursor = ui::crCross;
      action = acScale;
      break;
    default:
      Tool = toolArrow;
      FStickyTool = true;
      break;
  }
  // The cursor goes to every open schema window before FTool changes.
  SetCursorOnDesigns(cursor);
  FTool = Tool;
  CheckToolAction(action);
}

// All nine actions of category "Design" are the tools, so clearing them and checking Action leaves
// exactly one tool checked.
void TdmMain::CheckToolAction(QAction* Action) {
  for (QAction* a : FActions)
    if (Category(a) == QLatin1String("Design")) a->setChecked(false);
  Action->setChecked(true);
}

// Sets Cursor as the default on each schema window's desktop. Resize handles follow only a switch
// between the arrow and another cursor: leaving the arrow gives them the tool's cursor and stops
// their own cursor changes. Returning to the arrow restores the arrow, and cursor changes come
// back only for handles that allow resizing. A switch from hand to zoom leaves the handles with
// the hand cursor.
void TdmMain::SetCursorOnDesigns(int Cursor) {
  if (!frmMain) return;
  const auto cursor = static_cast<ui::TCursor>(Cursor);
  for (TfrmDesign* design : frmMain->Designs()) {
    ui::TDesktop* desktop = design->Desktop;
    const ui::TCursor old = desktop->DefaultCursor();
    desktop->SetDefaultCursor(cursor);
    for (int i = 0; i < desktop->ComponentCount(); ++i) {
      auto* handle = dynamic_cast<TResizer*>(desktop->Component(i));
      if (!handle) continue;
      if (cursor != ui::crArrow && old == ui::crArrow) {
        handle->SetDefaultCursor(cursor);
        handle->SetChangeCursor(false);
      } else if (cursor == ui::crArrow && old != ui::crArrow) {
        handle->SetDefaultCursor(ui::crArrow);
        if (handle->EnableResize()) handle->SetChangeCursor(true);
      }
    }
  }
}

// Counts nested busy phases: each true pushes a wait cursor and each false pops one. A false with
// a count of zero is ignored, so it never pops a cursor pushed elsewhere.
void TdmMain::SetBusy(bool Busy) {
  if (Busy) {
    ++FBusy;
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (FBusy > 0) {
    --FBusy;
    QApplication::restoreOverrideCursor();
  }
}

// Empty without a main window.
QString TdmMain::PluginFolder() const { return frmMain ? frmMain->PluginFolder : QString(); }

// The page size the printer measured, or an empty size without a printer.
QSize TdmMain::PrinterPageSize() const {
  return Printer ? QSize(Printer->PageWidth, Printer->PageHeight) : QSize();
}

// Any schema window's change of its modified state redraws the main window's status panel.
void TdmMain::ModifiedChanged(TfrmDesign*) {
  if (frmMain) frmMain->sbrMainDrawPanel();
}

// Only selects the box entry for Zoom. TZoomBox::Show blocks the box's signals, so showing never
// sets the zoom again. A zoom without an entry leaves no entry selected.
void TdmMain::ShowZoom(TfrmDesign*, int Zoom) {
  if (!frmMain) return;
  TZoomBox::Show(frmMain->cbxZoom, Zoom);
}

void TdmMain::ShowMessage(const QString& Message) {
  if (MessageDisplay) MessageDisplay(Message);
}

// ---- New, open, recent files ---------------------------------------------------------------

void TdmMain::acNewExecute() {
  // Nothing happens without the database dialog, or when it is cancelled or closed with no
  // selection.
  if (!frmSelectDB) return;
  if (frmSelectDB->exec() != QDialog::Accepted || !frmSelectDB->HasSelection()) return;
  NewDesign(frmSelectDB->SelectedFileName(), frmSelectDB->SelectedModelName(),
            frmSelectDB->SelectedVersion());
}

// Makes a schema window bound to the chosen model library and adds it to the main window under the
// name "Nepojmenovaný <n>". NewCount rises before the binding is tried, so a failed attempt uses
// up its number: after one success and one failure, the next window is "Nepojmenovaný 3". Any
// failure is shown, the window is deleted, and null comes back.
TfrmDesign* TdmMain::NewDesign(const QString& DLLFileName, const QString& DBModelName,
                               const QString& DLLVersion) {
  TfrmDesign* design = nullptr;
  try {
    design = new TfrmDesign(this);
    ++NewCount;
    const QString name = QStringLiteral("Nepojmenovaný ") + QString::number(NewCount);
    // A failed binding is turned into an exception so that it takes the same reporting path as the
    // other failures.
    if (!design->BindModel(DLLFileName, DBModelName, DLLVersion))
      throw ui::Exception(QStringLiteral("Nepodařilo se načíst DLL knihovnu!\n"));
    design->SetFileName(QString(), name);
    if (frmMain) frmMain->AddDesign(design);
    return design;
  } catch (...) {
    const QString message = ui::MessageOf(std::current_exception(), QString());
    ShowMessage(QStringLiteral("Chyba při vytváření okna.\n") + message);
    delete design;
    return nullptr;
  }
}

void TdmMain::acOpenExecute() {
  const QString file = AskOpenFileName ? AskOpenFileName() : QString();
  if (!file.isEmpty()) OpenFile(file);
}

void TdmMain::OpenFile(const QString& FileName) {
  // The window is added before the schema is loaded, and a failed load closes it without asking
  // about changes. The path goes on the recent list either way.
  auto* design = new TfrmDesign(this);
  if (frmMain) frmMain->AddDesign(design);
  design->SetFileName(FileName, QString());
  if (!design->LoadSchema()) design->CloseWithoutQuery();
  AddReopenFile(FileName);
}

// The recent paths in menu order, top first, as stored in each entry's data.
QStringList TdmMain::ReopenFiles() const {
  QStringList paths;
  for (const QAction* a : miReOpen->actions()) paths << a->data().toString();
  return paths;
}

// Puts FileName at the top of the recent list, moving its entry if the exact path is there or
// making a new one. It then renumbers the captions, keeps at most ten entries and copies them into
// mnuReOpen. With [a, b, c], adding c gives [c, a, b], captioned "&0  c", "&1  a" and "&2  b". The
// comparison is exact text, so two spellings of one file make two entries.
void TdmMain::AddReopenFile(const QString& FileName) {
  // Each entry keeps its path; its caption shows the path's "&" as it stands.
  QList<QAction*> entries = miReOpen->actions();
  QAction* entry = nullptr;
  for (QAction* a : entries)
    if (a->data().toString() == FileName) {
      entry = a;
      break;
    }
  // Already on top: nothing to move or renumber.
  if (entry && entry == entries.first()) return;
  if (entry) {
    // Only detached: the entry is parented to miReOpen and is put back on top below.
    miReOpen->removeAction(entry);
  } else {
    // A new entry belongs to miReOpen and keeps its path as data, the value the click opens and
    // ReopenFiles returns.
    entry = new QAction(miReOpen);
    entry->setData(FileName);
    ui::GuardedConnect(entry, &QAction::triggered, this, [this, entry] { miReOpenClick(entry); });
  }
  entries = miReOpen->actions();
  // Inserted before the current first entry, or appended to an empty menu.
  miReOpen->insertAction(entries.isEmpty() ? nullptr : entries.first(), entry);
  entries = miReOpen->actions();
  for (int i = 0; i < entries.size(); ++i) {
    QString path = entries[i]->data().toString();
    // "&" is doubled so that the caption shows the path as it stands instead of taking a mnemonic
    // from it.
    path.replace(QLatin1Char('&'), QStringLiteral("&&"));
    const QString number = QString::number(i) + QStringLiteral("  ");
    // With a new eleventh entry, the last index is 10; that entry gets no mnemonic and is deleted
    // just below.
    entries[i]->setText((i <= 9 ? QStringLiteral("&") : QString()) + number + path);
    entries[i]->setStatusTip(QStringLiteral("Dříve otevřené soubory"));
  }
  // Entries beyond the tenth are deleted, the oldest first.
  while (miReOpen->actions().size() > 10) {
    QAction* last = miReOpen->actions().at(10);
    miReOpen->removeAction(last);
    delete last;
  }
  miReOpen->setEnabled(!miReOpen->actions().isEmpty());
  // The entries are parented to miReOpen, so clearing mnuReOpen only detaches them before they are
  // added again.
  mnuReOpen->clear();
  for (QAction* a : miReOpen->actions()) mnuReOpen->addAction(a);
}

// Opening also moves the entry to the top, through OpenFile's AddReopenFile.
void TdmMain::miReOpenClick(QAction* Item) { OpenFile(Item->data().toString()); }

// Empty when no asker is set, which the caller takes as cancelled.
QString TdmMain::AskSaveFileName(const QString& Preset) {
  return AskSaveSchemeName ? AskSaveSchemeName(Preset) : QString();
}

void TdmMain::acSaveExecute() {
  // This and the editing forwards below do nothing without an active schema window.
  if (TfrmDesign* design = Design()) design->Save();
}

void TdmMain::acSaveAsExecute() {
  if (TfrmDesign* design = Design()) design->SaveAs();
}

void TdmMain::acCutExecute() {
  if (TfrmDesign* design = Design()) design->Cut();
}

void TdmMain::acCopyExecute() {
  if (TfrmDesign* design = Design()) design->CopyToClipboard();
}

void TdmMain::acPasteExecute() {
  if (TfrmDesign* design = Design()) design->PasteFromClipboard();
}

// ---- Commands ----------------------------------------------------------------------------

void TdmMain::acCloseExecute() {
  // The window's frame closes it, and the window asks about unsaved changes.
  if (TfrmDesign* design = Design()) {
    // A schema window shown in a child frame is closed through that frame, so the main window's
    // area loses the frame too.
    if (QWidget* frame = design->parentWidget())
      frame->close();
    else
      design->close();
  }
}

// Closing the main window ends the program through its own close handling.
void TdmMain::acExitExecute() {
  if (frmMain) frmMain->close();
}

// Triggered only while the enabling rule found the main window with child windows.
void TdmMain::acWindowCascadeExecute() { frmMain->ClientArea->cascadeSubWindows(); }

namespace {

// Tiles the child windows of the main window over its whole client area: in rows one above
// another (Rows) or in columns side by side. The windows are restored first and the frame
// laid out again, since a maximised child window changes the room the frame gives the area.
void TileChildWindows(bool Rows) {
  // Splits the area's height or width evenly. Three rows in 700 pixels span 0–233, 233–466 and
  // 466–700: integer division spreads the remainder, and each window starts where the last ended,
  // so no gap is left. Without windows the loop does not run.
  const std::vector<QMdiSubWindow*> windows = frmMain->ChildWindows();
  for (QMdiSubWindow* w : windows) w->showNormal();
  // Lays the frame out at once after the restores, so the area's size below is the size the
  // windows are placed in.
  if (QLayout* layout = frmMain->layout()) layout->activate();
  const QRect area = frmMain->ClientArea->viewport()->rect();
  const int n = static_cast<int>(windows.size());
  const int length = Rows ? area.height() : area.width();
  for (int i = 0; i < n; ++i) {
    const int from = length * i / n, to = length * (i + 1) / n;
    windows[static_cast<size_t>(i)]->setGeometry(Rows ? QRect(0, from, area.width(), to - from)
                                                      : QRect(from, 0, to - from, area.height()));
  }
}

} // namespace

// Rows, one window above another; the vertical tiling below gives columns.
void TdmMain::acWindowTileHorizontalExecute() { TileChildWindows(true); }

void TdmMain::acWindowTileVerticalExecute() { TileChildWindows(false); }

void TdmMain::acWindowMinimizeAllExecute() {
  // A maximised window would hand its state on to each window activated after it, and
  // so bring the minimised ones back.
  QMdiArea* area = frmMain->ClientArea;
  // The area's own setting is saved so that it can be restored once all windows are minimised.
  const bool keep = area->testOption(QMdiArea::DontMaximizeSubWindowOnActivation);
  area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
  const std::vector<QMdiSubWindow*> windows = frmMain->ChildWindows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) (*it)->showMinimized();
  area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, keep);
}

void TdmMain::acWindowCloseExecute() {
  // Closes the child frame that is current in the area, if any; the window inside still asks about
  // unsaved changes.
  if (QMdiSubWindow* window = frmMain->ClientArea->currentSubWindow()) window->close();
}

void TdmMain::acShowBrowserExecute() {
  if (TfrmDesign* design = Design()) design->ToggleDockedWindow(design->Browser, true);
}

void TdmMain::acShowErrorBrowserExecute() {
  if (TfrmDesign* design = Design()) design->ToggleDockedWindow(design->ErrorBrowser, false);
}

// A checkable action has toggled its state before triggering, so isChecked already holds the
// wanted visibility.
void TdmMain::acShowRulersExecute() {
  if (TfrmDesign* design = Design()) design->SetRulersVisible(acShowRulers->isChecked());
}

void TdmMain::acSettingExecute() {
  if (!frmDesignSetting) return;
  TfrmDesign* design = Design();
  // Without an active schema window the settings dialog gets no window to apply its settings to.
  frmDesignSetting->Execute(design ? TDesignSettingLink::Of(design) : nullptr);
}

// A cancelled page setup changes nothing. On acceptance the printer's page is measured again, and
// each open schema window re-applies its desktop size and repaints both rulers for the new page.
void TdmMain::acSetPrinterExecute() {
  if (!Printer) return;
  QPageSetupDialog dialog(Printer->Printer(), QApplication::activeWindow());
  if (dialog.exec() != QDialog::Accepted) return;
  Printer->Measure();
  // The desktops keep their sizes; their rulers mark the new page.
  if (frmMain)
    for (TfrmDesign* design : frmMain->Designs()) {
      design->ReapplyDesktopSize();
      design->RepaintRulers(TfrmDesign::rulBoth);
    }
}

void TdmMain::acHelpExecute() {
  // Opened only as a local file through OpenLocalUrl; when that cannot be done, the error box
  // names the help file.
  const QString help = frmMain ? frmMain->HelpFileName : QString();
  OpenLocalUrl(QUrl::fromLocalFile(help), [help] {
    MB(QStringLiteral("Nemohu spustit prohlížeč HTML souborů abych otevřel soubor s nápovědou\n") + help,
       QStringLiteral("Chyba!"), mtError, MsgButtons({mbOK}), mbOK, 0);
  });
}

void TdmMain::acAboutExecute() {
  if (frmAbout) frmAbout->exec();
}

// Shows the context menu for the clicked kind of element. A kind without a menu in the switch
// leaves menu null, and nothing is shown.
void TdmMain::PopupMenu(TfrmDesign*, TDesignMenu Menu, const QPoint& GlobalPos) {
  QMenu* menu = nullptr;
  switch (Menu) {
    case TDesignMenu::Desktop: menu = mnuDesktop; break;
    case TDesignMenu::Entity: menu = mnuEntity; break;
    case TDesignMenu::Note: menu = mnuNote; break;
    case TDesignMenu::ProjectInfo: menu = mnuProjectInfo; break;
    case TDesignMenu::TextLabel: menu = mnuTextLabel; break;
    case TDesignMenu::Relation: menu = mnuRelation; break;
  }
  if (!menu) return;
  // The items' enabling follows the selection the click has just made.
  UpdateActions();
  // The menu opens without waiting for a choice; its actions run through their triggered
  // connections.
  menu->popup(GlobalPos);
}

void TdmMain::acPrintExecute() {
  TfrmDesign* design = Design();
  // Prints the active schema with the print-properties dialog; a PDF printer asks over the main
  // window for the file to print into.
  if (!design || !Printer || !frmPrintProperties) return;
  PrintDesign(*frmPrintProperties, *Printer, *design, [] { return AskPdfFileName(frmMain); });
}

// ---- Script, documentation -------------------------------------------------------------------

void TdmMain::ShowJoinedMessage(const QString& Text, const QString& Detail) {
  // Text and Detail on two lines through ShowMessage, which shows nothing while MessageDisplay is
  // empty.
  ShowMessage(Text + QLatin1Char('\n') + Detail);
}

void TdmMain::ShowScript(TfrmDesign*, const QString& Script, const QString& Caption) {
  if (frmReport) frmReport->ShowText(Script, Caption, true);
}

// The documentation path the properties dialog fills, or an empty text when there is no dialog or
// no schema window.
QString TdmMain::DocumentationProperties(TfrmDesign* Design) {
  QString path;
  if (frmDocumentationProperties && Design) frmDocumentationProperties->Execute(Design, path);
  return path;
}

// A web address goes straight to OnFailure, as does a local file while UrlOpener is empty;
// OnFailure may itself be empty.
void TdmMain::OpenLocalUrl(const QUrl& Url, const std::function<void()>& OnFailure) {
  // Only a file of this computer: never a program's address or a remote one.
  if (Url.isLocalFile() && UrlOpener)
    UrlOpener(Url, OnFailure);
  else if (OnFailure)
    OnFailure();
}

void TdmMain::ShowSchemeInfo(TfrmDesign* Design) {
  if (!frmSchemeInfo || !Design) return;
  const TDesignSamples* samples = TDesignSamples::Current();
  // The statistics use the format of the current design samples' default project info, or the
  // built-in default format when there is none.
  const QString format = samples && samples->DefProjectInfo ? samples->DefProjectInfo->FormatStr()
                                                            : QString::fromLatin1(TProjectInfo::DefFormatStr);
  frmSchemeInfo->FillInfo(*Design->VisualModel, Design->Model, format);
  frmSchemeInfo->exec();
}

QString TdmMain::ImagesFolder() const { return frmMain ? frmMain->ImagesFolder : QString(); }

void TdmMain::GenerateScript() {
  if (TfrmDesign* design = Design()) design->GenerateScript();
}

void TdmMain::ShowDocumentation() {
  if (TfrmDesign* design = Design()) design->ShowDocumentation();
}

// The two counts are not used; each call only lets pending painting run.
void TdmMain::Progress(int, int) {
  // Repaint while the site is written; the busy cursor keeps the user's input out.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

TPropertyDialogs& TdmMain::PropertyDialogs() {
  // Made on the first edit and kept for the module's life, so every later property edit reuses the
  // same dialogs.
  if (!FPropertyDialogs) FPropertyDialogs = std::make_unique<TPropertyDialogs>();
  return *FPropertyDialogs;
}

// Each of these returns false without opening anything when the window or the element is null;
// otherwise the dialog's answer.
bool TdmMain::EditElement(TfrmDesign* Design, TMorvikGraphic* Element) {
  return Design && Element && Design->EditElementProperties(Element);
}

bool TdmMain::EditModel(TfrmDesign* Design, const Morvik::TCheckRecord* Record) {
  return Design && PropertyDialogs().EditModel(Design, Record);
}

bool TdmMain::EditEntity(TfrmDesign* Design, TEntity* Entity, const Morvik::TCheckRecord* Record) {
  return Design && Entity && PropertyDialogs().EditElement(Design, Entity, Record);
}

bool TdmMain::EditRelation(TfrmDesign* Design, TRelation* Relation, const Morvik::TCheckRecord* Record) {
  return Design && Relation && PropertyDialogs().EditElement(Design, Relation, Record);
}

bool TdmMain::EditNote(TfrmDesign* Design, TNote* Note) {
  return Design && Note && PropertyDialogs().EditElement(Design, Note);
}

bool TdmMain::EditTextLabel(TfrmDesign* Design, TTextLabel* TextLabel) {
  return Design && TextLabel && PropertyDialogs().EditElement(Design, TextLabel);
}

bool TdmMain::EditProjectInfo(TfrmDesign* Design, TProjectInfo* ProjectInfo) {
  return Design && ProjectInfo && PropertyDialogs().EditElement(Design, ProjectInfo);
}

// Gives each element command its enabling rule and its trigger; both look up the active schema
// window when they run.
void TdmMain::WireEditingCommands() {
  // The one selected element of a kind, or null.
  const auto selectedIs = [this](auto Test) {
    // The rule holds only for exactly one selected element of the tested kind. An entity together
    // with a note disables the entity's properties, while acDelete, which wants any selection,
    // stays enabled.
    return [this, Test] {
      TfrmDesign* d = Design();
      return d && d->Selection.size() == 1 && Test(d->Selection.front());
    };
  };
  const auto isEntity = [](TMorvikGraphic* e) { return dynamic_cast<TEntity*>(e) != nullptr; };
  const auto isRelation = [](TMorvikGraphic* e) { return dynamic_cast<TRelation*>(e) != nullptr; };
  const auto isNote = [](TMorvikGraphic* e) { return dynamic_cast<TNote*>(e) != nullptr; };
  const auto isLabel = [](TMorvikGraphic* e) { return dynamic_cast<TTextLabel*>(e) != nullptr; };
  const auto isInfo = [](TMorvikGraphic* e) { return dynamic_cast<TProjectInfo*>(e) != nullptr; };
  const auto any = [this] { return HasDesign() && Design()->HasSelection(); };

  const struct {
    QAction* Action;
    std::function<bool()> Enabled;
    std::function<void(TfrmDesign*)> Command;
  } commands[] = {
      {acEntityProperties, selectedIs(isEntity), [](TfrmDesign* d) { d->EditSelectedEntity(); }},
      {acRelationProperties, selectedIs(isRelation), [](TfrmDesign* d) { d->EditSelectedRelation(); }},
      {acNoteProperties, selectedIs(isNote), [](TfrmDesign* d) { d->EditSelectedNote(); }},
      {acTextLabelProperties, selectedIs(isLabel), [](TfrmDesign* d) { d->EditSelectedTextLabel(); }},
      {acProjectInfoProperties, selectedIs(isInfo), [](TfrmDesign* d) { d->EditSelectedProjectInfo(); }},
      {acModelProperties, [this] { return HasDesign(); }, [](TfrmDesign* d) { d->EditModelProperties(); }},
      {acDelete, any, [](TfrmDesign* d) { d->DeleteSelection(); }},
      {acEntityDelete, selectedIs(isEntity), [](TfrmDesign* d) { d->DeleteSelectedEntity(); }},
      {acRelationDelete, selectedIs(isRelation), [](TfrmDesign* d) { d->DeleteSelectedRelation(); }},
      {acNoteDelete, selectedIs(isNote), [](TfrmDesign* d) { d->DeleteSelectedNote(); }},
      {acTextLabelDelete, selectedIs(isLabel), [](TfrmDesign* d) { d->DeleteSelectedTextLabel(); }},
      {acProjectInfoDelete, selectedIs(isInfo), [](TfrmDesign* d) { d->DeleteSelectedProjectInfo(); }},
      {acEntryPointDelete, [this] { return HasDesign() && Design()->SelectedEntityHasEntryPoint(); },
       [](TfrmDesign* d) { d->DeleteSelectedEntryPoint(); }},
      {acAddText, [this] { return HasDesign() && Design()->CanShowRelationLabel(); },
       [](TfrmDesign* d) { d->ShowRelationLabel(); }},
      {acRemoveTextLabel, [this] { return HasDesign() && Design()->CanHideRelationLabel(); },
       [](TfrmDesign* d) { d->HideRelationLabel(); }},
      {acFidnInBrowser, any, [](TfrmDesign* d) { d->FindSelectedInBrowser(); }},
  };
  // Replaces the "never" rule CreateActions gave these actions.
  for (const auto& c : commands) {
    SetEnabling(c.Action, c.Enabled);
    // The command is copied into the connection, since commands[] is a local array that is gone
    // once this method returns.
    OnExecute(c.Action, [this, command = c.Command] {
      if (TfrmDesign* design = Design()) command(design);
    });
  }
}

// ---- Reverse engineering -------------------------------------------------------------------

void TdmMain::acReverseExecute() {
  // A cancelled choice does nothing. The new window is made from the chosen source's library, and
  // reverse engineering runs in it; if the window cannot be made, NewDesign has already reported
  // why.
  if (!frmSelectReverse || !frmSelectReverse->Execute(false)) return;
  const int source = frmSelectReverse->SelectedSourceIndex();
  if (TfrmDesign* design =
          NewDesign(frmSelectReverse->SelectedFileName(), frmSelectReverse->SelectedModelName(),
                    frmSelectReverse->SelectedVersion()))
    design->ReverseEngineer(source, false);
}

void TdmMain::acDiffReverseExecute() {
  TfrmDesign* design = Design();
  if (!design || !frmSelectReverse) return;
  // The source list is narrowed to the active window's model before the choice is shown.
  frmSelectReverse->FilterByModel(design->Model);
  if (!frmSelectReverse->Execute(true)) return;
  design->ReverseEngineer(frmSelectReverse->SelectedSourceIndex(), true);
}

// Login is filled only when the properties dialog is accepted; otherwise it is left untouched and
// false comes back.
bool TdmMain::ReverseProperties(Morvik::TParamObject* Options, TReverseLogin& Login) {
  if (!frmReverseProperties || !frmReverseProperties->Execute(Options)) return false;
  Login.User = frmReverseProperties->edtName->text();
  Login.Password = frmReverseProperties->edtPasswd->text();
  Login.DataSource = frmReverseProperties->edtDataSource->text();
  return true;
}

bool TdmMain::ReverseItems(Morvik::TReverseGroups* Groups, int Mode) {
  // False without the dialog or without groups, so the caller goes no further.
  return frmReverseItems && Groups && frmReverseItems->Execute(Groups, Mode);
}

// Null without the progress window; callers then report no progress.
Morvik::TProgress* TdmMain::ReverseProgress() {
  return frmReverseProgress ? frmReverseProgress->Progress() : nullptr;
}

void TdmMain::ShowProgress(bool Visible) {
  // The free functions show or hide the one progress window that startup registered through
  // SetProgressWindow.
  if (Visible)
    ::ShowProgress();
  else
    ::HideProgress();
}
