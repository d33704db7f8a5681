// The settings file, a saved script and printed PDFs written onto a really full disk: the old
// file keeps its bytes and the failure is reported with the system's reason.
#include "app/MyPrinter.h"
#include "app/Settings.h"
#include "app/frmDesignSetting.h"
#include "app/frmFindDialog.h"
#include "app/frmPrintProperties.h"
#include "app/frmReport.h"
#include "diagram/Note.h"
#include "editor/CreateComp.h"
#include "editor/DesignSamples.h"
#include "editor/frmDesign.h"
#include "ui/Exception.h"
#include "ui/FailureReport.h"
#include "ui/ImageList.h"
#include "ui/MB.h"

#include "tests/support/FakeDesignHost.h"
#include "tests/support/FullDisk.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using test_support::FileBytes;
using test_support::FreeCases;
using test_support::NoSpaceText;
using test_support::TFullDisk;

namespace {

// Answers the next message box and returns its text through Shown.
void AnswerNextBox(QString& Shown) {
  // The answer runs from a zero-delay timer because the box blocks in its own modal loop; the
  // timer fires inside that loop, while the call that showed the box is still waiting.
  QTimer::singleShot(0, [&Shown] {
    auto* box = qobject_cast<TfMB*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    Shown = box->lMsg->text();
    // Ending the box with mrOk lets the code that showed it go on.
    box->done(mrOk);
  });
}

// A PDF printer on A4 sheets, writing into File.
std::unique_ptr<QPrinter> PdfPrinter(const QString& File) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(File);
  return printer;
}

} // namespace

TEST(AppFullDisk, TheSettingsKeepTheirOldFileAndTheReportGivesTheReason) {
  // Each amount of free room gets a fresh disk, so no case sees the files of the one before.
  for (const qint64 free : FreeCases) {
    SCOPED_TRACE(free);
    TFullDisk disk;
    ASSERT_TRUE(disk.Mounted());
    TSettingsFile file(disk.FilePath("morvik.ini"));
    QStringList reports;
    file.ReportFailure = [&reports](const QString& Message) { reports << Message; };
    QWidget window;
    // The first save, made while there is room, must succeed; its bytes are what the failed save
    // has to leave in place.
    ASSERT_TRUE(file.Save(window, {"/a.xml"}, nullptr));
    const QByteArray old = FileBytes(file.FileName());
    disk.Fill(free);

    // Long recent paths and the look defaults make the file larger than the room left.
    QStringList recent;
    // Ten paths of 807 characters each ("/" + 800 + "/" + digit + ".xml") add about 8 KB to the
    // file.
    for (int i = 0; i < 10; ++i)
      recent << QStringLiteral("/%1/%2.xml").arg(QString(800, QLatin1Char('p'))).arg(i);
    const TfrmDesignSetting look;
    EXPECT_FALSE(file.Save(window, recent, &look));
    // One failing save gives exactly one report.
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].startsWith(QStringLiteral("Nastavení se nepodařilo uložit do souboru ") +
                                      file.FileName() + QStringLiteral(".\n")))
        << qPrintable(reports[0]);
    EXPECT_TRUE(reports[0].contains(NoSpaceText())) << qPrintable(reports[0]);
    EXPECT_EQ(FileBytes(file.FileName()), old);
    // Only the settings file is on the disk, so the failed save left no partial or extra file
    // beside it.
    EXPECT_EQ(disk.Files(), QStringList({"morvik.ini"}));
  }
}

TEST(AppFullDisk, ASavedScriptKeepsItsOldFileAndTheReportGivesTheReason) {
  for (const qint64 free : FreeCases) {
    SCOPED_TRACE(free);
    TFullDisk disk;
    ASSERT_TRUE(disk.Mounted());
    const QString path = disk.FilePath("script.sql");
    TfrmFindDialog find;
    TfrmReport report(&find);
    report.AskSaveFileName = [&path](const QString&) { return path; };
    report.LoadText(QStringLiteral("CREATE TABLE T (ID INTEGER);\n"), QStringLiteral("Skript"), true);
    // The first save has room, writes the short script and gives the report its file name.
    report.acSave->trigger();
    ASSERT_EQ(report.FileName(), path);
    const QByteArray old = FileBytes(path);
    ASSERT_FALSE(old.isEmpty());
    disk.Fill(free);

    // 12 * 1024 = 12288 characters, far more than the first script.
    report.seReport->setText(QString(12 * 1024, QLatin1Char('x')));
    QString shown;
    // The save shows its error box modally, so the box is answered from the event loop inside the
    // save.
    QTimer::singleShot(0, [&shown] {
      auto* box = qobject_cast<TfMB*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      shown = box->lMsg->text();
      box->done(mrOk);
    });
    report.acSave->trigger();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Chyba při ukládání skriptu do souboru ") + path))
        << qPrintable(shown);
    EXPECT_TRUE(shown.contains(NoSpaceText())) << qPrintable(shown);
    EXPECT_EQ(FileBytes(path), old);
    // Only the script is on the disk, so the failed save left no partial file beside it.
    EXPECT_EQ(disk.Files(), QStringList({"script.sql"}));
  }
}

