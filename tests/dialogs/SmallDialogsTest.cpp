// The model dialog, the note, text-label and project-information dialogs, and the entries
// that open each element's dialog, on a schema window bound to the built plug-in.
#include "DialogFixture.h"

#include "dialogs/PropertyDialogs.h"
#include "dialogs/fraParamEdit.h"
#include "dialogs/frmEntityProperties.h"
#include "dialogs/frmModelProperties.h"
#include "dialogs/frmNoteProperties.h"
#include "dialogs/frmProjectInfoProperties.h"
#include "dialogs/frmRelationProperties.h"
#include "dialogs/frmTextLabelProperties.h"
#include "diagram/Note.h"
#include "diagram/ProjectInfo.h"
#include "diagram/TextLabel.h"
#include "tests/support/Keyboard.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QFile>
#include <QTest>

using namespace dialogtest;
using Morvik::TCheckRecord;

namespace {

// Runs Steps inside the next modal window.
template <typename Dialog>
void Inside(Dialog* D, std::function<void()> Steps) {
  // The timer has no context object, so the lambda runs on the first pass of the event loop, which
  // is the modal loop that Execute starts; the check confirms that the open window is the dialog
  // under test.
  QTimer::singleShot(0, [D, Steps] {
    EXPECT_EQ(QApplication::activeModalWidget(), D);
    Steps();
  });
}

// ---- Model dialog ------------------------------------------------------------------------

class ModelDialog : public DialogTest {
protected:
  // Tree nodes read "name = value"; matching on the name followed by " = " keeps "DataBase" from
  // matching a longer name that starts with the same letters. The match is made current so that
  // the edit controls act on it; when nothing matches, a failure is recorded and null is returned.
  QTreeWidgetItem* Select(const QString& Name) {
    QTreeWidget* tree = dialog.fraPEModel->tvParam;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
      if (tree->topLevelItem(i)->text(0).startsWith(Name + " = ")) {
        tree->setCurrentItem(tree->topLevelItem(i));
        return tree->topLevelItem(i);
      }
    ADD_FAILURE() << "no node " << Name.toStdString();
    return nullptr;
  }
  // DataBase switched and the note written; then Finish closes.
  void Edit(QPushButton* Finish) {
    Select("DataBase");
    // The checkbox edits the current node's boolean value, and a click flips it from whatever it
    // was.
    dialog.fraPEModel->chbxBoolean->click();
    dialog.mmNote->setPlainText("Sklad");
    Finish->click();
  }

