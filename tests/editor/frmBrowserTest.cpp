// The component browser over elements on a desktop and references of the built plug-in,
// with a fake schema window: nodes follow creation, renaming and deletion, and double
// click, Enter and the right button reach the window.
#include "tests/editor/FakeBrowserHost.h"
#include "tests/mirrors/PluginFixture.h"

#include "diagram/Entity.h"
#include "diagram/EntryPoint.h"
#include "diagram/Note.h"
#include "diagram/ProjectInfo.h"
#include "diagram/Relation.h"
#include "diagram/TextLabel.h"
#include "editor/NodeRows.h"
#include "editor/frmBrowser.h"
#include "ui/Desktop.h"

#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using plugin::PluginTest;

namespace {

// A browser over a fake host whose Model is the base fixture's plug-in model, shown at 300 by 400;
// elements are built on the fixture's own desktop and reach the browser only through the Add and
// Remove calls each test makes.
class ComponentBrowser : public PluginTest {
protected:
  void SetUp() override {
    PluginTest::SetUp();
    // If the base fixture's setup failed fatally, nothing more is built, and browser stays empty
    // for TearDown.
    if (HasFatalFailure()) return;
    // The host gets its model before the browser is built from that host.
    host.Model = model.get();
    browser = std::make_unique<TfrmBrowser>(&host);
    browser->resize(300, 400);
    // Shown so that the tree's rows have on-screen places: OnItem's row rectangles and the
    // simulated clicks and keys depend on them.
    browser->show();
    tree = browser->tvComponents;
  }
  void TearDown() override {
    // The browser goes before the base fixture's teardown, while the model the host points at
    // still exists.
    browser.reset();
    PluginTest::TearDown();
  }

  // Builds an element on the fixture's desktop with the given name. Nothing here adds it to the
  // host's document; Entity and Relation do that for the elements the browser must look up.
  template <class T>
  T* Make(const QString& Name) {
    auto* element = new T(&desktop);
    element->SetParent(&desktop);
    element->SetName(Name);
    return element;
  }
  // The caption is the same as the name, so FindEntityByName can later find an entity by the text
  // of its node. An entity is made valid, which keeps it out of the red colour that invalid
  // entities get.
  TEntity* Entity(const QString& Caption) {
    auto* entity = Make<TEntity>(Caption);
    entity->SetCaption(Caption);
    entity->SetValid(true);
    host.Document.AddEntity(entity);
    return entity;
  }
  TRelation* Relation(TRectangle* Base, TRectangle* Target, const char* Reference) {
    // Names are numbered by the count of relations already in the document: the first is
    // Relation_0, the second Relation_1.
    auto* relation = Make<TRelation>(QStringLiteral("Relation_%1").arg(host.Document.Relations.size()));
    relation->SetBase(Base);
    relation->SetTarget(Target);
    // A null Reference leaves the relation with no reference. An empty string still creates one
    // with an empty name, which the creation test shows as Nespecifikovano.
    if (Reference) {
      relation->SetReference(model->NewReference(nullptr, nullptr));
      relation->Reference()->SetName(Reference);
    }
    host.Document.AddRelation(relation);
    return relation;
  }
  // The texts of a group's nodes.
  QStringList Texts(TfrmBrowser::TGroup Group) const {
    QStringList texts;
    const QTreeWidgetItem* group = browser->GroupNode(Group);
    // Only the direct children, in row order, so comparing the lists checks order as well as
    // content.
    for (int i = 0; i < group->childCount(); ++i) texts << group->child(i)->text(0);
    return texts;
  }
  QPoint OnItem(const QTreeWidgetItem* Node) const {
    // Scrolled into view first, so a point inside the row's rectangle lies in the viewport.
    tree->scrollToItem(Node);
    const QRect r = tree->visualItemRect(Node);
    // A point 20 pixels in from the row's left edge, so it lands on the node itself. A double
    // click near the row's right edge does nothing, as the double-click test shows.
    return QPoint(r.left() + 20, r.center().y());
  }

