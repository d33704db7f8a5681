/*
 * Settings dialog for how schema elements look and how large the desktop is. On the "Komponenty"
 * page the list holds the desktop followed by one sample element per row. Choosing a row shows
 * that sample centred on a preview desktop and enables only the controls its Items entry allows.
 * The font, colour and 3D controls change the sample directly. The samples live in a
 * TDesignSamples object that the dialog registers as current while it exists. That object keeps an
 * old copy, taken at each showing and again after Apply, and any close other than OK restores it.
 * The "Pracovní plocha" page edits the default desktop size and, when Execute was given a schema
 * window, that window's own size in pages or in pixels. Apply validates the size edits, clamps the
 * defaults, applies the samples to every open schema, and resizes the target schema.
 */
#include "app/frmDesignSetting.h"

#include "app/DesignSettingTarget.h"
#include "app/frmDateTimeSetting.h"
#include "diagram/Entity.h"
#include "diagram/EntryPoint.h"
#include "diagram/Note.h"
#include "diagram/ProjectInfo.h"
#include "diagram/Relation.h"
#include "diagram/TextLabel.h"
#include "editor/CreateComp.h"
#include "editor/SchemaDesktop.h"
#include "ui/Desktop.h"
#include "ui/FailureReport.h"
#include "ui/MB.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <exception>
#include <limits>

namespace {

// Items of the element list and the buttons that act on each.
enum TItem {
  // The values are list rows. itDesktop is row 0, and from itEntity on, each row minus itEntity
  // indexes DefSamples(). This order, the order of Items and the order of the samples must all
  // agree.
  itDesktop,
  itEntity,
  itNote,
  itProjectInfo,
  itEntryPoint,
  itRelation,
  itTextLabel,
  itFreeTextLabel
};

// Which controls a row enables: Font enables the font button and, with it, the font name label;
// Effect3D the 3D box; Brush and Pen the two colour buttons; TimeFormat the time format button.
struct TItemButtons {
  const char* Caption;
  bool Font, Effect3D, Brush, Pen, TimeFormat;
};

// One entry per TItem, in enum order, indexed directly by the list row. For example, row 3
// (itProjectInfo) is the only row that enables the time format button.
const TItemButtons Items[] = {
    {"Plocha", false, false, true, true, false},        {"Entita", true, true, true, false, false},
    {"Poznámka", true, true, true, false, false},       {"Razítko", true, true, true, false, true},
    {"Vstupní bod", false, false, true, true, false},   {"Relace (šipka)", false, false, true, true, false},
    {"Popiska relace", true, false, true, true, false}, {"Text", true, false, true, true, false},
};

QPushButton* MakeButton(QWidget* Parent, const char* Name, const QString& Text) {
  auto* b = new QPushButton(Text, Parent);
  b->setObjectName(QString::fromLatin1(Name));
  return b;
}

// The edits of one desktop size: a caption, then width "x" height and the unit, in rows of
// Grid from Row on. The caption is the buddy of the width edit.
QLabel* AddSizeRow(QGridLayout* Grid, int Row, const QString& Caption, QLineEdit* Width, QLineEdit* Height,
                   const QString& Unit) {
  // Grid must already be installed on a widget, because its parent widget becomes the owner of the
  // new labels.
  QWidget* parent = Grid->parentWidget();
  auto* caption = new QLabel(Caption, parent);
  caption->setBuddy(Width);
  // The caption spans five columns. Callers give column 4 the stretch, so the size edits stay
  // packed to the left.
  Grid->addWidget(caption, Row, 0, 1, 5);
  for (QLineEdit* e : {Width, Height}) e->setFixedWidth(50);
  Grid->addWidget(Width, Row + 1, 0);
  Grid->addWidget(new QLabel(QStringLiteral("x"), parent), Row + 1, 1);
  Grid->addWidget(Height, Row + 1, 2);
  Grid->addWidget(new QLabel(Unit, parent), Row + 1, 3);
  return caption;
}

QLineEdit* MakeEdit(QWidget* Parent, const char* Name) {
  auto* e = new QLineEdit(Parent);
  e->setObjectName(QString::fromLatin1(Name));
  return e;
}

// Only samples that are TRectangle have a font. For the desktop row (null sample) and any other
// sample the result is null, which hides the font name and makes the font button do nothing.
ui::TFont* FontOf(TMorvikGraphic* Sample) {
  if (auto* r = dynamic_cast<TRectangle*>(Sample)) return r->Font();
  return nullptr;
}

// The number a size edit holds (it takes only digits): 0 when it is empty, and one too long
// for any integer reads as the largest, which every limit holds.
long long SizeNumber(const QLineEdit* Edit) {
  const QString text = Edit->text();
  if (text.isEmpty()) return 0;
  bool ok = false;
  const long long v = text.toLongLong(&ok);
  // For example, a twenty-digit entry fails toLongLong and reads as the largest value, so clamping
  // later turns it into the upper limit rather than treating it as 0.
  return ok ? v : std::numeric_limits<long long>::max();
}

// An edit that still shows the value it was given.
bool Untouched(const QLineEdit* Edit, int Shown) {
  // An empty edit always counts as changed, even when it showed 0, so clearing an edit never
  // passes as untouched. "03" matches a shown 3, because the comparison is made on the number.
  return !Edit->text().isEmpty() && SizeNumber(Edit) == Shown;
}

} // namespace

