// The schema-wide commands reached from the main window's actions, with the program started as
// it starts: generating opens the script viewer, which prints to PDF;
// showing the script again; the documentation viewer gets only a local file's address.
#include "Interface/MorvikInterface.h"
#include "app/BrowserStart.h"
#include "app/MyPrinter.h"
#include "app/Startup.h"
#include "tests/app/StartedProgram.h"
#include "app/dmMain.h"
#include "app/frmMain.h"
#include "app/frmReport.h"
#include "app/frmSchemeInfo.h"
#include "diagram/Entity.h"
#include "editor/VisualModel.h"
#include "editor/frmDesign.h"
#include "ui/MB.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTreeWidget>
#include <QLabel>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <optional>

namespace {

QString PdfText(const QString& Pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Pdf, QStringLiteral("-")});
  if (!p.waitForFinished(300000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Answers whatever modal window comes up while it lives: a message box with Yes (its text is
// kept), the script viewer by keeping its text and caption, printing it when a PDF file is
// given, and closing it.
class TModalAnswers {
public:
  explicit TModalAnswers(QString PdfFile = QString()) : File(std::move(PdfFile)) {
    QObject::connect(&Timer, &QTimer::timeout, [this] { Answer(); });
    Timer.start(20);
  }

  QStringList Boxes;
  QStringList ViewerTexts;
  QStringList ViewerCaptions;
  QString File;

private:
  void Answer() {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<TfMB*>(modal)) {
      Boxes << box->lMsg->text();
      box->done(mrYes);
    } else if (modal == frmReport && !InViewer) {
      InViewer = true;
      ViewerTexts << frmReport->seReport->text();
      ViewerCaptions << frmReport->windowTitle();
      if (!File.isEmpty()) frmReport->acPrint->trigger();
      frmReport->reject();
      InViewer = false;
    }
  }

  QTimer Timer;
  bool InViewer = false;
};

// Each test has one new schema window, and the addresses given to the viewer are kept in opened.
class ModelCommands : public TStartedProgram {
protected:
  static void SetUpTestSuite() {
    TStartedProgram::SetUpTestSuite();
    ProgramOpener = dmMain->UrlOpener;
  }
  static void TearDownTestSuite() {
    ProgramOpener = nullptr;
    TStartedProgram::TearDownTestSuite();
  }

  void SetUp() override {
    TStartedProgram::SetUp();
    opened.clear();
    dmMain->UrlOpener = [this](const QUrl& Url, const std::function<void()>&) { opened << Url; };
    design = New();
    ASSERT_NE(design, nullptr);
  }

  // One table with a key column, made through the plug-in objects.
  void AddCustomer() {
    TEntity* entity = design->CreateEntityAt(ui::TMouseButton::mbLeft, 40, 40);
    ASSERT_NE(entity, nullptr);
    Morvik::TTable* table = entity->Table();
    table->SetName("CUSTOMER");
    Morvik::TColumn* id = table->AddColumn();
    id->SetName("ID");
    for (int i = 0; i < design->Model->GetDataTypeCount(); ++i)
      if (QString::fromUtf8(design->Model->GetDataTypeInfo(i)->GetName()) == "INTEGER") id->SetDataType(i);
    id->SetKey(true);
  }

  QList<QUrl> opened;
  TfrmDesign* design = nullptr;
  // The program's own opener, which the tests replace.
  static inline decltype(TdmMain::UrlOpener) ProgramOpener;
};

// PATH with Folder in front while it lives.
class TPathInFront {
public:
  explicit TPathInFront(const QString& Folder, bool Alone = false) : FOld(qgetenv("PATH")) {
    qputenv("PATH", Alone ? QFile::encodeName(Folder) : QFile::encodeName(Folder) + ':' + FOld);
  }
  ~TPathInFront() { qputenv("PATH", FOld); }
  TPathInFront(const TPathInFront&) = delete;
  TPathInFront& operator=(const TPathInFront&) = delete;

private:
  QByteArray FOld;
};

TEST_F(ModelCommands, GeneratedScriptOpensInTheViewerAndPrintsOnThePdfPrinter) {
  AddCustomer();
  QTemporaryDir dir;
  const QString file = dir.filePath("script.pdf");
  QPrinter pdf(QPrinter::HighResolution);
  pdf.setOutputFormat(QPrinter::PdfFormat);
  pdf.setOutputFileName(file);
  const auto programPrinter = frmReport->Printer;
  frmReport->Printer = [&pdf] { return &pdf; };
  dmMain->UpdateActions();
  EXPECT_TRUE(dmMain->acGenerate->isEnabled());
  EXPECT_FALSE(dmMain->acShowScript->isEnabled());

  {
    TModalAnswers answers(file);
    dmMain->acGenerate->trigger();
    ASSERT_EQ(answers.ViewerTexts.size(), 1);
    EXPECT_EQ(answers.ViewerCaptions[0], "Vygenerovaný skript");
    EXPECT_EQ(answers.ViewerTexts[0], design->VisualModel->Script);
  }
  const QString script = design->VisualModel->Script;
  EXPECT_TRUE(script.contains("CREATE TABLE CUSTOMER")) << qPrintable(script);
  const QString printed = PdfText(file);
  EXPECT_TRUE(printed.contains("CREATE TABLE CUSTOMER")) << qPrintable(printed);

  // Shown again, under the schema's name.
  dmMain->UpdateActions();
  ASSERT_TRUE(dmMain->acShowScript->isEnabled());
  TModalAnswers again;
  dmMain->acShowScript->trigger();
  ASSERT_EQ(again.ViewerTexts.size(), 1);
  EXPECT_EQ(again.ViewerTexts[0], script);
  EXPECT_EQ(again.ViewerCaptions[0],
            "Vygenerovaný skript projektu \"" + design->VisualModel->SchemeName + "\"");
  frmReport->Printer = programPrinter;
}

TEST_F(ModelCommands, ShowDocumentationHandsTheViewerOnlyALocalFile) {
  dmMain->UpdateActions();
  EXPECT_FALSE(dmMain->acShowDoc->isEnabled());
  QTemporaryDir dir;
  const QString index = dir.filePath("index.html");
  QFile f(index);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("<html></html>");
  f.close();

  design->VisualModel->DocumentationPath = index;
  dmMain->UpdateActions();
  ASSERT_TRUE(dmMain->acShowDoc->isEnabled());
  dmMain->acShowDoc->trigger();
  EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(index)});

  opened.clear();
  design->VisualModel->DocumentationPath = "https://example.com/index.html";
  TModalAnswers answers;
  dmMain->acShowDoc->trigger();
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_EQ(answers.Boxes, QStringList{"Nemohu spustit prohlížeč HTML souborů."});
  // The data module itself refuses any address but a local file's.
  bool refused = false;
  dmMain->OpenLocalUrl(QUrl("https://example.com/index.html"), [&refused] { refused = true; });
  EXPECT_TRUE(refused);
  EXPECT_TRUE(opened.isEmpty());
}