  // Declared before host and browser, so it is destroyed after both of them.
  ui::TDesktop desktop;
  TFakeBrowserHost host;
  std::unique_ptr<TfrmBrowser> browser;
  // Borrowed from the browser; valid only while browser exists.
  QTreeWidget* tree = nullptr;
};

TEST_F(ComponentBrowser, StartsWithFiveGroupsInTheirOrder) {
  ASSERT_EQ(tree->topLevelItemCount(), 5);
  // The project-information node is not among these: it appears as a sixth top-level item only
  // once one is added.
  const QStringList groups = {"Entity", "Vstupní body", "Poznámky", "Texty", "Relace"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(tree->topLevelItem(i)->text(0), groups[i]);
    EXPECT_EQ(tree->topLevelItem(i)->childCount(), 0);
    EXPECT_EQ(TfrmBrowser::NodeElement(tree->topLevelItem(i)), nullptr);
  }
  EXPECT_EQ(browser->windowTitle(), "Prohlížeč");
}

// Every browser shows the same pictures: pictures loaded for each window anew would take new
// places in Qt's pixmap cache at each window opened, kept after the window closes.
TEST_F(ComponentBrowser, BrowsersShareTheirPictures) {
  // Two browsers, each made and destroyed in turn, so the icons must also match after an earlier
  // browser has closed.
  for (int i = 0; i < 2; ++i) {
    TFakeBrowserHost otherHost;
    TfrmBrowser other(&otherHost, nullptr);
    ASSERT_EQ(other.tvComponents->topLevelItemCount(), tree->topLevelItemCount());
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
      const QIcon mine = tree->topLevelItem(g)->icon(0),
                  theirs = other.tvComponents->topLevelItem(g)->icon(0);
      ASSERT_FALSE(mine.isNull());
      // Equal cache keys mean the two icons share the same data rather than holding equal copies.
      EXPECT_EQ(theirs.cacheKey(), mine.cacheKey()) << g;
    }
  }
}

