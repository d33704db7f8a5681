// Looks and fonts chosen while a schema window is zoomed are those the same choice gives at
// 100 %: the look settings, a label's box after its font changed, and what a file stores of
// them, saved and opened again.
#include "tests/support/FakeDesignHost.h"
#include "tests/editor/DesignTwin.h"

#include "diagram/Entity.h"
#include "diagram/Note.h"
#include "diagram/ProjectInfo.h"
#include "diagram/Relation.h"
#include "diagram/TextLabel.h"
#include "editor/DesignSamples.h"
#include "editor/VisualModel.h"
#include "editor/frmDesign.h"

#include <QApplication>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace DesignTwin;

class ZoomedLook : public ::testing::Test {
protected:
  void SetUp() override {
    TDesignSamples::SetCurrent(&samples);
    ASSERT_TRUE(dir.isValid());
    Write(dir.filePath("schema.xml"), GeneratedSchema(12));
  }
  void TearDown() override {
    windows.clear();
    TDesignSamples::SetCurrent(nullptr);
  }
  // Opened with the factory looks; the looks chosen after, as the settings window chooses them.
  TfrmDesign* OpenThenChooseLooks(const QString& Path) {
    samples.ResetToInit();
    TfrmDesign* w = Open(Path);
    samples.DefEntity->Font()->SetSize(12);
    samples.DefTextLabel->Font()->SetSize(14);
    samples.DefNote->Font()->SetSize(13);
    return w;
  }
  TfrmDesign* Open(const QString& Path) {
    windows.push_back(LoadedWindow(host, Path, QSize(800, 600)));
    return windows.back().get();
  }
  // Saved as Name: the file's bytes, the view's origin left out (it depends on the window).
  QByteArray Saved(TfrmDesign* W, const QString& Name) {
    StampAlike(W);
    host.SaveName = dir.filePath(Name);
    EXPECT_TRUE(W->SaveAs());
    static const QRegularExpression origin(
        QStringLiteral("<integer name=\"ViewOrigin[XY]\" value=\"-?\\d+\"/>"));
    return QString::fromLatin1(Bytes(host.SaveName)).remove(origin).toLatin1();
  }
  // Saved, then opened and saved again: both files must be the same.
  QByteArray SavedTwice(TfrmDesign* W, const QString& Name) {
    const QByteArray first = Saved(W, Name);
    TfrmDesign* again = Open(dir.filePath(Name));
    const QByteArray second = Saved(again, Name + ".again");
    EXPECT_TRUE(first == second) << "saved | opened and saved again:\n" << DifferingLines(first, second);
    return first;
  }

  TDesignSamples samples;
  FakeDesignHost host;
  QTemporaryDir dir;
  std::vector<std::unique_ptr<TfrmDesign>> windows;
};

// The look settings applied at a zoom (and the file saved there or after a zoom) give the file
// that applying them at 100 % gives: the fonts, their heights and the boxes that follow them.
TEST_F(ZoomedLook, TheLookSettingsAppliedAtAnyZoomGiveWhatTheyGiveAt100) {
  struct TRow {
    const char* Name;
    int ApplyAt, SaveAt;
  };
  const TRow rows[] = {
      {"applied and saved at 12.5 %", 125, 125},
      {"applied and saved at 25 %", 250, 250},
      {"applied and saved at 50 %", 500, 500},
      {"applied and saved at 200 %", 2000, 2000},
      {"applied and saved at 400 %", 4000, 4000},
      {"applied at 12.5 %, saved at 100 %", 125, 1000},
      // Nothing painted the labels between: each follows its new font at once.
      {"applied at 100 %, saved at 50 %", 1000, 500},
      {"applied at 100 %, saved at 12.5 %", 1000, 125},
  };
  TfrmDesign* judge = OpenThenChooseLooks(dir.filePath("schema.xml"));
  samples.ApplyTo(judge->Desktop);
  const QByteArray expected = SavedTwice(judge, "judge.xml");
  const TEntity* entity = judge->VisualModel->Entities.at(0);
  EXPECT_EQ(entity->Font()->Height(), ui::TFont::HeightOfSize(12));
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    TfrmDesign* w = OpenThenChooseLooks(dir.filePath("schema.xml"));
    w->SetZoomCentered(row.ApplyAt);
    samples.ApplyTo(w->Desktop);
    w->SetZoomCentered(row.SaveAt);
    const QByteArray saved = SavedTwice(w, QString::fromLatin1(row.Name) + ".xml");
    EXPECT_TRUE(saved == expected) << "zoomed | at 100 %:\n" << DifferingLines(saved, expected);
    for (const TEntity* e : w->VisualModel->Entities)
      EXPECT_EQ(e->NaturalFontHeight(), ui::TFont::HeightOfSize(12)) << qPrintable(e->Name());
    for (const TTextLabel* l : w->VisualModel->TextLabels) {
      if (l->Tag() == 0) continue; // a free label keeps its own look
      EXPECT_EQ(l->NaturalFontHeight(), ui::TFont::HeightOfSize(14)) << qPrintable(l->Name());
    }
    for (const TNote* n : w->VisualModel->Notes)
      EXPECT_EQ(n->NaturalFontHeight(), ui::TFont::HeightOfSize(13)) << qPrintable(n->Name());
    windows.resize(1);
  }
}