  TfrmModelProperties dialog;
};

// Three runs: Cancel leaves DataBase and the empty comment alone, OK stores both, and Apply stores
// a further flip even though Cancel then closes the window.
TEST_F(ModelDialog, OkStoresValuesAndNoteCancelLeavesThemAndApplyCounts) {
  const std::string before = plugin::Get(Model(), "DataBase");
  Inside(&dialog, [this] { Edit(dialog.btnCancel); });
  EXPECT_FALSE(dialog.Execute(Model(), nullptr));
  EXPECT_EQ(plugin::Get(Model(), "DataBase"), before);
  // The model's comment starts empty, and the cancelled note must not reach it.
  EXPECT_STREQ(Model()->GetComment(), "");

  Inside(&dialog, [this] { Edit(dialog.btnOK); });
  EXPECT_TRUE(dialog.Execute(Model(), nullptr));
  const std::string after = plugin::Get(Model(), "DataBase");
  EXPECT_NE(after, before);
  EXPECT_STREQ(Model()->GetComment(), "Sklad");

  // Apply writes at once and keeps the dialog open; Execute still returns true after the closing
  // Cancel, because a change was already applied.
  Inside(&dialog, [this] {
    Select("DataBase");
    dialog.fraPEModel->chbxBoolean->click();
    dialog.btnApply->click();
    EXPECT_TRUE(dialog.isVisible());
    dialog.btnCancel->click();
  });
  EXPECT_TRUE(dialog.Execute(Model(), nullptr));
  // The applied flip makes the value differ from what the OK run stored.
  EXPECT_NE(plugin::Get(Model(), "DataBase"), after);
}

// The dialog opens on the parameter tree: the arrow keys walk it without a Tab first.
TEST_F(ModelDialog, OpensWithTheArrowKeysOnTheParameterTree) {
  // The tree must hold the focus as soon as the dialog opens, so a single Down press moves its
  // current item to a different, non-null node.
  Inside(&dialog, [this] {
    QTreeWidget* tree = dialog.fraPEModel->tvParam;
    EXPECT_EQ(testkeys::Focused(&dialog), tree);
    const QTreeWidgetItem* before = tree->currentItem();
    testkeys::Press(&dialog, Qt::Key_Down);
    EXPECT_NE(tree->currentItem(), nullptr);
    EXPECT_NE(tree->currentItem(), before);
    dialog.btnCancel->click();
  });
  EXPECT_FALSE(dialog.Execute(Model(), nullptr));
}

TEST_F(ModelDialog, AFindingInsideAListItemSelectsItsParameter) {
  // One generator named G_ID is added; its position among the model's parameters and the position
  // of its Name parameter locate the finding.
  Morvik::TParamObject* generator = plugin::AddItem(Model(), "Generators");
  plugin::Set(generator, "Name", "G_ID");
  const int generators = plugin::Position(Model(), "Generators");
  const int name = plugin::Position(generator, "Name");
  // Three levels, namely the Generators parameter, list item 0 and the Name parameter; Finding
  // labels them L0/, L1/ and L2/, and the error page shows them joined.
  const TCheckRecord finding = Finding(
      {{TCheckRecord::ltParam, generators}, {TCheckRecord::ltListItem, 0}, {TCheckRecord::ltParam, name}},
      "Name is not unique");
  Inside(&dialog, [this, generators, name] {
    // A finding shows the error page but leaves Properties as the current page; the tree's current
    // node is Name, two levels below Generators, with the list item between them.
    ASSERT_TRUE(dialog.pgcModel->isTabVisible(dialog.pgcModel->indexOf(dialog.tsError)));
    // Carriage returns are stripped so that the comparison holds whichever line ends the memo
    // uses.
    EXPECT_EQ(dialog.mmError->toPlainText().remove(QLatin1Char('\r')),
              QStringLiteral("Přesná lokace:\n\tL0/L1/L2/\n\nPopis chyby:\n\tName is not unique"));
    EXPECT_EQ(dialog.pgcModel->currentWidget(), dialog.tsProperties);
    QTreeWidgetItem* node = dialog.fraPEModel->tvParam->currentItem();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(TfraParamEdit::NodePosition(node), name);
    ASSERT_NE(node->parent(), nullptr);
    ASSERT_NE(node->parent()->parent(), nullptr);
    EXPECT_EQ(TfraParamEdit::NodePosition(node->parent()->parent()), generators);
    dialog.btnCancel->click();
  });
  EXPECT_FALSE(dialog.Execute(Model(), &finding));
  // Without a finding the error page is hidden again.
  Inside(&dialog, [this] {
    // The same dialog object is reused, and a run without a finding must hide the error page
    // again.
    EXPECT_FALSE(dialog.pgcModel->isTabVisible(dialog.pgcModel->indexOf(dialog.tsError)));
    dialog.btnCancel->click();
  });
  // The result is ignored; only the page's visibility is checked.
  dialog.Execute(Model(), nullptr);
}

// ---- Text label --------------------------------------------------------------------------

class TextLabelDialog : public DialogTest {
protected:
  // The label is made as the text tool would make it, at (40, 40), with a caption that the dialog
  // must show when it opens.
  void SetUp() override {
    DialogTest::SetUp();
    label = design->CreateTextLabelAt(ui::TMouseButton::mbLeft, 40, 40);
    ASSERT_NE(label, nullptr);
    label->SetCaption("Sklad");
  }
  // Queues an answer for the colour dialog that the next button click opens: the dialog's own
  // cdColor is set to Color and then accepted or rejected.
  void ChooseColor(QColor Color, bool Accept) {
    AnswerNext([this, Color, Accept](QWidget* W) {
      ASSERT_EQ(W, dialog.cdColor);
      dialog.cdColor->setCurrentColor(Color);
      Accept ? dialog.cdColor->accept() : dialog.cdColor->reject();
    });
  }