TEST_F(ComponentBrowser, NodesFollowCreationRenameAndDeletion) {
  TEntity* orders = Entity("ORDERS");
  TEntity* items = Entity("ITEMS");
  auto* entryPoint = Make<TEntryPoint>("EntryPoint_0");
  entryPoint->SetEntity(orders);
  host.Document.AddEntryPoint(entryPoint);
  auto* note = Make<TNote>("Note_0");
  // The node shows this text trimmed, with the line break turned into a space, and cut to 20
  // characters: "Orders are kept for ".
  note->SetText("  Orders are kept\nfor ten years\n");
  auto* label = Make<TTextLabel>("TextLabel_0");
  label->SetCaption("Free text");
  TRelation* fk = Relation(orders, items, "FK_1");
  TRelation* unnamed = Relation(items, orders, "");
  // A relation whose base is a note gets no node; only relations between entities are listed.
  TRelation* toNote = Relation(note, orders, "FK_NOTE");
  auto* relationLabel = Make<TTextLabel>("TextLabel_1");
  relationLabel->SetCaption("FK_1");
  // A nonzero Tag, here the relation's address, marks the label as a relation's label. Such labels
  // are never listed.
  relationLabel->SetTag(reinterpret_cast<intptr_t>(fk));
  auto* info = Make<TProjectInfo>("ProjectInfo_0");

  browser->AddEntityNode(orders);
  browser->AddEntityNode(items);
  browser->AddEntryPointNode(entryPoint);
  browser->AddNoteNode(note);
  browser->AddTextLabelNode(label);
  browser->AddTextLabelNode(relationLabel);
  browser->AddRelationNode(fk);
  browser->AddRelationNode(unnamed);
  browser->AddRelationNode(toNote);
  // The project information becomes a top-level item of its own, not a child of a group.
  browser->AddProjectInfoNode(info);

  EXPECT_EQ(Texts(TfrmBrowser::grEntities), QStringList({"ORDERS", "ITEMS"}));
  // An entry point's text is built from its entity's caption.
  EXPECT_EQ(Texts(TfrmBrowser::grEntryPoints), QStringList({"Bod (ORDERS)"}));
  EXPECT_EQ(Texts(TfrmBrowser::grNotes), QStringList({"Orders are kept for "}));
  EXPECT_EQ(Texts(TfrmBrowser::grTextLabels), QStringList({"Free text"}));
  EXPECT_EQ(Texts(TfrmBrowser::grRelations), QStringList({"FK_1", "Nespecifikovano"}));
  ASSERT_EQ(tree->topLevelItemCount(), 6);
  EXPECT_EQ(tree->topLevelItem(5)->text(0), "Informace o projektu");
  EXPECT_EQ(TfrmBrowser::NodeElement(browser->NodeOf(fk)), fk);
  EXPECT_EQ(browser->NodeOf(relationLabel), nullptr);
  EXPECT_EQ(browser->NodeOf(toNote), nullptr);

  // Renaming.
  orders->SetCaption("PURCHASES");
  // Updating an entity's node also renews the text of its entry point's node.
  browser->UpdateEntityNode(orders);
  EXPECT_EQ(Texts(TfrmBrowser::grEntities), QStringList({"PURCHASES", "ITEMS"}));
  EXPECT_EQ(Texts(TfrmBrowser::grEntryPoints), QStringList({"Bod (PURCHASES)"}));
  // A relation's node also renews its ends: their dialogs open from the relation's.
  items->SetCaption("LINES");
  fk->Reference()->SetName("FK_ORDERS");
  // Only the relation is updated here, yet the ITEMS node also shows its new caption LINES.
  browser->UpdateRelationNode(fk);
  EXPECT_EQ(Texts(TfrmBrowser::grEntities), QStringList({"PURCHASES", "LINES"}));
  note->SetText("");
  browser->UpdateNoteNode(note);
  label->SetCaption("Other text");
  browser->UpdateTextLabelNode(label);
  EXPECT_EQ(Texts(TfrmBrowser::grRelations), QStringList({"FK_ORDERS", "Nespecifikovano"}));
  // An empty note gives an empty node text, not a missing node.
  EXPECT_EQ(Texts(TfrmBrowser::grNotes), QStringList({""}));
  EXPECT_EQ(Texts(TfrmBrowser::grTextLabels), QStringList({"Other text"}));

  // Deleting: an entity with its entry point and relations, then the rest.
  browser->RemoveRelationNode(fk);
  browser->RemoveRelationNode(unnamed);
  browser->RemoveEntryPointNode(entryPoint);
  browser->RemoveEntityNode(orders);
  // Removing an element that never had a node changes nothing.
  browser->RemoveTextLabelNode(relationLabel); // never listed: nothing
  EXPECT_EQ(Texts(TfrmBrowser::grEntities), QStringList({"LINES"}));
  EXPECT_TRUE(Texts(TfrmBrowser::grEntryPoints).isEmpty());
  EXPECT_TRUE(Texts(TfrmBrowser::grRelations).isEmpty());
  EXPECT_EQ(browser->NodeOf(orders), nullptr);
  browser->RemoveNoteNode(note);
  browser->RemoveTextLabelNode(label);
  // With the project information removed, the top-level count is back to the five groups.
  browser->RemoveProjectInfoNode();
  EXPECT_EQ(tree->topLevelItemCount(), 5);
  EXPECT_EQ(browser->NodeOf(info), nullptr);
  // Repeated removals are no-ops, both of the project information and of an entity already gone.
  browser->RemoveProjectInfoNode(); // none left: nothing
  browser->RemoveEntityNode(orders);
  EXPECT_EQ(tree->topLevelItemCount(), 5);
  // An element that comes back gets its node again.
  browser->AddEntityNode(orders);
  EXPECT_EQ(Texts(TfrmBrowser::grEntities), QStringList({"LINES", "PURCHASES"}));
}