TfrmDesignSetting::TfrmDesignSetting(QWidget* Parent)
    : TfrmAbstractDialog(Parent), FSamples(std::make_unique<TDesignSamples>()) {
  // The destructor clears this registration only if it still points at these samples.
  TDesignSamples::SetCurrent(FSamples.get());
  setObjectName(QStringLiteral("frmDesignSetting"));
  setWindowTitle(QStringLiteral("Nastavení"));

  pgcOptions = new QTabWidget(Content());
  pgcOptions->setObjectName(QStringLiteral("pgcOptions"));
  auto* content = new QVBoxLayout(Content());
  content->setContentsMargins(0, 0, 0, 0);
  content->addWidget(pgcOptions);
  tsComponents = new QWidget;
  tsDesktop = new QWidget;
  pgcOptions->addTab(tsComponents, QStringLiteral("Komponenty"));
  pgcOptions->addTab(tsDesktop, QStringLiteral("Pracovní plocha"));

  // Page "Komponenty": the list and the buttons on the left, the preview on the right.
  lbxComponents = new QListWidget(tsComponents);
  lbxComponents->setObjectName(QStringLiteral("lbxComponents"));
  for (const TItemButtons& item : Items) lbxComponents->addItem(QString::fromUtf8(item.Caption));
  btnFont = MakeButton(tsComponents, "btnFont", QStringLiteral("&Font"));
  btnBrushColor = MakeButton(tsComponents, "btnBrushColor", QStringLiteral("Barva &výplně"));
  btnPenColor = MakeButton(tsComponents, "btnPenColor", QStringLiteral("Barva o&brysů"));
  chbx3D = new QCheckBox(QStringLiteral("&3D styl"), tsComponents);
  chbx3D->setObjectName(QStringLiteral("chbx3D"));
  btnDefault = MakeButton(tsComponents, "btnDefault", QStringLiteral("Původní &nastavení"));
  pnExample = new QWidget(tsComponents);
  pnExample->setObjectName(QStringLiteral("pnExample"));
  // CenterSample takes the preview's width and height from this panel, so the sample positions
  // follow this 225 x 200 size.
  pnExample->setFixedSize(225, 200);
  pbDesktop = new ui::TDesktop(pnExample);
  pbDesktop->setGeometry(0, 0, 225, 200);
  lFontName = new QLabel(tsComponents);
  lFontName->setObjectName(QStringLiteral("lFontName"));
  btnDTSetting = MakeButton(tsComponents, "btnDTSetting", QStringLiteral("Formát času"));
  chbxCreateLabel = new QCheckBox(QStringLiteral("Vytvářet popisky"), tsComponents);
  chbxCreateLabel->setObjectName(QStringLiteral("chbxCreateLabel"));
  // The box is hidden but still filled from the samples and written back to them, so the setting
  // keeps its value across Apply and Cancel.
  chbxCreateLabel->setVisible(false);
  chbxCreateLabel->setChecked(FSamples->CreateLabel());

  auto* left = new QVBoxLayout;
  left->addWidget(lbxComponents, 1);
  for (QWidget* w : std::initializer_list<QWidget*>{btnFont, btnBrushColor, btnPenColor, chbx3D, btnDefault})
    left->addWidget(w);
  auto* fontRow = new QHBoxLayout;
  fontRow->addWidget(lFontName, 1);
  fontRow->addWidget(btnDTSetting);
  auto* right = new QVBoxLayout;
  right->addWidget(pnExample);
  right->addLayout(fontRow);
  right->addWidget(chbxCreateLabel);
  right->addStretch(1);
  auto* components = new QHBoxLayout(tsComponents);
  components->setContentsMargins(8, 8, 8, 8);
  components->addLayout(left);
  components->addLayout(right);

  // Page "Pracovní plocha": the default size and the current schema's size.
  auto* grbDef = new QGroupBox(QStringLiteral(" Výchozí velikost pracovní plochy: "), tsDesktop);
  auto* def = new QGridLayout(grbDef);
  edDefDesktopWPag = MakeEdit(grbDef, "edDefDesktopWPag");
  edDefDesktopHPag = MakeEdit(grbDef, "edDefDesktopHPag");
  edDefDesktopWPix = MakeEdit(grbDef, "edDefDesktopWPix");
  edDefDesktopHPix = MakeEdit(grbDef, "edDefDesktopHPix");
  AddSizeRow(def, 0, QStringLiteral("Pokud je zadaná tiskárna:"), edDefDesktopWPag, edDefDesktopHPag,
             QStringLiteral("stránek"));
  AddSizeRow(def, 2, QStringLiteral("Není-li zadaná tiskárna (neznám velikost stránky):"), edDefDesktopWPix,
             edDefDesktopHPix, QStringLiteral("pixelů"));
  def->setColumnStretch(4, 1);

  grbActDesktopSize = new QGroupBox(QStringLiteral(" Aktuální velikost pracovní plochy: "), tsDesktop);
  grbActDesktopSize->setObjectName(QStringLiteral("grbActDesktopSize"));
  auto* act = new QGridLayout(grbActDesktopSize);
  edActDesktopWPag = MakeEdit(grbActDesktopSize, "edActDesktopWPag");
  edActDesktopHPag = MakeEdit(grbActDesktopSize, "edActDesktopHPag");
  edActDesktopWPix = MakeEdit(grbActDesktopSize, "edActDesktopWPix");
  edActDesktopHPix = MakeEdit(grbActDesktopSize, "edActDesktopHPix");
  lActPagCaption = AddSizeRow(act, 0, QStringLiteral("Pokud je zadaná tiskárna:"), edActDesktopWPag,
                              edActDesktopHPag, QStringLiteral("stránek"));
  lActPixCaption = AddSizeRow(act, 2, QStringLiteral("Není-li zadaná tiskárna (neznám velikost stránky):"),
                              edActDesktopWPix, edActDesktopHPix, QStringLiteral("pixelů"));
  auto* pageRow = new QHBoxLayout;
  pageRow->addWidget(new QLabel(QStringLiteral("Velikost stránky:"), grbActDesktopSize));
  lPageSize = new QLabel(grbActDesktopSize);
  lPageSize->setObjectName(QStringLiteral("lPageSize"));
  pageRow->addWidget(lPageSize, 1);
  // The page size row sits on row 4, below the two size rows (rows 0 to 3), and spans their five
  // columns.
  act->addLayout(pageRow, 4, 0, 1, 5);
  act->setColumnStretch(4, 1);

  auto* desktop = new QVBoxLayout(tsDesktop);
  desktop->setContentsMargins(8, 8, 8, 8);
  desktop->addWidget(grbDef);
  desktop->addWidget(grbActDesktopSize);
  desktop->addStretch(1);

  btnApply = AddButton(QStringLiteral("&Použít"), "btnApply");
  SetFirstFocus(lbxComponents);
  SetDialogSize(393, 391);

  cdBrushColor = new QColorDialog(this);
  cdPenColor = new QColorDialog(this);
  fdFont = new QFontDialog(this);
  fdFont->setOption(QFontDialog::ScalableFonts);

  // The samples live on the preview; the relation runs between two hidden boxes.
  FRelationBase = new TRectangle(pbDesktop);
  FRelationTarget = new TRectangle(pbDesktop);
  for (TRectangle* box : {FRelationBase, FRelationTarget}) {
    box->SetVisible(false);
    box->SetParent(pbDesktop);
  }
  TDesignSamples& s = *FSamples;
  // Every sample starts hidden; lbxComponentsClick later shows only the selected one.
  for (TMorvikGraphic* sample : s.DefSamples()) {
    sample->SetVisible(false);
    sample->SetParent(pbDesktop);
  }
  s.DefEntity->SetCaption(QStringLiteral("Osoba"));
  FillSampleEntity(s.DefEntity);
  s.DefEntity->SetImages(DesignImages());
  s.DefNote->SetAutoSize(true);
  s.DefNote->SetLines({QStringLiteral("Toto je pouze"), QStringLiteral("ukázková poznámka"), QString(),
                       QStringLiteral("Můžete zde nastavit"), QStringLiteral("její vlastnosti.")});
  s.DefProjectInfo->SetProject(QStringLiteral("Firemní IS"));
  s.DefProjectInfo->SetVersion(QStringLiteral("1.1.1.0"));
  s.DefProjectInfo->SetModel(QStringLiteral("1.0"));
  s.DefProjectInfo->SetSubModel(QStringLiteral("5"));
  s.DefProjectInfo->SetDBServer(QStringLiteral("Oracle"));
  s.DefProjectInfo->SetAuthor(QStringLiteral("Jan Novák"));
  s.DefProjectInfo->SetFirm(QStringLiteral("Firma s.r.o."));
  s.DefTextLabel->SetCaption(QStringLiteral("Popiska"));
  s.DefFreeTextLabel->SetCaption(QStringLiteral("Text"));
  // These are only starting positions; CenterSample moves both boxes whenever the relation is
  // selected.
  FRelationBase->SetBounds(40, 80, 40, 40);
  FRelationTarget->SetBounds(145, 80, 40, 40);
  s.DefRelation->SetBase(FRelationBase);
  s.DefRelation->SetTarget(FRelationTarget);
  s.DefRelation->CenterAnchorsInEntities();
  pbDesktop->SetColor(s.DesktopColor);
  // This runs before the textChanged connections below, so filling the edits here writes nothing
  // back to the samples.
  EditsFromSamples();

  GuardedConnect(lbxComponents, &QListWidget::currentRowChanged, [this] { lbxComponentsClick(); });
  GuardedConnect(btnFont, &QPushButton::clicked, [this] { btnFontClick(); });
  GuardedConnect(btnBrushColor, &QPushButton::clicked, [this] { btnBrushColorClick(); });
  GuardedConnect(btnPenColor, &QPushButton::clicked, [this] { btnPenColorClick(); });
  GuardedConnect(chbx3D, &QCheckBox::clicked, [this] { chbx3DClick(); });
  GuardedConnect(btnDTSetting, &QPushButton::clicked, [this] { btnDTSettingClick(); });
  GuardedConnect(btnDefault, &QPushButton::clicked, [this] { btnDefaultClick(); });
  GuardedConnect(btnApply, &QPushButton::clicked, [this] { Apply(); });
  GuardedConnect(pgcOptions, &QTabWidget::currentChanged, [this] { pgcOptionsChange(); });
  GuardedConnect(chbxCreateLabel, &QCheckBox::toggled, [this](bool On) { FSamples->SetCreateLabel(On); });
  // Each size edit drops non-digits as they are typed. FilterDigits' own setText fires textChanged
  // again, which finds only digits and stops.
  for (QLineEdit* e : {edDefDesktopWPag, edDefDesktopHPag, edDefDesktopWPix, edDefDesktopHPix,
                       edActDesktopWPag, edActDesktopHPag, edActDesktopWPix, edActDesktopHPix})
    GuardedConnect(e, &QLineEdit::textChanged, [this, e] { FilterDigits(e); });
  // These handlers are connected after the digit filter and read text() rather than the signal's
  // argument. By the time they run, the edit has already been rewritten, so the samples receive
  // the digits-only text.
  GuardedConnect(edDefDesktopWPag, &QLineEdit::textChanged,
                 [this] { FSamples->DesktopWPag = edDefDesktopWPag->text(); });
  GuardedConnect(edDefDesktopHPag, &QLineEdit::textChanged,
                 [this] { FSamples->DesktopHPag = edDefDesktopHPag->text(); });
  GuardedConnect(edDefDesktopWPix, &QLineEdit::textChanged,
                 [this] { FSamples->DesktopWPix = edDefDesktopWPix->text(); });
  GuardedConnect(edDefDesktopHPix, &QLineEdit::textChanged,
                 [this] { FSamples->DesktopHPix = edDefDesktopHPix->text(); });
}