// The information action fills the window for the active schema and shows it; the help action
// opens the page beside the program, and says so when nothing can open it.
TEST_F(ModelCommands, SchemeInfoAndHelpActionsOpenTheirWindows) {
  AddCustomer();
  dmMain->UpdateActions();
  ASSERT_TRUE(dmMain->acSchemeInfo->isEnabled());
  QMap<QString, QString> rows;
  bool shown = false;
  QTimer::singleShot(0, [&] {
    shown = QApplication::activeModalWidget() == frmSchemeInfo;
    for (int i = 0; i < frmSchemeInfo->lvInfo->topLevelItemCount(); ++i)
      rows[frmSchemeInfo->lvInfo->topLevelItem(i)->text(0)] = frmSchemeInfo->lvInfo->topLevelItem(i)->text(1);
    frmSchemeInfo->done(QDialog::Rejected);
  });
  dmMain->acSchemeInfo->trigger();
  EXPECT_TRUE(shown);
  EXPECT_EQ(rows.value("Počet entit"), "1");
  EXPECT_EQ(rows.value("DB server"), "InterBase 6");
  EXPECT_EQ(rows.value("Jméno DLL"), "varne.so");

  const QString help = QDir(QFileInfo(ProgramPath).absolutePath()).filePath("manual/main.html");
  ASSERT_TRUE(QFileInfo::exists(help)) << help.toStdString();
  ASSERT_TRUE(dmMain->acHelp->isEnabled());
  dmMain->acHelp->trigger();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(QFileInfo(opened[0].toLocalFile()).canonicalFilePath(), QFileInfo(help).canonicalFilePath());

  dmMain->UrlOpener = [](const QUrl&, const std::function<void()>& OnFailure) { OnFailure(); };
  TModalAnswers answers;
  dmMain->acHelp->trigger();
  ASSERT_EQ(answers.Boxes.size(), 1);
  EXPECT_TRUE(answers.Boxes[0].startsWith(
      "Nemohu spustit prohlížeč HTML souborů abych otevřel soubor s nápovědou\n"));
  EXPECT_TRUE(answers.Boxes[0].endsWith("manual/main.html"));
}