// Nodes removed within a run of removals leave when the run ends and leave the tree as the
// same removals one at a time do: the staying nodes in their order, the current and selected
// node kept when it stays, else the next staying node, the previous one or the group. Until
// then a removed node no longer gives its element.
TEST_F(ComponentBrowser, ARunOfRemovalsEndsAsSingleRemovalsDo) {
  constexpr int Count = 40;
  std::vector<TEntity*> entities;
  for (int i = 0; i < Count; ++i) entities.push_back(Entity(QStringLiteral("E%1").arg(i)));
  // A second browser on the same host receives the same removals one at a time, with no run. Its
  // tree is the reference the run's result must match.
  auto single = std::make_unique<TfrmBrowser>(&host);
  single->resize(300, 400);
  single->show();
  struct Case {
    const char* What;
    std::vector<int> Removed; // rows, in the order of removal
    int Current;              // row; -1: no current node
    const char* CurrentAfter; // the current node's text at the end
  };
  // Rows from From to To inclusive, in steps of Step: rows(5, 25, 1) gives the 21 rows 5 to 25.
  auto rows = [](int From, int To, int Step) {
    std::vector<int> list;
    for (int i = From; i <= To; i += Step) list.push_back(i);
    return list;
  };
  // Examples: removing rows 5 to 25 with row 10 current moves current to E26, the next staying
  // node. Removing rows 20 to 39 and then row 3, with row 30 current, leaves no later node, so
  // current goes back to E19. When every node goes, the current node becomes the group, whose text
  // is Entity.
  const Case cases[] = {
      {"many go around a staying current node", rows(1, Count - 1, 2), 10, "E10"},
      {"the current node goes, a later one stays", rows(5, 25, 1), 10, "E26"},
      {"the current node and all after it go",
       [&] {
         std::vector<int> list = rows(20, Count - 1, 1);
         list.push_back(3);
         return list;
       }(),
       30, "E19"},
      {"every node goes", rows(0, Count - 1, 1), 7, "Entity"},
      {"one goes before the current node", {2}, 30, "E30"},
      {"the last two go, the current one of them", {39, 38}, 38, "E37"},
      {"many go without a current node", rows(0, Count - 1, 3), -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    for (TfrmBrowser* b : {browser.get(), single.get()}) {
      // Both trees are reset to E0 through E39 in order before each case. Removing a node that is
      // already gone does nothing, so earlier cases leave no trace.
      for (TEntity* e : entities) b->RemoveEntityNode(e);
      for (TEntity* e : entities) b->AddEntityNode(e);
      QTreeWidgetItem* group = b->GroupNode(TfrmBrowser::grEntities);
      b->tvComponents->setCurrentItem(c.Current < 0 ? nullptr : group->child(c.Current));
      // The selection is cleared too, so the case starts with no current and no selected node.
      if (c.Current < 0) b->tvComponents->clearSelection();
    }
    std::vector<QTreeWidgetItem*> goneNodes;
    {
      // Removals made while run exists are held back. Their nodes leave the tree when run is
      // destroyed at the closing brace.
      const TNodeRemovalRun run(browser.get());
      for (int row : c.Removed) {
        // The node is taken before its removal, to check afterwards that it no longer gives its
        // element.
        goneNodes.push_back(browser->NodeOf(entities[static_cast<size_t>(row)]));
        browser->RemoveEntityNode(entities[static_cast<size_t>(row)]);
        single->RemoveEntityNode(entities[static_cast<size_t>(row)]);
      }
      // Within the run all 40 nodes are still in the tree, yet a removed element's lookup already
      // gives nullptr.
      EXPECT_EQ(browser->GroupNode(TfrmBrowser::grEntities)->childCount(), Count);
      for (QTreeWidgetItem* node : goneNodes) EXPECT_EQ(TfrmBrowser::NodeElement(node), nullptr);
      EXPECT_EQ(browser->NodeOf(entities[static_cast<size_t>(c.Removed.front())]), nullptr);
    }
    // The expected list is the texts of the rows not removed, in ascending order.
    QStringList staying;
    for (int i = 0; i < Count; ++i)
      if (std::find(c.Removed.begin(), c.Removed.end(), i) == c.Removed.end())
        staying << QStringLiteral("E%1").arg(i);
    EXPECT_EQ(Texts(TfrmBrowser::grEntities), staying);
    auto texts = [](const QList<QTreeWidgetItem*>& Nodes) {
      QStringList list;
      for (const QTreeWidgetItem* node : Nodes) list << node->text(0);
      return list;
    };
    const QTreeWidgetItem* current = tree->currentItem();
    const QTreeWidgetItem* singleCurrent = single->tvComponents->currentItem();
    EXPECT_EQ(current ? current->text(0) : QString(), c.CurrentAfter);
    EXPECT_EQ(singleCurrent ? singleCurrent->text(0) : QString(), c.CurrentAfter);
    EXPECT_EQ(texts(tree->selectedItems()), texts(single->tvComponents->selectedItems()));
    // The selection is just the current node: one text joined gives CurrentAfter. With no current
    // node the joined text is empty.
    EXPECT_EQ(texts(tree->selectedItems()).join(""), c.CurrentAfter);
    // The nodes that stay still find their elements, also after later additions and removals.
    for (TEntity* e : entities) {
      if (QTreeWidgetItem* node = browser->NodeOf(e)) {
        EXPECT_EQ(TfrmBrowser::NodeElement(node), e);
      }
    }
    // The first removed element comes back at the end of the group. The first staying node is then
    // removed, so the expected list drops its head and gains back's caption.
    TEntity* back = entities[static_cast<size_t>(c.Removed.front())];
    browser->RemoveEntityNode(back); // gone already: nothing
    browser->AddEntityNode(back);
    if (!staying.isEmpty()) browser->RemoveEntityNode(host.Document.FindEntityByName(staying.takeFirst()));
    staying << back->Caption();
    EXPECT_EQ(Texts(TfrmBrowser::grEntities), staying);
  }
}

// Node texts are trimmed, with each line break (including \r\n) turned into one space, then cut to
// 20 characters. "exactly twenty chars" is 20 long and stays whole.
TEST_F(ComponentBrowser, NoteTexts) {
  const struct {
    const char* Text;
    const char* Node;
  } cases[] = {
      {"  Orders are kept\nfor ten years", "Orders are kept for "},
      {"", ""},
      {"\t short \r\n", "short"},
      {"a\r\nb", "a b"},
      {"exactly twenty chars", "exactly twenty chars"},
  };
  for (const auto& c : cases) {
    auto* note = Make<TNote>("Note");
    note->SetText(QString::fromUtf8(c.Text));
    EXPECT_EQ(TfrmBrowser::NoteText(note), QString::fromUtf8(c.Node)) << c.Text;
    // Each note is deleted within its own iteration.
    delete note;
  }
}

TEST_F(ComponentBrowser, DoubleClickEnterAndRightButtonReachTheWindow) {
  TEntity* orders = Entity("ORDERS");
  TEntity* items = Entity("ITEMS");
  auto* entryPoint = Make<TEntryPoint>("EntryPoint_0");
  entryPoint->SetEntity(orders);
  TRelation* fk = Relation(orders, items, "FK_1");
  browser->AddEntityNode(orders);
  browser->AddEntryPointNode(entryPoint);
  browser->AddRelationNode(fk);
  tree->expandAll();
  using Calls = std::vector<std::string>;

  // A double click on an entity's node makes the host record a single locate call with that
  // entity.
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, OnItem(browser->NodeOf(orders)));
  EXPECT_EQ(host.What(), Calls({"locate"}));
  EXPECT_EQ(host.Calls.back().Element, orders);

  // A double click on a group node or beside an item's text reaches the host not at all.
  host.Calls.clear(); // a group node, and beside an item, do nothing
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {},
                     OnItem(browser->GroupNode(TfrmBrowser::grRelations)));
  const QRect row = tree->visualItemRect(browser->NodeOf(fk));
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, QPoint(row.right() - 2, row.center().y()));
  EXPECT_TRUE(host.Calls.empty());
  EXPECT_FALSE(browser->LocateNode(nullptr));

  // An entry point stands for its entity.
  tree->setCurrentItem(browser->NodeOf(entryPoint));
  // Enter on an entry point's node locates its entity, orders, not the entry point.
  QTest::keyClick(tree, Qt::Key_Return);
  ASSERT_EQ(host.What(), Calls({"locate"}));
  EXPECT_EQ(host.Calls.back().Element, orders);

  host.Calls.clear();
  // The right button first makes the node under the point current and locates its element, then
  // asks for the popup with it.
  browser->tvComponentsContextPopup(OnItem(browser->NodeOf(fk)));
  EXPECT_EQ(tree->currentItem(), browser->NodeOf(fk));
  ASSERT_EQ(host.What(), Calls({"locate", "popup"}));
  EXPECT_EQ(host.Calls[1].Element, fk);
  host.Calls.clear(); // an entry point's node gets no menu
  browser->tvComponentsContextPopup(OnItem(browser->NodeOf(entryPoint)));
  EXPECT_EQ(host.What(), Calls({"locate"}));

  browser->ShowElement(fk);
  EXPECT_EQ(tree->currentItem(), browser->NodeOf(fk));
  // items was never added to the browser, so it has no node.
  browser->ShowElement(items); // no node: the selection stays
  EXPECT_EQ(tree->currentItem(), browser->NodeOf(fk));
}

