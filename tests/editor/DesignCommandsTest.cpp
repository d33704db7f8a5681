// The schema-wide commands on a window bound to the real plug-in: the model check with its
// error list, generating the script with the question about findings, a failed generation,
// the documentation path and its viewer, and the arrangement. The generated script of a
// drawn schema runs on a real Firebird database.
#include "FakeBrowserHost.h"
#include "tests/support/FakeDesignHost.h"
#include "tests/support/ShownDesign.h"

#include "Interface/MorvikInterface.h"
#include "diagram/Entity.h"
#include "diagram/Note.h"
#include "diagram/Relation.h"
#include "diagram/ScrolledScrollBox.h"
#include "editor/DesignSamples.h"
#include "editor/VisualModel.h"
#include "editor/frmDesign.h"
#include "editor/frmErrorBrowser.h"
#include "tests/support/FakeKind.h"
#include "tests/support/FakeModel.h"
#include "tests/support/FirebirdRunner.h"
#include "tests/support/PluginModel.h"
#include "ui/MB.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

namespace {

// A model whose script cannot be made.
class TFailingModel : public fake::TFakeModel {
public:
  using fake::TFakeModel::TFakeModel;
  // Generate always throws, so GenerateScript's failure path can be exercised with a model that
  // otherwise behaves like the fake.
  const char* Generate() override { throw std::runtime_error("Došlo místo na disku."); }
};

// What a message box showed.
struct TShownBox {
  // The text of the box's message label; Caption holds its window title.
  QString Text;
  QString Caption;
};

class DesignCommands : public ::testing::Test {
protected:
  void SetUp() override {
    // The samples become current before the window is created, and TearDown destroys the window
    // before clearing them, so the window never outlives the samples it may use.
    TDesignSamples::SetCurrent(&samples);
    design = std::make_unique<TfrmDesign>(&host);
    ASSERT_TRUE(BindAndShow(*design, 800, 600)) << qPrintable(design->LoadError);
    // The error list of the window, hidden until a check finds something.
    if (!design->ErrorBrowser) {
      browserHost.Model = design->Model;
      // An error list is attached only when binding made none. It uses a fake browser host that
      // sees the same model, and it stays hidden so the tests can tell when a check brings it up.
      design->ErrorBrowser = new TfrmErrorBrowser(&browserHost, nullptr, design.get());
      design->ErrorBrowser->hide();
    }
  }
  void TearDown() override {
    design.reset();
    TDesignSamples::SetCurrent(nullptr);
  }

  // Runs Command; a message box it shows is answered with Answer. Returns what the box showed,
  // or nothing when no box came up.
  std::optional<TShownBox> Answering(int Answer, const std::function<void()>& Command) {
    std::optional<TShownBox> shown;
    // A zero-delay single shot fires only once an event loop runs, which a modal box's own loop
    // provides. The timer then records the box and closes it with done(Answer), so Command returns
    // as if the user had clicked. The lambda writes into shown by reference, and processEvents
    // below runs a still-pending timer before shown goes out of scope.
    QTimer::singleShot(0, [&] {
      // Only a modal TfMB is answered; with any other modal widget, or none, shown stays empty.
      if (auto* box = qobject_cast<TfMB*>(QApplication::activeModalWidget())) {
        shown = TShownBox{box->lMsg->text(), box->windowTitle()};
        box->done(Answer);
      }
    });
    Command();
    // A box that was never shown leaves the timer to run here, finding nothing.
    QApplication::processEvents();
    return shown;
  }

  void Drag(QPoint From, QPoint To) {
    // A press, a move at the midpoint, a move at the end and a release, with the left button held
    // through both moves as a real drag reports it. For example, From (20,20) and To (160,120)
    // give a midpoint of (90,70).
    SendMouse(*design, QEvent::MouseButtonPress, From, Qt::LeftButton, Qt::LeftButton);
    SendMouse(*design, QEvent::MouseMove, (From + To) / 2, Qt::NoButton, Qt::LeftButton);
    SendMouse(*design, QEvent::MouseMove, To, Qt::NoButton, Qt::LeftButton);
    SendMouse(*design, QEvent::MouseButtonRelease, To, Qt::LeftButton, Qt::NoButton);
  }
  TEntity* DrawEntity(QPoint From, QPoint To) {
    host.CurrentTool = toolEntity;
    Drag(From, To);
    // The last entity of the visual model is taken to be the one this drag just drew.
    return design->VisualModel->Entities.back();
  }
  TRelation* DrawRelation(TEntity* From, TEntity* To) {
    host.CurrentTool = toolRelation;
    // The drag starts and ends 10 pixels inside each entity's top-left corner, so both ends fall
    // on the boxes.
    Drag(QPoint(From->Left() + 10, From->Top() + 10), QPoint(To->Left() + 10, To->Top() + 10));
    return design->VisualModel->Relations.back();
  }