TfrmDesignSetting::~TfrmDesignSetting() {
  // Clearing the registration only when it is still ours keeps a later dialog's registration from
  // being undone.
  if (TDesignSamples::Current() == FSamples.get()) TDesignSamples::SetCurrent(nullptr);
}

// The sample entity's rows are replaced by three. BeginUpdate and EndUpdate bracket the changes to
// the attribute list.
void TfrmDesignSetting::FillSampleEntity(TEntity* Entity) {
  TAttributes* a = Entity->Attributes();
  a->BeginUpdate();
  a->DeleteAll();
  a->Add(QStringLiteral("ID"), QStringLiteral("NUMBER"), 1);
  a->Add(QStringLiteral("Jmeno"), QStringLiteral("VARCHAR (40)"), 0);
  a->Add(QStringLiteral("Prijmeni"), QStringLiteral("VARCHAR (100)"), 0);
  a->EndUpdate();
}

// Only the default size edits, the create-label flag and the preview colour are filled here; the
// actual size edits are filled by ActEditsFromDesign.
void TfrmDesignSetting::EditsFromSamples() {
  edDefDesktopWPag->setText(FSamples->DesktopWPag);
  edDefDesktopHPag->setText(FSamples->DesktopHPag);
  edDefDesktopWPix->setText(FSamples->DesktopWPix);
  edDefDesktopHPix->setText(FSamples->DesktopHPix);
  chbxCreateLabel->setChecked(FSamples->CreateLabel());
  pbDesktop->SetColor(FSamples->DesktopColor);
}