TEST_F(ComponentBrowser, AnInvalidEntityIsDrawnRedUnlessSelected) {
  TEntity* good = Entity("GOOD");
  TEntity* bad = Entity("BAD");
  bad->SetValid(false);
  browser->AddEntityNode(good);
  browser->AddEntityNode(bad);
  // Starts from a black-text palette, lets the browser's draw hook adjust the option, and reads
  // back the text colour.
  auto colour = [&](const TEntity* Entity, bool Selected) {
    const QModelIndex index = tree->indexFromItem(browser->NodeOf(Entity));
    QStyleOptionViewItem option;
    option.palette.setColor(QPalette::Text, Qt::black);
    if (Selected) option.state |= QStyle::State_Selected;
    browser->tvComponentsCustomDrawItem(index, &option);
    return option.palette.color(QPalette::Text);
  };
  EXPECT_EQ(colour(good, false), QColor(Qt::black));
  EXPECT_EQ(colour(bad, false), QColor(Qt::red));
  EXPECT_EQ(colour(bad, true), QColor(Qt::black));
}

TEST_F(ComponentBrowser, HidingTheDockedBrowserFloatsItButTheWindowAroundItDoesNot) {
  QWidget window;
  auto* panel = new QWidget(&window);
  auto* layout = new QVBoxLayout(panel);
  TfrmBrowser* docked = new TfrmBrowser(&host, &window);
  // Created owned by the window, then placed inside the panel as a plain child widget, as when
  // docked.
  docked->setParent(panel, Qt::Widget);
  layout->addWidget(docked);
  window.show();
  ASSERT_FALSE(docked->isWindow());

  // Hiding and showing the outer window neither floats the browser nor tells the host anything.
  window.hide();
  window.show();
  EXPECT_FALSE(docked->isWindow());
  EXPECT_TRUE(host.Calls.empty());

  const QSize size = docked->size();
  // Hiding the browser itself makes it a top-level window. It keeps its size and its owner, and
  // the host gets one undocked call with the browser.
  docked->hide();
  EXPECT_TRUE(docked->isWindow());
  EXPECT_EQ(docked->parentWidget(), &window); // still owned by the schema window
  EXPECT_EQ(docked->size(), size);
  ASSERT_EQ(host.What(), std::vector<std::string>({"undocked"}));
  EXPECT_EQ(host.Calls[0].Element, docked);
}

} // namespace

