// The windows of reverse engineering: the sources that discovery finds in the test plug-in,
// the source choice, the login window, the item pages with their buttons, and the progress
// bar. Modal windows are answered by a click queued before they open.
#include "Interface/MorvikInterface.h"
#include "dialogs/frmReverseItems.h"
#include "dialogs/frmReverseProgress.h"
#include "dialogs/frmReverseProperties.h"
#include "dialogs/frmSelectDB.h"
#include "dialogs/frmSelectReverse.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Queues a click on Button for when the window's modal loop runs.
void ClickLater(QPushButton* Button) {
  // The timer is given Button as its context with a zero delay, so the click fires from the event
  // loop that Execute starts next; if Button is destroyed first, Qt drops the queued call.
  QTimer::singleShot(0, Button, [Button] { Button->click(); });
}

// Both plug-ins are copied into a fresh temporary folder so that Scan sees exactly these two
// files; the source choice is then driven through a filter that matches nothing, a filter that
// matches both sources, and the full list with a row picked.
TEST(ReverseSources, DiscoveryListsEverySourceAndTheChoiceGivesItsIndex) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = dir.path() + "/";
  // A failed copy stops the test here rather than letting the scan run with fewer sources.
  ASSERT_TRUE(QFile::copy(VARNE_PLUGIN_PATH, folder + "varne.so"));
  ASSERT_TRUE(QFile::copy(REVERSE_PLUGIN, folder + "reversetest.so"));
  TfrmSelectDB discovery;
  QStringList messages;
  // ShowMessage is swapped for a collector, so any message the scan raises is counted instead of
  // shown; an empty list afterwards means the scan reported nothing.
  discovery.ShowMessage = [&](const QString& m) { messages << m; };
  discovery.Scan(folder);
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_EQ(discovery.lvTargetDB->topLevelItemCount(), 2);
  // The delivered plug-in adds no source; the test plug-in its two.
  const std::vector<TReverseSourceRow> expected{
      {"Katalog", "InterBase 6", 0, "0.1", "Reverse test catalogue", "reversetest.so"},
      {"Katalog bez voleb", "InterBase 6", 1, "0.1", "Reverse test catalogue", "reversetest.so"}};
  // The third value in each expected row, 0 and 1, is the number that SelectedSourceIndex later
  // returns for that row.
  EXPECT_EQ(discovery.ReverseItems(), expected);

  TfrmSelectReverse choice;
  EXPECT_EQ(choice.windowTitle(), QStringLiteral("Výběr zdroje pro reverse"));
  choice.SetSources(discovery.ReverseItems());
  // No source carries this model name, so the filtered list stays empty, and OK then closes with
  // false and an index of -1.
  choice.FilterByModel(QStringLiteral("Other"));
  EXPECT_EQ(choice.lvReverseOnly->topLevelItemCount(), 0);
  ClickLater(choice.btnOK);
  // Execute(true) shows the filtered list lvReverseOnly; with that list empty, OK still returns
  // false.
  EXPECT_FALSE(choice.Execute(true));
  EXPECT_EQ(choice.SelectedSourceIndex(), -1);

  // Filtering on the model that both sources carry keeps both rows.
  choice.FilterByModel(QStringLiteral("InterBase 6"));
  ASSERT_EQ(choice.lvReverseOnly->topLevelItemCount(), 2);
  // Each shown heading stands over the data it names, in both lists.
  for (const QTreeWidget* list : {choice.lvReverse, choice.lvReverseOnly}) {
    QStringList columns;
    for (int v = 0; v < list->columnCount(); ++v) {
      // The header may reorder its sections, so logicalIndex maps each visual position to its
      // model column; hidden columns are skipped, and the second row's text is read under each
      // visible heading.
      const int c = list->header()->logicalIndex(v);
      if (!list->isColumnHidden(c))
        columns << list->headerItem()->text(c) + ": " + list->topLevelItem(1)->text(c);
    }
    // Only four columns show; column 5, which holds the index as text, is not among them.
    EXPECT_EQ(columns, QStringList({"Název: Katalog bez voleb", "Autor: Reverse test catalogue", "Verze: 0.1",
                                    "DLL: reversetest.so"}))
        << list->objectName().toStdString();
  }
  ClickLater(choice.btnOK);
  // No row has been picked in the filtered list, and OK yields the first source: index 0 and its
  // file.
  ASSERT_TRUE(choice.Execute(true));
  EXPECT_EQ(choice.SelectedSourceIndex(), 0);
  EXPECT_EQ(choice.SelectedFileName(), "reversetest.so");

  // Execute(false) shows the full list lvReverse, and the current item set here is the row that OK
  // reports.
  choice.lvReverse->setCurrentItem(choice.lvReverse->topLevelItem(1));
  ClickLater(choice.btnOK);
  ASSERT_TRUE(choice.Execute(false));
  EXPECT_EQ(choice.SelectedSourceIndex(), 1);
  // A row whose index is no number gives no source.
  choice.lvReverse->topLevelItem(1)->setText(5, "x");
  // Column 5 holds the index as text; "x" does not parse as a number, so SelectedSourceIndex
  // answers -1 rather than 0.
  EXPECT_EQ(choice.SelectedSourceIndex(), -1);
  // After Execute(false), the full list is the one shown and the filtered list is hidden.
  EXPECT_FALSE(choice.lvReverse->isHidden());
  EXPECT_TRUE(choice.lvReverseOnly->isHidden());
  ClickLater(choice.btnCancel);
  EXPECT_FALSE(choice.Execute(false));
}

