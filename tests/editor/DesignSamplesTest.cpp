/*
 * Tests for TDesignSamples, which holds the default look of each diagram element (entity, note,
 * project info, entry point, relation, relation and free text labels) plus the desktop colours and
 * page and pixel sizes. The tests check the factory values, reading from a missing file, writing
 * every key of the ini section in a fixed order and reading it back, falling back to key defaults
 * on bad or extreme values, saving, restoring and resetting, and applying the looks to a zoomed
 * desktop. Each test gets a new temporary directory and a default-built TDesignSamples from the
 * fixture, and the helpers turn a sample set into the section's text so whole states can be
 * compared as strings.
 */
#include "editor/DesignSamples.h"

#include "diagram/Entity.h"
#include "diagram/EntryPoint.h"
#include "diagram/Note.h"
#include "diagram/ProjectInfo.h"
#include "diagram/Relation.h"
#include "diagram/TextLabel.h"
#include "ui/Desktop.h"
#include "ui/IniFile.h"

#include <QFile>
#include <QImage>
#include <cstdlib>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every read and write uses this section, and the hand-written files below put the same name in
// their header line, so the two must match.
const QString Section = QStringLiteral("Design_Setting");

// Every key of the section, in the order it is written.
QStringList ExpectedKeys() {
  // The helpers append the suffixes for one font, brush or pen prefix: five keys per font, two per
  // brush, four per pen.
  QStringList keys;
  auto font = [&keys](const QString& K) {
    for (const char* s : {"_Name", "_Size", "_Charset", "_Color", "_Style"}) keys << K + s;
  };
  auto brush = [&keys](const QString& K) { keys << K + "_Color" << K + "_Style"; };
  auto pen = [&keys](const QString& K) {
    for (const char* s : {"_Color", "_Style", "_Width", "_Mode"}) keys << K + s;
  };
  // Entity, Note and ProjectInfo each give 5 + 2 + 4 + 1 = 12 keys, so 36 in all, and FormatStr
  // only comes after all three blocks.
  for (const char* k : {"Entity", "Note", "ProjectInfo"}) {
    font(QString(k) + "_Font");
    brush(QString(k) + "_Brush");
    pen(QString(k) + "_Pen");
    keys << QString(k) + "_Effect3D";
  }
  keys << "ProjectInfo_FormatStr";
  brush("EntryPoint_Brush");
  pen("EntryPoint_Pen");
  keys << "EntryPoint_Effect3D";
  brush("Relation_Brush");
  pen("Relation_Pen");
  keys << "Relation_Effect3D"
       << "Relation_CreateLabel";
  // Labels have no Effect3D key, so each adds 11. The list ends with 80 keys: 36 + 1 + 7 + 8 + 22
  // + 6.
  for (const char* k : {"TextLabel", "FreeTextLabel"}) {
    font(QString(k) + "_Font");
    brush(QString(k) + "_Brush");
    pen(QString(k) + "_Pen");
  }
  keys << "Desktop_BrushColor"
       << "Desktop_PenColor"
       << "Desktop_WidthPag"
       << "Desktop_HeightPag"
       << "Desktop_WidthPix"
       << "Desktop_HeightPix";
  return keys;
}

