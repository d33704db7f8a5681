// The entity and attribute dialogs on entities of a schema window bound to the built
// plug-in: what OK, Apply and Cancel leave in the plug-in table and on the entity, the
// column list's buttons, the attribute dialog's refusals and the jump to a finding.
#include "DialogFixture.h"

#include "dialogs/fraParamEdit.h"
#include "dialogs/frmAttribute.h"
#include "dialogs/frmEntityProperties.h"
#include "diagram/Attributes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace dialogtest;
using Morvik::TCheckRecord;

namespace {

// Each test gets a fresh CUSTOMER entity at (20, 20) and one dialog object that every Run in that
// test reuses. The table field is the plug-in table behind the entity, and it is checked after the
// dialog closes. The expectations rely on the table starting with two columns: ID, a key of type
// INTEGER, and NAME, of type VARCHAR.
class EntityDialog : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    entity = NewEntity(20, 20, "CUSTOMER");
    table = entity->Table();
  }
  // Runs the dialog with Steps done inside it.
  bool Run(std::function<void()> Steps, const TCheckRecord* Record = nullptr) {
    // Execute blocks in the dialog's own event loop, so the steps are queued on a zero timer and
    // run once that loop spins. Run returns what Execute reports: true after OK, or after an
    // earlier Apply; false after a plain Cancel.
    QTimer::singleShot(0, [Steps] { Steps(); });
    // Record, when given, is the finding the dialog moves to as it opens.
    return dialog.Execute(entity, Model(), Record);
  }
  // New in the column list, the attribute dialog answered with Name and Type.
  void AddColumn(const QString& Name, const QString& Type, bool Key = false) {
    // The answer is set up before the click, because the click opens the attribute dialog and
    // returns only after that dialog has closed.
    AnswerNext([Name, Type, Key, this](QWidget* W) {
      ASSERT_EQ(W, dialog.frmAttribute);
      // This is the title of the New path; Edit shows a different title, which the refusal case
      // checks.
      EXPECT_EQ(W->windowTitle(), QStringLiteral("Nový atribut"));
      dialog.frmAttribute->edtName->setText(Name);
      dialog.frmAttribute->chbxKey->setChecked(Key);
      // The type is chosen by its text, so Type must be one of the entries the combo box lists.
      dialog.frmAttribute->cbxType->setCurrentText(Type);
      dialog.frmAttribute->btnOK->click();
    });
    dialog.btnNew->click();
  }
  // The colour is read from column 0's foreground.
  QColor RowColor(int Row) const { return dialog.lvAttribute->topLevelItem(Row)->foreground(0).color(); }

  TfrmEntityProperties dialog;
  TEntity* entity = nullptr;
  Morvik::TTable* table = nullptr;
};

// Green marks rows added during this run of the dialog and not yet stored; Blue marks columns the
// table already has.
const QColor Green = QColor(0, 0x80, 0);
const QColor Blue = QColor(0, 0, 0xFF);

TEST_F(EntityDialog, OkStoresNameNoteColumnsAndTheBoxIntoTableAndEntity) {
  const bool stored = Run([this] {
    EXPECT_EQ(dialog.edtName->text(), "CUSTOMER");
    EXPECT_TRUE(dialog.chbxShowAttributes->isChecked());
    EXPECT_EQ(ColumnTexts(dialog.lvAttribute), QStringList({"ID", "NAME"}));
    EXPECT_EQ(ColumnTexts(dialog.lvAttribute, 1), QStringList({"K", ""}));
    EXPECT_EQ(ColumnTexts(dialog.lvAttribute, 2), QStringList({"INTEGER", "VARCHAR"}));
    EXPECT_EQ(RowColor(0), Blue);
    EXPECT_FALSE(dialog.pgcEntity->isTabVisible(dialog.pgcEntity->indexOf(dialog.tsError)));
    dialog.edtName->setText("CLIENT");
    dialog.mmNote->setPlainText("Zákazníci");
    dialog.chbxShowAttributes->setChecked(false);
    AddColumn("EMAIL", "VARCHAR", true);
    EXPECT_EQ(ColumnTexts(dialog.lvAttribute), QStringList({"ID", "NAME", "EMAIL"}));
    EXPECT_EQ(RowColor(2), Green);
    // Row 1 is NAME, so after Delete and OK the table keeps ID and EMAIL, and EMAIL is now column
    // 1.
    dialog.SelectRow(1);
    dialog.btnDelete->click();
    dialog.btnOK->click();
  });
  EXPECT_TRUE(stored);
  EXPECT_STREQ(table->GetName(), "CLIENT");
  EXPECT_STREQ(table->GetComment(), "Zákazníci");
  EXPECT_EQ(ColumnNames(table), QStringList({"ID", "EMAIL"}));
  EXPECT_TRUE(table->GetColumn(1)->GetKey());
  EXPECT_STREQ(table->GetColumn(1)->GetDataType()->GetName(), "VARCHAR");
  EXPECT_EQ(entity->Caption(), "CLIENT");
  EXPECT_FALSE(entity->DrawAll());
  EXPECT_EQ(AttributeNames(entity), QStringList({"ID", "EMAIL"}));
  // A Value of 1 goes with the key box that AddColumn ticked, and Property carries the type name.
  EXPECT_EQ(entity->Attributes()->Items()[1].Value, 1);
  EXPECT_EQ(entity->Attributes()->Items()[1].Property, "VARCHAR");
  // After OK the dialog still counts the one deleted column, and its mirror is gone.
  EXPECT_EQ(dialog.DeletedColumns().Count(), 1);
  EXPECT_EQ(dialog.Mirror(), nullptr);
}