// Execute(nullptr) passes no options, so the parameter panel must be hidden and the height must
// fall at or above 144 and below 340; a cancelled second run keeps the login fields filled.
TEST(ReverseProperties, OptionsHiddenWithoutAnyAndTheLoginKept) {
  TfrmReverseProperties dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Nastavení reversu"));
  EXPECT_EQ(dialog.edtPasswd->echoMode(), QLineEdit::Password);
  dialog.edtDataSource->setText("v1");
  dialog.edtName->setText("sysdba");
  dialog.edtPasswd->setText("masterkey");
  bool hidden = false;
  int height = 0;
  // Visibility and height settle only once the window is shown, so they are read inside the modal
  // loop, before OK closes it.
  QTimer::singleShot(0, &dialog, [&] {
    hidden = dialog.pnParam->isHidden();
    height = dialog.height();
    dialog.btnOK->click();
  });
  EXPECT_TRUE(dialog.Execute(nullptr));
  EXPECT_TRUE(hidden);
  EXPECT_GE(height, 144);
  EXPECT_LT(height, 340);
  ClickLater(dialog.btnCancel);
  EXPECT_FALSE(dialog.Execute(nullptr));
  // Cancel does not clear the fields; the text typed before the first run is still there.
  EXPECT_EQ(dialog.edtName->text(), "sysdba");
}

// A fake item that keeps its tick in memory; GetSelected reports it as 1 or 0, so the test can
// compare ticks as integers.
struct Item : Morvik::TReverseItem {
  Item(std::string T, bool S) : text(std::move(T)), selected(S) {}
  const char* GetText() const override { return text.c_str(); }
  void SetSelected(bool S) override { selected = S; }
  int GetSelected() const override { return selected ? 1 : 0; }
  std::string text;
  bool selected;
};
struct Group : Morvik::TReverseGroup {
  explicit Group(std::string C) : caption(std::move(C)) {}
  int GetItemsCount() const override { return static_cast<int>(items.size()); }
  // Items are held by value in a vector, so a returned pointer stays valid only while that vector
  // is not resized.
  Morvik::TReverseItem* GetItem(int Idx) override { return &items[static_cast<std::size_t>(Idx)]; }
  const char* GetCaption() const override { return caption.c_str(); }
  std::string caption;
  std::vector<Item> items;
};
struct Groups : Morvik::TReverseGroups {
  int GetCount() const override { return static_cast<int>(groups.size()); }
  Morvik::TReverseGroup* GetGroup(int Idx) override { return &groups[static_cast<std::size_t>(Idx)]; }
  std::vector<Group> groups;
};

// Three groups: three items with A and C ticked, one unticked item, and an empty group that must
// still get its own page; flattened, the ticks read {1, 0, 1, 0}.
Groups Sample() {
  Groups g;
  g.groups.emplace_back("Tabulky");
  g.groups[0].items = {{"A", true}, {"B", false}, {"C", true}};
  g.groups.emplace_back("Pohledy");
  g.groups[1].items = {{"V", false}};
  g.groups.emplace_back("Prázdná");
  return g;
}

// Ticks are collected group by group, in order; the empty group adds nothing, so Sample always
// gives four entries.
std::vector<int> Ticks(const Groups& G) {
  std::vector<int> ticks;
  for (const Group& g : G.groups)
    for (const Item& i : g.items) ticks.push_back(i.GetSelected());
  return ticks;
}