namespace {

// The rows of appended and removed nodes against a plain list, through growth of the tree.
TEST(NodeRows, RowsFollowAppendsAndRemovalsAnywhere) {
  TNodeRows rows;
  // Node numbers in row order, the reference TNodeRows must agree with.
  std::vector<int> list; // node numbers in row order
  unsigned seed = 7;
  // A fixed seed makes the sequence the same on every run. The low 8 bits are dropped before
  // taking the value modulo 1000.
  auto next = [&] { return seed = seed * 1103515245u + 12345u, static_cast<int>((seed >> 8) % 1000); };
  for (int step = 0; step < 3000; ++step) {
    // An empty list always appends. Otherwise about two steps in three append, so the list grows
    // across the 3000 steps.
    if (list.empty() || next() % 3 != 0) {
      list.push_back(rows.Append());
    } else {
      const auto at = list.begin() + next() % static_cast<int>(list.size());
      rows.Remove(*at);
      list.erase(at);
    }
    // Every 97th step, each node number must map to its position in the list.
    if (step % 97 == 0) {
      for (size_t row = 0; row < list.size(); ++row) ASSERT_EQ(rows.Row(list[row]), static_cast<int>(row));
    }
  }
  EXPECT_EQ(rows.Count(), static_cast<int>(list.size()));
  rows.Remove(list.front());
  // The front node is removed twice: the count drops by one only.
  rows.Remove(list.front()); // a second time: nothing
  EXPECT_EQ(rows.Count(), static_cast<int>(list.size()) - 1);
}

} // namespace