TEST_F(EntityDialog, CancelLeavesTableAndEntityAsTheyWere) {
  const bool stored = Run([this] {
    dialog.edtName->setText("CLIENT");
    dialog.chbxShowAttributes->setChecked(false);
    AddColumn("EMAIL", "VARCHAR");
    dialog.SelectRow(0);
    dialog.btnDelete->click();
    dialog.btnCancel->click();
  });
  EXPECT_FALSE(stored);
  EXPECT_STREQ(table->GetName(), "CUSTOMER");
  EXPECT_EQ(ColumnNames(table), QStringList({"ID", "NAME"}));
  EXPECT_EQ(entity->Caption(), "CUSTOMER");
  EXPECT_TRUE(entity->DrawAll());
  EXPECT_EQ(AttributeNames(entity), QStringList({"ID", "NAME"}));
  // Nothing reaches the table or the entity on Cancel, and the deleted-column count is cleared
  // too.
  EXPECT_TRUE(dialog.DeletedColumns().Empty());
}

TEST_F(EntityDialog, ApplyThenCancelReportsTheStoreAndNewRowsTurnBlue) {
  const bool stored = Run([this] {
    dialog.edtName->setText("CLIENT");
    AddColumn("EMAIL", "VARCHAR");
    EXPECT_EQ(RowColor(2), Green);
    // Apply stores while the dialog stays open. The EMAIL row turns Blue because the table now
    // holds it.
    dialog.btnApply->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(RowColor(2), Blue);
    EXPECT_STREQ(table->GetName(), "CLIENT");
    // Cancel drops this later rename, yet Run still returns true because Apply had already stored.
    dialog.edtName->setText("LATER");
    dialog.btnCancel->click();
  });
  EXPECT_TRUE(stored);
  EXPECT_STREQ(table->GetName(), "CLIENT");
  EXPECT_EQ(ColumnNames(table), QStringList({"ID", "NAME", "EMAIL"}));
  EXPECT_EQ(entity->Caption(), "CLIENT");
}

// At the size the dialog opens with, and at its least size, the three columns fit the list:
// nothing scrolls sideways and every heading shows whole.
TEST_F(EntityDialog, TheAttributeColumnsFitTheList) {
  // A long column name gives the width check a wide cell to fit, next to the short ones.
  plugin::AddColumn(Model(), table, "DELIVERY_ADDRESS", "VARCHAR", "100");
  Run([this] {
    dialog.pgcEntity->setCurrentWidget(dialog.tsAttribute);
    ExpectColumnsFit(&dialog, dialog.lvAttribute, {dialog.size(), dialog.minimumSize()});
    dialog.btnCancel->click();
  });
}

