// The settings file: where it lives, and the main window's placement, the recent files and
// the look defaults coming back after a restart, written and read in a temporary folder.
#include "app/Settings.h"
#include "app/frmDesignSetting.h"
#include "diagram/Entity.h"
#include "editor/DesignSamples.h"
#include "ui/IniFile.h"
#include "ui/SystemError.h"

#include "tests/support/WatchedFifo.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QStandardPaths>
#include <sys/stat.h>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <cerrno>
#include <limits>
#include <utility>

namespace {

class Settings : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  QString Ini() const { return dir.filePath("morvik.ini"); }

  // A "restart": a fresh window, list and look read from the file.
  struct TRestarted {
    QWidget Window;
    QStringList Recent;
    TfrmDesignSetting Look;
  };
  void Restart(TRestarted& R) const {
    R.Window.resize(652, 480);
    TSettingsFile(Ini()).Load(
        R.Window, [&R](const QString& Path) { R.Recent.prepend(Path); }, &R.Look);
  }

  QTemporaryDir dir;
};

TEST_F(Settings, LiveBesideTheProgramOrElseInTheUsersConfigurationFolder) {
  EXPECT_EQ(SettingsFileName(dir.filePath("morvik")), dir.filePath("morvik.ini"));
  const QString elsewhere = SettingsFileName("/no/such/folder/morvik");
  EXPECT_EQ(elsewhere,
            QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).filePath("morvik.ini"));
}

TEST_F(Settings, PlacementRecentFilesAndLookSurviveARestart) {
  const QStringList recent{"/data/a&b.xml", "/data/A&B.xml", "/data/c.xml"};
  {
    QWidget window;
    window.move(30, 40);
    window.resize(700, 500);
    TfrmDesignSetting look;
    look.Samples().DefEntity->SetEffect3D(false);
    look.Samples().DesktopWPix = "6000";
    ASSERT_TRUE(TSettingsFile(Ini()).Save(window, recent, &look));
  }
  TIniFile written(Ini());
  EXPECT_EQ(written.ReadString("ReOpenFiles", "0", ""), "/data/a&b.xml");
  EXPECT_EQ(written.ReadString("ReOpenFiles", "2", ""), "/data/c.xml");
  EXPECT_EQ(written.ReadInteger("MainWindow", "State", -1), 0);

  TRestarted r;
  Restart(r);
  EXPECT_EQ(r.Window.pos(), QPoint(30, 40));
  EXPECT_EQ(r.Window.size(), QSize(700, 500));
  EXPECT_FALSE(r.Window.isMaximized());
  EXPECT_EQ(r.Recent, recent);
  EXPECT_FALSE(r.Look.Samples().DefEntity->Effect3D());
  EXPECT_EQ(r.Look.Samples().DesktopWPix, "6000");
}

TEST_F(Settings, AMaximisedCloseKeepsTheLastNormalPlacement) {
  {
    QWidget window;
    window.move(30, 40);
    window.resize(700, 500);
    ASSERT_TRUE(TSettingsFile(Ini()).Save(window, {}, nullptr));
    window.showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(TSettingsFile(Ini()).Save(window, {}, nullptr));
  }
  EXPECT_EQ(TIniFile(Ini()).ReadInteger("MainWindow", "State", -1), 2);
  TRestarted r;
  Restart(r);
  EXPECT_TRUE(r.Window.windowState() & Qt::WindowMaximized);
  r.Window.setWindowState(Qt::WindowNoState);
  EXPECT_EQ(r.Window.size(), QSize(700, 500));

  // A minimised window comes back normal.
  TIniFile ini(Ini());
  ini.WriteInteger("MainWindow", "State", 1);
  ASSERT_TRUE(ini.UpdateFile());
  TRestarted m;
  Restart(m);
  EXPECT_EQ(m.Window.windowState(), Qt::WindowNoState);
  EXPECT_EQ(m.Window.pos(), QPoint(30, 40));
}