// A print that does not fit keeps the PDF printed before: the script viewer's print and a
// schema's print alike say why, and a schema's print does not say that it is done.
TEST(AppFullDisk, APrintedPdfKeepsItsOldFileAndTheFailureGivesTheReason) {
  for (const qint64 free : FreeCases) {
    SCOPED_TRACE(free);
    TFullDisk disk;
    ASSERT_TRUE(disk.Mounted());

    // The script viewer.
    const QString script = disk.FilePath("script.pdf");
    auto scriptPrinter = PdfPrinter(script);
    TfrmFindDialog find;
    TfrmReport report(&find);
    // The viewer prints through this printer, so its PDF goes to script.pdf on the full disk.
    report.Printer = [&scriptPrinter] { return scriptPrinter.get(); };
    report.LoadText(QStringLiteral("CREATE TABLE T (ID INTEGER);\n"), QStringLiteral("Skript"), true);
    // This first print has room and writes the PDF that the failed print must keep.
    report.acPrint->trigger();

    // A schema's desktop.
    TDesignSamples samples;
    // The samples and images are set for the whole program; they are unset after the design is
    // gone.
    TDesignSamples::SetCurrent(&samples);
    ui::TImageList images{nullptr};
    SetDesignImages(&images);
    FakeDesignHost host;
    const QString schema = disk.FilePath("schema.pdf");
    TMyPrinter printer(PdfPrinter(QString()));
    // The host's page is the printer's page, so the desktop can be measured in whole pages.
    host.PageSize = QSize(printer.PageWidth, printer.PageHeight);
    auto design = std::make_unique<TfrmDesign>(&host);
    // The unique_ptr owns the window, so closing it must not also delete it.
    design->setAttribute(Qt::WA_DeleteOnClose, false);
    // The desktop is two pages wide and two pages high.
    design->SetDesktopSize(2, 2, 2 * printer.PageWidth, 2 * printer.PageHeight);
    auto note = [&](int Left, int Top, const QString& Text) {
      auto* element = new TNote(design->Desktop);
      element->SetParent(design->Desktop);
      element->SetBounds(Left, Top, 120, 60);
      element->SetText(Text);
    };
    note(40, 40, QStringLiteral("NOTE"));
    TfrmPrintProperties dialog;
    auto printSchema = [&] {
      // The print dialog is modal, so its Print button is clicked from the event loop that opens
      // with it.
      QTimer::singleShot(0, [&dialog] { dialog.btnPrint->click(); });
      return PrintDesign(dialog, printer, *design, [&schema] { return schema; });
    };
    // A print that fits returns 1 and says once that it is done.
    ASSERT_EQ(printSchema(), 1);
    ASSERT_EQ(host.Messages, QStringList({QStringLiteral("Tisk dokončen.")}));
    host.Messages.clear();

    const QByteArray oldScript = FileBytes(script), oldSchema = FileBytes(schema);
    ASSERT_TRUE(oldScript.startsWith("%PDF"));
    ASSERT_TRUE(oldSchema.startsWith("%PDF"));
    disk.Fill(free);

    // More pages than the room left holds.
    QStringList lines;
    // 2000 lines take more pages than the room left holds.
    for (int i = 0; i < 2000; ++i) lines << QStringLiteral("INSERT INTO T VALUES (%1);").arg(i);
    report.seReport->setText(lines.join(QLatin1Char('\n')));
    QString shown;
    AnswerNextBox(shown);
    report.acPrint->trigger();
    EXPECT_TRUE(shown.contains(script)) << qPrintable(shown);
    EXPECT_TRUE(shown.contains(NoSpaceText())) << qPrintable(shown);
    EXPECT_TRUE(FileBytes(script) == oldScript) << "the old PDF changed";

    // There are four notes to a row, a half page apart, and rows are 20 apart; note 5 sits at 40 +
    // PageWidth/2, top 160.
    for (int i = 0; i < 200; ++i)
      note(40 + i % 4 * printer.PageWidth / 2, 140 + i / 4 * 20, QStringLiteral("NOTE_%1").arg(i));
    QString failure;
    // A schema's print reports its failure by throwing, not with a message box.
    try {
      printSchema();
    } catch (const ui::Exception& e) {
      failure = e.Message();
    }
    EXPECT_TRUE(failure.contains(schema)) << qPrintable(failure);
    EXPECT_TRUE(failure.contains(NoSpaceText())) << qPrintable(failure);
    // A failed print does not say that it is done.
    EXPECT_TRUE(host.Messages.isEmpty()) << qPrintable(host.Messages.join(QLatin1Char('|')));
    EXPECT_TRUE(FileBytes(schema) == oldSchema) << "the old PDF changed";
    EXPECT_EQ(disk.Files(), QStringList({"schema.pdf", "script.pdf"}));

    // The design goes before the images and samples it uses are unset.
    design.reset();
    SetDesignImages(nullptr);
    TDesignSamples::SetCurrent(nullptr);
  }
}