TEST_F(EntityDialog, RowButtonsMoveAndDeleteAndKeepASelection) {
  plugin::AddColumn(Model(), table, "CITY", "VARCHAR", "20");
  Run([this] {
    // Up on the first and Down on the last row do nothing.
    dialog.SelectRow(0);
    // Up on row 0 and Down on row 2 change nothing, so the order stays ID, NAME, CITY with row 2
    // still selected.
    dialog.btnUp->click();
    dialog.SelectRow(2);
    dialog.btnDown->click();
    EXPECT_EQ(ColumnTexts(dialog.lvAttribute), QStringList({"ID", "NAME", "CITY"}));
    // With row 2 selected, Up swaps CITY and NAME, and the selection follows CITY to row 1.
    dialog.btnUp->click();
    EXPECT_EQ(ColumnTexts(dialog.lvAttribute), QStringList({"ID", "CITY", "NAME"}));
    EXPECT_EQ(dialog.SelectedRow(), 1);
    dialog.SelectRow(0);
    dialog.btnDown->click();
    EXPECT_EQ(ColumnTexts(dialog.lvAttribute), QStringList({"CITY", "ID", "NAME"}));
    EXPECT_EQ(dialog.SelectedRow(), 1);
    // Deleting the last row selects the new last row; the only row leaves none.
    dialog.SelectRow(2);
    // With three rows and row 2 selected, each Delete removes the selected row and selects the new
    // last one. Three rows with row 2 selected become two with row 1 selected, then one with row
    // 0, then none with -1.
    dialog.btnDelete->click();
    EXPECT_EQ(dialog.SelectedRow(), 1);
    dialog.btnDelete->click();
    EXPECT_EQ(dialog.SelectedRow(), 0);
    dialog.btnDelete->click();
    EXPECT_EQ(dialog.SelectedRow(), -1);
    dialog.btnDelete->click(); // nothing selected: nothing happens
    dialog.btnOK->click();
  });
  // OK after every row was deleted leaves the table and the entity with no columns at all.
  EXPECT_EQ(table->GetColumnCount(), 0);
  EXPECT_EQ(entity->Attributes()->Count(), 0);
}

// The selected row is drawn so that it can be read, in the focused list and after the focus
// left it, after New and after Delete; the other rows keep their colours and the grid. Under
// the attribute dialog that a finding opens, the list's window is inactive and its row is
// read the same.
TEST_F(EntityDialog, TheSelectedRowCanBeReadFocusedOrNot) {
  plugin::AddColumn(Model(), table, "CITY", "VARCHAR", "20");
  Run([this] {
    dialog.pgcEntity->setCurrentWidget(dialog.tsAttribute);
    QTreeWidget* list = dialog.lvAttribute;
    QApplication::processEvents();
    ClickRowAndLeave(list, 1);
    EXPECT_EQ(dialog.SelectedRow(), 1);
    // Row 0, which is not selected, keeps its Blue stored-column colour while row 1 holds the
    // selection.
    ExpectRowDrawnIn(list, 0, Blue);

    AddColumn("EMAIL", "VARCHAR");
    // New appends EMAIL as row 3, drawn Green, and leaves the selection on row 1.
    ExpectSelectionReadable(list, 1, "after New");
    ExpectRowDrawnIn(list, 3, Green);

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->topLevelItem(3)).center());
    // Deleting the last row, row 3, moves the selection to the new last row, 2.
    dialog.btnDelete->click();
    EXPECT_EQ(dialog.SelectedRow(), 2);
    ExpectSelectionReadable(list, 2, "after Delete");
    dialog.btnCancel->click();
  });

  // A finding on column 1's Name opens the attribute dialog over the entity dialog, so the entity
  // dialog is not the active window while the handler runs.
  const TCheckRecord onColumn = Finding({{TCheckRecord::ltTable, 0}, {TCheckRecord::ltColumn, 1}}, "Name");
  bool opened = false;
  Run(
      [this, &opened] {
        AnswerNext([this, &opened](QWidget* W) {
          opened = W == dialog.frmAttribute;
          EXPECT_FALSE(dialog.isActiveWindow());
          ExpectSelectionReadable(dialog.lvAttribute, 1, "under the attribute dialog");
          dialog.frmAttribute->btnCancel->click();
          // The entity dialog's Cancel is queued so that it runs only after the attribute dialog's
          // modal loop has returned.
          QTimer::singleShot(0, [this] { dialog.btnCancel->click(); });
        });
      },
      &onColumn);
  EXPECT_TRUE(opened);
}

