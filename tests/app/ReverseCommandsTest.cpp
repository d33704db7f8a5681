// Reverse engineering, cutting and the progress window reached from the main window's
// actions, with the program started as it starts from a folder of its own whose DLL/ holds
// the built plug-in and the test plug-in that reverses a fixed catalogue. The windows are
// answered as a user would: a row chosen, the login typed, a button pressed.
#include "Interface/MorvikInterface.h"
#include "dialogs/frmReverseItems.h"
#include "dialogs/frmReverseProgress.h"
#include "dialogs/frmReverseProperties.h"
#include "dialogs/frmSelectReverse.h"
#include "app/Startup.h"
#include "tests/app/StartedProgram.h"
#include "app/dmMain.h"
#include "app/frmMain.h"
#include "diagram/Entity.h"
#include "diagram/Relation.h"
#include "diagram/TextLabel.h"
#include "editor/VisualModel.h"
#include "editor/frmDesign.h"
#include "ui/Desktop.h"
#include "ui/MB.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace {

using Names = std::set<QString>;

// Answers the modal windows of reverse engineering and the message box as set here, and
// notes each window it answered.
class TUser : public QObject {
public:
  // The 10 ms repeating timer answers whatever modal window is up, so the answers arrive while an
  // action's modal loops run. A TUser must therefore exist before the action is triggered, and it
  // answers only as long as it lives.
  TUser() {
    connect(&timer, &QTimer::timeout, this, [this] { Answer(); });
    timer.start(10);
  }

  // This is the row to pick in the source list. If it is not below the number of offered rows, no
  // row is set and the button is still pressed.
  int SourceRow = 0;
  // This is typed as the data source at login, and it picks what the test plug-in answers. "v1"
  // gives V1Tables, "v2" gives a changed catalogue, and "fail-items" and "fail-result" make the
  // tests' two kinds of failure.
  QString DataSource = "v1";
  QString User = "sysdba";
  // Each flag chooses OK (true) or Cancel (false) at its own window: source choice, login, schemas
  // and items.
  bool ChooseSource = true, Login = true, Schemas = true, Items = true;

  // Each answered reverse window adds one entry, in order, so a full run reads "select", "login",
  // "schemas", "items". Boxes holds the text of each message box answered.
  QStringList Seen;
  QStringList Boxes;
  // The rows the source choice offered.
  int OfferedRows = -1;

private:
  // Each tick the active modal widget is compared by identity with the global form pointers.
  // Message boxes are recognised by qobject_cast instead, and with no modal window the tick does
  // nothing.
  void Answer() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (modal == frmSelectReverse) {
      Seen << "select";
      // When the list of only the model's sources is visible, as diff reverse shows it, that list
      // is used; otherwise the full list is used.
      QTreeWidget* list = frmSelectReverse->lvReverseOnly->isHidden() ? frmSelectReverse->lvReverse
                                                                      : frmSelectReverse->lvReverseOnly;
      OfferedRows = list->topLevelItemCount();
      // If the row is out of range, the current item stays as the window set it.
      if (SourceRow < OfferedRows) list->setCurrentItem(list->topLevelItem(SourceRow));
      (ChooseSource ? frmSelectReverse->btnOK : frmSelectReverse->btnCancel)->click();
    } else if (modal == frmReverseProperties) {
      Seen << "login";
      frmReverseProperties->edtDataSource->setText(DataSource);
      frmReverseProperties->edtName->setText(User);
      frmReverseProperties->edtPasswd->setText("masterkey");
      (Login ? frmReverseProperties->btnOK : frmReverseProperties->btnCancel)->click();
    } else if (modal == frmReverseItems) {
      // One window serves both steps, and a hidden btnSelectAllInAll marks the schema step. This
      // is how the tests see "schemas" come before "items".
      const bool schemas = frmReverseItems->btnSelectAllInAll->isHidden();
      Seen << (schemas ? "schemas" : "items");
      ((schemas ? Schemas : Items) ? frmReverseItems->btnOK : frmReverseItems->btnCancel)->click();
    } else if (auto* box = qobject_cast<TfMB*>(modal)) {
      Boxes << box->lMsg->text();
      // A message box is answered with its first button.
      box->Buttons().front()->click();
    }
  }

  QTimer timer;
};