void TfrmDesignSetting::WriteSettings(TIniFile& IniFile, const QString& Section) const {
  FSamples->WriteSettings(IniFile, Section);
}

void TfrmDesignSetting::ReadSettings(const TIniFile& IniFile, const QString& Section) {
  FSamples->ReadSettings(IniFile, Section);
  EditsFromSamples();
  // The selected row's controls are refreshed only if a row exists; FormActivate selects row 0
  // when the dialog is shown.
  if (lbxComponents->currentRow() >= 0) lbxComponentsClick();
}

// FDesign is valid only while exec runs; every other method checks it for null.
int TfrmDesignSetting::Execute(TDesignSettingTarget* Design) {
  FDesign = Design;
  const int result = exec();
  FDesign = nullptr; // the schema window may close before the next opening
  return result;
}

void TfrmDesignSetting::showEvent(QShowEvent* Event) {
  TfrmAbstractDialog::showEvent(Event);
  // FormActivate runs on every showing, inside ui::Guarded with the window title.
  ui::Guarded([this] { FormActivate(); }, windowTitle());
}

void TfrmDesignSetting::FormActivate() {
  // The key icons' list may be registered after this window was made.
  FSamples->DefEntity->SetImages(DesignImages());
  // The order matters: a row is selected and shown first, then SaveOld takes the snapshot that
  // Cancel returns to. The page and the visited flag are also reset, so the actual size is taken
  // only if the user opens the desktop page during this showing.
  if (lbxComponents->currentRow() < 0) lbxComponents->setCurrentRow(0);
  lbxComponentsClick();
  FSamples->SaveOld();
  pgcOptions->setCurrentWidget(tsComponents);
  FDesktopPageVisited = false;
  if (FDesign) ActEditsFromDesign();
}