  TfrmTextLabelProperties dialog;
  TTextLabel* label = nullptr;
};

// Edits show on the label while the dialog is open; Cancel puts back the caption, width, brush,
// pen and font, and a second run with OK keeps the new caption and brush.
TEST_F(TextLabelDialog, TypingShowsAtOnceAndCancelRestoresCaptionAndLook) {
  const int width = label->Width();
  const ui::TColor brush = label->Brush()->Color();
  const ui::TColor pen = label->Pen()->Color();
  const QString font = label->Font()->Name();
  Inside(&dialog, [&, this] {
    EXPECT_EQ(dialog.edtCaption->text(), "Sklad");
    // end(false) moves the cursor behind the caption without selecting anything, so the typed text
    // is appended.
    dialog.edtCaption->end(false);
    QTest::keyClicks(dialog.edtCaption, " a expedice");
    EXPECT_EQ(label->Caption(), "Sklad a expedice");
    // The label's width grows with its caption while the user types.
    EXPECT_GT(label->Width(), width);
    ChooseColor(Qt::red, true);
    dialog.btnBack->click();
    EXPECT_EQ(label->Brush()->Color(), ui::QColorToColor(Qt::red));
    ChooseColor(Qt::blue, false); // a cancelled colour changes nothing
    dialog.btnBorder->click();
    EXPECT_EQ(label->Pen()->Color(), pen);
    ChooseColor(Qt::blue, true);
    dialog.btnBorder->click();
    EXPECT_EQ(label->Pen()->Color(), ui::QColorToColor(Qt::blue));
    // A 14-point serif font is picked and accepted, and the label's size follows it at once.
    AnswerNext([this](QWidget*) {
      QFont f(QStringLiteral("Liberation Serif"));
      f.setPointSize(14);
      dialog.fdFont->setCurrentFont(f);
      dialog.fdFont->accept();
    });
    dialog.btnFont->click();
    EXPECT_EQ(label->Font()->Size(), 14);
    dialog.btnCancel->click();
  });
  EXPECT_FALSE(dialog.Execute(label));
  EXPECT_EQ(label->Caption(), "Sklad");
  EXPECT_EQ(label->Width(), width);
  EXPECT_EQ(label->Brush()->Color(), brush);
  EXPECT_EQ(label->Pen()->Color(), pen);
  EXPECT_EQ(label->Font()->Name(), font);

  Inside(&dialog, [this] {
    dialog.edtCaption->setText("Expedice");
    ChooseColor(Qt::green, true);
    dialog.btnBack->click();
    dialog.btnOK->click();
  });
  EXPECT_TRUE(dialog.Execute(label));
  EXPECT_EQ(label->Caption(), "Expedice");
  EXPECT_EQ(label->Brush()->Color(), ui::QColorToColor(Qt::green));
}

// The font dialog starts on the family that draws the label's font; OK without a change
// keeps the stored name and height, and so the label's size.
TEST_F(TextLabelDialog, TheFontDialogOpensOnTheDrawnFontAndAnUnchangedOkKeepsIt) {
  // Each case gives the stored font name and height, together with the family and point size that
  // the font dialog is expected to show for them.
  const struct {
    const char* Name;
    int Height;
    const char* Drawn;
    int Points;
  } cases[] = {{"Arial", -11, "Liberation Sans", 8},
               {"Times New Roman", -13, "Liberation Serif", 10},
               {"Courier New", -10, "Liberation Mono", 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ui::TFont font;
    font.SetName(c.Name);
    font.SetHeight(c.Height);
    label->SetFont(&font);
    // The width is measured after CountNewSize so that it reflects this font; it is then compared
    // after an OK that changed nothing.
    label->CountNewSize(true);
    const int width = label->Width();
    Inside(&dialog, [&, this] {
      AnswerNext([&, this](QWidget* W) {
        ASSERT_EQ(W, dialog.fdFont);
        EXPECT_EQ(dialog.fdFont->currentFont().family(), c.Drawn);
        EXPECT_EQ(dialog.fdFont->currentFont().pointSize(), c.Points);
        dialog.fdFont->accept();
      });
      dialog.btnFont->click();
      dialog.btnOK->click();
    });
    EXPECT_TRUE(dialog.Execute(label));
    // The stored name stays the one that was set, not the family drawn in its place.
    EXPECT_EQ(label->Font()->Name(), c.Name);
    EXPECT_EQ(label->Font()->Height(), c.Height);
    EXPECT_EQ(label->Width(), width);
  }
}

// At every zoom the font dialog shows and sets the size on paper, the label's font at 100 %;
// the height stored for it is the one that size gives, so saving, opening and saving again
// keep the file.
TEST_F(TextLabelDialog, TheFontDialogShowsAndSetsTheSizeAt100AtAnyZoom) {
  // Zoom levels, each with the point size chosen at it; zoom 2000 appears twice with different
  // sizes, and each row's size is what the next row expects the dialog to show.
  const struct {
    int Zoom;
    int Points;
  } rows[] = {{125, 20}, {250, 9}, {500, 13}, {2000, 11}, {2000, 38}, {4000, 50}};
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The first dialog must show the label's current size.
  int before = label->Font()->Size();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Zoom);
    SCOPED_TRACE(row.Points);
    // The zoom changes before each run, yet the dialog must still show the size on paper.
    design->SetZoomCentered(row.Zoom);
    int shown = 0;
    Inside(&dialog, [&, this] {
      AnswerNext([&, this](QWidget*) {
        shown = dialog.fdFont->currentFont().pointSize();
        QFont f = dialog.fdFont->currentFont();
        f.setPointSize(row.Points);
        dialog.fdFont->setCurrentFont(f);
        dialog.fdFont->accept();
      });
      dialog.btnFont->click();
      dialog.btnOK->click();
    });
    EXPECT_TRUE(dialog.Execute(label));
    EXPECT_EQ(shown, before);
    // The natural height must be the one that HeightOfSize gives for the chosen points, whatever
    // the zoom.
    EXPECT_EQ(label->NaturalFontHeight(), ui::TFont::HeightOfSize(row.Points));
    before = row.Points;

    // Each row saves under its own file name, so the files from earlier rows stay.
    host.SaveName = dir.filePath(QStringLiteral("label%1-%2.xml").arg(row.Zoom).arg(row.Points));
    ASSERT_TRUE(design->SaveAs());
    const QString saved = host.SaveName;
    // At a different zoom, the stored height still equals the one the chosen size gives.
    design->SetZoomCentered(1000);
    EXPECT_EQ(label->Font()->Height(), ui::TFont::HeightOfSize(row.Points));
    // A second window loads the saved file; its label must keep the height and bounds, and saving
    // it again must give a byte-identical file.
    TfrmDesign again(&host);
    again.setAttribute(Qt::WA_DeleteOnClose, false);
    again.SetFileName(saved, QString());
    ASSERT_TRUE(again.LoadSchema()) << qPrintable(host.Joined.join("|"));
    ASSERT_EQ(again.VisualModel->TextLabels.size(), 1u);
    EXPECT_EQ(again.VisualModel->TextLabels[0]->Font()->Height(), ui::TFont::HeightOfSize(row.Points));
    EXPECT_EQ(again.VisualModel->TextLabels[0]->BoundsRect(), label->BoundsRect());
    host.SaveName = saved + ".again";
    ASSERT_TRUE(again.SaveAs());
    QFile a(saved), b(host.SaveName);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_TRUE(a.readAll() == b.readAll());
  }
}