TEST(ReverseItems, PagesPerGroupButtonsAndTicksWrittenBackOnlyOnOk) {
  TfrmReverseItems dialog;
  Groups groups = Sample();
  // Mode 0: the pages as the groups say, the all-pages button hidden; Cancel writes nothing.
  QTimer::singleShot(0, &dialog, [&] {
    // The pages exist only once Execute has built them, so these checks run inside the modal loop.
    EXPECT_EQ(dialog.pcReverse->count(), 3);
    EXPECT_EQ(dialog.pcReverse->tabText(1), "Pohledy");
    EXPECT_FALSE(dialog.btnSelectAllInAll->isVisible());
    EXPECT_TRUE(dialog.lCap->text().startsWith("Označte schémata"));
    QListWidget* list = dialog.GetPageCheckList(0);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->objectName(), "chlbxReverse_0");
    EXPECT_EQ(list->item(2)->checkState(), Qt::Checked);
    // The empty group still gets a page, with an empty list.
    EXPECT_EQ(dialog.GetPageCheckList(2)->count(), 0);
    // Everything is unticked and then cancelled; the groups must keep their ticks, which shows
    // that changes stay in the lists until OK.
    dialog.btnDeselectAll->click();
    dialog.btnCancel->click();
  });
  EXPECT_FALSE(dialog.Execute(&groups, 0));
  // The ticks are exactly as Sample set them.
  EXPECT_EQ(Ticks(groups), (std::vector<int>{1, 0, 1, 0}));

  // Mode 1: the buttons act on the active page or on all; OK writes the ticks back.
  struct Case {
    const char* Name;
    QPushButton* Button;
    int Page;
    std::vector<int> Ticks;
  };
  // Worked cases: invert on page 0 turns A, B, C from 1, 0, 1 into 0, 1, 0 and leaves V at 0;
  // invert on page 1 turns V to 1 and leaves page 0 as Sample had it.
  for (const Case& c : {Case{"select all", dialog.btnSelectAll, 0, {1, 1, 1, 0}},
                        Case{"deselect all", dialog.btnDeselectAll, 0, {0, 0, 0, 0}},
                        Case{"invert", dialog.btnReverseAll, 0, {0, 1, 0, 0}},
                        Case{"invert other page", dialog.btnReverseAll, 1, {1, 0, 1, 1}},
                        Case{"all pages", dialog.btnSelectAllInAll, 0, {1, 1, 1, 1}}}) {
    SCOPED_TRACE(c.Name);
    // Each case starts from fresh ticks, because the previous OK wrote back into groups.
    groups = Sample();
    // The lambda captures c by reference; that is sound because it runs before Execute returns,
    // while c is still alive.
    QTimer::singleShot(0, &dialog, [&] {
      EXPECT_TRUE(dialog.btnSelectAllInAll->isVisible());
      EXPECT_EQ(dialog.lCap->text(), QStringLiteral("Označte položky, které chcete reversovat:"));
      dialog.pcReverse->setCurrentIndex(c.Page);
      c.Button->click();
      dialog.btnOK->click();
    });
    EXPECT_TRUE(dialog.Execute(&groups, 1));
    EXPECT_EQ(Ticks(groups), c.Ticks);
  }
}

// The window is registered for the free functions ShowProgress and HideProgress, and the
// registration is cleared at the end so that later code does not reach this local window.
TEST(ReverseProgress, BarFollowsStepsAndStopsAtItsMaximum) {
  TfrmReverseProgress window;
  SetProgressWindow(&window);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Průběh načítání z databáze"));
  EXPECT_EQ(window.pbReverse->maximum(), 100);
  // Start sets the title and maximum and resets the value; each Step then raises the value by one
  // and shows its text.
  TMyProgressBar* bar = window.Progress();
  ShowProgress();
  EXPECT_TRUE(window.isVisible());
  bar->Start("Tabulky", 2);
  EXPECT_EQ(window.windowTitle(), "Tabulky");
  EXPECT_EQ(window.pbReverse->maximum(), 2);
  EXPECT_EQ(window.pbReverse->value(), 0);
  bar->Step("A");
  EXPECT_EQ(window.pbReverse->value(), 1);
  EXPECT_EQ(window.lDescription->text(), "A");
  bar->Step("B");
  // A third step on a maximum of 2: StepCount keeps counting to 3, while the bar stays at 2 and
  // shows the newest text.
  bar->Step("C");
  EXPECT_EQ(bar->StepCount(), 3);
  EXPECT_EQ(window.pbReverse->value(), 2);
  EXPECT_EQ(window.lDescription->text(), "C");
  // A negative count gives a maximum of 0, and a step afterwards leaves the value at 0.
  bar->Start("Nic", -5);
  bar->Step("X");
  EXPECT_EQ(window.pbReverse->maximum(), 0);
  EXPECT_EQ(window.pbReverse->value(), 0);
  HideProgress();
  EXPECT_FALSE(window.isVisible());
  SetProgressWindow(nullptr);
}

} // namespace
