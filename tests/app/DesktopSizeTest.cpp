// The desktop size of an open schema as a user sets it in the look settings (Nastavení >
// Pracovní plocha), the program started as it starts with an A4 printer: page counts are typed
// into the edits and taken with OK or Použít. And a schema whose desktop keys were limited
// opens with Save enabled.
#include "app/MyPrinter.h"
#include "app/Startup.h"
#include "app/dmMain.h"
#include "app/frmDesignSetting.h"
#include "app/frmMain.h"
#include "diagram/Entity.h"
#include "editor/SchemaDesktop.h"
#include "editor/VisualModel.h"
#include "editor/frmDesign.h"
#include "tests/app/StartedProgram.h"
#include "ui/MB.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

namespace {

class DesktopSize : public TStartedProgram {
protected:
  void SetUp() override {
    TStartedProgram::SetUp();
    auto a4 = std::make_unique<QPrinter>(QPrinter::HighResolution);
    a4->setOutputFormat(QPrinter::PdfFormat);
    a4->setPageSize(QPageSize(QPageSize::A4));
    a4->setPageOrientation(QPageLayout::Portrait);
    dmMain->Printer = std::make_unique<TMyPrinter>(std::move(a4));
    Page = dmMain->PrinterPageSize();
  }
  void TearDown() override {
    TStartedProgram::TearDown();
    dmMain->Printer.reset();
  }

  // A new schema with entities near the desktop's top left and further in.
  TfrmDesign* WithBoxes() {
    TfrmDesign* d = New();
    EXPECT_NE(d, nullptr);
    for (const QPoint at : {QPoint(60, 40), QPoint(700, 500), QPoint(2400, 700)})
      EXPECT_NE(d->CreateEntityAt(ui::TMouseButton::mbLeft, at.x(), at.y()), nullptr);
    d->SetModified(false, mkNothing);
    return d;
  }
  static std::vector<QRect> Boxes(const TfrmDesign* D) {
    std::vector<QRect> boxes;
    for (const TEntity* e : D->VisualModel->Entities)
      boxes.push_back(QRect(e->Left(), e->Top(), e->Width(), e->Height()));
    return boxes;
  }
  static std::array<int, 4> Size(const TfrmDesign* D) {
    return {D->DesktopWidthPag(), D->DesktopHeightPag(), D->DesktopWidthPix(), D->DesktopHeightPix()};
  }

  // Opens the settings for the active schema and runs Steps in the open dialog on its desktop
  // page. A message box that comes up is noted in Refusals and closed; a dialog that is still
  // open after the steps is cancelled.
  void Settings(const std::function<void(TfrmDesignSetting&)>& Steps) {
    QTimer::singleShot(0, [this, Steps] {
      TfrmDesignSetting& dialog = *frmDesignSetting;
      QTabBar* tabs = dialog.pgcOptions->tabBar();
      QTest::mouseClick(tabs, Qt::LeftButton, {},
                        tabs->tabRect(dialog.pgcOptions->indexOf(dialog.tsDesktop)).center());
      Steps(dialog);
      if (dialog.isVisible()) dialog.btnCancel->click();
    });
    dmMain->acSetting->trigger();
    Settle();
  }
  static void Type(QLineEdit* Edit, const QString& Text) {
    Edit->setFocus();
    QTest::keyClick(Edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Edit, Text);
  }
  // Clicks Button; a message box it opens is noted and closed.
  void Click(QPushButton* Button) {
    QTimer::singleShot(0, [this] {
      if (auto* box = qobject_cast<TfMB*>(QApplication::activeModalWidget())) {
        Refusals << box->lMsg->text();
        QTest::keyClick(box, Qt::Key_Escape);
      }
    });
    QTest::mouseClick(Button, Qt::LeftButton);
  }

  QSize Page;
  QStringList Refusals;
};

// A page count beyond what the largest desktop holds takes the largest count that fits, the
// pixels are the pages times the page, nothing overflows, and every box stays where it stood.
TEST_F(DesktopSize, PageCountsBeyondTheLimitTakeTheLimitAndMoveNoBox) {
  const int mostW = std::min(TSchemaDesktop::MaxPages, TSchemaDesktop::MaxPixels / Page.width());
  const int mostH = std::min(TSchemaDesktop::MaxPages, TSchemaDesktop::MaxPixels / Page.height());
  ASSERT_EQ(mostW, 100);
  ASSERT_EQ(mostH, 89);
  TfrmDesign* d = WithBoxes();
  const std::vector<QRect> boxes = Boxes(d);
  const struct {
    const char *Width, *Height;
    bool Ok; // OK, else Použít
    int PagesW, PagesH;
  } cases[] = {
      {"5", "3", true, 5, 3},
      {"3000000", "1", true, mostW, 1},
      {"99999999", "99999999", false, mostW, mostH},
      {"101", "2", true, mostW, 2},
      {"200", "90", false, mostW, mostH},
      {"123456789012345678901234567890", "4", true, mostW, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Width) + " x " + c.Height);
    d->SetModified(false, mkNothing);
    QString shownW, shownH;
    Settings([&](TfrmDesignSetting& S) {
      Type(S.edActDesktopWPag, c.Width);
      Type(S.edActDesktopHPag, c.Height);
      Click(c.Ok ? S.btnOK : S.btnApply);
      EXPECT_EQ(S.isVisible(), !c.Ok);
      shownW = S.edActDesktopWPag->text();
      shownH = S.edActDesktopHPag->text();
    });
    EXPECT_TRUE(Refusals.isEmpty()) << qPrintable(Refusals.join("|"));
    EXPECT_EQ(Size(d),
              (std::array<int, 4>{c.PagesW, c.PagesH, c.PagesW * Page.width(), c.PagesH * Page.height()}));
    // The edits show what the desktop took.
    EXPECT_EQ(shownW, QString::number(c.PagesW));
    EXPECT_EQ(shownH, QString::number(c.PagesH));
    EXPECT_EQ(Boxes(d), boxes);
    EXPECT_TRUE(d->Modified());
  }
}