TEST_F(TextLabelDialog, TheEditTakesThirtyCharactersButNeverCutsALongerCaption) {
  // A 40-character caption set directly is shown whole, and OK keeps it uncut.
  const QString longCaption = QString(40, QLatin1Char('x'));
  label->SetCaption(longCaption);
  Inside(&dialog, [&, this] {
    EXPECT_EQ(dialog.edtCaption->text(), longCaption);
    dialog.btnOK->click();
  });
  EXPECT_TRUE(dialog.Execute(label));
  EXPECT_EQ(label->Caption(), longCaption);

  label->SetCaption("A");
  Inside(&dialog, [this] {
    dialog.edtCaption->clear();
    // Typing 40 characters stops at the edit's limit of 30, and that is what OK stores.
    QTest::keyClicks(dialog.edtCaption, QString(40, QLatin1Char('y')));
    dialog.btnOK->click();
  });
  EXPECT_TRUE(dialog.Execute(label));
  EXPECT_EQ(label->Caption(), QString(30, QLatin1Char('y')));
}

// ---- Note and project information ----------------------------------------------------------

using NoteDialog = DialogTest;

// The loop runs Cancel first and then OK with the same edits; only OK changes the lines and
// auto-size, and that is what the final checks show.
TEST_F(NoteDialog, OkWritesLinesAndAutoSizeAndCancelNothing) {
  TNote* note = design->CreateNoteAt(ui::TMouseButton::mbLeft, 40, 40);
  ASSERT_NE(note, nullptr);
  note->SetLines({"první", "druhá"});
  note->SetAutoSize(false);
  TfrmNoteProperties dialog;
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    Inside(&dialog, [&dialog, ok] {
      // The note's lines appear in the text edit joined by newlines.
      EXPECT_EQ(dialog.mmNoteText->toPlainText(), "první\ndruhá");
      EXPECT_FALSE(dialog.chbxAutosize->isChecked());
      dialog.mmNoteText->setPlainText("jedna\ndvě\ntři");
      dialog.chbxAutosize->setChecked(true);
      (ok ? dialog.btnOK : dialog.btnCancel)->click();
    });
    // Execute returns the button's choice: false for Cancel, true for OK.
    EXPECT_EQ(dialog.Execute(note), ok);
  }
  EXPECT_EQ(note->Lines(), QStringList({"jedna", "dvě", "tři"}));
  EXPECT_TRUE(note->AutoSize());
}