TEST_F(EntityDialog, AttributeDialogRefusesAnEmptyOrTakenNameAndCancelDropsTheNewColumn) {
  QStringList shown;
  Run([this, &shown] {
    // A new column named like an existing one in other capitals; then an empty name.
    AnswerNext([this, &shown](QWidget*) {
      TfrmAttribute* a = dialog.frmAttribute;
      // "id" differs from the existing ID only in case, and it is refused. AnswerMessage records
      // each message text into shown, in the order the messages come.
      a->edtName->setText("id");
      AnswerMessage(shown);
      a->btnOK->click();
      EXPECT_TRUE(a->isVisible());
      a->edtName->clear();
      AnswerMessage(shown);
      a->btnOK->click();
      EXPECT_TRUE(a->isVisible());
      // After the empty-name refusal, the type page is current while the attribute dialog stays
      // open.
      EXPECT_EQ(a->pcAttribute->currentWidget(), a->tsType);
      a->btnCancel->click();
    });
    dialog.btnNew->click();
    // Cancel in the attribute dialog drops the new column, so the list keeps its two rows.
    EXPECT_EQ(ColumnTexts(dialog.lvAttribute), QStringList({"ID", "NAME"}));
    // Renaming a column to its own name in other capitals is accepted.
    dialog.SelectRow(1);
    AnswerNext([this](QWidget*) {
      TfrmAttribute* a = dialog.frmAttribute;
      EXPECT_EQ(a->windowTitle(), QStringLiteral("Úprava atributu"));
      EXPECT_EQ(a->edtName->text(), "NAME");
      EXPECT_EQ(a->cbxType->currentText(), "VARCHAR");
      // A name that differs from the column's own name only in case is accepted, and the attribute
      // dialog closes.
      a->edtName->setText("Name");
      a->btnOK->click();
      EXPECT_FALSE(a->isVisible());
    });
    dialog.btnEdit->click();
    dialog.btnOK->click();
  });
  EXPECT_EQ(shown, QStringList({"Sloupec tohoto jména již existuje", "Nebylo vyplněno jméno sloupce"}));
  // The stored name keeps the capitals exactly as they were typed.
  EXPECT_EQ(ColumnNames(table), QStringList({"ID", "Name"}));
}

TEST_F(EntityDialog, ChoosingAnotherTypeStartsWithEmptyValuesAndCancelKeepsTheOldType) {
  Run([this] {
    dialog.SelectRow(1);
    AnswerNext([this](QWidget*) {
      TfrmAttribute* a = dialog.frmAttribute;
      // The type editor is not empty because VARCHAR has a length parameter. Choosing INTEGER and
      // then Cancel leaves the row's type as VARCHAR.
      EXPECT_FALSE(a->fraPEType->IsEmpty()); // VARCHAR's length
      a->cbxType->setCurrentText("INTEGER");
      a->btnCancel->click();
    });
    dialog.btnEdit->click();
    EXPECT_EQ(ColumnTexts(dialog.lvAttribute, 2), QStringList({"INTEGER", "VARCHAR"}));
    AnswerNext([this](QWidget*) {
      // The same change confirmed with OK replaces the type shown in column 2 of the list.
      dialog.frmAttribute->cbxType->setCurrentText("INTEGER");
      dialog.frmAttribute->btnOK->click();
    });
    dialog.btnEdit->click();
    EXPECT_EQ(ColumnTexts(dialog.lvAttribute, 2), QStringList({"INTEGER", "INTEGER"}));
    dialog.btnOK->click();
  });
  EXPECT_STREQ(table->GetColumn(1)->GetDataType()->GetName(), "INTEGER");
  EXPECT_EQ(entity->Attributes()->Items()[1].Property, "INTEGER");
}