// A desktop given in pixels shows 0 x 0 pages when a page is known: OK and Použít take it as
// it is. A count the user types is taken, the direction left as shown keeps its pixels, and a
// count typed over with 0 is refused until a count is typed.
TEST_F(DesktopSize, ADesktopInPixelsIsKeptUntilTheUserTypesPages) {
  TfrmDesign* d = WithBoxes();
  d->SetDesktopSize(0, 0, 3000, 1500);
  d->SetModified(false, mkNothing);
  const std::vector<QRect> boxes = Boxes(d);
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "Použít");
    QString shown;
    Settings([&](TfrmDesignSetting& S) {
      EXPECT_TRUE(S.edActDesktopWPag->isEnabled());
      EXPECT_FALSE(S.edActDesktopWPix->isEnabled());
      shown = S.edActDesktopWPag->text() + " x " + S.edActDesktopHPag->text();
      if (ok) S.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("desktop-in-pixels.png"));
      Click(ok ? S.btnOK : S.btnApply);
      EXPECT_EQ(S.isVisible(), !ok);
    });
    EXPECT_EQ(shown, "0 x 0");
    EXPECT_TRUE(Refusals.isEmpty()) << qPrintable(Refusals.join("|"));
    EXPECT_EQ(Size(d), (std::array<int, 4>{0, 0, 3000, 1500}));
    EXPECT_FALSE(d->Modified());
  }

  Settings([&](TfrmDesignSetting& S) {
    Type(S.edActDesktopWPag, "4");
    Click(S.btnApply);
    EXPECT_EQ(S.edActDesktopWPag->text(), "4");
    EXPECT_EQ(S.edActDesktopHPag->text(), "0");
    EXPECT_EQ(Size(d), (std::array<int, 4>{4, 0, 4 * Page.width(), 1500}));
    Type(S.edActDesktopWPag, "0");
    Click(S.btnOK);
    EXPECT_TRUE(S.isVisible()); // refused
    Type(S.edActDesktopWPag, "4");
    Type(S.edActDesktopHPag, "2");
    Click(S.btnOK);
    EXPECT_FALSE(S.isVisible());
  });
  EXPECT_EQ(Refusals, QStringList{"Velikost pracovní plochy musí být kladné číslo."});
  EXPECT_EQ(Size(d), (std::array<int, 4>{4, 2, 4 * Page.width(), 2 * Page.height()}));
  EXPECT_EQ(Boxes(d), boxes);
  EXPECT_TRUE(d->Modified());
}

// A file whose desktop keys were limited opens changed, so that Save writes the repair.
TEST_F(DesktopSize, ASchemaWhoseKeysWereLimitedOpensWithSaveEnabled) {
  QTemporaryDir dir;
  QFile fixture(QStringLiteral(SCHEMA_FIXTURES "/schema.xml"));
  ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
  const QByteArray good = fixture.readAll();
  QByteArray limited = good;
  limited.replace("<integer name=\"DesktopWPix\" value=\"5000\"/>",
                  "<integer name=\"DesktopWPix\" value=\"50\"/>");
  ASSERT_NE(limited, good);
  for (const auto& [name, bytes, saveable] :
       {std::tuple{"good.xml", good, false}, std::tuple{"limited.xml", limited, true}}) {
    SCOPED_TRACE(name);
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    messages.clear();
    dmMain->OpenFile(path);
    Settle();
    ASSERT_EQ(frmMain->Designs().size(), 1u);
    EXPECT_EQ(messages.join("|").contains("Klíče plochy schématu byly omezeny."), saveable);
    dmMain->UpdateActions();
    EXPECT_EQ(dmMain->acSave->isEnabled(), saveable);
    if (saveable) {
      dmMain->acSave->trigger();
      Settle();
      QFile saved(path);
      ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
      EXPECT_TRUE(saved.readAll().contains("<integer name=\"DesktopWPix\" value=\"300\"/>"));
      dmMain->UpdateActions();
      EXPECT_FALSE(dmMain->acSave->isEnabled());
    }
    CloseDesigns();
  }
  messages.clear();
}

} // namespace