using ProjectInfoDialog = DialogTest;

// Nine fields show, of which server, created and updated are disabled; OK writes the six editable
// ones back.
TEST_F(ProjectInfoDialog, ShowsNineRowsWithTheBlocksDateFormatAndWritesSix) {
  TProjectInfo* info = design->CreateProjectInfoAt(ui::TMouseButton::mbLeft, 40, 40);
  ASSERT_NE(info, nullptr);
  info->SetProject("Sklad");
  info->SetDBServer("InterBase 6");
  info->SetCreatedAt(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
  info->SetUpdatedAt(QDateTime(QDate(2024, 11, 25), QTime(8, 30, 0)));
  // In this format, d and m give an unpadded day and month, while hh, nn and ss give a padded
  // hour, minute and second, as the expected texts show.
  info->SetFormatStr("d. m. yyyy hh:nn:ss");
  TfrmProjectInfoProperties dialog;
  Inside(&dialog, [&dialog] {
    EXPECT_EQ(dialog.edtName->text(), "Sklad");
    EXPECT_EQ(dialog.edtDBServer->text(), "InterBase 6");
    EXPECT_EQ(dialog.edtCreatedAt->text(), "5. 3. 2024 14:07:09");
    EXPECT_EQ(dialog.edtUpdatedAt->text(), "25. 11. 2024 08:30:00");
    EXPECT_EQ(dialog.focusWidget(), dialog.edtName);
    for (QLineEdit* e : {dialog.edtDBServer, dialog.edtCreatedAt, dialog.edtUpdatedAt})
      EXPECT_FALSE(e->isEnabled());
    dialog.edtName->setText("Expedice");
    dialog.edtVersion->setText("2.1");
    dialog.edtModel->setText("Fyzický");
    dialog.edtSubModel->setText("Sklady");
    dialog.edtAuthor->setText("Novák");
    dialog.edtFirm->setText("Firma s.r.o.");
    // Text put into the disabled server field is not written back, so DBServer keeps its old
    // value.
    dialog.edtDBServer->setText("jiný");
    dialog.btnOK->click();
  });
  EXPECT_TRUE(dialog.Execute(info));
  EXPECT_EQ(info->Project(), "Expedice");
  EXPECT_EQ(info->Version(), "2.1");
  EXPECT_EQ(info->Model(), "Fyzický");
  EXPECT_EQ(info->SubModel(), "Sklady");
  EXPECT_EQ(info->Author(), "Novák");
  EXPECT_EQ(info->Firm(), "Firma s.r.o.");
  EXPECT_EQ(info->DBServer(), "InterBase 6");

  // Cancel leaves the project name that the previous OK stored.
  Inside(&dialog, [&dialog] {
    dialog.edtName->setText("Zahozeno");
    dialog.btnCancel->click();
  });
  EXPECT_FALSE(dialog.Execute(info));
  EXPECT_EQ(info->Project(), "Expedice");
}

// ---- Entries -------------------------------------------------------------------------------

using PropertyEntries = DialogTest;

// For each kind of element, Escape closes the dialog it opens, so EditElement returns false;
// ModifiedKind gives 2 for the entity, the relation and the label tagged with the relation, and 1
// for the others.
TEST_F(PropertyEntries, EachElementOpensItsOwnDialogAndTellsItsModificationKind) {
  TPropertyDialogs dialogs;
  TEntity* a = NewEntity(20, 20, "A");
  TEntity* b = NewEntity(300, 20, "B");
  TRelation* relation = NewRelation(a, b);
  TTextLabel* relationLabel = design->CreateTextLabelAt(ui::TMouseButton::mbLeft, 40, 300);
  // The tag holds the relation's address, which makes this label open the relation's dialog rather
  // than the text-label dialog.
  relationLabel->SetTag(reinterpret_cast<intptr_t>(relation));
  TTextLabel* freeLabel = design->CreateTextLabelAt(ui::TMouseButton::mbLeft, 200, 300);
  TNote* note = design->CreateNoteAt(ui::TMouseButton::mbLeft, 40, 400);
  TProjectInfo* info = design->CreateProjectInfoAt(ui::TMouseButton::mbLeft, 400, 300);
  struct Case {
    const char* What;
    TMorvikGraphic* Element;
    QDialog* Expected;
    int Kind;
  };
  const Case cases[] = {
      {"entity", a, dialogs.frmEntityProperties.get(), 2},
      {"relation", relation, dialogs.frmRelationProperties.get(), 2},
      {"relation label", relationLabel, dialogs.frmRelationProperties.get(), 2},
      {"free label", freeLabel, dialogs.frmTextLabelProperties.get(), 1},
      {"note", note, dialogs.frmNoteProperties.get(), 1},
      {"project", info, dialogs.frmProjectInfoProperties.get(), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    QDialog* shown = nullptr;
    // Records which dialog opened, then rejects it with Escape.
    AnswerNext([&shown](QWidget* W) {
      shown = qobject_cast<QDialog*>(W);
      QTest::keyClick(W, Qt::Key_Escape);
    });
    EXPECT_FALSE(dialogs.EditElement(design.get(), c.Element));
    EXPECT_EQ(shown, c.Expected);
    EXPECT_EQ(TPropertyDialogs::ModifiedKind(design.get(), c.Element), c.Kind);
  }
  // Confirmed dialogs report the store.
  AnswerNext([](QWidget* W) { qobject_cast<QDialog*>(W)->findChild<QPushButton*>("btnOK")->click(); });
  // The OK button is found by its object name, and both EditElement and EditModel return true once
  // a dialog is confirmed.
  EXPECT_TRUE(dialogs.EditElement(design.get(), a));
  AnswerNext([](QWidget* W) { qobject_cast<QDialog*>(W)->findChild<QPushButton*>("btnOK")->click(); });
  EXPECT_TRUE(dialogs.EditModel(design.get()));
}

} // namespace