std::array<int, 4> TfrmDesignSetting::DesignSize() const {
  // The order is WPag, HPag, WPix, HPix; all four stay 0 when no schema window was given.
  std::array<int, 4> size{};
  if (FDesign) FDesign->GetDesktopSize(size[0], size[1], size[2], size[3]);
  return size;
}

void TfrmDesignSetting::ActEditsFromDesign() {
  const std::array<int, 4> size = DesignSize();
  edActDesktopWPag->setText(QString::number(size[0]));
  edActDesktopHPag->setText(QString::number(size[1]));
  edActDesktopWPix->setText(QString::number(size[2]));
  edActDesktopHPix->setText(QString::number(size[3]));
}

TMorvikGraphic* TfrmDesignSetting::CurrentSample() const {
  // The list shows the desktop first, then the samples in their set's order.
  const int row = lbxComponents->currentRow();
  // For example, row 5 (itRelation) gives DefSamples()[4], while row 0 (the desktop) and row -1
  // (nothing selected) give null.
  if (row < itEntity || row > itFreeTextLabel) return nullptr;
  return FSamples->DefSamples()[row - itEntity];
}

void TfrmDesignSetting::CenterSample() {
  TMorvikGraphic* sample = CurrentSample();
  if (!sample) {
    pbDesktop->update();
    return;
  }
  const int w = pnExample->width(), h = pnExample->height();
  if (sample == FSamples->DefRelation) {
    // The relation is placed through its two boxes.
    FRelationBase->SetBounds(w / 2 - 70, (h - 40) / 2, 40, 40);
    FRelationTarget->SetBounds(w / 2 + 30, (h - 40) / 2, 40, 40);
    FSamples->DefRelation->CenterAnchorsInEntities();
  } else {
    // For example, a 100 x 60 sample goes to (62, 70): (225 - 100) / 2 = 62 and (200 - 60) / 2 =
    // 70.
    sample->SetBounds((w - sample->Width()) / 2, (h - sample->Height()) / 2, sample->Width(),
                      sample->Height());
  }
  pbDesktop->update();
}