  // Two tables with columns and a reference with one pair, drawn and then set through the
  // plug-in objects: a schema without findings.
  void DrawOrders() {
    // The boxes span 20 to 160 and 300 to 440, leaving free desktop between them for the relation
    // drag.
    TEntity* customer = DrawEntity(QPoint(20, 20), QPoint(160, 120));
    TEntity* order = DrawEntity(QPoint(300, 20), QPoint(440, 120));
    TRelation* places = DrawRelation(customer, order);
    Morvik::TModel* model = design->Model;
    customer->Table()->SetName("CUSTOMER");
    // Both ID columns are keys, and the one pair links the customer's ID to the order's
    // CUSTOMER_ID, so the reference is complete and the check finds nothing.
    SchemaTest::AddColumn(model, customer->Table(), {"ID", "INTEGER", {}, {}, true});
    SchemaTest::AddColumn(model, customer->Table(), {"NAME", "VARCHAR", {{"Length", "40"}}});
    order->Table()->SetName("ORDERS");
    SchemaTest::AddColumn(model, order->Table(), {"ID", "INTEGER", {}, {}, true});
    SchemaTest::AddColumn(model, order->Table(), {"CUSTOMER_ID", "INTEGER"});
    places->Reference()->SetName("FK_ORDERS_CUSTOMER");
    places->Reference()->AddPair(SchemaTest::FindColumn(customer->Table(), "ID"),
                                 SchemaTest::FindColumn(order->Table(), "CUSTOMER_ID"));
  }