// A relation's label takes the size of a new font at once, painted or not: the look settings
// applied at 100 % to a window nobody painted, then a zoom to 50 %, save the label where a
// painted window has it at 100 %, and where the file opened and painted puts it.
TEST_F(ZoomedLook, ALabelFollowsItsNewFontBeforeItIsPainted) {
  const QString fixture = QStringLiteral(REPOSITORY_FIXTURES "/schema.xml");
  // What the user sees: the boxes, the relation and its label, painted until they settle.
  const auto paint = [](TfrmDesign* W) {
    QImage view(900, 400, QImage::Format_RGB32);
    for (int i = 0; i < 2; ++i) W->Desktop->RenderTo(view, ui::TPoint{0, 0});
  };
  TfrmDesign* judge = OpenThenChooseLooks(fixture);
  samples.ApplyTo(judge->Desktop);
  paint(judge);
  const QByteArray expected = Saved(judge, "painted.xml");
  TfrmDesign* w = OpenThenChooseLooks(fixture);
  samples.ApplyTo(w->Desktop);
  w->SetZoomCentered(500);
  const QByteArray saved = Saved(w, "zoomed.xml");
  EXPECT_TRUE(saved == expected) << "zoomed | painted at 100 %:\n" << DifferingLines(saved, expected);
  TfrmDesign* opened = Open(dir.filePath("zoomed.xml"));
  paint(opened);
  const QByteArray again = Saved(opened, "opened.xml");
  EXPECT_TRUE(saved == again) << "zoomed | opened and painted:\n" << DifferingLines(saved, again);
}

// At every zoom of the window's list every box of a schema is its box at 100 % scaled, within
// the rounding of the zoom's steps; a box flush with the desktop's right edge stays on the
// desktop; back at 100 % every box is where and as large as it was.
TEST_F(ZoomedLook, EveryBoxIsItsBoxAt100ScaledAtEveryZoom) {
  TfrmDesign* w = Open(dir.filePath("schema.xml"));
  TEntity* flush = w->VisualModel->Entities.at(3);
  flush->SetBounds(w->DesktopWidthPix() - flush->Width(), flush->Top(), flush->Width(), flush->Height());
  std::vector<TRectangle*> boxes(w->VisualModel->Entities.begin(), w->VisualModel->Entities.end());
  boxes.insert(boxes.end(), w->VisualModel->Notes.begin(), w->VisualModel->Notes.end());
  boxes.insert(boxes.end(), w->VisualModel->TextLabels.begin(), w->VisualModel->TextLabels.end());
  ASSERT_NE(w->VisualModel->ProjectInfo, nullptr);
  boxes.push_back(w->VisualModel->ProjectInfo);
  std::vector<ui::TRect> at100;
  for (const TRectangle* b : boxes) at100.push_back(b->BoundsRect());
  for (const int zoom : {125, 250, 500, 2000, 4000, 1000}) {
    SCOPED_TRACE(zoom);
    w->SetZoomCentered(zoom);
    for (size_t i = 0; i < boxes.size(); ++i) {
      const TRectangle* b = boxes[i];
      const ui::TRect& r = at100[i];
      SCOPED_TRACE(qPrintable(b->Name()));
      // A relation's label stands at the middle of its relation less half its size: one more
      // rounding.
      const double slack = b->Tag() != 0 ? 2.0 : 1.0;
      EXPECT_NEAR(b->Left(), r.Left * zoom / 1000.0, slack);
      EXPECT_NEAR(b->Top(), r.Top * zoom / 1000.0, slack);
      EXPECT_NEAR(b->Width(), r.Width() * zoom / 1000.0, 1.0);
      EXPECT_NEAR(b->Height(), r.Height() * zoom / 1000.0, 1.0);
    }
    EXPECT_LE(flush->Left() + flush->Width(), w->Desktop->width() + 1);
  }
  for (size_t i = 0; i < boxes.size(); ++i)
    EXPECT_EQ(boxes[i]->BoundsRect(), at100[i]) << qPrintable(boxes[i]->Name());
}

} // namespace