// A placement the screen cannot hold comes back on the screen: at most its size, and at least
// partly visible with its top edge on it. A placement that fits is kept exactly.
TEST_F(Settings, TheMainWindowIsHeldOnTheScreen) {
  constexpr int Max = std::numeric_limits<int>::max(), Min = std::numeric_limits<int>::min();
  const struct {
    const char* What;
    int Left, Top, Width, Height;
  } cases[] = {
      {"as large as the integers go", 0, 0, Max, Max},
      {"far to the left and above", -5000, -5000, 300, 200},
      {"far to the right and below", 100000, 100000, 300, 200},
      {"everything at the limits", Min, Max, Min, Max},
      {"fitting", 30, 40, 300, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    {
      TIniFile ini(Ini());
      for (const auto& [key, value] :
           {std::pair{"Left", c.Left}, {"Top", c.Top}, {"Width", c.Width}, {"Height", c.Height}})
        ini.WriteInteger("MainWindow", key, value);
      ASSERT_TRUE(ini.UpdateFile());
    }
    TRestarted r;
    Restart(r);
    const QRect screen = r.Window.screen()->availableGeometry();
    const QRect placed = r.Window.geometry();
    EXPECT_LE(placed.width(), screen.width());
    EXPECT_LE(placed.height(), screen.height());
    EXPECT_GE(placed.top(), screen.top());
    EXPECT_GE(placed.intersected(screen).width(), std::min(100, placed.width()));
    EXPECT_GE(placed.intersected(screen).height(), std::min(100, placed.height()));
    if (c.Left == 30) {
      EXPECT_EQ(placed, QRect(30, 40, 300, 200));
    }
  }
}

TEST_F(Settings, WithoutAFileEverythingKeepsItsDefault) {
  TRestarted r;
  Restart(r);
  EXPECT_EQ(r.Window.size(), QSize(652, 480));
  EXPECT_TRUE(r.Recent.isEmpty());
  EXPECT_EQ(r.Look.Samples().DesktopWPag, "4");
  EXPECT_EQ(r.Look.Samples().DesktopHPix, "2000");
  EXPECT_TRUE(r.Look.Samples().DefEntity->Effect3D());
}

TEST_F(Settings, AFileThatCannotBeWrittenIsReportedOnce) {
  // A folder where the file should be.
  ASSERT_TRUE(QDir(dir.path()).mkdir("morvik.ini"));
  TSettingsFile file(Ini());
  QStringList reports;
  file.ReportFailure = [&reports](const QString& m) { reports << m; };
  QWidget window;
  EXPECT_FALSE(file.Save(window, {"/a.xml"}, nullptr));
  EXPECT_FALSE(file.Save(window, {"/a.xml"}, nullptr));
  ASSERT_EQ(reports.size(), 1);
  EXPECT_TRUE(reports[0].contains(Ini()));
}

// A settings folder that cannot be made is reported with the system's reason for that step,
// naming the folder, not with what writing the file into the missing folder then says.
TEST_F(Settings, AFolderThatCannotBeMadeGivesTheSystemsReason) {
  // A regular file where a folder above the settings file should be.
  QFile blocker(dir.filePath("blocker"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const QString folder = dir.filePath("blocker/config");
  TSettingsFile file(folder + "/morvik.ini");
  QStringList reports;
  file.ReportFailure = [&reports](const QString& m) { reports << m; };
  QWidget window;
  EXPECT_FALSE(file.Save(window, {"/a.xml"}, nullptr));
  ASSERT_EQ(reports.size(), 1);
  EXPECT_EQ(reports[0], QStringLiteral("Nastavení se nepodařilo uložit do souboru %1/morvik.ini.\n"
                                       "Složku „%1“ se nepodařilo vytvořit: %2.")
                            .arg(folder, ui::SystemErrorText(ENOTDIR)));
  // Where the folder can be made, the file is written into it.
  const QString fresh = dir.filePath("a/b/morvik.ini");
  EXPECT_TRUE(TSettingsFile(fresh).Save(window, {"/a.xml"}, nullptr));
  EXPECT_TRUE(QFileInfo(fresh).isFile());
}

// A settings file that is no regular file, or too large, holds nothing up: the program starts
// with every default and says so once, in Czech, naming the file. Closing leaves the file as
// it was and says nothing more.
TEST_F(Settings, AFileThatCannotBeReadStartsWithTheDefaultsAndSaysSoOnce) {
  const auto isFifo = [](const QString& Path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(Path).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
  };
  {
    const test_support::TWatchedFifo fifo(Ini());
    ASSERT_TRUE(fifo.Made());
    TSettingsFile file(Ini());
    QStringList reports;
    file.ReportFailure = [&reports](const QString& m) { reports << m; };
    TRestarted r;
    r.Window.resize(652, 480);
    file.Load(
        r.Window, [&r](const QString& Path) { r.Recent.prepend(Path); }, &r.Look);
    EXPECT_EQ(r.Window.size(), QSize(652, 480));
    EXPECT_TRUE(r.Recent.isEmpty());
    EXPECT_EQ(r.Look.Samples().DesktopWPag, "4");
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0],
              QStringLiteral("Nastavení se nepodařilo načíst ze souboru %1; platí výchozí "
                             "nastavení.\n„%1“ není obyčejný soubor; číst lze jen obyčejný soubor.\n"
                             "Nastavení z tohoto spuštění programu se neuloží.")
                  .arg(Ini()));
    EXPECT_FALSE(file.Save(r.Window, {"/a.xml"}, &r.Look));
    EXPECT_EQ(reports.size(), 1);
    EXPECT_FALSE(fifo.Opened());
    EXPECT_TRUE(isFifo(Ini()));
  }
  ASSERT_TRUE(QFile::remove(Ini()));

  // Too large: the same, and the file keeps its bytes.
  {
    QFile big(Ini());
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write("[MainWindow]\r\nState=2\r\n");
    ASSERT_TRUE(big.resize(MaxIniFileSize + 1));
  }
  TSettingsFile file(Ini());
  QStringList reports;
  file.ReportFailure = [&reports](const QString& m) { reports << m; };
  QWidget window;
  window.resize(652, 480);
  file.Load(window, {}, nullptr);
  EXPECT_FALSE(window.isMaximized());
  EXPECT_FALSE(file.Save(window, {"/a.xml"}, nullptr));
  ASSERT_EQ(reports.size(), 1);
  EXPECT_TRUE(reports[0].contains("je větší než 1 MB")) << qPrintable(reports[0]);
  EXPECT_TRUE(reports[0].endsWith("\nNastavení z tohoto spuštění programu se neuloží."))
      << qPrintable(reports[0]);
  EXPECT_EQ(QFileInfo(Ini()).size(), MaxIniFileSize + 1);
}

} // namespace