// Notes what the progress window showed each time it was hidden: caption, steps done of
// the maximum, and the last step's text.
class TProgressWatch : public QObject {
public:
  // The filter sits on the single global progress window. The destructor removes it so the window
  // never calls a destroyed watcher.
  TProgressWatch() { frmReverseProgress->installEventFilter(this); }
  ~TProgressWatch() override { frmReverseProgress->removeEventFilter(this); }
  QStringList Hidden;
  int Shown = 0;

protected:
  // Show events are counted. Each Hide records, for example, "Objekty 3/3 ITEM": caption, step
  // count, maximum, then description. Returning false lets the event go on to the window.
  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() == QEvent::Show) ++Shown;
    if (Event->type() == QEvent::Hide) {
      const TMyProgressBar* p = frmReverseProgress->Progress();
      Hidden << QStringLiteral("%1 %2/%3 %4")
                    .arg(frmReverseProgress->windowTitle())
                    .arg(p->StepCount())
                    .arg(p->Max())
                    .arg(frmReverseProgress->lDescription->text());
    }
    return false;
  }
};

class Commands : public TStartedProgram {
protected:
  // This runs once for the suite. Both plug-ins are copied into DLL/ beside a program path inside
  // a temporary folder, and the program is started from there so its discovery finds them. A
  // failed ASSERT returns from this function before the program starts.
  static void SetUpTestSuite() {
    folder = new QTemporaryDir;
    ASSERT_TRUE(folder->isValid());
    ASSERT_TRUE(QDir(folder->path()).mkdir("DLL"));
    ASSERT_TRUE(QFile::copy(VARNE_PLUGIN_PATH, folder->filePath("DLL/varne.so")));
    ASSERT_TRUE(QFile::copy(REVERSE_PLUGIN, folder->filePath("DLL/reversetest.so")));
    startup = StartProgram(folder->filePath("morvik"));
  }
  // The started program is torn down first, and only then are its folder and plug-in copies
  // deleted.
  static void TearDownTestSuite() {
    TStartedProgram::TearDownTestSuite();
    delete folder;
    folder = nullptr;
  }
  // These checks run after the base teardown for every test, so a command that failed or was
  // cancelled must still have hidden the progress window and restored the cursor.
  void TearDown() override {
    TStartedProgram::TearDown();
    // However a command ended, the progress window is away and the cursor is normal.
    EXPECT_FALSE(frmReverseProgress->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
  static Names Tables(const TfrmDesign* d) {
    Names names;
    // A set is used so table order does not matter and equal names count once.
    for (int i = 0; i < d->Model->GetTableCount(); ++i) names.insert(d->Model->GetTable(i)->GetName());
    return names;
  }
  static Names Entities(const TfrmDesign* d) {
    Names names;
    for (TEntity* e : d->VisualModel->Entities) names.insert(e->Caption());
    return names;
  }
  // "PARENT>CHILD:label" per relation.
  static Names Relations(const TfrmDesign* d) {
    Names names;
    // An entity with CUSTOMER as base and ORDERS as target, with main label FK_ORDERS_CUSTOMER,
    // gives "CUSTOMER>ORDERS:FK_ORDERS_CUSTOMER". A relation without a label ends in ":".
    for (TRelation* r : d->VisualModel->Relations)
      names.insert(static_cast<TEntity*>(r->Base())->Caption() + ">" +
                   static_cast<TEntity*>(r->Target())->Caption() + ":" +
                   (r->MainLabel() ? r->MainLabel()->Caption() : QString()));
    return names;
  }

  static inline QTemporaryDir* folder = nullptr;
};

// This is what the test plug-in returns for data source "v1": three tables, with two foreign keys
// chaining them.
const Names V1Tables{"CUSTOMER", "ORDERS", "ITEM"};
const Names V1Relations{"CUSTOMER>ORDERS:FK_ORDERS_CUSTOMER", "ORDERS>ITEM:FK_ITEM_ORDERS"};

TEST_F(Commands, DiscoveryGivesTheSourceChoiceTheTestPluginsSources) {
  // Discovery at startup filled the full list with the test plug-in's two sources in this order.
  ASSERT_EQ(frmSelectReverse->lvReverse->topLevelItemCount(), 2);
  EXPECT_EQ(frmSelectReverse->lvReverse->topLevelItem(0)->text(0), "Katalog");
  EXPECT_EQ(frmSelectReverse->lvReverse->topLevelItem(1)->text(0), "Katalog bez voleb");
  EXPECT_EQ(ProgressWindow(), frmReverseProgress);
}

TEST_F(Commands, ReverseMakesANewSchemaWindowOfTheSourcesPlugin) {
  TUser user;
  TProgressWatch progress;
  dmMain->acReverse->trigger();
  Settle();
  EXPECT_EQ(user.Seen, (QStringList{"select", "login", "schemas", "items"}));
  EXPECT_EQ(user.OfferedRows, 2);
  ASSERT_EQ(frmMain->Designs().size(), 1u);
  TfrmDesign* d = frmMain->ActiveDesign();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->VisualModel->DLLFileName, "reversetest.so");
  EXPECT_EQ(d->VisualModel->DLLVersion, "0.1");
  EXPECT_EQ(Tables(d), V1Tables);
  EXPECT_EQ(Entities(d), V1Tables);
  EXPECT_EQ(Relations(d), V1Relations);
  EXPECT_TRUE(d->Modified());
  EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join("|"));
  // The plug-in's three queries reported to the progress window, each shown and hidden.
  EXPECT_EQ(progress.Hidden,
            (QStringList{"Schémata 1/1 PUBLIC", "Objekty 3/3 ITEM", "Načítání 5/5 FK_ITEM_ORDERS"}));
  // Three shows match the three recorded hides, one per query.
  EXPECT_EQ(progress.Shown, 3);
}