// Help and the documentation go through the desktop's opener, here a stand-in on PATH. An
// opener that finds no browser, crashes or is missing gives each action's message, once it
// has failed; one that hands the page over, or whose browser keeps running, gives none. The
// actions return at once: nothing of the program runs inside them while the opener works.
// Where the outcome would depend on the wait for a failure, the opener is started with a wait
// of its own (all of its life, or none), so that a busy machine cannot change it; the others
// go through the program's own opener.
TEST_F(ModelCommands, HelpAndDocumentationSayWhenNoBrowserStarts) {
  QTemporaryDir bin, dir;
  const QString index = dir.filePath("index.html");
  QFile page(index);
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.write("<html></html>");
  page.close();
  design->VisualModel->DocumentationPath = index;
  dmMain->UpdateActions();
  ASSERT_TRUE(dmMain->acHelp->isEnabled());
  ASSERT_TRUE(dmMain->acShowDoc->isEnabled());

  const QString pids = dir.filePath("pids"), pages = dir.filePath("pages");
  const QStringList noBrowser{"Nemohu spustit prohlížeč HTML souborů abych otevřel soubor s nápovědou\n" +
                                  frmMain->HelpFileName,
                              "Nemohu spustit prohlížeč HTML souborů."};
  using std::chrono::milliseconds;
  const std::optional<milliseconds> program, always{std::chrono::hours(1)}, none{0};
  // How long a wait for an event may last before the test counts it as hung.
  constexpr int hang = 300000;
  const struct {
    const char* Name;
    const char* Script;               // the opener's commands after it noted its page; none: no opener
    std::optional<milliseconds> Wait; // none: the program's own opener
    bool Started;
  } cases[] = {
      {"finds no browser", "exit 4", always, false},
      {"crashes", "kill -SEGV $$", always, false},
      {"is missing", nullptr, program, false},
      {"hands the page over", "exit 0", program, true},
      {"starts a browser that keeps running", "echo $$ >> \"$PIDS\"\nexec sleep 60", none, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    QFile::remove(pages);
    QFile::remove(bin.filePath("xdg-open"));
    if (c.Script) {
      QFile opener(bin.filePath("xdg-open"));
      ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
      opener.write("#!/bin/sh\nPIDS='" + QFile::encodeName(pids) + "'\nprintf '%s\\n' \"$1\" >> '" +
                   QFile::encodeName(pages) + "'\n" + c.Script + "\n");
      opener.close();
      opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    dmMain->UrlOpener = ProgramOpener;
    if (c.Wait)
      dmMain->UrlOpener = [Wait = *c.Wait](const QUrl& Url, const std::function<void()>& OnFailure) {
        StartBrowser(Url, dmMain, OnFailure, Wait);
      };
    const TPathInFront path(bin.path(), /*Alone=*/!c.Script);
    TModalAnswers answers;
    bool triggering = true, ranInside = false;
    QTimer::singleShot(0, [&] { ranInside = triggering; });
    dmMain->acHelp->trigger();
    dmMain->acShowDoc->trigger();
    triggering = false;
    // An opener that is there is only started; one that is missing may be told at once.
    if (c.Script) {
      EXPECT_FALSE(ranInside);
    }
    if (c.Started) {
      // Nothing is said while the openers run, nor once they ended or their wait is over
      // (at the first turn of the event loop after they run, when there is none).
      EXPECT_TRUE(QTest::qWaitFor(
          [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const auto openers = dmMain->findChildren<QProcess*>();
            return std::all_of(openers.begin(), openers.end(),
                               [](QProcess* Opener) { return Opener->state() == QProcess::Running; });
          },
          hang));
      QTest::qWait(10);
      EXPECT_EQ(answers.Boxes, QStringList());
    } else {
      EXPECT_TRUE(QTest::qWaitFor([&] { return answers.Boxes.size() >= 2; }, hang));
      QStringList boxes = answers.Boxes;
      boxes.sort();
      EXPECT_EQ(boxes, noBrowser);
    }
    if (c.Script) {
      QStringList noted;
      EXPECT_TRUE(QTest::qWaitFor(
          [&] {
            QFile file(pages);
            noted = file.open(QIODevice::ReadOnly)
                        ? QString::fromLocal8Bit(file.readAll()).split('\n', Qt::SkipEmptyParts)
                        : QStringList();
            return noted.size() >= 2;
          },
          hang));
      noted.sort();
      QStringList expected{frmMain->HelpFileName, index};
      expected.sort();
      EXPECT_EQ(noted, expected);
    }
  }

  // The running stand-ins are ended here, and the program lets go of them.
  QFile running(pids);
  ASSERT_TRUE(running.open(QIODevice::ReadOnly));
  const QStringList ids = QString::fromLatin1(running.readAll()).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(ids.size(), 2);
  for (const QString& id : ids) ::kill(id.toInt(), SIGTERM);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return dmMain->findChildren<QProcess*>().isEmpty();
      },
      hang));
  for (const QString& id : ids) EXPECT_NE(::kill(id.toInt(), 0), 0) << qPrintable(id);
}

} // namespace