// EXPECT rather than ASSERT lets the test go on when the open fails, so the caller's comparison
// fails on whatever was read.
QString ReadText(const QString& Path) {
  QFile f(Path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return QString::fromUtf8(f.readAll());
}

// The section as the file holds it.
QString SectionText(const TDesignSamples& Samples, const QString& Path) {
  // Removing any earlier file first means the text holds only what this call writes.
  QFile::remove(Path);
  TIniFile ini(Path);
  Samples.WriteSettings(ini, Section);
  // UpdateFile puts the section on disk; the text is read only after it succeeds.
  EXPECT_TRUE(ini.UpdateFile());
  return ReadText(Path);
}

// Lines are joined with CRLF, the same separator the written files are split on below.
void WriteLines(const QString& Path, const QStringList& Lines) {
  QFile f(Path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(Lines.join("\r\n").toUtf8());
}

// QTemporaryDir removes its files when each test ends, so file names can be reused from one test
// to the next.
class SamplesTest : public ::testing::Test {
protected:
  QString Path(const char* Name) const { return Dir.filePath(Name); }
  QTemporaryDir Dir;
  TDesignSamples Samples;
};

TEST_F(SamplesTest, FactoryLooks) {
  const TDesignSamples& s = Samples;
  EXPECT_FALSE(s.DefEntity->Effect3D());
  EXPECT_EQ(s.DefEntity->Brush()->Color(), ui::clSilver);
  EXPECT_EQ(s.DefEntity->Font()->Name(), "Arial");
  EXPECT_EQ(s.DefEntity->Font()->Charset(), 238);
  EXPECT_EQ(s.DefEntity->Font()->Height(), -11);
  EXPECT_EQ(s.DefEntity->Font()->Color(), ui::clWindowText);
  EXPECT_FALSE(s.DefNote->Effect3D()); // a note on its own has 3-D
  EXPECT_EQ(s.DefNote->Brush()->Color(), ui::clYellow);
  // The note starts with a font equal to the entity's.
  EXPECT_TRUE(*s.DefNote->Font() == *s.DefEntity->Font());
  EXPECT_EQ(s.DefProjectInfo->Brush()->Color(), ui::clLime);
  EXPECT_EQ(s.DefProjectInfo->Font()->Color(), ui::clBlack);
  EXPECT_EQ(s.DefProjectInfo->FormatStr(), "d. m. yyyy hh:nn:ss");
  EXPECT_EQ(s.DefEntryPoint->Brush()->Color(), ui::clRed);
  EXPECT_EQ(s.DefRelation->Brush()->Color(), ui::clBtnFace);
  EXPECT_EQ(s.DefRelation->RelationKind(), rkOneManyToZeroMany);
  EXPECT_EQ(s.DefRelation->Tolerance(), 4);
  EXPECT_TRUE(s.CreateLabel());
  EXPECT_EQ(s.DefTextLabel->Pen()->Color(), ui::clWindowText);
  EXPECT_EQ(s.DefTextLabel->Brush()->Color(), ui::clCaptionText);
  EXPECT_TRUE(*s.DefFreeTextLabel->Font() == *s.DefTextLabel->Font());
  EXPECT_EQ(s.DesktopColor, ui::clWhite);
  EXPECT_EQ(s.DesktopLineColor, ui::clBlack);
  // Right after construction, the Init and Old copies equal the current defaults.
  for (const TDesignSamples* other : {&s}) {
    EXPECT_TRUE(*other->InitEntity->Brush() == *other->DefEntity->Brush());
    EXPECT_TRUE(*other->OldNote->Brush() == *other->DefNote->Brush());
  }
}

// ReadSettings on a missing file sets every value to its key's default and overwrites earlier
// changes: navy goes back to silver, the label flag back to true and "9" pages back to "4".
// Effect3D defaults to on, while the factory looks have it off.
TEST_F(SamplesTest, WithoutAnIniFileEveryEffectIsOnAndTheDesktopHasItsDefaultSize) {
  const TIniFile missing(Path("none.ini"));
  Samples.DefEntity->Brush()->SetColor(ui::clNavy);
  Samples.SetCreateLabel(false);
  Samples.DesktopWPag = "9";
  Samples.ReadSettings(missing, Section);
  EXPECT_EQ(Samples.DefEntity->Brush()->Color(), ui::clSilver);
  for (const TMorvikGraphic* g : std::initializer_list<const TMorvikGraphic*>{
           Samples.DefEntity, Samples.DefNote, Samples.DefProjectInfo, Samples.DefEntryPoint,
           Samples.DefRelation})
    EXPECT_TRUE(g->Effect3D());
  EXPECT_TRUE(Samples.CreateLabel());
  EXPECT_EQ(Samples.DesktopWPag, "4");
  EXPECT_EQ(Samples.DesktopHPag, "2");
  EXPECT_EQ(Samples.DesktopWPix, "4000");
  EXPECT_EQ(Samples.DesktopHPix, "2000");
}

// One value is changed in each group, so a reader that ignored a key would give text that differs
// from this one.
TEST_F(SamplesTest, EveryKeyIsWrittenInOrderAndReadBack) {
  TDesignSamples& s = Samples;
  s.DefEntity->Font()->SetName("Times New Roman");
  s.DefEntity->Font()->SetSize(13);
  s.DefEntity->Font()->SetStyle(ui::fsBold | ui::fsStrikeOut);
  s.DefEntity->Pen()->SetStyle(ui::TPenStyle::psDash);
  s.DefNote->Brush()->SetStyle(ui::TBrushStyle::bsClear);
  s.DefNote->SetEffect3D(true);
  s.DefProjectInfo->SetFormatStr("dd.mm.yyyy, hh:nn");
  s.DefEntryPoint->Pen()->SetWidth(3);
  s.DefRelation->Pen()->SetMode(ui::TPenMode::pmXor);
  s.SetCreateLabel(false);
  s.DefTextLabel->Font()->SetColor(ui::clRed);
  s.DefFreeTextLabel->Font()->SetCharset(0);
  s.DesktopColor = 0x123456;
  s.DesktopLineColor = ui::clGray;
  s.DesktopWPag = "3";
  s.DesktopHPag = "5";
  s.DesktopWPix = "1234";
  s.DesktopHPix = "5678";

  const QString written = SectionText(s, Path("a.ini"));
  QStringList keys;
  // Header and blank lines are skipped; each key is the text before the first '='.
  for (const QString& line : written.split("\r\n", Qt::SkipEmptyParts))
    if (!line.startsWith('[')) keys << line.section('=', 0, 0);
  EXPECT_EQ(keys, ExpectedKeys());
  EXPECT_TRUE(written.contains("ProjectInfo_FormatStr=dd.mm.yyyy, hh:nn\r\n"));
  // Bold together with strikeout is written as the number 9.
  EXPECT_TRUE(written.contains("Entity_Font_Style=9\r\n"));
  EXPECT_TRUE(written.contains("Relation_CreateLabel=0\r\n"));

  // A fresh set reads a.ini and writes b.ini. The two texts are equal, which shows each written
  // key is also read.
  TDesignSamples fresh;
  fresh.ReadSettings(TIniFile(Path("a.ini")), Section);
  EXPECT_EQ(SectionText(fresh, Path("b.ini")), written);
  EXPECT_EQ(fresh.DefEntity->Font()->Name(), "Times New Roman");
  EXPECT_EQ(fresh.DefEntity->Font()->Style(), ui::fsBold | ui::fsStrikeOut);
  EXPECT_EQ(fresh.DefNote->Brush()->Style(), ui::TBrushStyle::bsClear);
  EXPECT_EQ(fresh.DefRelation->Pen()->Mode(), ui::TPenMode::pmXor);
  EXPECT_FALSE(fresh.CreateLabel());
  EXPECT_EQ(fresh.DesktopColor, 0x123456);
  EXPECT_EQ(fresh.DesktopHPix, "5678");
}

// Each value that does not parse gives that key's default: "groß" gives height -11, "bold" gives
// style 0, "yes" gives Effect3D on, an empty width gives 1 and "ne" gives true. A hex colour falls
// back to white, while "255" is taken. "x1", "-3" and "12a" give the size defaults 4, 2 and 4000,
// and " 1500 " is read as 1500 with its spaces trimmed.
TEST_F(SamplesTest, ValuesThatAreNotNumbersGiveTheKeysDefaults) {
  WriteLines(Path("bad.ini"),
             {"[Design_Setting]", "Entity_Font_Size=groß", "Entity_Font_Style=bold", "Entity_Brush_Color=red",
              "Entity_Effect3D=yes", "Note_Pen_Width=", "Note_Effect3D=0", "Relation_CreateLabel=ne",
              "Desktop_BrushColor=0x00FF00", "Desktop_PenColor=255", "Desktop_WidthPag=x1",
              "Desktop_HeightPag=-3", "Desktop_WidthPix=12a", "Desktop_HeightPix= 1500 ",
              "ProjectInfo_FormatStr=hh:nn"});
  EXPECT_NO_THROW(Samples.ReadSettings(TIniFile(Path("bad.ini")), Section));
  const TDesignSamples& s = Samples;
  EXPECT_EQ(s.DefEntity->Font()->Height(), -11);
  EXPECT_EQ(s.DefEntity->Font()->Style(), 0u);
  EXPECT_EQ(s.DefEntity->Brush()->Color(), ui::clSilver);
  EXPECT_TRUE(s.DefEntity->Effect3D());
  EXPECT_EQ(s.DefNote->Pen()->Width(), 1);
  EXPECT_FALSE(s.DefNote->Effect3D());
  EXPECT_TRUE(s.CreateLabel());
  EXPECT_EQ(s.DesktopColor, ui::clWhite);
  EXPECT_EQ(s.DesktopLineColor, 255);
  EXPECT_EQ(s.DesktopWPag, "4");
  EXPECT_EQ(s.DesktopHPag, "2");
  EXPECT_EQ(s.DesktopWPix, "4000");
  EXPECT_EQ(s.DesktopHPix, "1500");
  EXPECT_EQ(s.DefProjectInfo->FormatStr(), "hh:nn");
}

// Desktop sizes beyond what the zoom arithmetic can hold give the key's default, like any
// other bad value; the samples' pens and fonts keep their ranges.
TEST_F(SamplesTest, ExtremeNumbersGiveDefaultsOrStayInRange) {
  struct Case {
    const char* text;
    const char* pix; // width in pixels as read
    const char* pag; // pages across as read
  };
  // The expected results show the limits. Pixel sizes up to 100000 are kept and anything larger or
  // out of int range gives 4000. Page counts up to 100 are kept and 101 or more gives 4. Negative
  // numbers give the defaults and 0 is kept for both.
  const Case cases[] = {{"2147483647", "4000", "4"},  {"2147483648", "4000", "4"},
                        {"-2147483648", "4000", "4"}, {"100001", "4000", "4"},
                        {"100000", "100000", "4"},    {"101", "101", "4"},
                        {"100", "100", "100"},        {"0", "0", "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // One number goes to every size, font and pen key, so every limit is checked in a single read.
    WriteLines(Path("extreme.ini"),
               {"[Design_Setting]", QString("Desktop_WidthPix=") + c.text,
                QString("Desktop_HeightPix=") + c.text, QString("Desktop_WidthPag=") + c.text,
                QString("Desktop_HeightPag=") + c.text, QString("Entity_Font_Size=") + c.text,
                QString("Entity_Pen_Width=") + c.text, QString("Relation_Pen_Width=") + c.text});
    TDesignSamples s;
    EXPECT_NO_THROW(s.ReadSettings(TIniFile(Path("extreme.ini")), Section));
    EXPECT_EQ(s.DesktopWPix, c.pix);
    // A height default comes only with a width default: 4000 pairs with 2000 and 4 with 2.
    EXPECT_EQ(s.DesktopHPix, QString(c.pix) == "4000" ? "2000" : c.pix);
    EXPECT_EQ(s.DesktopWPag, c.pag);
    EXPECT_EQ(s.DesktopHPag, QString(c.pag) == "4" ? "2" : c.pag);
    // Font size and pen width are only checked to stay at or below the type maxima, whatever the
    // input.
    EXPECT_LE(std::abs(s.DefEntity->Font()->Height()), ui::TFont::MaxHeight);
    EXPECT_LE(s.DefEntity->Pen()->Width(), ui::TPen::MaxWidth);
    EXPECT_LE(s.DefRelation->Pen()->Width(), ui::TPen::MaxWidth);
    // The samples paint at the zoom steps without overflow.
    ui::TDesktop desktop;
    auto* e = new TEntity(&desktop);
    e->SetParent(&desktop);
    e->SetBounds(10, 10, 120, 80);
    e->Assign(s.DefEntity);
    // Painting at 200% into a real image checks that a clamped sample draws without trouble.
    // Zooming back out must then give the sample's font height again.
    e->ChangeScale(200, 100);
    QImage img(300, 200, QImage::Format_RGB32);
    desktop.RenderTo(img);
    e->ChangeScale(50, 100);
    e->AdjustScaling(-1);
    EXPECT_EQ(e->Font()->Height(), s.DefEntity->Font()->Height());
  }
}

// SaveOld takes a snapshot that RestoreOld brings back in full, down to the section text, after
// changes to fonts, format, flag, colour and an emptied size.
TEST_F(SamplesTest, CancelCopyAndFactoryReset) {
  TDesignSamples& s = Samples;
  s.DefEntity->Font()->SetSize(14);
  s.DesktopColor = ui::clAqua;
  s.DesktopWPix = "3000";
  s.SaveOld();
  const QString saved = SectionText(s, Path("saved.ini"));

  s.DefEntity->Font()->SetSize(20);
  s.DefProjectInfo->SetFormatStr("yyyy");
  s.SetCreateLabel(false);
  s.DesktopColor = ui::clRed;
  s.DesktopWPix = "";
  s.RestoreOld();
  EXPECT_EQ(SectionText(s, Path("restored.ini")), saved);

  s.DesktopWPix = "";
  s.SaveOld();
  // The Old size is stored as a number, so the empty text cannot survive a round trip.
  EXPECT_EQ(s.OldDesktopWPix, 0); // an empty size reads as 0

  s.DesktopWPag = "7";
  // ResetToInit brings back the factory looks, colours and flag but leaves the desktop sizes
  // alone.
  s.ResetToInit();
  EXPECT_EQ(s.DefEntity->Font()->Height(), -11);
  EXPECT_EQ(s.DesktopColor, ui::clWhite);
  EXPECT_TRUE(s.CreateLabel());
  EXPECT_EQ(s.DesktopWPag, "7"); // sizes are not reset
}

TEST_F(SamplesTest, ApplyingAtHalfZoomShowsTheLooksHalvedAndNeverChangesTheSamples) {
  TDesignSamples& s = Samples;
  s.DefEntity->Font()->SetSize(9); // odd: halving and doubling would give 10
  s.DefTextLabel->Font()->SetSize(11);
  s.DefNote->Brush()->SetColor(ui::clTeal);
  s.DefRelation->Pen()->SetColor(ui::clMaroon);
  s.DesktopColor = ui::clSilver;
  const QString before = SectionText(s, Path("before.ini"));

  ui::TDesktop desktop;
  auto* entity = new TEntity(&desktop);
  entity->SetParent(&desktop);
  auto* note = new TNote(&desktop);
  note->SetParent(&desktop);
  auto* relation = new TRelation(&desktop);
  relation->SetParent(&desktop);
  // A tag of 0 stays on the relation after ApplyTo.
  relation->SetTag(0);
  auto* relationLabel = new TTextLabel(&desktop);
  relationLabel->SetParent(&desktop);
  // The label's tag points to the relation, which marks it as a relation label so it gets the
  // label sample's look. freeLabel has no such tag and keeps its own lime brush.
  relationLabel->SetTag(reinterpret_cast<intptr_t>(relation));
  auto* freeLabel = new TTextLabel(&desktop);
  freeLabel->SetParent(&desktop);
  freeLabel->Brush()->SetColor(ui::clLime);
  auto* info = new TProjectInfo(&desktop);
  info->SetParent(&desktop);
  auto* point = new TEntryPoint(&desktop);
  point->SetParent(&desktop);
  // Scales every control on the desktop by M/D.
  const auto zoom = [&](int M, int D) {
    for (int i = 0; i < desktop.ControlCount(); ++i) desktop.Control(i)->ChangeScale(M, D);
  };

  // At half zoom the applied sizes are rounded up: 9 gives 4.5, shown as 5, and 11 gives 5.5,
  // shown as 6.
  zoom(500, 1000);
  s.ApplyTo(&desktop);
  EXPECT_EQ(entity->Font()->Size(), 5);
  EXPECT_EQ(relationLabel->Font()->Size(), 6);
  EXPECT_EQ(note->Brush()->Color(), ui::clTeal);
  EXPECT_EQ(relation->Pen()->Color(), ui::clMaroon);
  EXPECT_EQ(relation->Tag(), 0);                      // the create-labels flag is no look
  EXPECT_EQ(freeLabel->Brush()->Color(), ui::clLime); // free labels keep their look
  EXPECT_EQ(info->FormatStr(), s.DefProjectInfo->FormatStr());
  EXPECT_EQ(point->Brush()->Color(), ui::clRed);
  EXPECT_EQ(desktop.Color(), ui::clSilver);
  // ApplyTo leaves the samples unchanged; their section text still equals the text written before.
  EXPECT_EQ(SectionText(s, Path("half.ini")), before);

  // Back at 1:1 the sizes come again from the samples (9 and 11), not from doubling the halved
  // values, which would give 10 and 12.
  zoom(1000, 500);
  s.ApplyTo(&desktop);
  EXPECT_EQ(entity->Font()->Size(), 9);
  EXPECT_EQ(relationLabel->Font()->Size(), 11);
  // At double zoom the entity font is 9 × 2 = 18.
  zoom(2000, 1000);
  s.ApplyTo(&desktop);
  EXPECT_EQ(entity->Font()->Size(), 18);
  EXPECT_EQ(SectionText(s, Path("after.ini")), before);
}

} // namespace