TEST_F(Commands, DiffReverseBringsTheActiveSchemaInLineWithASourceOfItsModel) {
  TUser user;
  dmMain->acReverse->trigger();
  Settle();
  ASSERT_EQ(frmMain->Designs().size(), 1u);
  TfrmDesign* d = frmMain->ActiveDesign();
  ASSERT_EQ(Entities(d), V1Tables);

  // Enabled states are recomputed only by UpdateActions, so it is called before acDiffReverse is
  // checked.
  dmMain->UpdateActions();
  ASSERT_TRUE(dmMain->acDiffReverse->isEnabled());
  user.Seen.clear();
  // "v2" drops ITEM and adds PRODUCT. FK_ITEM_ORDERS goes away and FK_ORDERS_PRODUCT appears,
  // pointing into ORDERS.
  user.DataSource = "v2";
  dmMain->acDiffReverse->trigger();
  Settle();
  EXPECT_EQ(user.Seen, (QStringList{"select", "login", "schemas", "items"}));
  // Only the sources of the schema's model were offered, and no window was added.
  EXPECT_FALSE(frmSelectReverse->lvReverseOnly->isHidden());
  EXPECT_EQ(user.OfferedRows, 2);
  ASSERT_EQ(frmMain->Designs().size(), 1u);
  const Names v2{"CUSTOMER", "ORDERS", "PRODUCT"};
  EXPECT_EQ(Tables(d), v2);
  EXPECT_EQ(Entities(d), v2);
  EXPECT_EQ(Relations(d), (Names{"CUSTOMER>ORDERS:FK_ORDERS_CUSTOMER", "PRODUCT>ORDERS:FK_ORDERS_PRODUCT"}));
  EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join("|"));
}