void TfrmDesignSetting::UpdateFontName() {
  TMorvikGraphic* sample = CurrentSample();
  ui::TFont* font = FontOf(sample);
  // The name is shown as "name, size" only when the row allows a font and the sample has one.
  if (btnFont->isEnabled() && font) {
    lFontName->setText(font->Name() + QStringLiteral(", ") + QString::number(font->Size()));
    lFontName->setVisible(true);
  } else {
    lFontName->setVisible(false);
  }
}

void TfrmDesignSetting::lbxComponentsClick() {
  const int row = lbxComponents->currentRow();
  if (row < 0) return;
  const TDesignSamples& s = *FSamples;
  // Hiding every sample first leaves exactly the selected one visible, or none for the desktop
  // row.
  for (TMorvikGraphic* sample : s.DefSamples()) sample->SetVisible(false);
  TMorvikGraphic* sample = CurrentSample();
  if (sample) {
    sample->SetVisible(true);
    CenterSample();
  }
  const TItemButtons& item = Items[row];
  btnFont->setEnabled(item.Font);
  chbx3D->setEnabled(item.Effect3D);
  btnBrushColor->setEnabled(item.Brush);
  btnPenColor->setEnabled(item.Pen);
  btnDTSetting->setEnabled(item.TimeFormat);
  // The desktop row shows the box unchecked.
  chbx3D->setChecked(sample && sample->Effect3D());
  if (sample) {
    // Both colour dialogs start from the current colours: the sample's fill and outline, or, for
    // the desktop row, the desktop fill and line colours.
    cdBrushColor->setCurrentColor(ui::ColorToQColor(sample->Brush()->Color()));
    cdPenColor->setCurrentColor(ui::ColorToQColor(sample->Pen()->Color()));
  } else {
    cdBrushColor->setCurrentColor(ui::ColorToQColor(s.DesktopColor));
    cdPenColor->setCurrentColor(ui::ColorToQColor(s.DesktopLineColor));
  }
  // Samples without a font leave the font dialog's preset as it was.
  if (ui::TFont* font = FontOf(sample)) fdFont->setCurrentFont(ui::ToDialogFont(font));
  UpdateFontName();
  pbDesktop->update();
}

void TfrmDesignSetting::btnFontClick() {
  ui::TFont* font = FontOf(CurrentSample());
  if (!font) return;
  fdFont->setCurrentFont(ui::ToDialogFont(font));
  // A cancelled font dialog changes nothing.
  if (fdFont->exec() != QDialog::Accepted) return;
  ui::FromDialogFont(fdFont->selectedFont(), font);
  UpdateFontName();
  CenterSample();
}

void TfrmDesignSetting::btnBrushColorClick() {
  TMorvikGraphic* sample = CurrentSample();
  // If the colour dialog is cancelled, neither the sample nor the desktop colour changes.
  if (cdBrushColor->exec() != QDialog::Accepted) return;
  const ui::TColor c = ui::QColorToColor(cdBrushColor->selectedColor());
  if (sample) {
    sample->Brush()->SetColor(c);
  } else {
    // For the desktop row, the colour is stored in the samples and also set on the preview
    // desktop.
    FSamples->DesktopColor = c;
    pbDesktop->SetColor(c);
  }
  pbDesktop->update();
}

void TfrmDesignSetting::btnPenColorClick() {
  TMorvikGraphic* sample = CurrentSample();
  if (cdPenColor->exec() != QDialog::Accepted) return;
  const ui::TColor c = ui::QColorToColor(cdPenColor->selectedColor());
  // For the desktop row, the pen colour becomes the desktop line colour, which only the repaint
  // shows.
  if (sample)
    sample->Pen()->SetColor(c);
  else
    FSamples->DesktopLineColor = c;
  pbDesktop->update();
}

void TfrmDesignSetting::chbx3DClick() {
  // With no sample selected (the desktop row), only the preview is repainted.
  if (TMorvikGraphic* sample = CurrentSample()) sample->SetEffect3D(chbx3D->isChecked());
  pbDesktop->update();
}