TEST_F(EntityDialog, AFindingShowsItsPlaceOnTheErrorPage) {
  // The finding's parameter level uses the position of Indexes among the table's parameters.
  const int indexes = plugin::Position(table, "Indexes");
  const TCheckRecord onParam = Finding({{TCheckRecord::ltTable, 0}, {TCheckRecord::ltParam, indexes}}, "Bad");
  Run(
      [this] {
        ASSERT_TRUE(dialog.pgcEntity->isTabVisible(dialog.pgcEntity->indexOf(dialog.tsError)));
        // CR characters are removed before comparing, so the check does not depend on the line-end
        // style of the error text.
        EXPECT_EQ(dialog.mmError->toPlainText().remove(QLatin1Char('\r')),
                  QStringLiteral("Přesná lokace:\n\tL0/L1/\n\nPopis chyby:\n\tBad"));
        EXPECT_EQ(dialog.pgcEntity->currentWidget(), dialog.tsProperties);
        QTreeWidgetItem* node = dialog.fraPEEntity->tvParam->currentItem();
        ASSERT_NE(node, nullptr);
        // The finding's parameter level selects the Indexes node in the entity's parameter editor,
        // on the properties page.
        EXPECT_EQ(TfraParamEdit::NodePosition(node), plugin::Position(table, "Indexes"));
        dialog.btnCancel->click();
      },
      &onParam);

  // The column list as a whole, and an index past the rows: the page only.
  for (int index : {-1, 2}) {
    SCOPED_TRACE(index);
    const TCheckRecord onList = Finding({{TCheckRecord::ltTable, 0}, {TCheckRecord::ltColumn, index}}, "No");
    Run(
        [this] {
          // Processing events first gives any queued opening of the attribute dialog the chance to
          // happen before the check.
          QApplication::processEvents();
          EXPECT_EQ(dialog.pgcEntity->currentWidget(), dialog.tsAttribute);
          EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
          dialog.btnCancel->click();
        },
        &onList);
  }
}

TEST_F(EntityDialog, AColumnFindingOpensTheAttributeDialogOnItsRow) {
  const int notNull = plugin::Position(table->GetColumn(1), "NotNull");
  const TCheckRecord onColumnParam = Finding(
      {{TCheckRecord::ltTable, 0}, {TCheckRecord::ltColumn, 1}, {TCheckRecord::ltParam, notNull}}, "Null");
  bool opened = false;
  Run(
      [this, &opened, notNull] {
        EXPECT_EQ(dialog.pgcEntity->currentWidget(), dialog.tsAttribute);
        // A finding on column 1 selects row 1 before the attribute dialog opens for NAME.
        EXPECT_EQ(dialog.SelectedRow(), 1);
        AnswerNext([this, &opened, notNull](QWidget* W) {
          opened = W == dialog.frmAttribute;
          TfrmAttribute* a = dialog.frmAttribute;
          EXPECT_EQ(a->edtName->text(), "NAME");
          EXPECT_TRUE(a->pcAttribute->isTabVisible(a->pcAttribute->indexOf(a->tsError)));
          EXPECT_TRUE(a->mmError->toPlainText().contains("Null"));
          EXPECT_EQ(a->pcAttribute->currentWidget(), a->tsProperties);
          ASSERT_NE(a->fraPEColumn->tvParam->currentItem(), nullptr);
          // The finding's parameter level positions the column editor on NotNull, on the
          // properties page.
          EXPECT_EQ(TfraParamEdit::NodePosition(a->fraPEColumn->tvParam->currentItem()), notNull);
          a->btnCancel->click();
          QTimer::singleShot(0, [this] { dialog.btnCancel->click(); });
        });
      },
      &onColumnParam);
  EXPECT_TRUE(opened);

  // A finding about the data type: the type box shows the column's own type.
  const int length = plugin::Position(table->GetColumn(1)->GetDataType(), "Length");
  const TCheckRecord onType = Finding({{TCheckRecord::ltTable, 0},
                                       {TCheckRecord::ltColumn, 1},
                                       {TCheckRecord::ltDataType, 0},
                                       {TCheckRecord::ltParam, length}},
                                      "Length");
  opened = false;
  Run(
      [this, &opened, length] {
        AnswerNext([this, &opened, length](QWidget* W) {
          opened = W == dialog.frmAttribute;
          TfrmAttribute* a = dialog.frmAttribute;
          // A data-type level makes the type page current and selects Length in the type editor.
          EXPECT_EQ(a->pcAttribute->currentWidget(), a->tsType);
          EXPECT_EQ(a->cbxType->currentText(), "VARCHAR");
          ASSERT_NE(a->fraPEType->tvParam->currentItem(), nullptr);
          EXPECT_EQ(TfraParamEdit::NodePosition(a->fraPEType->tvParam->currentItem()), length);
          a->btnOK->click();
          QTimer::singleShot(0, [this] { dialog.btnCancel->click(); });
        });
      },
      &onType);
  EXPECT_TRUE(opened);
  // OK with nothing changed, followed by Cancel in the entity dialog, leaves the column's type as
  // VARCHAR.
  EXPECT_STREQ(table->GetColumn(1)->GetDataType()->GetName(), "VARCHAR");
}

} // namespace