TEST_F(Commands, DiffReverseOnAModelWithoutReverseEngineeringSaysSo) {
  TUser user;
  // This is a design of the varne.so model, not of the test plug-in. After the source choice no
  // login follows; one message is shown, and the design stays empty and unmodified.
  TfrmDesign* d = dmMain->NewDesign("varne.so", "InterBase 6", "2.0");
  ASSERT_NE(d, nullptr);
  Settle();
  // The test plug-in's model has the same name, so its sources are offered.
  dmMain->acDiffReverse->trigger();
  Settle();
  EXPECT_EQ(user.Seen, QStringList{"select"});
  EXPECT_EQ(messages, QStringList{"Model tohoto schématu nenabízí reverse engineering."});
  EXPECT_TRUE(d->VisualModel->Entities.empty());
  EXPECT_FALSE(d->Modified());
}

TEST_F(Commands, CancelAtEachWindowChangesNothing) {
  struct Case {
    const char* Name;
    bool Source, Login, Schemas, Items;
    QStringList Seen;
    size_t Windows;
  };
  // Each case cancels at one window only. Cancelling the source choice leaves no design window,
  // while every later cancel leaves one empty window.
  const Case cases[] = {
      {"source", false, true, true, true, {"select"}, 0},
      {"login", true, false, true, true, {"select", "login"}, 1},
      {"schemas", true, true, false, true, {"select", "login", "schemas"}, 1},
      {"items", true, true, true, false, {"select", "login", "schemas", "items"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TUser user;
    user.ChooseSource = c.Source;
    user.Login = c.Login;
    user.Schemas = c.Schemas;
    user.Items = c.Items;
    dmMain->acReverse->trigger();
    Settle();
    EXPECT_EQ(user.Seen, c.Seen);
    // The new window stays as it was made: no tables, no elements, not modified.
    ASSERT_EQ(frmMain->Designs().size(), c.Windows);
    for (TfrmDesign* d : frmMain->Designs()) {
      EXPECT_TRUE(Tables(d).empty());
      EXPECT_TRUE(d->VisualModel->Entities.empty());
      EXPECT_FALSE(d->Modified());
      // Closing every window here lets the next case start with none.
      d->CloseWithoutQuery();
    }
    Settle();
    EXPECT_FALSE(frmReverseProgress->isVisible());
  }
  EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join("|"));
}

TEST_F(Commands, FailuresAreShownAndTheProgramGoesOn) {
  // A failing query: the plug-in's text in the message display.
  {
    TUser user;
    // Here the schema query succeeds and the items query fails. The failure text goes to the
    // message display, and the new window stays empty.
    user.DataSource = "fail-items";
    dmMain->acReverse->trigger();
    Settle();
    EXPECT_EQ(user.Seen, (QStringList{"select", "login", "schemas"}));
    EXPECT_EQ(messages, QStringList{"Dotaz na objekty selhal: table locked"});
    ASSERT_EQ(frmMain->Designs().size(), 1u);
    EXPECT_TRUE(frmMain->Designs()[0]->VisualModel->Entities.empty());
    EXPECT_FALSE(frmReverseProgress->isVisible());
  }
  // Any other failure leaves the action's handler as a message box.
  {
    TUser user;
    // This failure comes back as a message box answered by TUser, not through the message display.
    user.DataSource = "fail-result";
    dmMain->acReverse->trigger();
    Settle();
    EXPECT_EQ(user.Boxes, QStringList{"Spojení přerušeno"});
    EXPECT_FALSE(frmReverseProgress->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
}

TEST_F(Commands, CutPutsTheSelectionOnTheClipboardAndPasteBringsItBack) {
  TfrmDesign* d = dmMain->NewDesign("varne.so", "InterBase 6", "2.0");
  ASSERT_NE(d, nullptr);
  Settle();
  dmMain->SetTool(toolEntity);
  TEntity* customer = d->CreateEntityAt(ui::TMouseButton::mbLeft, 40, 40);
  dmMain->SetTool(toolEntity);
  TEntity* other = d->CreateEntityAt(ui::TMouseButton::mbLeft, 400, 40);
  ASSERT_TRUE(customer && other);
  // The table is named and then bound again so the entity shows the name. The entity's own name is
  // kept so the test can check that the cut removed its component from the desktop.
  customer->Table()->SetName("CUSTOMER");
  d->BindEntityToTable(customer, customer->Table());
  const QString name = customer->Name();
  // Clearing the modified flag and the clipboard first means both the modified state and the
  // clipboard text after the cut come from the cut alone.
  d->SetModified(false, mkNothing);
  d->ClearSelection();
  d->Select(customer);
  QApplication::clipboard()->clear();
  dmMain->UpdateActions();
  ASSERT_TRUE(dmMain->acCut->isEnabled());

  dmMain->acCut->trigger();
  EXPECT_TRUE(QApplication::clipboard()->text().contains("CUSTOMER"));
  EXPECT_EQ(d->VisualModel->Entities, std::vector<TEntity*>{other});
  EXPECT_EQ(d->Desktop->FindComponent(name), nullptr);
  EXPECT_EQ(Tables(d), Names{other->Caption()});
  EXPECT_FALSE(d->HasSelection());
  EXPECT_TRUE(d->Modified());
  dmMain->UpdateActions();
  EXPECT_FALSE(dmMain->acCut->isEnabled());

  // The watcher is made after the cut, so it counts only the paste's showing of the progress
  // window.
  TProgressWatch progress;
  ASSERT_TRUE(dmMain->acPaste->isEnabled());
  dmMain->acPaste->trigger();
  EXPECT_EQ(Entities(d), (Names{"CUSTOMER", other->Caption()}));
  EXPECT_EQ(Tables(d), (Names{"CUSTOMER", other->Caption()}));
  EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join("|"));
  // The paste showed the progress window and took it away again.
  EXPECT_EQ(progress.Shown, 1);
  EXPECT_EQ(progress.Hidden.size(), 1);
}

TEST_F(Commands, SavingAndLoadingReportToTheProgressWindow) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TfrmDesign* d = dmMain->NewDesign("varne.so", "InterBase 6", "2.0");
  ASSERT_NE(d, nullptr);
  Settle();
  dmMain->SetTool(toolEntity);
  ASSERT_NE(d->CreateEntityAt(ui::TMouseButton::mbLeft, 40, 40), nullptr);
  const QString file = dir.filePath("schema.xml");
  // Save As takes the name from this function, so no file dialog appears.
  dmMain->AskSaveSchemeName = [file](const QString&) { return file; };

  TProgressWatch progress;
  dmMain->acSaveAs->trigger();
  ASSERT_TRUE(QFile::exists(file));
  dmMain->OpenFile(file);
  Settle();
  EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join("|"));
  EXPECT_EQ(frmMain->Designs().size(), 2u);
  // Saving and loading each hid the window once, and both reached 7 of 7 steps.
  EXPECT_EQ(progress.Hidden, (QStringList{"Ukládání schématu 7/7 Fyzické uložení souboru na disk",
                                          "Načítání schématu 7/7 Relace"}));

  // A load that fails hides the window too (this file fails as it is read).
  const QString bad = dir.filePath("bad.xml");
  // Content that is not a schema makes the load stop at step 1 of 7, with one message shown.
  QFile f(bad);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a schema");
  f.close();
  progress.Hidden.clear();
  dmMain->OpenFile(bad);
  Settle();
  ASSERT_EQ(progress.Hidden.size(), 1);
  EXPECT_TRUE(progress.Hidden[0].startsWith("Načítání schématu 1/7")) << qPrintable(progress.Hidden[0]);
  EXPECT_EQ(messages.size(), 1);
}

} // namespace