void TfrmDesignSetting::btnDTSettingClick() {
  TfrmDateTimeSetting dialog(this);
  // The format is edited on a copy and stored only when the time format dialog returns true.
  QString format = FSamples->DefProjectInfo->FormatStr();
  if (dialog.Execute(format)) FSamples->DefProjectInfo->SetFormatStr(format);
  CenterSample();
}

void TfrmDesignSetting::btnDefaultClick() {
  // After the reset, the create-label box, the preview colour and the row's controls are all
  // refilled from the samples.
  FSamples->ResetToInit();
  chbxCreateLabel->setChecked(FSamples->CreateLabel());
  pbDesktop->SetColor(FSamples->DesktopColor);
  lbxComponentsClick();
}

void TfrmDesignSetting::pgcOptionsChange() {
  // Reacts only to the desktop page. Visiting it sets the flag that makes Apply check and apply
  // the actual size.
  if (pgcOptions->currentWidget() != tsDesktop) return;
  FDesktopPageVisited = true;
  const bool withDesign = FDesign != nullptr;
  grbActDesktopSize->setEnabled(withDesign);
  // When PrinterPageSize is unset, an invalid QSize results, whose negative width marks the page
  // as unknown.
  const QSize page = PrinterPageSize ? PrinterPageSize() : QSize();
  const bool pageKnown = page.width() > 0 && page.height() > 0;
  if (pageKnown)
    lPageSize->setText(QString::number(page.width()) + QStringLiteral(" x ") +
                       QString::number(page.height()) + QStringLiteral(" pixelů"));
  else
    lPageSize->setText(QStringLiteral("Tiskárna nebyla detekována"));
  // With a schema window, exactly one pair of edits is enabled: pages when the page size is known,
  // pixels otherwise. Without a schema window, neither pair is enabled.
  const bool pages = withDesign && pageKnown;
  const bool pixels = withDesign && !pageKnown;
  for (QWidget* w : std::initializer_list<QWidget*>{lActPagCaption, edActDesktopWPag, edActDesktopHPag})
    w->setEnabled(pages);
  for (QWidget* w : std::initializer_list<QWidget*>{lActPixCaption, edActDesktopWPix, edActDesktopHPix})
    w->setEnabled(pixels);
}

void TfrmDesignSetting::FilterDigits(QLineEdit* Edit) {
  const QString text = Edit->text();
  QString digits;
  for (QChar c : text)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
  // Returning here when the text is already all digits also ends the second textChanged that
  // setText causes.
  if (digits == text) return;
  const int caret = Edit->cursorPosition();
  Edit->setText(digits);
  // The caret is clamped to the shorter text; for example, "1a2" with the caret at 3 becomes "12"
  // with the caret at 2.
  Edit->setCursorPosition(qMin(caret, static_cast<int>(digits.size())));
}

std::vector<std::pair<const QLineEdit*, int>> TfrmDesignSetting::TakenSizeEdits() const {
  // The four default edits are always checked against the values taken by SaveOld.
  std::vector<std::pair<const QLineEdit*, int>> edits = {{edDefDesktopWPag, FSamples->OldDesktopWPag},
                                                         {edDefDesktopHPag, FSamples->OldDesktopHPag},
                                                         {edDefDesktopWPix, FSamples->OldDesktopWPix},
                                                         {edDefDesktopHPix, FSamples->OldDesktopHPix}};
  // The actual size edits are added only if the desktop page was visited with a schema window, and
  // only the enabled pair is added.
  if (FDesktopPageVisited && FDesign) {
    const std::array<int, 4> size = DesignSize();
    if (edActDesktopWPag->isEnabled())
      edits.insert(edits.end(), {{edActDesktopWPag, size[0]}, {edActDesktopHPag, size[1]}});
    else
      edits.insert(edits.end(), {{edActDesktopWPix, size[2]}, {edActDesktopHPix, size[3]}});
  }
  return edits;
}

bool TfrmDesignSetting::SizesValid() {
  // A value as it was shown stands (a desktop given in pixels shows 0 pages); what the user
  // typed must be a size.
  for (const auto& [edit, shown] : TakenSizeEdits()) {
    // For example, a default edit that showed 2 and now holds 0 fails. A schema sized in pixels
    // shows 0 pages, and leaving that 0 unchanged passes. A cleared edit reads as 0 and fails.
    if (!Untouched(edit, shown) && SizeNumber(edit) == 0) {
      MB(QStringLiteral("Velikost pracovní plochy musí být kladné číslo."), QStringLiteral("Chybná velikost"),
         mtError, MsgButtons({mbOK}));
      return false;
    }
  }
  return true;
}

