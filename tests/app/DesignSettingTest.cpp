/*
 * Drives the look-settings window through its own widgets. The tests select component items,
 * answer its modal font, colour, date-time and message dialogs from zero-delay timers, and press
 * OK, Cancel, Apply, Default and Escape. Whole states are compared through the INI text that
 * WriteSettings produces. FakeDesign implements the target interface of an open schema and records
 * resize calls and modification kinds. The OpenDesigns and PrinterPageSize hooks are replaced to
 * choose which schemas Apply reaches and whether a printer page is known. Some tests also save
 * screenshots beside the test executable.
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
#include "ui/Desktop.h"
#include "ui/IniFile.h"
#include "ui/MB.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Every write and read in these tests uses this one section name, so files written by different
// dialogs can be compared as text.
const QString Section = QStringLiteral("Design_Setting");

// An open schema window as the settings window sees it.
class FakeDesign : public TDesignSettingTarget {
public:
  ui::TDesktop* DesignDesktop() override { return &Desktop; }
  // Hands out Size in the order pages wide, pages high, pixels wide, pixels high. The default 0,
  // 0, 3000, 1500 is a desktop given only in pixels.
  void GetDesktopSize(int& WPag, int& HPag, int& WPix, int& HPix) const override {
    WPag = Size[0];
    HPag = Size[1];
    WPix = Size[2];
    HPix = Size[3];
  }
  // Each call is counted even when nothing changes, so SizeCalls of 0 proves the dialog never
  // tried to resize. The return value is true only when at least one of the four values differs
  // from before.
  bool SetDesktopSize(int WPag, int HPag, int WPix, int HPix) override {
    ++SizeCalls;
    const std::array<int, 4> size{WPag, HPag, WPix, HPix};
    const bool changed = size != Size;
    Size = size;
    return changed;
  }
  // Only notifications that set the flag are recorded, so ModifiedKinds lists just the kinds of
  // change the dialog announced.
  void SetModified(bool Modified, TModifiedKind Kind) override {
    if (Modified) ModifiedKinds.push_back(Kind);
  }

  ui::TDesktop Desktop;
  std::array<int, 4> Size{0, 0, 3000, 1500};
  int SizeCalls = 0;
  std::vector<int> ModifiedKinds;
};

// Removes any earlier file so that the returned text holds only what this WriteSettings call
// wrote. UpdateFile flushes the INI before it is read back as UTF-8. Two dialogs in the same state
// therefore return equal strings.
QString Settings(const TfrmDesignSetting& Dialog, const QString& Path) {
  QFile::remove(Path);
  TIniFile ini(Path);
  Dialog.WriteSettings(ini, Section);
  EXPECT_TRUE(ini.UpdateFile());
  QFile f(Path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return QString::fromUtf8(f.readAll());
}

// A scalable family other than the samples' own.
QString OtherFamily() {
  // Returns the first scalable family other than the samples' "Arial", or an empty string when
  // there is none. Callers that depend on it assert that it is not empty.
  for (const QString& family : QFontDatabase::families())
    if (QFontDatabase::isScalable(family) && family != "Arial") return family;
  return QString();
}

// Answers the next modal dialog (a font, colour or message box) from inside its loop.
void AnswerNext(std::function<void(QWidget*)> Action) {
  // A zero-delay single shot fires only once an event loop runs. Here that loop is the modal
  // dialog's own, started by the following click, so activeModalWidget is that dialog. This must
  // be queued before the click; otherwise the click blocks with nothing to answer it.
  QTimer::singleShot(0, [Action] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    Action(modal);
  });
}

// Only queues the answer. The caller then clicks the button that opens this colour dialog, and the
// button's handler takes the colour that was set.
void ChooseColor(QColorDialog* Dialog, QColor Color) {
  AnswerNext([Dialog, Color](QWidget*) {
    Dialog->setCurrentColor(Color);
    Dialog->accept();
  });
}

// Screenshots go to the executable's directory rather than the temporary one, so they remain after
// the test.
QString BuildFile(const char* Name) {
  return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(Name));
}

class DesignSettingTest : public ::testing::Test {
protected:
  // Exactly one item must carry the text. Making it current runs the dialog's selection handling,
  // which enables the buttons and shows the matching sample.
  void Select(const char* Item) {
    const auto items = Dialog.lbxComponents->findItems(QString::fromUtf8(Item), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    Dialog.lbxComponents->setCurrentItem(items[0]);
  }
  // Queues the answer first and then clicks btnFont, so the accepted family and point size reach
  // the selected sample's font.
  void ChooseFont(const QString& Family, int Points) {
    AnswerNext([this, Family, Points](QWidget*) {
      QFont f(Family);
      f.setPointSize(Points);
      Dialog.fdFont->setCurrentFont(f);
      Dialog.fdFont->accept();
    });
    Dialog.btnFont->click();
  }

  QTemporaryDir Dir;
  TfrmDesignSetting Dialog;
};

// Each row lists which of the five controls an item enables. The font label is visible exactly
// when the font button is enabled. After each selection, only the current sample is visible on
// pbDesktop, and none for Plocha. Non-relation samples are centred in pnExample: with a panel 300
// wide and a sample 100 wide, Left is (300 - 100) / 2 = 100.
TEST_F(DesignSettingTest, ItemsEnableTheirButtonsAndShowTheirSample) {
  Dialog.FormActivate();
  // FormActivate selects row 0, Plocha, which has no sample, so CurrentSample is null.
  EXPECT_EQ(Dialog.lbxComponents->currentRow(), 0);
  EXPECT_EQ(Dialog.CurrentSample(), nullptr);
  const struct {
    const char* Item;
    bool Font, Effect3D, Brush, Pen, Time;
  } cases[] = {
      {"Plocha", false, false, true, true, false},        {"Entita", true, true, true, false, false},
      {"Poznámka", true, true, true, false, false},       {"Razítko", true, true, true, false, true},
      {"Vstupní bod", false, false, true, true, false},   {"Relace (šipka)", false, false, true, true, false},
      {"Popiska relace", true, false, true, true, false}, {"Text", true, false, true, true, false},
  };
  for (const auto& c : cases) {
    Select(c.Item);
    EXPECT_EQ(Dialog.btnFont->isEnabled(), c.Font) << c.Item;
    EXPECT_EQ(Dialog.chbx3D->isEnabled(), c.Effect3D) << c.Item;
    EXPECT_EQ(Dialog.btnBrushColor->isEnabled(), c.Brush) << c.Item;
    EXPECT_EQ(Dialog.btnPenColor->isEnabled(), c.Pen) << c.Item;
    EXPECT_EQ(Dialog.btnDTSetting->isEnabled(), c.Time) << c.Item;
    EXPECT_EQ(Dialog.lFontName->isVisibleTo(&Dialog), c.Font) << c.Item;
    int shown = 0;
    for (int i = 0; i < Dialog.pbDesktop->ControlCount(); ++i)
      if (Dialog.pbDesktop->Control(i)->Visible()) ++shown;
    TMorvikGraphic* sample = Dialog.CurrentSample();
    EXPECT_EQ(shown, sample ? 1 : 0) << c.Item;
    if (sample && sample != Dialog.Samples().DefRelation) {
      EXPECT_EQ(sample->Left(), (Dialog.pnExample->width() - sample->Width()) / 2) << c.Item;
      EXPECT_EQ(sample->Top(), (Dialog.pnExample->height() - sample->Height()) / 2) << c.Item;
    }
  }
  Select("Entita");
  // The label shows the family and point size; the height of -11 stored below corresponds to the 8
  // shown here.
  EXPECT_EQ(Dialog.lFontName->text(), "Arial, 8");
  EXPECT_EQ(Dialog.Samples().DefEntity->Caption(), "Osoba");
  EXPECT_EQ(Dialog.Samples().DefEntity->Attributes()->Count(), 3);
  EXPECT_EQ(Dialog.Samples().DefNote->Lines().size(), 5);
  EXPECT_EQ(Dialog.Samples().DefProjectInfo->Project(), "Firemní IS");
  EXPECT_EQ(Dialog.Samples().DefTextLabel->Caption(), "Popiska");
  EXPECT_EQ(TDesignSamples::Current(), &Dialog.Samples());
}

// The font dialog starts on the family that draws the sample's "Arial" and on the sample's own
// style; taken unchanged it leaves the stored name, height and style alone. The style is told
// by its name in the family's list: the regular one must not fall back to the first entry
// (Bold), which Qt's Czech name for a normal weight would give.
TEST_F(DesignSettingTest, TheFontDialogOpensOnTheDrawnFontAndAnUnchangedChoiceKeepsIt) {
  Dialog.FormActivate();
  Select("Entita");
  ui::TFont* font = Dialog.Samples().DefEntity->Font();
  ASSERT_EQ(font->Name(), "Arial");
  ASSERT_EQ(font->Height(), -11);
  // Each style, including none (0) and underline alone, is set on the sample font before the
  // dialog opens. This checks the preselection for every combination the dialog must reproduce.
  for (const ui::TFontStyles style : {0u, unsigned(ui::fsBold), unsigned(ui::fsItalic),
                                      unsigned(ui::fsBold | ui::fsItalic), unsigned(ui::fsUnderline)}) {
    font->SetStyle(style);
    AnswerNext([this, style](QWidget* W) {
      ASSERT_EQ(W, Dialog.fdFont);
      const QFont shown = Dialog.fdFont->currentFont();
      EXPECT_EQ(shown.family(), "Liberation Sans") << style;
      EXPECT_EQ(shown.pointSize(), 8) << style;
      EXPECT_EQ(shown.bold(), (style & ui::fsBold) != 0) << style;
      EXPECT_EQ(shown.italic(), (style & ui::fsItalic) != 0) << style;
      EXPECT_EQ(shown.underline(), (style & ui::fsUnderline) != 0) << style;
      Dialog.fdFont->accept();
    });
    Dialog.btnFont->click();
    // An unchanged acceptance must neither replace the stored name with the drawn family nor
    // rewrite the height or style.
    EXPECT_EQ(font->Name(), "Arial") << style;
    EXPECT_EQ(font->Height(), -11) << style;
    EXPECT_EQ(font->Style(), style);
    EXPECT_EQ(Dialog.lFontName->text(), "Arial, 8") << style;
  }
}

// Changes made through the font, colour, 3D, date-time and size controls are taken with OK and
// written out. A new dialog that reads that file writes identical text, so every key survives the
// round trip.
TEST_F(DesignSettingTest, OkThenIniThenAFreshWindowGivesEveryKeyBack) {
  const QString family = OtherFamily();
  ASSERT_FALSE(family.isEmpty());
  Dialog.FormActivate();
  Select("Entita");
  ChooseFont(family, 12);
  EXPECT_EQ(Dialog.Samples().DefEntity->Font()->Name(), family);
  EXPECT_EQ(Dialog.Samples().DefEntity->Font()->Size(), 12);
  EXPECT_EQ(Dialog.lFontName->text(), family + ", 12");
  ChooseColor(Dialog.cdBrushColor, QColor(10, 20, 30));
  Dialog.btnBrushColor->click();
  // The stored colour keeps red in the low byte: QColor(10, 20, 30) gives 0x1E140A. In the same
  // way, (0, 0, 128) below gives 0x800000.
  EXPECT_EQ(Dialog.Samples().DefEntity->Brush()->Color(), 0x1E140A);
  Dialog.chbx3D->click();
  EXPECT_TRUE(Dialog.Samples().DefEntity->Effect3D());
  Select("Plocha");
  ChooseColor(Dialog.cdBrushColor, QColor(0, 0, 128));
  Dialog.btnBrushColor->click();
  EXPECT_EQ(Dialog.pbDesktop->Color(), 0x800000);
  ChooseColor(Dialog.cdPenColor, QColor(255, 0, 0));
  Dialog.btnPenColor->click();
  EXPECT_EQ(Dialog.Samples().DesktopLineColor, ui::clRed);
  Select("Vstupní bod");
  ChooseColor(Dialog.cdPenColor, QColor(0, 255, 0));
  Dialog.btnPenColor->click();
  EXPECT_EQ(Dialog.Samples().DefEntryPoint->Pen()->Color(), ui::clLime);
  Select("Razítko");
  AnswerNext([](QWidget* W) {
    auto* dt = qobject_cast<TfrmDateTimeSetting*>(W);
    ASSERT_NE(dt, nullptr);
    // The typed format uses lowercase mm, and the example label shows today's date as Qt's
    // yyyy-MM-dd, so mm stands for the month here.
    dt->edtDTFormat->setText("yyyy-mm-dd");
    EXPECT_EQ(dt->lblExample->text(), QDate::currentDate().toString("yyyy-MM-dd"));
    dt->btnOK->click();
  });
  Dialog.btnDTSetting->click();
  EXPECT_EQ(Dialog.Samples().DefProjectInfo->FormatStr(), "yyyy-mm-dd");
  Dialog.edDefDesktopWPix->setText("5000");
  Dialog.chbxCreateLabel->setChecked(false);
  Dialog.btnOK->click();
  EXPECT_EQ(Dialog.result(), mrOk);

  const QString written = Settings(Dialog, Dir.filePath("a.ini"));
  // The INI writer ends its lines with CRLF, which the substring checks include.
  EXPECT_TRUE(written.contains("Desktop_WidthPix=5000\r\n"));
  EXPECT_TRUE(written.contains("Relation_CreateLabel=0\r\n"));
  TfrmDesignSetting fresh;
  // The fresh window is never shown or activated; ReadSettings alone fills its edits and desktop
  // colour.
  fresh.ReadSettings(TIniFile(Dir.filePath("a.ini")), Section);
  EXPECT_EQ(Settings(fresh, Dir.filePath("b.ini")), written);
  EXPECT_EQ(fresh.edDefDesktopWPix->text(), "5000");
  EXPECT_FALSE(fresh.chbxCreateLabel->isChecked());
  EXPECT_EQ(fresh.pbDesktop->Color(), 0x800000);
}

// Cancel returns to the state captured by FormActivate, even with a size edit left empty. After
// Apply, Escape returns to the applied state instead of the opened one.
TEST_F(DesignSettingTest, CancelRestoresAndAfterApplyReturnsToTheAppliedState) {
  Dialog.FormActivate();
  const QString opened = Settings(Dialog, Dir.filePath("opened.ini"));
  Select("Entita");
  ChooseFont(OtherFamily(), 14);
  Select("Plocha");
  ChooseColor(Dialog.cdBrushColor, QColor(0, 128, 0));
  Dialog.btnBrushColor->click();
  Dialog.edDefDesktopHPag->setText("");
  Dialog.btnCancel->click();
  EXPECT_EQ(Dialog.result(), mrCancel);
  EXPECT_EQ(Settings(Dialog, Dir.filePath("cancelled.ini")), opened);
  EXPECT_EQ(Dialog.pbDesktop->Color(), ui::clWhite);
  // The page-height edit is restored to the value it held when the dialog opened.
  EXPECT_EQ(Dialog.edDefDesktopHPag->text(), "2");

  // A second FormActivate starts a new session whose restore point is the current state.
  Dialog.FormActivate();
  Select("Poznámka");
  ChooseColor(Dialog.cdBrushColor, QColor(0, 0, 255));
  Dialog.btnBrushColor->click();
  Dialog.btnApply->click();
  const QString applied = Settings(Dialog, Dir.filePath("applied.ini"));
  ChooseColor(Dialog.cdBrushColor, QColor(255, 255, 0));
  Dialog.btnBrushColor->click();
  // Escape is handled like Cancel, returning to the state taken at the last Apply.
  QTest::keyClick(&Dialog, Qt::Key_Escape);
  EXPECT_EQ(Settings(Dialog, Dir.filePath("escaped.ini")), applied);
  EXPECT_EQ(Dialog.Samples().DefNote->Brush()->Color(), ui::clBlue);
}

// Default restores the samples from their Init copies and re-checks the create-label option, but
// leaves the typed default desktop sizes as they are.
TEST_F(DesignSettingTest, FactoryResetKeepsTheDesktopSizes) {
  Dialog.FormActivate();
  Select("Text");
  ChooseColor(Dialog.cdBrushColor, QColor(1, 2, 3));
  Dialog.btnBrushColor->click();
  Dialog.edDefDesktopWPag->setText("6");
  Dialog.edDefDesktopHPix->setText("900");
  Dialog.chbxCreateLabel->setChecked(false);
  Dialog.btnDefault->click();
  EXPECT_EQ(Dialog.Samples().DefFreeTextLabel->Brush()->Color(),
            Dialog.Samples().InitFreeTextLabel->Brush()->Color());
  EXPECT_TRUE(Dialog.chbxCreateLabel->isChecked());
  EXPECT_EQ(Dialog.edDefDesktopWPag->text(), "6");
  EXPECT_EQ(Dialog.edDefDesktopHPix->text(), "900");
}

// With no target, the current-desktop group is disabled. With a schema but no printer, only the
// pixel edits are enabled. With a printer page, only the page edits are enabled, and OK converts
// pages to pixels: 2 × 794 = 1588 wide and 3 × 1123 = 3369 high.
TEST_F(DesignSettingTest, DesktopPageFollowsTheSchemaAndThePrinter) {
  Dialog.FormActivate();
  Dialog.pgcOptions->setCurrentWidget(Dialog.tsDesktop);
  EXPECT_TRUE(Dialog.DesktopPageVisited());
  EXPECT_FALSE(Dialog.grbActDesktopSize->isEnabled());
  EXPECT_EQ(Dialog.lPageSize->text(), "Tiskárna nebyla detekována");

  // Activating again clears the visited flag.
  Dialog.FormActivate();
  EXPECT_FALSE(Dialog.DesktopPageVisited());

  FakeDesign design;
  // A schema without a printer: only the pixel edits.
  QTimer::singleShot(0, [this] {
    Dialog.pgcOptions->setCurrentWidget(Dialog.tsDesktop);
    EXPECT_TRUE(Dialog.grbActDesktopSize->isEnabled());
    EXPECT_FALSE(Dialog.edActDesktopWPag->isEnabled());
    EXPECT_TRUE(Dialog.edActDesktopWPix->isEnabled());
    EXPECT_EQ(Dialog.edActDesktopWPix->text(), "3000");
    EXPECT_EQ(Dialog.edActDesktopHPix->text(), "1500");
    EXPECT_EQ(Dialog.lPageSize->text(), "Tiskárna nebyla detekována");
    const QImage page = Dialog.grab().toImage();
    EXPECT_TRUE(page.save(BuildFile("design-setting-desktop.png")));
    Dialog.btnCancel->click();
  });
  // Execute is modal, so the queued lambda makes its checks inside it and ends it with Cancel.
  Dialog.Execute(&design);

  // With this hook replaced, the dialog sees a printer page of 794 × 1123 pixels.
  Dialog.PrinterPageSize = [] { return QSize(794, 1123); };
  QTimer::singleShot(0, [this] {
    Dialog.pgcOptions->setCurrentWidget(Dialog.tsDesktop);
    EXPECT_TRUE(Dialog.edActDesktopWPag->isEnabled());
    EXPECT_FALSE(Dialog.edActDesktopWPix->isEnabled());
    EXPECT_EQ(Dialog.lPageSize->text(), "794 x 1123 pixelů");
    Dialog.edActDesktopWPag->setText("2");
    Dialog.edActDesktopHPag->setText("3");
    Dialog.btnOK->click();
  });
  EXPECT_EQ(Dialog.Execute(&design), mrOk);
  EXPECT_EQ(design.Size, (std::array<int, 4>{2, 3, 2 * 794, 3 * 1123}));
  // OK notified exactly one modification, of kind 1.
  EXPECT_EQ(design.ModifiedKinds, std::vector<int>{1});
}

TEST_F(DesignSettingTest, SizeEditsTakeOnlyDigits) {
  QLineEdit* edit = Dialog.edDefDesktopWPix;
  edit->setFocus();
  edit->clear();
  QTest::keyClicks(edit, "12a");
  EXPECT_EQ(edit->text(), "12");
  EXPECT_EQ(edit->cursorPosition(), 2);
  edit->setText("1234");
  edit->setCursorPosition(2);
  QTest::keyClicks(edit, "x");
  EXPECT_EQ(edit->text(), "1234");
  EXPECT_EQ(edit->cursorPosition(), 3); // after the keystroke, within the new length
  // The edit's text is mirrored into the samples straight away, without OK.
  EXPECT_EQ(Dialog.Samples().DesktopWPix, "1234");
  Dialog.edActDesktopHPag->setText("-7 px");
  // Text set from code is filtered too: the sign, the space and the letters are dropped, leaving
  // only 7.
  EXPECT_EQ(Dialog.edActDesktopHPag->text(), "7");
}

// Apply reaches both schemas that OpenDesigns returns. At half scale the entity's 9 points become
// 5 while its natural height still matches 9 points, and the full-scale entity gets 9. After
// scaling back and applying again, the entity returns to 9, and the dialog's written state is
// unchanged.
TEST_F(DesignSettingTest, ApplyAtHalfZoomAndBackLeavesEverySampleAsItWas) {
  FakeDesign half, full;
  auto* entity = new TEntity(&half.Desktop);
  entity->SetParent(&half.Desktop);
  auto* label = new TTextLabel(&half.Desktop);
  label->SetParent(&half.Desktop);
  label->SetTag(1);
  // ChangeScale(500, 1000) puts both boxes at half scale, as on a half-zoomed desktop.
  for (TRectangle* box : std::initializer_list<TRectangle*>{entity, label}) box->ChangeScale(500, 1000);
  auto* fullEntity = new TEntity(&full.Desktop);
  fullEntity->SetParent(&full.Desktop);
  Dialog.OpenDesigns = [&] { return std::vector<TDesignSettingTarget*>{&half, &full}; };

  Dialog.FormActivate();
  Select("Entita");
  ChooseFont(OtherFamily(), 9);
  Select("Plocha");
  ChooseColor(Dialog.cdBrushColor, QColor(200, 200, 200));
  Dialog.btnBrushColor->click();
  const QString before = Settings(Dialog, Dir.filePath("before.ini"));
  Dialog.btnApply->click();
  EXPECT_EQ(entity->Font()->Size(), 5); // half of 9, rounded
  EXPECT_EQ(entity->NaturalFontHeight(), ui::TFont::HeightOfSize(9));
  EXPECT_EQ(fullEntity->Font()->Size(), 9);
  EXPECT_EQ(label->Font()->Size(), 4);
  EXPECT_EQ(half.Desktop.Color(), 0xC8C8C8);
  EXPECT_EQ(half.SizeCalls, 0); // the desktop page was not visited
  entity->ChangeScale(1000, 500);
  entity->AdjustScaling(-1);
  Dialog.btnApply->click();
  EXPECT_EQ(entity->Font()->Size(), 9);
  EXPECT_EQ(Settings(Dialog, Dir.filePath("after.ini")), before);
}

// For each of "", "0" and "000" in the pixel width, OK shows a message box and leaves the dialog
// open. Cancel then closes it, and neither the size nor the colours reach the schema. Finally, an
// empty default page height makes Apply report false after its own message.
TEST_F(DesignSettingTest, AnEmptyOrZeroSizeIsRefusedAndNothingChanges) {
  FakeDesign design;
  auto* entity = new TEntity(&design.Desktop);
  entity->SetParent(&design.Desktop);
  const ui::TColor entityBrush = entity->Brush()->Color();
  Dialog.OpenDesigns = [&] { return std::vector<TDesignSettingTarget*>{&design}; };
  for (const char* bad : {"", "0", "000"}) {
    QTimer::singleShot(0, [this, bad] {
      Dialog.pgcOptions->setCurrentWidget(Dialog.tsDesktop);
      Dialog.edActDesktopWPix->setText(QString::fromLatin1(bad));
      QString shown;
      // The captured reference stays valid because this nested answer runs inside the message
      // box's loop, while the enclosing lambda is still on the stack waiting in btnOK->click.
      AnswerNext([&shown](QWidget* W) {
        auto* box = qobject_cast<TfMB*>(W);
        ASSERT_NE(box, nullptr);
        shown = box->lMsg->text();
        box->grab().save(BuildFile("design-setting-refused.png"));
        QTest::keyClick(box, Qt::Key_Escape);
      });
      Dialog.btnOK->click();
      EXPECT_FALSE(shown.isEmpty()) << bad;
      EXPECT_TRUE(Dialog.isVisible()) << bad; // OK did not close
      Dialog.btnCancel->click();
    });
    EXPECT_EQ(Dialog.Execute(&design), mrCancel);
    EXPECT_EQ(design.SizeCalls, 0) << bad;
    EXPECT_EQ(entity->Brush()->Color(), entityBrush) << bad;
    EXPECT_EQ(design.Desktop.Color(), ui::clWhite) << bad;
  }
  Dialog.edDefDesktopHPag->setText("");
  // Apply also opens a message box, and this answer closes it with Escape.
  AnswerNext([](QWidget* W) { QTest::keyClick(W, Qt::Key_Escape); });
  EXPECT_FALSE(Dialog.Apply()); // a default size too
}

// The default sizes as a user types them: a size beyond the desktop's limits takes the nearest
// limit, which the settings file then keeps, and a 0 pages read from the settings file and left
// as shown is kept (new desktops are then given in pixels).
TEST_F(DesignSettingTest, DefaultSizesTakeTheirLimitsAndKeepWhatWasNotTouched) {
  {
    // The INI is never flushed here; ReadSettings takes the written value from the object in
    // memory.
    TIniFile ini(Dir.filePath("zero.ini"));
    ini.WriteString(Section, "Desktop_WidthPag", "0");
    Dialog.ReadSettings(ini, Section);
  }
  ASSERT_EQ(Dialog.edDefDesktopWPag->text(), "0");
  QStringList refusals;
  QTimer::singleShot(0, [this, &refusals] {
    QTabBar* tabs = Dialog.pgcOptions->tabBar();
    // The desktop page is opened by a mouse click on its tab, as a user would open it.
    QTest::mouseClick(tabs, Qt::LeftButton, {},
                      tabs->tabRect(Dialog.pgcOptions->indexOf(Dialog.tsDesktop)).center());
    const auto type = [](QLineEdit* Edit, const char* Text) {
      Edit->setFocus();
      // Ctrl+A selects the whole text, so the typed keys replace it.
      QTest::keyClick(Edit, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(Edit, Text);
    };
    // Beyond their limits, 3000000 pages high, 50 pixels wide and the 20-digit height become 100,
    // 300 and 100000 in the written file. The untouched width of 0 pages stays 0.
    type(Dialog.edDefDesktopHPag, "3000000");
    type(Dialog.edDefDesktopWPix, "50");
    type(Dialog.edDefDesktopHPix, "99999999999999999999");
    // Queued before OK, so any message box that OK opens is recorded and closed; an empty list
    // means nothing was refused.
    QTimer::singleShot(0, [&refusals] {
      if (auto* box = qobject_cast<TfMB*>(QApplication::activeModalWidget())) {
        refusals << box->lMsg->text();
        QTest::keyClick(box, Qt::Key_Escape);
      }
    });
    QTest::mouseClick(Dialog.btnOK, Qt::LeftButton);
    // If OK was refused, Cancel ends Execute, which would then return mrCancel and fail the check
    // below.
    if (Dialog.isVisible()) Dialog.btnCancel->click();
  });
  EXPECT_EQ(Dialog.Execute(nullptr), mrOk);
  EXPECT_TRUE(refusals.isEmpty()) << qPrintable(refusals.join("|"));
  const QString written = Settings(Dialog, Dir.filePath("held.ini"));
  for (const char* line : {"Desktop_WidthPag=0\r\n", "Desktop_HeightPag=100\r\n", "Desktop_WidthPix=300\r\n",
                           "Desktop_HeightPix=100000\r\n"})
    EXPECT_TRUE(written.contains(line)) << line << "\n" << qPrintable(written);
}

TEST_F(DesignSettingTest, RenderingsOfTheSamples) {
  Dialog.show();
  // Waits until the window is exposed, so the grabs below contain rendered pixels.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dialog, 300000));
  for (const auto& [item, file] : std::initializer_list<std::pair<const char*, const char*>>{
           {"Entita", "design-setting-entity.png"},
           {"Poznámka", "design-setting-note.png"},
           {"Razítko", "design-setting-projectinfo.png"},
           {"Relace (šipka)", "design-setting-relation.png"},
           {"Popiska relace", "design-setting-label.png"}}) {
    Select(item);
    const QImage shot = Dialog.grab().toImage();
    EXPECT_TRUE(shot.save(BuildFile(file))) << file;
    // The preview shows the sample where it stands and the desktop's colour everywhere else:
    // a box filled with its brush and drawn in black (border or text), the relation (between
    // two hidden boxes) as a black line with its symbols across its bounds.
    TMorvikGraphic* sample = Dialog.CurrentSample();
    ASSERT_NE(sample, nullptr) << item;
    const ui::TRect drawn = sample->BoundsRect();
    const bool relation = dynamic_cast<TRelation*>(sample) != nullptr;
    const QImage preview = Dialog.pnExample->grab().toImage();
    const QRgb desktop = ui::ColorToQColor(Dialog.Samples().DesktopColor).rgb();
    const QRgb brush = ui::ColorToQColor(sample->Brush()->Color()).rgb(), black = QColor(Qt::black).rgb();
    // Pixels outside the sample's bounds count when they differ from the desktop colour. Inside
    // the bounds, black pixels and brush-coloured pixels are counted separately.
    int outside = 0, filled = 0, inBlack = 0;
    for (int y = 0; y < preview.height(); ++y)
      for (int x = 0; x < preview.width(); ++x) {
        const QRgb p = preview.pixel(x, y);
        if (!ui::PtInRect(drawn, ui::Point(x, y)))
          outside += p != desktop;
        else if (p == black)
          ++inBlack;
        else if (p == brush)
          ++filled;
      }
    EXPECT_EQ(outside, 0) << item;
    if (relation) {
      EXPECT_GE(inBlack, drawn.Width()) << item;
    } else {
      // More than a quarter of the box must carry its brush colour, and at least one box width of
      // pixels must be black.
      EXPECT_GT(filled, drawn.Width() * drawn.Height() / 4) << item;
      EXPECT_GE(inBlack, drawn.Width()) << item;
    }
  }
  // Cancel closes the window shown at the start, so no changes are kept.
  Dialog.btnCancel->click();
}

} // namespace