  TDesignSamples samples;
  FakeDesignHost host;
  TFakeBrowserHost browserHost;
  std::unique_ptr<TfrmDesign> design;
};

TEST_F(DesignCommands, CleanSchemaIsGeneratedWithoutQuestionAndItsScriptRunsInFirebird) {
  DrawOrders();
  // A check with no findings still shows a box, leaves the error list hidden and records when the
  // check ran.
  const auto check = Answering(mrOk, [&] { design->CheckModelCommand(); });
  ASSERT_TRUE(check);
  EXPECT_EQ(check->Caption, "Kontrola chyb");
  EXPECT_EQ(check->Text, "Kontrola chyb ukončena, nebyla nalezena žádná chyba.");
  EXPECT_TRUE(design->ErrorBrowser->isHidden());
  EXPECT_TRUE(design->VisualModel->CheckedAt.isValid());

  // The flag is cleared first so the later assertion can show that generating does not set it.
  design->SetModified(false, mkNothing);
  const auto question = Answering(mrYes, [&] { design->GenerateScript(); });
  // The streamed text is evaluated only when the expectation fails, which is exactly when question
  // holds a box, so the dereference is reached only with a value.
  EXPECT_FALSE(question) << qPrintable(question->Text);
  ASSERT_EQ(host.Scripts.size(), 1);
  EXPECT_EQ(host.ScriptCaptions[0], "Vygenerovaný skript");
  const QString script = design->VisualModel->Script;
  EXPECT_EQ(host.Scripts[0], script);
  EXPECT_TRUE(script.contains("CREATE TABLE CUSTOMER")) << qPrintable(script);
  EXPECT_TRUE(script.contains("FK_ORDERS_CUSTOMER")) << qPrintable(script);
  // Generating changes nothing that is saved.
  EXPECT_FALSE(design->Modified());
  EXPECT_TRUE(host.Joined.isEmpty());

  // ShowScript sends the stored script to the host again, under a caption that names the scheme.
  design->ShowScript();
  ASSERT_EQ(host.Scripts.size(), 2);
  EXPECT_EQ(host.Scripts[1], script);
  EXPECT_EQ(host.ScriptCaptions[1],
            "Vygenerovaný skript projektu \"" + design->VisualModel->SchemeName + "\"");

  // The script runs on a fresh Firebird database. Extracting the metadata afterwards shows the
  // tables and the foreign key as the database stored them.
  SchemaTest::FirebirdDatabase db;
  const SchemaTest::ProcessResult run = db.RunScript(script.toStdString(), false);
  ASSERT_EQ(run.exitCode, 0) << run.output << "\n" << script.toStdString();
  const SchemaTest::ProcessResult extracted = db.Extract();
  ASSERT_EQ(extracted.exitCode, 0) << extracted.output;
  EXPECT_NE(extracted.output.find("CREATE TABLE CUSTOMER"), std::string::npos) << extracted.output;
  EXPECT_NE(extracted.output.find("CREATE TABLE ORDERS"), std::string::npos) << extracted.output;
  EXPECT_NE(extracted.output.find("FK_ORDERS_CUSTOMER FOREIGN KEY (CUSTOMER_ID) REFERENCES CUSTOMER (ID)"),
            std::string::npos)
      << extracted.output;
}

TEST_F(DesignCommands, FindingsAskFirstAndNoKeepsThePreviousScript) {
  // A table without columns is a finding.
  DrawEntity(QPoint(20, 20), QPoint(160, 120));
  // Seeding Script with a marker shows whether a refused or failed generation leaves the stored
  // script untouched.
  design->VisualModel->Script = "previous";
  const auto no = Answering(mrNo, [&] { design->GenerateScript(); });
  ASSERT_TRUE(no);
  // The count is read after the question, so the number in the question's text is compared with
  // the findings that the check left.
  const int count = design->ErrorCount();
  ASSERT_GT(count, 0);
  EXPECT_EQ(no->Text, "Projekt obsahuje chyby (celkem " + QString::number(count) +
                          ").\nPřejete si přesto vygenerovat skript?");
  EXPECT_EQ(no->Caption, "Projekt obsahuje chyby");
  EXPECT_EQ(design->VisualModel->Script, "previous");
  EXPECT_TRUE(host.Scripts.isEmpty());
  // Findings bring the hidden error list up, docked at the bottom.
  EXPECT_FALSE(design->ErrorBrowser->isHidden());
  EXPECT_EQ(design->ErrorBrowser->parentWidget(), design->pnBottomDock);

  // Answering yes generates despite the findings, replaces the marker and hands the new script to
  // the host.
  const auto yes = Answering(mrYes, [&] { design->GenerateScript(); });
  ASSERT_TRUE(yes);
  ASSERT_EQ(host.Scripts.size(), 1);
  EXPECT_NE(design->VisualModel->Script, "previous");
  EXPECT_EQ(host.Scripts[0], design->VisualModel->Script);
}

TEST_F(DesignCommands, FailedGenerationIsReportedAndKeepsThePreviousScript) {
  DrawOrders();
  design->VisualModel->Script = "previous";
  FakeKind kind;
  TFailingModel failing(kind);
  Morvik::TModel* bound = design->Model;
  // The failing fake replaces the bound model for this one call and is put back right after, so
  // the bound plug-in model is in place again when the fixture tears down.
  design->Model = &failing;
  const auto box = Answering(mrYes, [&] { design->GenerateScript(); });
  design->Model = bound;
  EXPECT_FALSE(box);
  // The failure is reported as a single host message, a fixed line followed by the exception's
  // text on a new line, and no modal box appears.
  EXPECT_EQ(host.Joined, QStringList{"Chyba při generování skriptu.\nDošlo místo na disku."});
  EXPECT_TRUE(host.Scripts.isEmpty());
  EXPECT_EQ(design->VisualModel->Script, "previous");
  // The busy cursor went back.
  ASSERT_FALSE(host.BusyCalls.empty());
  EXPECT_FALSE(host.BusyCalls.back());
}

TEST_F(DesignCommands, DocumentationOpensOnlyAnExistingLocalHtmlFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString index = dir.filePath("site/index.html");
  QDir().mkpath(dir.filePath("site"));
  for (const QString& name : {index, dir.filePath("tool.html"), dir.filePath("notes.txt")}) {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html></html>");
  }
  // Giving the owner execute permission makes this file a program despite its .html name, and the
  // case list expects it to be refused.
  QFile(dir.filePath("tool.html")).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  struct Case {
    const char* What;
    QString Path;
    bool Opens;
  };
  // Only an absolute path to an existing, non-executable .html file opens, and it reaches the host
  // as a local-file URL. Every other case shows the same error box and opens nothing.
  const Case cases[] = {
      {"the site's index", index, true},
      {"a missing file", dir.filePath("site/gone.html"), false},
      {"a folder", dir.filePath("site"), false},
      {"a web address", "http://example.com/index.html", false},
      {"a file address", "file://" + index, false},
      {"a relative path", "site/index.html", false},
      {"a program", dir.filePath("tool.html"), false},
      {"another kind of file", dir.filePath("notes.txt"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Opened is cleared each round, so a count of one belongs to the current case.
    host.Opened.clear();
    design->VisualModel->DocumentationPath = c.Path;
    const auto box = Answering(mrOk, [&] { design->ShowDocumentation(); });
    if (c.Opens) {
      EXPECT_FALSE(box);
      ASSERT_EQ(host.Opened.size(), 1u);
      EXPECT_EQ(host.Opened[0], QUrl::fromLocalFile(index));
    } else {
      EXPECT_TRUE(host.Opened.empty());
      ASSERT_TRUE(box);
      EXPECT_EQ(box->Text, "Nemohu spustit prohlížeč HTML souborů.");
      EXPECT_EQ(box->Caption, "Chyba!");
    }
  }
  // A viewer that fails to start is reported too.
  host.OpenSucceeds = false;
  design->VisualModel->DocumentationPath = index;
  const auto failed = Answering(mrOk, [&] { design->ShowDocumentation(); });
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->Text, "Nemohu spustit prohlížeč HTML souborů.");
  // Before any documentation was generated nothing happens.
  host.Opened.clear();
  design->VisualModel->DocumentationPath.clear();
  // An empty path shows no box and opens nothing.
  EXPECT_FALSE(Answering(mrOk, [&] { design->ShowDocumentation(); }));
  EXPECT_TRUE(host.Opened.empty());
}

TEST_F(DesignCommands, NewDocumentationPathMarksTheSchemaModified) {
  design->SetModified(false, mkNothing);
  // The dialog is shown on every call. Only a path that differs from the stored one sets the
  // modified flag, and repeating the same path leaves it clear.
  design->DocumentationProperties();
  EXPECT_EQ(host.DocumentationDialogs, 1);
  EXPECT_FALSE(design->Modified());
  host.DocumentationPath = "/tmp/site/index.html";
  design->DocumentationProperties();
  EXPECT_EQ(design->VisualModel->DocumentationPath, "/tmp/site/index.html");
  EXPECT_TRUE(design->Modified());
  // The same path again changes nothing.
  design->SetModified(false, mkNothing);
  design->DocumentationProperties();
  EXPECT_FALSE(design->Modified());
}

TEST_F(DesignCommands, ArrangeAsksThenStartsAtFullSizeFromTheTopLeftCorner) {
  TEntity* entity = DrawEntity(QPoint(200, 200), QPoint(340, 300));
  // The zoom and horizontal scroll are changed first so the test can see Arrange reset them to
  // 1000 and 0.
  design->SetZoomCentered(2000);
  design->sbxDesktop->SetHorzPosition(300);
  design->SetModified(false, mkNothing);
  // Refusing the question leaves the zoom at 2000 and the schema unmodified.
  const auto no = Answering(mrNo, [&] { design->Arrange(); });
  ASSERT_TRUE(no);
  EXPECT_EQ(no->Text, "Opravdu si přejete přerovnat schéma?");
  EXPECT_EQ(design->Zoom(), 2000);
  EXPECT_FALSE(design->Modified());

  // Accepting resets the zoom and scroll, clears the selection and marks the schema modified.
  EXPECT_TRUE(Answering(mrYes, [&] { design->Arrange(); }));
  EXPECT_EQ(design->Zoom(), 1000);
  EXPECT_EQ(design->sbxDesktop->HorzPosition(), 0);
  EXPECT_EQ(design->sbxDesktop->VertPosition(), 0);
  EXPECT_TRUE(design->Modified());
  EXPECT_TRUE(design->Selection.empty());
  // The one box went to the top-left corner.
  EXPECT_LT(entity->Left(), 200);
  EXPECT_LT(entity->Top(), 200);
}

} // namespace