void TfrmDesignSetting::HoldDefaultSizes() {
  const struct {
    QLineEdit* Edit;
    int Shown, Min, Max;
  } edits[] = {
      {edDefDesktopWPag, FSamples->OldDesktopWPag, 1, TSchemaDesktop::MaxPages},
      {edDefDesktopHPag, FSamples->OldDesktopHPag, 1, TSchemaDesktop::MaxPages},
      {edDefDesktopWPix, FSamples->OldDesktopWPix, TSchemaDesktop::MinWidthPix, TSchemaDesktop::MaxPixels},
      {edDefDesktopHPix, FSamples->OldDesktopHPix, TSchemaDesktop::MinHeightPix, TSchemaDesktop::MaxPixels},
  };
  for (const auto& e : edits) {
    if (Untouched(e.Edit, e.Shown)) continue;
    // An oversized entry becomes Max and a too-small one becomes Min. The edit is rewritten only
    // when the text differs, so "007" becomes "7".
    const QString held = QString::number(std::clamp<long long>(SizeNumber(e.Edit), e.Min, e.Max));
    // The rewrite fires textChanged, which stores the clamped text in the samples before Apply
    // passes them to the schemas.
    if (e.Edit->text() != held) e.Edit->setText(held);
  }
}

// Needs FDesign to be non-null; Apply calls this only when a schema window was given and the
// desktop page was visited.
void TfrmDesignSetting::ApplyDesktopSize() {
  const std::array<int, 4> size = DesignSize();
  // Each direction the user left as it was shown keeps its pages and pixels.
  TSchemaDesktop::TAxis w{size[0], size[2]}, h{size[1], size[3]};
  if (edActDesktopWPag->isEnabled()) {
    const QSize page = PrinterPageSize ? PrinterPageSize() : QSize();
    // In page mode, the printer page's width or height converts the entered page count.
    if (!Untouched(edActDesktopWPag, size[0]))
      w = TSchemaDesktop::InPages(SizeNumber(edActDesktopWPag), page.width(), TSchemaDesktop::MinWidthPix);
    if (!Untouched(edActDesktopHPag, size[1]))
      h = TSchemaDesktop::InPages(SizeNumber(edActDesktopHPag), page.height(), TSchemaDesktop::MinHeightPix);
  } else {
    if (!Untouched(edActDesktopWPix, size[2]))
      w = {0, TSchemaDesktop::HeldPixels(SizeNumber(edActDesktopWPix), TSchemaDesktop::MinWidthPix)};
    if (!Untouched(edActDesktopHPix, size[3]))
      h = {0, TSchemaDesktop::HeldPixels(SizeNumber(edActDesktopHPix), TSchemaDesktop::MinHeightPix)};
  }
  // The schema is marked modified only when SetDesktopSize reports a change.
  if (FDesign->SetDesktopSize(w.Pages, h.Pages, w.Pixels, h.Pixels)) FDesign->SetModified(true, mkDrawing);
  // The edits show the size the desktop took.
  ActEditsFromDesign();
}

bool TfrmDesignSetting::Apply() {
  // An invalid size stops Apply before anything is changed.
  if (!SizesValid()) return false;
  // Clamping comes before ApplyTo, because the clamped text reaches the samples only through the
  // edits' textChanged.
  HoldDefaultSizes();
  // An unset OpenDesigns means there are no windows to update, and null entries are skipped.
  for (TDesignSettingTarget* design : OpenDesigns ? OpenDesigns() : std::vector<TDesignSettingTarget*>())
    if (design) FSamples->ApplyTo(design->DesignDesktop());
  // A new snapshot is taken after applying, so a later Cancel returns to the applied state rather
  // than the one at opening.
  FSamples->SaveOld();
  if (FDesktopPageVisited && FDesign) ApplyDesktopSize();
  return true;
}

// Returns Apply's result, so an invalid size makes it false.
bool TfrmDesignSetting::CanClose() { return Apply(); }

void TfrmDesignSetting::done(int Result) {
  // Any result other than mrOk restores the last snapshot and refills the edits and the selected
  // row's controls before the base class closes the dialog.
  if (Result != mrOk)
    ui::Guarded(
        [this] {
          FSamples->RestoreOld();
          EditsFromSamples();
          lbxComponentsClick();
        },
        windowTitle());
  TfrmAbstractDialog::done(Result);
}
