// The schema window's file and clipboard commands on windows bound to the real plug-in:
// saving and opening again to the same bytes, the zoom and view kept over a save, files that
// cannot be opened, and copying and pasting between windows.
#include "tests/support/FakeDesignHost.h"
#include "tests/editor/DesignTwin.h"

#include "Interface/MorvikInterface.h"
#include "diagram/Entity.h"
#include "diagram/Note.h"
#include "diagram/EntryPoint.h"
#include "diagram/ProjectInfo.h"
#include "diagram/Relation.h"
#include "diagram/ResizeBox.h"
#include "diagram/ScrolledScrollBox.h"
#include "diagram/TextLabel.h"
#include "editor/Repository.h"
#include "editor/DesignSamples.h"
#include "editor/SchemaClipboard.h"
#include "editor/VisualModel.h"
#include "editor/frmBrowser.h"
#include "editor/frmDesign.h"
#include "ui/Exception.h"
#include "editor/frmErrorBrowser.h"
#include "ui/MB.h"
#include "tests/support/WatchedFifo.h"
#include "tests/support/SchemaTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QLabel>
#include <QPaintEvent>
#include <QPushButton>
#include <QRegion>
#include <QRegularExpression>
#include <QScrollBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>

using testsupport::CopySchemaText;

namespace {

using namespace DesignTwin;

const QString ModelName = QStringLiteral("InterBase 6");

QString Fixture(const char* Name) { return QString(REPOSITORY_FIXTURES "/") + Name; }

std::vector<QString> Names(const std::vector<TEntity*>& Entities) {
  std::vector<QString> names;
  for (const TEntity* e : Entities) names.push_back(e->Name());
  return names;
}

class DesignFile : public ::testing::Test {
protected:
  void SetUp() override {
    TDesignSamples::SetCurrent(&samples);
    ASSERT_TRUE(dir.isValid());
  }
  void TearDown() override {
    windows.clear();
    TDesignSamples::SetCurrent(nullptr);
  }

  TfrmDesign* NewWindow() {
    auto window = std::make_unique<TfrmDesign>(&host);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->resize(800, 600);
    window->show();
    QApplication::processEvents();
    window->OnModelChecked = [this, w = window.get()] { ++checks[w]; };
    windows.push_back(std::move(window));
    return windows.back().get();
  }
  // A window that opened Path, as opening a file does.
  TfrmDesign* Open(const QString& Path, bool* Loaded = nullptr) {
    TfrmDesign* window = NewWindow();
    window->SetFileName(Path, QString());
    const bool loaded = window->LoadSchema();
    if (Loaded) *Loaded = loaded;
    return window;
  }
  // An empty window of the same plug-in model as the fixture.
  TfrmDesign* Empty() {
    TfrmDesign* window = NewWindow();
    EXPECT_TRUE(window->BindModel("varne.dll", ModelName, "1.0")) << qPrintable(window->LoadError);
    window->SetFileName(QString(), "Nepojmenovaný 1");
    return window;
  }
  QString Temp(const char* Name) const { return dir.filePath(QLatin1String(Name)); }
  // A window of a generated schema of 45 entities that saves to saved.xml, at 12.5 % with the
  // view at the desktop's top-left corner.
  TfrmDesign* GeneratedAt12Percent() {
    Write(Temp("generated.xml"), GeneratedSchema(45));
    TfrmDesign* window = Open(Temp("generated.xml"));
    window->SetFileName(Temp("saved.xml"), QString());
    window->SetZoomCentered(125);
    window->sbxDesktop->SetHorzPosition(0);
    window->sbxDesktop->SetVertPosition(0);
    return window;
  }
  static void SelectAllEntities(TfrmDesign* W) {
    for (TEntity* e : W->VisualModel->Entities) W->Select(e);
  }

  TDesignSamples samples;
  FakeDesignHost host;
  QTemporaryDir dir;
  std::vector<std::unique_ptr<TfrmDesign>> windows;
  std::map<const TfrmDesign*, int> checks;
};

TEST_F(DesignFile, SaveCloseOpenAndSaveAgainGiveTheSameBytes) {
  bool loaded = false;
  TfrmDesign* first = Open(Fixture("schema.xml"), &loaded);
  ASSERT_TRUE(loaded) << qPrintable(host.Joined.join("|"));
  EXPECT_EQ(first->windowTitle(), "schema.xml (InterBase 6)");
  EXPECT_FALSE(first->Modified());
  EXPECT_EQ(checks[first], 1);
  EXPECT_EQ(first->VisualModel->Entities.size(), 2u);
  EXPECT_EQ(View(first), QPoint(1000, 500));

  // Save as: the dialog is preset with the file, the window takes the new name.
  host.SaveName = Temp("a.xml");
  first->SetModified(true, mkDrawing);
  ASSERT_TRUE(first->SaveAs());
  EXPECT_EQ(host.SavePresets.last(), Fixture("schema.xml"));
  EXPECT_EQ(first->VisualModel->FileName, Temp("a.xml"));
  EXPECT_EQ(first->windowTitle(), "a.xml (InterBase 6)");
  EXPECT_FALSE(first->Modified());
  EXPECT_EQ(host.Reopened.last(), Temp("a.xml"));
  const QByteArray saved = Bytes(Temp("a.xml"));
  ASSERT_FALSE(saved.isEmpty());
  windows.clear();

  TfrmDesign* second = Open(Temp("a.xml"), &loaded);
  ASSERT_TRUE(loaded);
  host.SaveName = Temp("b.xml");
  ASSERT_TRUE(second->SaveAs());
  EXPECT_EQ(Bytes(Temp("b.xml")), saved);
  // Save writes back to the window's file.
  ASSERT_TRUE(second->Save());
  EXPECT_EQ(Bytes(Temp("b.xml")), saved);
  EXPECT_TRUE(host.Joined.isEmpty()) << qPrintable(host.Joined.join("|"));
}

TEST_F(DesignFile, AGeneratedSchemaOfManyElementsOpensWholeAndSavesToTheSameBytesAgain) {
  constexpr int Entities = 120;
  Write(Temp("generated.xml"), GeneratedSchema(Entities));
  bool loaded = false;
  TfrmDesign* first = Open(Temp("generated.xml"), &loaded);
  ASSERT_TRUE(loaded) << qPrintable(host.Joined.join("|"));
  // Every element named in another case than its own is still found.
  const TVisualModel& d = *first->VisualModel;
  EXPECT_EQ(d.Entities.size(), static_cast<size_t>(Entities));
  EXPECT_EQ(d.Notes.size(), static_cast<size_t>(Entities / 4));
  EXPECT_EQ(d.EntryPoints.size(), static_cast<size_t>(Entities / 5));
  ASSERT_EQ(d.Relations.size(), static_cast<size_t>(Entities + Entities / 4));
  EXPECT_EQ(first->Model->GetReferenceCount(), Entities);
  for (size_t r = 0; r < d.Relations.size(); ++r) {
    const TRelation* relation = d.Relations[r];
    EXPECT_EQ(relation->MainLabel() != nullptr, r % 3 == 0) << r;
    if (relation->MainLabel()) {
      EXPECT_EQ(relation->MainLabel()->Tag(), reinterpret_cast<intptr_t>(relation)) << r;
    }
  }
  host.SaveName = Temp("a.xml");
  ASSERT_TRUE(first->SaveAs());
  TfrmDesign* second = Open(Temp("a.xml"), &loaded);
  ASSERT_TRUE(loaded);
  host.SaveName = Temp("b.xml");
  ASSERT_TRUE(second->SaveAs());
  EXPECT_EQ(Bytes(Temp("b.xml")), Bytes(Temp("a.xml")));

  // Deleting every box at once takes every relation, label, entry point, table and
  // reference with it.
  for (TEntity* e : second->VisualModel->Entities) second->Select(e);
  for (TNote* n : second->VisualModel->Notes) second->Select(n);
  second->Select(second->VisualModel->ProjectInfo);
  second->DeleteSelection();
  const TVisualModel& left = *second->VisualModel;
  EXPECT_TRUE(left.Entities.empty() && left.Notes.empty() && left.Relations.empty() &&
              left.TextLabels.empty() && left.EntryPoints.empty() && !left.ProjectInfo);
  EXPECT_EQ(second->Model->GetTableCount(), 0);
  EXPECT_EQ(second->Model->GetReferenceCount(), 0);
  EXPECT_TRUE(second->Selection.empty());
  EXPECT_TRUE(host.Joined.isEmpty()) << qPrintable(host.Joined.join("|"));
}

// What the screen shows of Window's desktop once the event loop has run (the window's
// backing store), or a null image when nothing of the desktop is shown.
QImage Shown(TfrmDesign& Window) {
  QApplication::sendPostedEvents();
  QApplication::processEvents();
  ui::TDesktop* desktop = Window.Desktop;
  const QRect visible = desktop->visibleRegion().boundingRect();
  if (visible.isEmpty()) return QImage();
  const QPoint at = desktop->mapTo(&Window, visible.topLeft());
  return Window.screen()
      ->grabWindow(Window.winId(), at.x(), at.y(), visible.width(), visible.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// The pixels of the screen that a repaint of the whole desktop changes: what a change that
// did not have its desktop repainted left on the screen; -1 when nothing is shown.
int PixelsNotRepainted(TfrmDesign& Window) {
  const QImage before = Shown(Window);
  Window.Desktop->update();
  const QImage after = Shown(Window);
  if (before.isNull() || before.size() != after.size()) return -1;
  int differing = 0;
  for (int y = 0; y < before.height(); ++y)
    for (int x = 0; x < before.width(); ++x) differing += before.pixel(x, y) != after.pixel(x, y);
  return differing;
}

// Opening, selecting, deleting a selection, pasting, deselecting and arranging paint the
// desktop once when their elements stand: what the screen shows afterwards is, to the pixel,
// what a repaint of the whole desktop shows.
TEST_F(DesignFile, ChangesOfManyElementsLeaveTheScreenAsAWholeRepaintLeavesIt) {
  Write(Temp("generated.xml"), GeneratedSchema(60));
  // The desktop has the schema's size and view before, so that opening repaints only what
  // it invalidates.
  TfrmDesign* w = NewWindow();
  w->SetDesktopSize(0, 0, 5000, 5000);
  w->sbxDesktop->SetHorzPosition(100);
  w->sbxDesktop->SetVertPosition(50);
  ASSERT_EQ(PixelsNotRepainted(*w), 0);
  w->SetFileName(Temp("generated.xml"), QString());
  ASSERT_TRUE(w->LoadSchema()) << qPrintable(host.Joined.join("|"));
  ASSERT_GT(w->VisualModel->Entities.size(), 10u);
  EXPECT_EQ(PixelsNotRepainted(*w), 0) << "opened";

  SelectAllEntities(w);
  EXPECT_EQ(PixelsNotRepainted(*w), 0) << "selected";
  ASSERT_TRUE(w->CopyToClipboard());
  w->DeleteSelection();
  ASSERT_TRUE(w->VisualModel->Entities.empty());
  EXPECT_EQ(PixelsNotRepainted(*w), 0) << "deleted";

  ASSERT_TRUE(w->PasteFromClipboard()) << qPrintable(host.Joined.join("|"));
  ASSERT_EQ(w->VisualModel->Entities.size(), 60u);
  EXPECT_EQ(PixelsNotRepainted(*w), 0) << "pasted";

  w->ClearSelection();
  EXPECT_EQ(PixelsNotRepainted(*w), 0) << "deselected";
  w->ArrangeElements(w->HorzRange(), w->VertRange());
  EXPECT_EQ(PixelsNotRepainted(*w), 0) << "arranged";
}

// What is left after deleting a selection at once, in every list, the browser and the
// model, in order: the elements and plug-in objects in their order, and the browser's nodes.
QStringList Left(const TfrmDesign& W) {
  QStringList left;
  auto names = [&left](const char* Kind, const auto& List) {
    left << Kind;
    for (const auto* e : List) left << e->Name();
  };
  const TVisualModel& d = *W.VisualModel;
  names("entities", d.Entities);
  names("notes", d.Notes);
  names("relations", d.Relations);
  names("labels", d.TextLabels);
  names("points", d.EntryPoints);
  left << "tables";
  for (int t = 0; t < W.Model->GetTableCount(); ++t) left << W.Model->GetTable(t)->GetName();
  left << "references";
  for (int r = 0; r < W.Model->GetReferenceCount(); ++r) left << W.Model->GetReference(r)->GetName();
  for (int g = 0; g < W.Browser->tvComponents->topLevelItemCount(); ++g) {
    const QTreeWidgetItem* group = W.Browser->tvComponents->topLevelItem(g);
    left << group->text(0);
    for (int i = 0; i < group->childCount(); ++i) left << group->child(i)->text(0);
  }
  for (int i = 0; i < W.Desktop->ControlCount(); ++i) left << W.Desktop->Control(i)->Name();
  return left;
}

// A selection deleted at once leaves what deleting its elements one after another leaves,
// also where an element goes with one selected before it (a relation's label with the
// relation's end) and with references that no relation shows.
TEST_F(DesignFile, DeletingASelectionAtOnceLeavesWhatDeletingItsElementsOneByOneLeaves) {
  Write(Temp("generated.xml"), GeneratedSchema(60));
  bool loaded = false;
  TfrmDesign* atOnce = Open(Temp("generated.xml"), &loaded);
  ASSERT_TRUE(loaded) << qPrintable(host.Joined.join("|"));
  TfrmDesign* oneByOne = Open(Temp("generated.xml"), &loaded);
  ASSERT_TRUE(loaded) << qPrintable(host.Joined.join("|"));
  QStringList chosen;
  for (int e = 1; e < 60; e += 3) chosen << QStringLiteral("Entity_%1").arg(e);
  chosen << "TextLabel_1"
         << "Note_2"
         << "Entity_30"
         << "ProjectInfo_0";
  for (TfrmDesign* w : {atOnce, oneByOne}) {
    w->Model->NewReference(w->VisualModel->Entities[30]->Table(), w->VisualModel->Entities[2]->Table());
    w->Model->NewReference(w->VisualModel->Entities[3]->Table(), w->VisualModel->Entities[5]->Table());
  }
  auto find = [](TfrmDesign* W, const QString& Name) -> TMorvikGraphic* {
    if (W->VisualModel->ProjectInfo && W->VisualModel->ProjectInfo->Name() == Name)
      return W->VisualModel->ProjectInfo;
    return W->VisualModel->FindRectangleByName(Name);
  };
  ASSERT_EQ(find(atOnce, "TextLabel_1")->Tag(),
            reinterpret_cast<intptr_t>(atOnce->VisualModel->Relations[3]));
  for (const QString& name : chosen) atOnce->Select(find(atOnce, name));
  ASSERT_EQ(atOnce->Selection.size(), static_cast<size_t>(chosen.size()));
  atOnce->DeleteSelection();
  for (const QString& name : chosen)
    if (TMorvikGraphic* e = find(oneByOne, name)) {
      oneByOne->SelectOnly(e);
      oneByOne->DeleteSelection();
    }
  EXPECT_TRUE(atOnce->Selection.empty());
  EXPECT_EQ(atOnce->VisualModel->Entities.size(), 39u);
  EXPECT_EQ(Left(*atOnce), Left(*oneByOne));
  EXPECT_TRUE(host.Joined.isEmpty()) << qPrintable(host.Joined.join("|"));
}

// The elements the browser of a window lists: every entity, entry point and note, the free
// labels, the relations between entities and the project block.
std::set<const TMorvikGraphic*> Listed(const TVisualModel& D) {
  std::set<const TMorvikGraphic*> listed(D.Entities.begin(), D.Entities.end());
  listed.insert(D.EntryPoints.begin(), D.EntryPoints.end());
  listed.insert(D.Notes.begin(), D.Notes.end());
  for (const TTextLabel* l : D.TextLabels)
    if (l->Tag() == 0) listed.insert(l);
  for (const TRelation* r : D.Relations)
    if (TVisualModel::IsRelationComplete(r)) listed.insert(r);
  if (D.ProjectInfo) listed.insert(D.ProjectInfo);
  return listed;
}

// Every node of the window's browser stands for an element of its schema, each listed element
// has one, and double clicking or Enter on a node selects its element (an entry point's
// entity).
void ExpectBrowserShowsTheSchema(TfrmDesign& W) {
  QTreeWidget* tree = W.Browser->tvComponents;
  std::vector<QTreeWidgetItem*> nodes;
  for (int g = 0; g < tree->topLevelItemCount(); ++g) {
    QTreeWidgetItem* top = tree->topLevelItem(g);
    if (TfrmBrowser::NodeElement(top)) nodes.push_back(top); // the project block
    for (int i = 0; i < top->childCount(); ++i) nodes.push_back(top->child(i));
  }
  std::set<const TMorvikGraphic*> shown;
  for (const QTreeWidgetItem* node : nodes) shown.insert(TfrmBrowser::NodeElement(node));
  const std::set<const TMorvikGraphic*> listed = Listed(*W.VisualModel);
  ASSERT_EQ(shown, listed);
  ASSERT_EQ(nodes.size(), listed.size());
  for (QTreeWidgetItem* node : nodes) {
    TMorvikGraphic* element = TfrmBrowser::NodeElement(node);
    if (auto* point = dynamic_cast<TEntryPoint*>(element)) element = point->Entity();
    EXPECT_TRUE(W.Browser->LocateNode(node)) << qPrintable(node->text(0));
    EXPECT_EQ(W.Selection, std::vector<TMorvikGraphic*>{element}) << qPrintable(node->text(0));
  }
  W.ClearSelection();
}

// A paste or load that fails late, when its boxes, entry points, block and most relations are
// made and listed, takes every one of them out of the document, the desktop, the model and the
// browser again: the schema and its browser are as before, and every node shows an element.
TEST_F(DesignFile, AFailedPasteOrLoadLeavesNoNodeOfWhatItMade) {
  // The last reference pairs a column its child table lacks.
  auto brokenLast = [](QString Text) {
    const QString pair = "name=\"Child_0\" value=\"REF_ID\"";
    const qsizetype last = Text.lastIndexOf(pair);
    EXPECT_GE(last, 0);
    return Text.replace(last, pair.size(), "name=\"Child_0\" value=\"NO_SUCH\"");
  };
  Write(Temp("generated.xml"), GeneratedSchema(10));
  TfrmDesign* source = Open(Temp("generated.xml"));
  SelectAllEntities(source);
  for (TNote* n : source->VisualModel->Notes) source->Select(n);
  source->Select(source->VisualModel->ProjectInfo);
  ASSERT_TRUE(source->CopyToClipboard());
  QGuiApplication::clipboard()->setText(brokenLast(QGuiApplication::clipboard()->text()));

  // Into a schema without a block, so that the paste makes one too.
  TfrmDesign* target = Open(Fixture("schema.xml"));
  target->SelectOnly(target->VisualModel->ProjectInfo);
  target->DeleteSelection();
  target->SetModified(false, mkNothing);
  const QStringList before = Left(*target);
  const int checked = checks[target];
  EXPECT_FALSE(target->PasteFromClipboard());
  ASSERT_EQ(host.Joined.size(), 1);
  EXPECT_TRUE(host.Joined[0].startsWith(QStringLiteral("Chyba při načítání ze schránky\n")))
      << qPrintable(host.Joined[0]);
  EXPECT_TRUE(host.Joined[0].contains("NO_SUCH")) << qPrintable(host.Joined[0]);
  EXPECT_EQ(Left(*target).join('|').toStdString(), before.join('|').toStdString());
  EXPECT_EQ(target->VisualModel->ProjectInfo, nullptr);
  EXPECT_EQ(target->Browser->ProjectInfoNode(), nullptr);
  EXPECT_TRUE(target->Selection.empty());
  EXPECT_FALSE(target->Modified());
  EXPECT_EQ(checks[target], checked);
  ExpectBrowserShowsTheSchema(*target);
  // Nothing of it is left in the way of the whole text: every name is free again.
  ASSERT_TRUE(source->CopyToClipboard());
  ASSERT_TRUE(target->PasteFromClipboard()) << qPrintable(host.Joined.join("|"));
  EXPECT_EQ(target->VisualModel->Entities.size(), 12u);
  ExpectBrowserShowsTheSchema(*target);

  // A file that fails the same way opens nothing, and its browser lists nothing.
  Write(Temp("broken.xml"), brokenLast(QString::fromLatin1(GeneratedSchema(10))).toLatin1());
  host.Joined.clear();
  bool loaded = true;
  TfrmDesign* broken = Open(Temp("broken.xml"), &loaded);
  EXPECT_FALSE(loaded);
  ASSERT_EQ(host.Joined.size(), 1);
  EXPECT_TRUE(host.Joined[0].contains("NO_SUCH")) << qPrintable(host.Joined[0]);
  EXPECT_EQ(broken->Desktop->ComponentCount(), 0);
  EXPECT_EQ(broken->Model->GetTableCount(), 0);
  ExpectBrowserShowsTheSchema(*broken);
  EXPECT_EQ(broken->Browser->tvComponents->topLevelItemCount(), 5);
}

// Names that differ only in case are one name: a file or a clipboard text that holds Entity_1
// and ENTITY_1 is refused with the reader's own message before anything of it is made.
TEST_F(DesignFile, NamesDifferingOnlyInCaseAreRefusedBeforeAnythingIsMade) {
  int added = 0;
  QByteArray file = Bytes(Fixture("schema.xml"));
  file.replace("\"Entity_0\"", "\"ENTITY_1\"");
  Write(Temp("twice.xml"), file);
  TfrmDesign* loaded = NewWindow();
  loaded->OnElementAdded = [&added](TMorvikGraphic*) { ++added; };
  loaded->SetFileName(Temp("twice.xml"), QString());
  EXPECT_FALSE(loaded->LoadSchema());
  EXPECT_EQ(host.Joined.join('|').toStdString(),
            "Chyba při načítání schématu.\nSchéma obsahuje více prvků se jménem \"Entity_1\".");
  EXPECT_EQ(added, 0);
  EXPECT_EQ(loaded->Desktop->ComponentCount(), 0);

  TfrmDesign* source = Open(Fixture("schema.xml"));
  SelectAllEntities(source);
  ASSERT_TRUE(source->CopyToClipboard());
  QString text = QGuiApplication::clipboard()->text();
  ASSERT_TRUE(text.contains("\"_clip_Entity_0\""));
  QGuiApplication::clipboard()->setText(text.replace("\"_clip_Entity_0\"", "\"_clip_ENTITY_1\""));
  TfrmDesign* target = Open(Fixture("schema.xml"));
  target->OnElementAdded = [&added](TMorvikGraphic*) { ++added; };
  const QStringList before = Left(*target);
  host.Joined.clear();
  EXPECT_FALSE(target->PasteFromClipboard());
  EXPECT_EQ(host.Joined.join('|').toStdString(),
            "Chyba při načítání ze schránky\nSchéma obsahuje více prvků se jménem \"_clip_Entity_1\".");
  EXPECT_EQ(added, 0);
  EXPECT_EQ(Left(*target).join('|').toStdString(), before.join('|').toStdString());
}

TEST_F(DesignFile, SavingAtAnyZoomKeepsTheZoomAndTheViewAlsoWhenItFails) {
  TfrmDesign* window = Open(Fixture("schema.xml"));
  TEntity* entity = window->VisualModel->Entities.at(0);
  const ui::TRect natural = entity->BoundsRect();
  window->SetZoomCentered(250);
  window->sbxDesktop->SetHorzPosition(70);
  window->sbxDesktop->SetVertPosition(40);
  const QPoint view = View(window);
  const ui::TRect zoomed = entity->BoundsRect();

  window->SetFileName(Temp("zoomed.xml"), QString());
  ASSERT_TRUE(window->Save());
  EXPECT_EQ(window->Zoom(), 250);
  EXPECT_EQ(View(window), view);
  EXPECT_EQ(entity->BoundsRect(), zoomed);

  // A failed save comes back to the same zoom and view, still modified.
  window->SetModified(true, mkDrawing);
  window->SetFileName(Temp("missing/folder/x.xml"), QString());
  EXPECT_FALSE(window->Save());
  ASSERT_EQ(host.Joined.size(), 1);
  EXPECT_TRUE(host.Joined[0].startsWith(QStringLiteral("Chyba při ukládání schématu.\n")))
      << qPrintable(host.Joined[0]);
  EXPECT_EQ(window->Zoom(), 250);
  EXPECT_EQ(View(window), view);
  EXPECT_TRUE(window->Modified());

  // The file holds the positions at 100 %.
  TfrmDesign* reopened = Open(Temp("zoomed.xml"));
  EXPECT_EQ(reopened->Zoom(), 1000);
  EXPECT_EQ(reopened->VisualModel->Entities.at(0)->BoundsRect(), natural);
}

// Every element's place, size, anchors and font height, one line each in the desktop's order.
// A relation's label, which its relation places (also when painted), by its size alone.
std::string Geometry(const TfrmDesign* W) {
  QStringList out;
  for (int i = 0; i < W->Desktop->ComponentCount(); ++i) {
    const auto* e = dynamic_cast<const TMorvikGraphic*>(W->Desktop->Component(i));
    if (!e) continue;
    if (const auto* label = dynamic_cast<const TTextLabel*>(e); label && label->Tag() != 0) {
      out << QStringLiteral("%1 %2x%3").arg(e->Name()).arg(e->Width()).arg(e->Height());
      continue;
    }
    out << PlaceLine(e);
  }
  return out.join(QLatin1Char('\n')).toStdString();
}

// Zoomed out, saving, copying and pasting give the file, the clipboard text, the elements and
// the view that the same done at 100 % between a zoom there and back gives: a twin window of
// the same schema takes that road by hand. Also after elements were moved or made while
// zoomed (then the file equals the twin's save at 100 %), and with a relation label moved by
// hand and a free label of its own font.
TEST_F(DesignFile, ZoomedOutSaveCopyAndPasteAreWhatTheyAreAt100AndBack) {
  Write(Temp("generated.xml"), GeneratedSchema(45));
  for (const int zoom : {125, 500})
    for (const bool edited : {false, true}) {
      SCOPED_TRACE(QStringLiteral("zoom %1 edited %2").arg(zoom).arg(edited).toStdString());
      TfrmDesign* zoomed = Open(Temp("generated.xml"));
      TfrmDesign* road = Open(Temp("generated.xml"));
      QApplication::processEvents();
      for (TfrmDesign* w : {zoomed, road}) {
        TTextLabel* relationLabel = w->VisualModel->TextLabels.at(1);
        relationLabel->SetBounds(relationLabel->Left() + 7, relationLabel->Top() + 3, relationLabel->Width(),
                                 relationLabel->Height());
        TTextLabel* free = w->CreateTextLabelAt(ui::TMouseButton::mbLeft, 333, 222);
        ASSERT_NE(free, nullptr);
        free->Font()->SetSize(13);
        w->ClearSelection();
        QApplication::processEvents();
        w->SetZoomCentered(zoom);
        w->sbxDesktop->SetHorzPosition(37);
        w->sbxDesktop->SetVertPosition(21);
        if (edited) {
          TEntity* moved = w->VisualModel->Entities.at(4);
          moved->SetBounds(moved->Left() + 3, moved->Top() + 2, moved->Width(), moved->Height());
          ASSERT_NE(w->CreateTextLabelAt(ui::TMouseButton::mbLeft, 51, 17), nullptr);
          w->ClearSelection();
        }
      }
      QApplication::processEvents();
      ASSERT_EQ(Geometry(zoomed), Geometry(road));
      const QPoint view = View(zoomed);
      auto byRoad = [&](const std::function<void()>& Operation) {
        ThereAndBack(road, zoom, view, Operation);
      };
      // The clipboard's places count from the corner of the view, which at 100 % stands where
      // the zoomed view's corner does.
      auto atCorner = [&] {
        road->sbxDesktop->SetHorzPosition(ui::MulDiv(view.x(), 1000, zoom));
        road->sbxDesktop->SetVertPosition(ui::MulDiv(view.y(), 1000, zoom));
      };

      // A save, a copy or a paste does not zoom (nor shows a zoom), also after edits made
      // while zoomed.
      auto save = [&] {
        // The stamp of the last change, which the two windows made a moment apart.
        for (TfrmDesign* w : {zoomed, road}) {
          w->VisualModel->UpdatedAt = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9));
          if (w->VisualModel->ProjectInfo)
            w->VisualModel->ProjectInfo->SetUpdatedAt(w->VisualModel->UpdatedAt);
        }
        ASSERT_TRUE(zoomed->Save());
        byRoad([&] { ASSERT_TRUE(road->Save()); });
        QApplication::processEvents();
        EXPECT_EQ(Bytes(Temp("zoomed.xml")), Bytes(Temp("road.xml")));
        EXPECT_EQ(zoomed->Zoom(), zoom);
        EXPECT_EQ(View(zoomed), view);
        EXPECT_EQ(Geometry(zoomed), Geometry(road));
      };
      zoomed->SetFileName(Temp("zoomed.xml"), QString());
      road->SetFileName(Temp("road.xml"), QString());
      const size_t before = host.ShownZooms.size();
      save();
      EXPECT_EQ(host.ShownZooms.size(), before + 2); // the twin's road only
      const size_t shown = host.ShownZooms.size();
      save();
      EXPECT_EQ(host.ShownZooms.size(), shown + 2); // the twin's road only

      for (TfrmDesign* w : {zoomed, road}) {
        SelectAllEntities(w);
        for (TNote* n : w->VisualModel->Notes) w->Select(n);
        for (TTextLabel* l : w->VisualModel->TextLabels)
          if (l->Tag() == 0) w->Select(l);
      }
      ASSERT_TRUE(zoomed->CopyToClipboard());
      EXPECT_EQ(host.ShownZooms.size(), shown + 2);
      const QString copied = QGuiApplication::clipboard()->text();
      byRoad([&] {
        atCorner();
        ASSERT_TRUE(road->CopyToClipboard());
      });
      QApplication::processEvents();
      EXPECT_EQ(copied, QGuiApplication::clipboard()->text());
      EXPECT_EQ(View(zoomed), view);

      ASSERT_TRUE(zoomed->PasteFromClipboard());
      EXPECT_EQ(host.ShownZooms.size(), shown + 4);
      byRoad([&] {
        atCorner();
        ASSERT_TRUE(road->PasteFromClipboard());
      });
      QApplication::processEvents();
      EXPECT_EQ(View(zoomed), view);
      EXPECT_EQ(Geometry(zoomed), Geometry(road));
      EXPECT_EQ(zoomed->Selection.size(), road->Selection.size());
      save();

      // Later zooms and saves meet the same elements and the same view.
      for (TfrmDesign* w : {zoomed, road}) {
        w->SetZoomCentered(1000);
        w->VisualModel->UpdatedAt = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9));
        if (w->VisualModel->ProjectInfo) w->VisualModel->ProjectInfo->SetUpdatedAt(w->VisualModel->UpdatedAt);
      }
      QApplication::processEvents();
      EXPECT_EQ(Geometry(zoomed), Geometry(road));
      EXPECT_EQ(View(zoomed), View(road));
      ASSERT_TRUE(zoomed->Save());
      ASSERT_TRUE(road->Save());
      EXPECT_EQ(Bytes(Temp("zoomed.xml")), Bytes(Temp("road.xml")));
      TfrmDesign* reopened = Open(Temp("zoomed.xml"));
      TfrmDesign* reopenedRoad = Open(Temp("road.xml"));
      QApplication::processEvents();
      EXPECT_EQ(Geometry(reopened), Geometry(reopenedRoad));
      // The labels too stand alike once opened.
      for (const TTextLabel* l : reopened->VisualModel->TextLabels) {
        const auto* other = dynamic_cast<const TTextLabel*>(reopenedRoad->Desktop->FindComponent(l->Name()));
        ASSERT_NE(other, nullptr) << qPrintable(l->Name());
        EXPECT_EQ(l->BoundsRect(), other->BoundsRect()) << qPrintable(l->Name());
      }
      EXPECT_TRUE(host.Joined.isEmpty()) << qPrintable(host.Joined.join("|"));
    }
}

TEST_F(DesignFile, FailedSaveKeepsTheOldFileAndSaveAsKeepsTheOldName) {
  Write(Temp("old.xml"), Bytes(Fixture("schema.xml")));
  TfrmDesign* window = Open(Temp("old.xml"));
  // A column without a data type cannot be stored.
  Morvik::TColumn* broken = window->VisualModel->Entities.at(0)->Table()->AddColumn();
  broken->SetName("BROKEN");
  broken->SetDataType(-1);
  ASSERT_EQ(broken->GetDataType(), nullptr);
  window->SetModified(true, mkModel);

  host.SaveName = Temp("new.xml");
  EXPECT_FALSE(window->SaveAs());
  EXPECT_EQ(window->VisualModel->FileName, Temp("old.xml"));
  EXPECT_EQ(window->windowTitle(), "old.xml (InterBase 6)");
  EXPECT_FALSE(QFile::exists(Temp("new.xml")));

  EXPECT_FALSE(window->Save());
  EXPECT_EQ(Bytes(Temp("old.xml")), Bytes(Fixture("schema.xml")));
  EXPECT_TRUE(window->Modified());
  ASSERT_EQ(host.Joined.size(), 2);
  for (const QString& m : host.Joined)
    EXPECT_TRUE(m.startsWith(QStringLiteral("Chyba při ukládání schématu.\n")));
  EXPECT_TRUE(host.Reopened.isEmpty() || host.Reopened.last() != Temp("new.xml"));

  // Cancelled in the dialog: nothing happens.
  host.SaveName.clear();
  EXPECT_FALSE(window->SaveAs());
  EXPECT_EQ(host.Joined.size(), 2);
}

TEST_F(DesignFile, SaveAsOverAnExistingFileAsksAndOnlyYesOverwrites) {
  Write(Temp("old.xml"), Bytes(Fixture("schema.xml")));
  const QByteArray other("other contents");
  Write(Temp("taken.xml"), other);
  host.SaveName = Temp("taken.xml");
  // Button 0 overwrites, button 1 cancels; -1 closes the box without an answer.
  const struct {
    int Button;
    bool Overwrites;
  } cases[] = {{1, false}, {-1, false}, {0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Button);
    TfrmDesign* window = Open(Temp("old.xml"));
    window->SetModified(true, mkDrawing);
    QString shown;
    QTimer::singleShot(0, [&shown, &c] {
      auto* box = qobject_cast<TfMB*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      shown = box->lMsg->text();
      if (c.Button < 0)
        box->close();
      else
        box->Buttons().at(c.Button)->click();
    });
    EXPECT_EQ(window->SaveAs(), c.Overwrites);
    EXPECT_EQ(shown, "Soubor " + Temp("taken.xml") + " existuje.\nPřepsat?");
    if (c.Overwrites) {
      EXPECT_NE(Bytes(Temp("taken.xml")), other);
      EXPECT_EQ(window->VisualModel->FileName, Temp("taken.xml"));
      EXPECT_EQ(window->windowTitle(), "taken.xml (InterBase 6)");
      EXPECT_FALSE(window->Modified());
    } else {
      EXPECT_EQ(Bytes(Temp("taken.xml")), other);
      EXPECT_EQ(window->VisualModel->FileName, Temp("old.xml"));
      EXPECT_EQ(window->windowTitle(), "old.xml (InterBase 6)");
      EXPECT_TRUE(window->Modified());
    }
  }
  EXPECT_TRUE(host.Joined.isEmpty()) << qPrintable(host.Joined.join("|"));
}

TEST_F(DesignFile, FilesThatCannotBeOpenedGiveTheirErrorAndOpenNothing) {
  const QByteArray good = Bytes(Fixture("schema.xml"));
  QByteArray traversal = good;
  traversal.replace("value=\"varne.dll\"", "value=\"../DLL/varne.dll\"");
  // Beyond the integer range, a number other than a desktop key is no integer.
  const auto beyond = [&good](const char* Key, const char* Stored, const char* Written) {
    return QByteArray(good).replace(QByteArray("name=\"") + Key + "\" value=\"" + Stored + '"',
                                    QByteArray("name=\"") + Key + "\" value=\"" + Written + '"');
  };
  struct Case {
    const char* What;
    QByteArray Content; // null: no file
    const char* Expected;
  };
  const Case cases[] = {
      {"missing", QByteArray(), "missing.xml"},
      {"truncated", good.left(good.size() / 2), nullptr},
      {"not XML", "This is not a schema.", nullptr},
      {"traversal", traversal, "Nepodařilo se načíst příslušnou DLL knihovnu!"},
      {"an entity's Left beyond the integer range", beyond("Left", "40", "99999999999"),
       "\"99999999999\" není celé číslo (value \"Left\") (řádek 20, sloupec "},
      {"an anchor beyond the integer range", beyond("BaseX", "10", "-2147483649"),
       "\"-2147483649\" není celé číslo (value \"BaseX\") (řádek 178, sloupec "},
      {"a relation kind written unsigned", beyond("RelationKind", "7", "4294967303"),
       "\"4294967303\" není celé číslo (value \"RelationKind\") (řádek 182, sloupec "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    host.Joined.clear();
    const QString path =
        Temp("missing.xml").replace("missing", QString::fromLatin1(c.What).replace(' ', '_'));
    if (!c.Content.isNull()) Write(path, c.Content);
    bool loaded = true;
    TfrmDesign* window = Open(path, &loaded);
    EXPECT_FALSE(loaded);
    ASSERT_EQ(host.Joined.size(), 1);
    const QString& message = host.Joined[0];
    EXPECT_TRUE(message.startsWith(QStringLiteral("Chyba při načítání schématu.\n"))) << qPrintable(message);
    if (c.Expected) {
      EXPECT_TRUE(message.contains(QString::fromUtf8(c.Expected))) << qPrintable(message);
    } else {
      EXPECT_FALSE(message.contains(QStringLiteral("DLL"))) << qPrintable(message);
    }
    EXPECT_TRUE(window->VisualModel->Entities.empty());
    EXPECT_EQ(window->Desktop->ControlCount(), 0);
    EXPECT_FALSE(window->Modified());
    EXPECT_EQ(checks[window], 0);
  }

  // An oversized desktop is held to the limits: the nearest limit, not a giant widget.
  host.Joined.clear();
  QByteArray oversized = good;
  oversized.replace("name=\"DesktopWPix\" value=\"5000\"", "name=\"DesktopWPix\" value=\"2000000000\"");
  oversized.replace("name=\"DesktopHPix\" value=\"3000\"", "name=\"DesktopHPix\" value=\"-5\"");
  Write(Temp("oversized.xml"), oversized);
  bool loaded = false;
  TfrmDesign* window = Open(Temp("oversized.xml"), &loaded);
  EXPECT_TRUE(loaded);
  EXPECT_EQ(window->DesktopWidthPix(), 100000);
  EXPECT_EQ(window->DesktopHeightPix(), 200);
  EXPECT_EQ(window->Desktop->width(), 100000);
  ASSERT_EQ(host.Joined.size(), 1);
  EXPECT_TRUE(host.Joined[0].contains("\"DesktopWPix\" má hodnotu 2000000000")) << qPrintable(host.Joined[0]);
  EXPECT_TRUE(host.Joined[0].contains("\"DesktopHPix\" má hodnotu -5")) << qPrintable(host.Joined[0]);
}

// A pipe, a device, a folder or a giant file named as the schema is refused with its message;
// the program neither waits nor reads without end, and the other open schemas stay as they were.
TEST_F(DesignFile, OddFilesAreRefusedAndHarmNoOtherWindow) {
  TfrmDesign* other = Open(Fixture("schema.xml"));
  other->SetModified(true, mkDrawing);
  const std::size_t entities = other->VisualModel->Entities.size();
  ASSERT_GT(entities, 0U);
  const test_support::TWatchedFifo fifo(Temp("pipe.xml"));
  ASSERT_TRUE(fifo.Made());
  {
    QFile huge(Temp("huge.xml"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(MaxSchemaFileSize + 1));
  }
  const struct {
    QString Path;
    const char* Says;
  } cases[] = {
      {Temp("pipe.xml"), "není obyčejný soubor"}, {"/dev/zero", "není obyčejný soubor"},
      {"/dev/urandom", "není obyčejný soubor"},   {dir.path(), "není obyčejný soubor"},
      {Temp("huge.xml"), "je větší než 256 MB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Path.toStdString());
    host.Joined.clear();
    bool loaded = true;
    TfrmDesign* window = Open(c.Path, &loaded);
    EXPECT_FALSE(loaded);
    ASSERT_EQ(host.Joined.size(), 1);
    EXPECT_TRUE(host.Joined[0].startsWith(QStringLiteral("Chyba při načítání schématu.\n")))
        << qPrintable(host.Joined[0]);
    EXPECT_TRUE(host.Joined[0].contains(QString::fromUtf8(c.Says))) << qPrintable(host.Joined[0]);
    EXPECT_TRUE(window->VisualModel->Entities.empty());
  }
  EXPECT_FALSE(fifo.Opened());
  EXPECT_TRUE(other->Modified());
  EXPECT_EQ(other->VisualModel->Entities.size(), entities);
}

// A plug-in named by a schema that is a pipe, a link to a device or a folder is not loaded: the
// load ends with the message that the library cannot be loaded, at once, and the other open
// schemas stay as they were.
TEST_F(DesignFile, APluginThatIsNoRegularFileIsRefusedWithoutWaiting) {
  TfrmDesign* other = Open(Fixture("schema.xml"));
  other->SetModified(true, mkDrawing);
  const std::size_t entities = other->VisualModel->Entities.size();
  ASSERT_GT(entities, 0U);
  QDir(dir.path()).mkdir("DLL");
  host.Folder = Temp("DLL/");
  const test_support::TWatchedFifo fifo(Temp("DLL/pipe.so"));
  ASSERT_TRUE(fifo.Made());
  ASSERT_TRUE(QFile::link("/dev/zero", Temp("DLL/zero.so")));
  ASSERT_TRUE(QDir(dir.path()).mkdir("DLL/folder.so"));
  for (const char* plugin : {"pipe.dll", "zero.dll", "folder.dll"}) {
    SCOPED_TRACE(plugin);
    QByteArray schema = Bytes(Fixture("schema.xml"));
    schema.replace("value=\"varne.dll\"", QByteArray("value=\"") + plugin + '"');
    Write(Temp("named.xml"), schema);
    host.Joined.clear();
    bool loaded = true;
    TfrmDesign* window = Open(Temp("named.xml"), &loaded);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(host.Joined,
              QStringList{QStringLiteral(
                  "Chyba při načítání schématu.\nNepodařilo se načíst příslušnou DLL knihovnu!")});
    EXPECT_EQ(window->PluginHandle, nullptr);
    EXPECT_TRUE(window->VisualModel->Entities.empty());
  }
  EXPECT_FALSE(fifo.Opened());
  EXPECT_TRUE(other->Modified());
  EXPECT_EQ(other->VisualModel->Entities.size(), entities);
}

TEST_F(DesignFile, CopyAndPasteBetweenWindowsAndTwiceIntoOne) {
  TfrmDesign* source = Open(Fixture("schema.xml"));
  SelectAllEntities(source);
  source->SetZoomCentered(500);
  const QPoint sourceView = View(source);
  ASSERT_TRUE(source->CopyToClipboard());
  EXPECT_EQ(source->Zoom(), 500);
  EXPECT_EQ(View(source), sourceView);

  TfrmDesign* target = Empty();
  target->sbxDesktop->SetHorzPosition(1000);
  target->sbxDesktop->SetVertPosition(500);
  ASSERT_TRUE(target->PasteFromClipboard()) << qPrintable(host.Joined.join("|"));
  const TVisualModel& d = *target->VisualModel;
  EXPECT_EQ(Names(d.Entities), (std::vector<QString>{"Entity_0", "Entity_1"}));
  ASSERT_EQ(d.Relations.size(), 1u);
  EXPECT_NE(d.Relations[0]->Reference(), nullptr);
  ASSERT_EQ(d.EntryPoints.size(), 1u);
  EXPECT_EQ(d.EntryPoints[0]->Entity(), d.Entities[0]);
  // The same place in the view as in the source window, at 100 %: the entity stands at
  // 1040,530 there.
  EXPECT_EQ(d.Entities[0]->Left(), 1000 + 1040 - 2 * sourceView.x());
  EXPECT_EQ(d.Entities[0]->Top(), 500 + 530 - 2 * sourceView.y());
  EXPECT_EQ(target->Selection.size(), 3u); // two entities and the relation's label
  EXPECT_TRUE(target->Modified());
  EXPECT_EQ(checks[target], 1);

  // Again into the same window: numbered after the first copy, with tables of its own.
  ASSERT_TRUE(target->PasteFromClipboard());
  EXPECT_EQ(Names(d.Entities), (std::vector<QString>{"Entity_0", "Entity_1", "Entity_2", "Entity_3"}));
  EXPECT_EQ(d.Relations.size(), 2u);
  EXPECT_NE(d.Entities[2]->Table(), d.Entities[0]->Table());
  EXPECT_EQ(d.Entities[2]->Left(), d.Entities[0]->Left());
  EXPECT_EQ(target->Model->GetTableCount(), 4);
  EXPECT_EQ(checks[target], 2);
  EXPECT_TRUE(host.Joined.isEmpty()) << qPrintable(host.Joined.join("|"));
}

// A copy offers other programs its text as plain text, the text that the copied elements give,
// and pasting it is pasting that text: the copy pasted and its text pasted from another program
// make the same elements, also with texts that the code page lacks or that the reader rewrites.
TEST_F(DesignFile, ACopyOffersItsTextAndPastesAsItsText) {
  TfrmDesign* source = Open(Fixture("schema.xml"));
  TNote* note = source->VisualModel->Notes.at(0);
  note->SetText(QStringLiteral("a < b & \"c\" 'd' >\tž € \u4E2D \U0001F600\nline \x01 two"));
  SelectAllEntities(source);
  source->Select(note);
  for (TTextLabel* l : source->VisualModel->TextLabels)
    if (l->Tag() == 0) source->Select(l);
  ASSERT_TRUE(source->CopyToClipboard());

  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->formats(), QStringList{"text/plain"});
  EXPECT_TRUE(data->hasText());
  const QString text = QGuiApplication::clipboard()->text();
  const QPoint view = View(source);
  // The text declares the encoding another program receives it in.
  EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><repository>"))
      << qPrintable(text.left(100));
  EXPECT_EQ(text, CopySchemaText(*source->VisualModel, source->Selection, ui::TPoint{view.x(), view.y()})
                      .replace("encoding=\"windows-1250\"", "encoding=\"UTF-8\""));
  EXPECT_TRUE(text.contains(QStringLiteral("ž € &#x4E2D; &#x1F600;"))) << qPrintable(text);
  // What another program asks for: the text in UTF-8, as a text set with setText gives it.
  EXPECT_EQ(data->data("text/plain"), text.toUtf8());

  // Pasted as copied, and as the same text put on the clipboard by another program.
  TfrmDesign* copied = Empty();
  ASSERT_TRUE(copied->PasteFromClipboard()) << qPrintable(host.Joined.join("|"));
  QGuiApplication::clipboard()->setText(text);
  TfrmDesign* typed = Empty();
  ASSERT_TRUE(typed->PasteFromClipboard()) << qPrintable(host.Joined.join("|"));
  ASSERT_EQ(copied->VisualModel->Notes.size(), 1u);
  EXPECT_EQ(copied->VisualModel->Notes[0]->Text(), note->Text());
  auto copyOf = [](TfrmDesign* W) {
    W->ClearSelection();
    SelectAllEntities(W);
    for (TNote* n : W->VisualModel->Notes) W->Select(n);
    for (TTextLabel* l : W->VisualModel->TextLabels)
      if (l->Tag() == 0) W->Select(l);
    return CopySchemaText(*W->VisualModel, W->Selection, ui::TPoint{0, 0});
  };
  EXPECT_EQ(copyOf(copied).toStdString(), copyOf(typed).toStdString());
  EXPECT_EQ(Places(copied), Places(typed));
  EXPECT_TRUE(host.Joined.isEmpty()) << qPrintable(host.Joined.join("|"));
}

// What another program takes from a copy, as UTF-8 bytes, is saved as a file and opened: the
// letters come back as they were copied, those the code page lacks too.
TEST_F(DesignFile, TheTextAnotherProgramTakesFromACopyOpensAsAFileWithTheLettersCopied) {
  TfrmDesign* source = Open(Fixture("schema.xml"));
  TNote* note = source->VisualModel->Notes.at(0);
  note->SetText(QStringLiteral("Zákazníci\nŽluťoučký kůň € \u4E2D"));
  TEntity* entity = source->VisualModel->Entities.at(0);
  entity->Table()->SetName("ZÁKAZNÍCI_ŽLUŤOUČCÍ");
  source->BindEntityToTable(entity, entity->Table());
  source->ClearSelection();
  source->Select(entity);
  source->Select(note);
  ASSERT_TRUE(source->CopyToClipboard());
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  // Another program's UTF8_STRING and text/plain are these bytes.
  const QByteArray taken = data->data("text/plain");
  EXPECT_TRUE(taken.contains("Zákazníci"));
  Write(Temp("taken.xml"), taken);
  bool loaded = false;
  TfrmDesign* opened = Open(Temp("taken.xml"), &loaded);
  ASSERT_TRUE(loaded) << qPrintable(host.Joined.join("|"));
  ASSERT_EQ(opened->VisualModel->Notes.size(), 1u);
  EXPECT_EQ(opened->VisualModel->Notes[0]->Text(), note->Text());
  ASSERT_EQ(opened->VisualModel->Entities.size(), 1u);
  EXPECT_EQ(QString::fromUtf8(opened->VisualModel->Entities[0]->Table()->GetName()), "ZÁKAZNÍCI_ŽLUŤOUČCÍ");
  // The program's own paste is as before.
  TfrmDesign* target = Empty();
  ASSERT_TRUE(target->PasteFromClipboard()) << qPrintable(host.Joined.join("|"));
  ASSERT_EQ(target->VisualModel->Notes.size(), 1u);
  EXPECT_EQ(target->VisualModel->Notes[0]->Text(), note->Text());
  EXPECT_TRUE(host.Joined.isEmpty()) << qPrintable(host.Joined.join("|"));
}

// Copying with nothing selected puts a schema without elements on the clipboard and leaves the
// window as it was; pasting that adds nothing, but counts as a change.
TEST_F(DesignFile, CopyingAnEmptySelectionPutsASchemaWithoutElementsOnTheClipboard) {
  TfrmDesign* source = Open(Fixture("schema.xml"));
  source->ClearSelection();
  source->SetZoomCentered(500);
  const QPoint view = View(source);
  const int controls = source->Desktop->ControlCount();
  QGuiApplication::clipboard()->setText("before");
  ASSERT_TRUE(source->CopyToClipboard());
  EXPECT_EQ(source->Zoom(), 500);
  EXPECT_EQ(View(source), view);
  EXPECT_EQ(source->Desktop->ControlCount(), controls);
  EXPECT_TRUE(source->Selection.empty());
  EXPECT_FALSE(source->Modified());

  TRepository store;
  store.LoadFromText(QGuiApplication::clipboard()->text());
  EXPECT_EQ(store.ReadString("ProjectInfo.DLLFileName", ""), "varne.dll");
  EXPECT_EQ(store.ReadString("ProjectInfo.DBModelName", ""), ModelName);
  for (const char* list : {"Entities", "EntryPoints", "Notes", "TextLabels", "Relations"})
    EXPECT_EQ(store.ReadInteger(QString(list) + ".Count", -1), 0) << list;
  EXPECT_EQ(store.ReadString("ProjectInfo.Name", "none"), "none");

  TfrmDesign* target = Empty();
  ASSERT_TRUE(target->PasteFromClipboard());
  EXPECT_EQ(target->Desktop->ControlCount(), 0);
  EXPECT_TRUE(target->Selection.empty());
  EXPECT_EQ(target->Model->GetTableCount(), 0);
  EXPECT_TRUE(target->Modified());
  EXPECT_EQ(checks[target], 1);
  EXPECT_TRUE(host.Joined.isEmpty()) << qPrintable(host.Joined.join("|"));
}

TEST_F(DesignFile, PasteFromAnotherModelOrProgramChangesNothing) {
  TfrmDesign* source = Open(Fixture("schema.xml"));
  SelectAllEntities(source);
  ASSERT_TRUE(source->CopyToClipboard());
  QString text = QGuiApplication::clipboard()->text();
  text.replace("value=\"InterBase 6\"", "value=\"Other server\"");
  QGuiApplication::clipboard()->setText(text);

  TfrmDesign* target = Empty();
  target->SetZoomCentered(500);
  target->sbxDesktop->SetHorzPosition(120);
  target->sbxDesktop->SetVertPosition(80);
  const QPoint view = View(target);
  QString shown;
  QTimer::singleShot(0, [&shown] {
    auto* box = qobject_cast<TfMB*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shown = box->windowTitle() + "|" + box->lMsg->text();
    box->Buttons().front()->click();
  });
  EXPECT_FALSE(target->PasteFromClipboard());
  EXPECT_EQ(shown, "Chyba!|" + IncompatibleModelText);
  EXPECT_TRUE(target->VisualModel->Entities.empty());
  EXPECT_EQ(target->Desktop->ControlCount(), 0);
  EXPECT_EQ(target->Zoom(), 500);
  EXPECT_EQ(View(target), view);
  EXPECT_FALSE(target->Modified());
  EXPECT_EQ(checks[target], 0);

  // Text of another program: nothing happens and nothing is shown.
  QGuiApplication::clipboard()->setText("plain text");
  EXPECT_FALSE(target->PasteFromClipboard());
  EXPECT_EQ(View(target), view);
  EXPECT_TRUE(host.Joined.isEmpty() && host.Messages.isEmpty());
}

TEST_F(DesignFile, ARelationIsNeverSelectedTogetherWithBoxes) {
  TfrmDesign* window = Open(Fixture("schema.xml"));
  ASSERT_FALSE(window->VisualModel->Relations.empty());
  TRelation* relation = window->VisualModel->Relations.front();
  SelectAllEntities(window);
  ASSERT_EQ(window->Selection.size(), 2u);
  window->Select(relation);
  EXPECT_EQ(window->Selection, std::vector<TMorvikGraphic*>{relation});
  TEntity* entity = window->VisualModel->Entities.front();
  window->Select(entity);
  EXPECT_EQ(window->Selection, std::vector<TMorvikGraphic*>{entity});
}

TEST_F(DesignFile, AnEntitySizedByItsContentsCannotBeResized) {
  TfrmDesign* window = Open(Fixture("schema.xml"));
  TEntity* entity = window->VisualModel->Entities.front();
  for (const bool AutoSize : {true, false}) {
    SCOPED_TRACE(AutoSize);
    window->ClearSelection();
    entity->SetAutoSize(AutoSize);
    window->Select(entity);
    TResizeBox* box = window->ResizeBoxOf(entity);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->EnableResize(), !AutoSize);
    EXPECT_TRUE(box->EnableMove());
  }
}

TEST_F(DesignFile, TheProjectBlockMovesButIsNeverResized) {
  TfrmDesign* window = Empty();
  TProjectInfo* block = window->CreateProjectInfoAt(ui::TMouseButton::mbLeft, 100, 100);
  ASSERT_NE(block, nullptr);
  window->ClearSelection();
  window->Select(block);
  TResizeBox* box = window->ResizeBoxOf(block);
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->EnableResize());
  EXPECT_TRUE(box->EnableMove());
}

TEST_F(DesignFile, TextLabelsAreNeverResizedAndARelationsLabelStaysWithIt) {
  TfrmDesign* window = Open(Fixture("schema.xml"));
  for (TTextLabel* label : window->VisualModel->TextLabels) {
    SCOPED_TRACE(label->Caption().toStdString());
    bool ofRelation = false;
    for (const TRelation* r : window->VisualModel->Relations)
      if (r->MainLabel() == label) ofRelation = true;
    window->ClearSelection();
    window->Select(label);
    TResizeBox* box = window->ResizeBoxOf(label);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->EnableResize());
    EXPECT_EQ(box->EnableMove(), !ofRelation);
  }
}

// What the user sees of a window: the part of the desktop in its view, painted.
void PaintView(TfrmDesign* W) {
  QImage view(W->sbxDesktop->width(), W->sbxDesktop->height(), QImage::Format_RGB32);
  W->Desktop->RenderTo(view, ui::TPoint{W->sbxDesktop->HorzPosition(), W->sbxDesktop->VertPosition()});
}

// A relation's label is saved where opening the file puts it, however it got where it is:
// moved by a box that changed size while the relation was out of view, made before anything
// was painted, grown by a new name, or made while zoomed. Saved, opened and painted, and saved
// again, the file keeps its bytes.
TEST_F(DesignFile, ARelationsLabelIsSavedWhereOpeningTheFilePutsIt) {
  struct Case {
    const char* Name;
    std::function<void(TfrmDesign*, TRelation*)> Edit;
  };
  auto relabel = [](TfrmDesign* W, TRelation* R) {
    W->SelectOnly(R);
    ASSERT_TRUE(W->CanHideRelationLabel());
    W->HideRelationLabel();
    ASSERT_TRUE(W->CanShowRelationLabel());
    W->ShowRelationLabel();
    ASSERT_NE(R->MainLabel(), nullptr);
  };
  // A label made before anything is painted, with the target box moved Pixels to the right:
  // how the label's place rounds depends on the evenness of the label's width and of the
  // relation's length, and two neighbouring places try both.
  auto unpainted = [&](int Pixels) {
    return [&relabel, Pixels](TfrmDesign* W, TRelation* R) {
      TRectangle* target = R->Target();
      target->SetBounds(target->Left() + Pixels, target->Top(), target->Width(), target->Height());
      relabel(W, R);
    };
  };
  const Case cases[] = {
      {"a rename shrinks a box while the relation is out of view",
       [](TfrmDesign* W, TRelation* R) {
         auto* base = static_cast<TEntity*>(R->Base());
         base->Table()->SetName("CUSTOMERS_OF_ALL_ORDERS");
         W->BindEntityToTable(base, base->Table());
         PaintView(W);
         const int width = base->Width();
         base->Table()->SetName("C");
         W->BindEntityToTable(base, base->Table());
         ASSERT_LT(base->Width(), width);
       }},
      {"a label made before anything is painted", unpainted(0)},
      {"a label made before anything is painted, the boxes a pixel further apart", unpainted(1)},
      {"a reference renamed as reverse engineering renames it",
       [](TfrmDesign* W, TRelation* R) {
         R->Reference()->SetName("FK_OF_EVERY_ORDER_OF_A_CUSTOMER");
         W->BindRelationToReference(R, R->Reference());
       }},
      {"a label made while zoomed",
       [&](TfrmDesign* W, TRelation* R) {
         W->SetZoomCentered(500);
         PaintView(W);
         relabel(W, R);
         PaintView(W);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TfrmDesign* first = Open(Fixture("schema.xml"));
    ASSERT_EQ(first->VisualModel->Relations.size(), 1u);
    c.Edit(first, first->VisualModel->Relations[0]);
    const QString saved = dir.filePath(QString::fromLatin1(c.Name) + ".xml");
    host.SaveName = saved;
    ASSERT_TRUE(first->SaveAs());
    TfrmDesign* second = Open(saved);
    PaintView(second);
    host.SaveName = saved + ".again";
    ASSERT_TRUE(second->SaveAs());
    EXPECT_TRUE(Bytes(saved + ".again") == Bytes(saved))
        << "saved | saved again:\n"
        << DifferingLines(Bytes(saved), Bytes(saved + ".again"));
    EXPECT_TRUE(host.Joined.isEmpty()) << qPrintable(host.Joined.join("|"));
    windows.clear();
  }
}

// A hand-made file may hold what the program never writes: a relation's label with a look of
// its own, and a note whose text ends with an empty line. The label opens with the look of
// relation labels, placed as in the same file without that look, and the note's text comes
// back whole: opening and saving again gives the bytes of the first save.
TEST_F(DesignFile, AHandMadeFileReadsBackAsItsFirstSaveWroteIt) {
  const QByteArray good = Bytes(Fixture("schema.xml"));
  const QByteArray textKey = "<memo name=\"Text\" value=\"";
  const qsizetype text = good.indexOf(textKey) + textKey.size();
  ASSERT_GE(text, textKey.size());
  QByteArray plain = good;
  plain.replace(text, good.indexOf('"', text) - text, "a#x0D#x0A#x0D#x0A");
  QByteArray looked = plain;
  const QByteArray labelEnd = "<integer name=\"Top\" value=\"20\"/>\r\n\t\t</textlabel>";
  ASSERT_TRUE(looked.contains(labelEnd));
  looked.replace(labelEnd,
                 "<integer name=\"Top\" value=\"20\"/>\r\n"
                 "\t\t\t<font name=\"Font\" fontname=\"Arial\" height=\"-40\" size=\"30\" "
                 "charset=\"238\" color=\"255\" pitch=\"0\" style=\"1\"/>\r\n"
                 "\t\t\t<brush name=\"BrushColor\" color=\"65280\" style=\"0\"/>\r\n"
                 "\t\t\t<pen name=\"PenColor\" color=\"255\" style=\"0\" width=\"3\" mode=\"4\"/>\r\n"
                 "\t\t</textlabel>");
  std::map<std::string, QByteArray> firstSaves;
  for (const auto& [name, bytes] : {std::pair{"plain", plain}, std::pair{"looked", looked}}) {
    SCOPED_TRACE(name);
    Write(Temp(name), bytes);
    bool loaded = false;
    TfrmDesign* first = Open(Temp(name), &loaded);
    ASSERT_TRUE(loaded) << qPrintable(host.Joined.join("|"));
    const TVisualModel& d = *first->VisualModel;
    ASSERT_EQ(d.Notes.size(), 1u);
    EXPECT_EQ(d.Notes[0]->Lines(), (QStringList{"a", "", ""}));
    ASSERT_EQ(d.Relations.size(), 1u);
    const TTextLabel* label = d.Relations[0]->MainLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Font()->Height(), samples.DefTextLabel->Font()->Height());
    EXPECT_EQ(label->Font()->Name(), samples.DefTextLabel->Font()->Name());
    EXPECT_EQ(label->Brush()->Color(), samples.DefTextLabel->Brush()->Color());
    EXPECT_EQ(label->Pen()->Width(), samples.DefTextLabel->Pen()->Width());
    host.SaveName = Temp(name) + ".first";
    ASSERT_TRUE(first->SaveAs());
    const QByteArray saved = Bytes(Temp(name) + ".first");
    EXPECT_TRUE(saved.contains("<memo name=\"Text\" value=\"a#x0D#x0A#x0D#x0A\"/>"));
    TfrmDesign* second = Open(Temp(name) + ".first", &loaded);
    ASSERT_TRUE(loaded) << qPrintable(host.Joined.join("|"));
    host.SaveName = Temp(name) + ".again";
    ASSERT_TRUE(second->SaveAs());
    EXPECT_TRUE(Bytes(Temp(name) + ".again") == saved) << "saved | saved again:\n"
                                                       << DifferingLines(saved, Bytes(Temp(name) + ".again"));
    firstSaves[name] = saved;
    windows.clear();
  }
  EXPECT_TRUE(firstSaves["looked"] == firstSaves["plain"])
      << "plain | looked:\n"
      << DifferingLines(firstSaves["plain"], firstSaves["looked"]);
  EXPECT_TRUE(host.Joined.isEmpty()) << qPrintable(host.Joined.join("|"));
}

// One edit made while zoomed, in or out: then two saves, a copy and a paste (these two each
// after the edit made again) give the file, the clipboard text, every element's place and the
// view that the same done at 100 % between a zoom there and back gives (a twin window takes
// that road by hand), without a zoom of the window; and so does a zoom to 100 % afterwards.
TEST_F(DesignFile, EditsMadeWhileZoomedAreSavedCopiedAndPastedAsAt100AndBack) {
  Write(Temp("generated.xml"), GeneratedSchema(20));
  struct TEdit {
    const char* Name;
    std::function<void(TfrmDesign*)> Make;
  };
  const TEdit edits[] = {
      {"move a selected box",
       [](TfrmDesign* W) {
         TEntity* e = W->VisualModel->Entities.at(4);
         W->Select(e);
         e->SetBounds(e->Left() + 3, e->Top() + 2, e->Width(), e->Height());
       }},
      {"resize a box",
       [](TfrmDesign* W) {
         TNote* n = W->VisualModel->Notes.at(1);
         n->SetBounds(n->Left(), n->Top(), n->Width() + 5, n->Height() + 3);
       }},
      {"make an entity",
       [](TfrmDesign* W) { ASSERT_NE(W->CreateEntityAt(ui::TMouseButton::mbLeft, 61, 43), nullptr); }},
      {"make a relation",
       [](TfrmDesign* W) {
         const auto& e = W->VisualModel->Entities;
         ASSERT_NE(W->AddRelation(e.at(2), ui::TPoint{5, 5}, e.at(7), ui::TPoint{6, 4}), nullptr);
       }},
      // Drawn larger than the smallest note: a note made smaller at 12.5 % is below its minimum
      // at 100 %, which the zoom there gives it only at the second time.
      {"make a note",
       [](TfrmDesign* W) {
         TNote* n = W->CreateNoteAt(ui::TMouseButton::mbLeft, 77, 29);
         ASSERT_NE(n, nullptr);
         n->SetBounds(n->Left(), n->Top(), n->Width() * 2, n->Height() * 2);
       }},
      {"make a label",
       [](TfrmDesign* W) { ASSERT_NE(W->CreateTextLabelAt(ui::TMouseButton::mbLeft, 51, 17), nullptr); }},
      {"rename an entity",
       [](TfrmDesign* W) {
         W->VisualModel->Entities.at(6)->SetCaption(QStringLiteral("T_6_OF_A_MUCH_LONGER_NAME"));
       }},
      {"move the end of a labelled relation",
       [](TfrmDesign* W) {
         TRelation* r = W->VisualModel->Relations.at(3);
         ASSERT_NE(r->MainLabel(), nullptr);
         W->Select(r);
         r->SetTargetXY(r->TargetX() + 2, r->TargetY() + 1);
       }},
  };
  for (const int zoom : {125, 2000})
    for (const TEdit& edit : edits) {
      SCOPED_TRACE(QStringLiteral("zoom %1, %2").arg(zoom).arg(QLatin1String(edit.Name)).toStdString());
      TfrmDesign* zoomed = Open(Temp("generated.xml"));
      TfrmDesign* road = Open(Temp("generated.xml"));
      QApplication::processEvents();
      for (TfrmDesign* w : {zoomed, road}) {
        w->VisualModel->Notes.at(1)->SetAutoSize(false);
        w->SetZoomCentered(zoom);
        w->sbxDesktop->SetHorzPosition(37);
        w->sbxDesktop->SetVertPosition(21);
        edit.Make(w);
      }
      QApplication::processEvents();
      ASSERT_EQ(Places(zoomed), Places(road));
      const QPoint view = View(zoomed);
      auto byRoad = [&](const std::function<void()>& Operation) {
        ThereAndBack(road, zoom, view, Operation);
      };
      // The clipboard's places count from the corner of the view, which at 100 % stands where
      // the zoomed view's corner does.
      auto atCorner = [&] {
        road->sbxDesktop->SetHorzPosition(ui::MulDiv(view.x(), 1000, zoom));
        road->sbxDesktop->SetVertPosition(ui::MulDiv(view.y(), 1000, zoom));
      };
      // The window itself shows no zoom for any of them.
      auto alone = [&](const std::function<bool()>& Operation) {
        const size_t shown = host.ShownZooms.size();
        EXPECT_TRUE(Operation());
        EXPECT_EQ(host.ShownZooms.size(), shown);
      };
      auto stamp = [&] {
        for (TfrmDesign* w : {zoomed, road}) {
          w->VisualModel->UpdatedAt = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9));
          if (w->VisualModel->ProjectInfo)
            w->VisualModel->ProjectInfo->SetUpdatedAt(w->VisualModel->UpdatedAt);
        }
      };
      auto save = [&] {
        stamp();
        alone([&] { return zoomed->Save(); });
        byRoad([&] { ASSERT_TRUE(road->Save()); });
        QApplication::processEvents();
        EXPECT_EQ(Bytes(Temp("zoomed.xml")), Bytes(Temp("road.xml")))
            << DifferingLines(Bytes(Temp("zoomed.xml")), Bytes(Temp("road.xml")));
        EXPECT_EQ(zoomed->Zoom(), zoom);
        EXPECT_EQ(View(zoomed), view);
        EXPECT_EQ(Places(zoomed), Places(road));
      };
      zoomed->SetFileName(Temp("zoomed.xml"), QString());
      road->SetFileName(Temp("road.xml"), QString());
      save();
      save();

      // The copy and the paste each right after the edit made again.
      for (TfrmDesign* w : {zoomed, road}) {
        edit.Make(w);
        SelectAllEntities(w);
        for (TNote* n : w->VisualModel->Notes) w->Select(n);
      }
      alone([&] { return zoomed->CopyToClipboard(); });
      const QString copied = QGuiApplication::clipboard()->text();
      byRoad([&] {
        atCorner();
        ASSERT_TRUE(road->CopyToClipboard());
      });
      QApplication::processEvents();
      EXPECT_EQ(copied, QGuiApplication::clipboard()->text())
          << DifferingLines(copied.toUtf8(), QGuiApplication::clipboard()->text().toUtf8());
      EXPECT_EQ(Places(zoomed), Places(road));
      for (TfrmDesign* w : {zoomed, road}) edit.Make(w);
      alone([&] { return zoomed->PasteFromClipboard(); });
      byRoad([&] {
        atCorner();
        ASSERT_TRUE(road->PasteFromClipboard());
      });
      QApplication::processEvents();
      EXPECT_EQ(View(zoomed), view);
      EXPECT_EQ(Places(zoomed), Places(road));

      for (TfrmDesign* w : {zoomed, road}) w->SetZoomCentered(1000);
      QApplication::processEvents();
      EXPECT_EQ(Places(zoomed), Places(road));
      EXPECT_EQ(View(zoomed), View(road));
      stamp();
      ASSERT_TRUE(zoomed->Save());
      ASSERT_TRUE(road->Save());
      EXPECT_EQ(Bytes(Temp("zoomed.xml")), Bytes(Temp("road.xml")))
          << DifferingLines(Bytes(Temp("zoomed.xml")), Bytes(Temp("road.xml")));
      EXPECT_TRUE(host.Joined.isEmpty()) << qPrintable(host.Joined.join("|"));
      windows.clear();
    }
}

// An element of no kind the zoom tells apart, whose zoom step fails while Failing is set.
class TFailingStep : public TMorvikGraphic {
public:
  using TMorvikGraphic::TMorvikGraphic;
  bool Failing = true;
  void ChangeScale(int M, int D) override {
    if (Failing) throw ui::Exception(QStringLiteral("Krok se nepodařil."));
    TMorvikGraphic::ChangeScale(M, D);
  }

protected:
  void MySelect() override {}
  bool IsInRect(const ui::TRect&) override { return false; }
};

// Counts the paints of a widget and gathers the regions they cover.
class TPaintWatch : public QObject {
public:
  explicit TPaintWatch(QWidget* Widget) { Widget->installEventFilter(this); }
  int Paints = 0;
  QRegion Painted;

protected:
  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() == QEvent::Paint) {
      ++Paints;
      Painted += static_cast<QPaintEvent*>(Event)->region();
    }
    return false;
  }
};

// A zoom, or a save while zoomed, left half-way by a failing step lets go of what its steps
// held: a box moved afterwards takes its relations with it, and the desktop paints again.
TEST_F(DesignFile, AZoomOrASaveLeftHalfWayLetsGoOfWhatItsStepsHeld) {
  Write(Temp("generated.xml"), GeneratedSchema(12));
  for (const bool saving : {false, true}) {
    SCOPED_TRACE(saving ? "save" : "zoom");
    TfrmDesign* window = Open(Temp("generated.xml"));
    window->SetFileName(Temp("saved.xml"), QString());
    if (saving) window->SetZoomCentered(250);
    QApplication::processEvents();
    auto* failing = new TFailingStep(window->Desktop);
    failing->SetParent(window->Desktop);
    failing->SetBounds(10, 10, 20, 20);
    if (saving) {
      EXPECT_FALSE(window->Save());
      EXPECT_EQ(host.Joined.size(), 1);
    } else {
      EXPECT_ANY_THROW(window->SetZoomCentered(500));
    }
    delete failing;
    QApplication::processEvents();

    TEntity* moved = window->VisualModel->Entities.at(3);
    TRelation* relation = window->VisualModel->Relations.at(3);
    ASSERT_EQ(relation->Base(), moved);
    const ui::TRect route = relation->BoundsRect();
    TPaintWatch watch(window->Desktop);
    moved->SetBounds(moved->Left() + 40, moved->Top() + 60, moved->Width(), moved->Height());
    QApplication::processEvents();
    EXPECT_NE(relation->BoundsRect(), route);
    EXPECT_GT(watch.Paints, 0);
    EXPECT_TRUE(watch.Painted.contains(QRect(moved->Left(), moved->Top(), moved->Width(), moved->Height())));
    windows.clear();
    host.Joined.clear();
  }
}

// A save right after a box was moved while zoomed out paints again only what the road moved,
// never the whole view.
TEST_F(DesignFile, ASaveWhileZoomedPaintsOnlyWhatMoved) {
  TfrmDesign* window = GeneratedAt12Percent();
  QApplication::processEvents();
  TEntity* moved = window->VisualModel->Entities.at(4);
  moved->SetBounds(moved->Left() + 3, moved->Top() + 2, moved->Width(), moved->Height());
  QApplication::processEvents();
  TPaintWatch watch(window->Desktop);
  ASSERT_TRUE(window->Save());
  QApplication::processEvents();
  const QRect view(window->sbxDesktop->HorzPosition(), window->sbxDesktop->VertPosition(),
                   window->sbxDesktop->viewport()->width(), window->sbxDesktop->viewport()->height());
  const QRegion seen = watch.Painted.intersected(view);
  long long area = 0;
  for (const QRect& r : seen) area += static_cast<long long>(r.width()) * r.height();
  EXPECT_LT(area, static_cast<long long>(view.width()) * view.height() / 4) << seen.boundingRect().width();
}
// Where every element of the document stands, by name: its place and, for a relation, its
// route's bounds and the anchors of its ends. (The project block's size follows the stamps.)
std::map<QString, std::vector<int>> Places(const TVisualModel& D) {
  std::map<QString, std::vector<int>> places;
  auto note = [&places](const TMorvikGraphic* E, std::vector<int> Extra = {}) {
    std::vector<int> place{E->Left(), E->Top()};
    place.insert(place.end(), Extra.begin(), Extra.end());
    places[E->Name()] = place;
  };
  for (const TEntity* e : D.Entities) note(e, {e->Width(), e->Height()});
  for (const TNote* n : D.Notes) note(n, {n->Width(), n->Height()});
  for (const TTextLabel* l : D.TextLabels) note(l);
  for (const TEntryPoint* p : D.EntryPoints) note(p);
  for (const TRelation* r : D.Relations)
    note(r, {r->Width(), r->Height(), r->BaseX(), r->BaseY(), r->TargetX(), r->TargetY()});
  if (D.ProjectInfo) note(D.ProjectInfo);
  return places;
}

// A selection pasted at the desktop's bottom-right corner, wider and taller than what is left
// there, at any zoom: every pasted box is held inside the desktop, against its edge, and
// nothing that stood on the desktop before moves, not even a box in the corner.
TEST_F(DesignFile, APasteAtTheDesktopsCornerHoldsThePastedBoxesInsideAndMovesNothingElse) {
  // Copied with the view at the desktop's top-left corner: the places are counted from there.
  TfrmDesign* source = Open(Fixture("schema.xml"));
  const TVisualModel& s = *source->VisualModel;
  source->sbxDesktop->SetHorzPosition(0);
  source->sbxDesktop->SetVertPosition(0);
  ASSERT_EQ(View(source), QPoint(0, 0));
  auto put = [](TMorvikGraphic* Box, int Right, int Bottom) {
    Box->SetBounds(Right - Box->Width(), Bottom - Box->Height(), Box->Width(), Box->Height());
  };
  put(s.Entities[0], 4750, 2900);
  put(s.Entities[1], 4980, 2980);
  put(s.Notes[0], 4900, 2700);
  SelectAllEntities(source);
  source->Select(s.Notes[0]);
  ASSERT_TRUE(source->CopyToClipboard());
  // A desktop of 5000 x 4000 pixels.
  QByteArray generated = GeneratedSchema(40);
  ASSERT_TRUE(generated.contains("<integer name=\"DesktopHPix\" value=\"5000\"/>"));
  generated.replace("<integer name=\"DesktopHPix\" value=\"5000\"/>",
                    "<integer name=\"DesktopHPix\" value=\"4000\"/>");
  Write(Temp("generated.xml"), generated);

  for (const int zoom : {1000, 2000, 500, 125}) {
    SCOPED_TRACE(zoom);
    TfrmDesign* target = Open(Temp("generated.xml"));
    const TVisualModel& d = *target->VisualModel;
    // A box of the target stands in the corner: zoomed in, far beyond the desktop's size at
    // 100 %.
    put(d.Notes[0], 5000, 4000);
    target->SetZoomCentered(zoom);
    target->ClearSelection();
    target->sbxDesktop->SetHorzPosition(target->sbxDesktop->horizontalScrollBar()->maximum());
    target->sbxDesktop->SetVertPosition(target->sbxDesktop->verticalScrollBar()->maximum());
    const QPoint view = View(target);
    const auto before = Places(d);

    ASSERT_TRUE(target->PasteFromClipboard()) << qPrintable(host.Joined.join("|"));
    ASSERT_EQ(target->Selection.size(), 4u); // two entities, the note and the relation's label
    EXPECT_EQ(target->Zoom(), zoom);
    EXPECT_EQ(View(target), view);
    EXPECT_EQ(Places(d).size(), before.size() + 6); // with the relation and the entry point
    for (const auto& [name, place] : Places(d))
      if (before.count(name)) {
        EXPECT_EQ(place, before.at(name)) << qPrintable(name);
      }
    // Inside and against the edges it would have passed, at the zoom within its rounding;
    // at 12.5 % the view shows so much of the desktop's height that the copy fits below it.
    // (The relation's label stands where its relation puts it.)
    std::vector<TMorvikGraphic*> pasted;
    for (TMorvikGraphic* e : target->Selection)
      if (e->DiagramKind() != TDiagramKind::TextLabel || e->Tag() == 0) pasted.push_back(e);
    ASSERT_EQ(pasted.size(), 3u);
    for (const int shown : {zoom, 1000}) {
      SCOPED_TRACE(shown);
      target->SetZoomCentered(shown);
      const int slack = shown == 1000 ? 0 : 1;
      const int right = target->HorzRange(), bottom = target->VertRange();
      ui::TRect all = pasted.front()->BoundsRect();
      for (const TMorvikGraphic* e : pasted) {
        SCOPED_TRACE(e->Name().toStdString());
        const ui::TRect b = e->BoundsRect();
        EXPECT_GE(b.Left, 0);
        EXPECT_GE(b.Top, 0);
        EXPECT_LE(b.Right, right + slack);
        EXPECT_LE(b.Bottom, bottom + slack);
        all = ui::TRect{std::min(all.Left, b.Left), std::min(all.Top, b.Top), std::max(all.Right, b.Right),
                        std::max(all.Bottom, b.Bottom)};
      }
      EXPECT_GE(all.Right, right - slack);
      if (zoom > 125) {
        EXPECT_GE(all.Bottom, bottom - slack);
      }
    }
    windows.clear();
  }
  EXPECT_TRUE(host.Joined.isEmpty()) << qPrintable(host.Joined.join("|"));
}

// A mark whose place the zoom's steps round unevenly: every step up puts it a pixel further
// right, so that a trip to 100 % and back leaves it elsewhere than it stood.
class TDriftingMark : public TMorvikGraphic {
public:
  using TMorvikGraphic::TMorvikGraphic;
  void ChangeScale(int M, int D) override {
    TMorvikGraphic::ChangeScale(M, D);
    if (M > D) SetBounds(Left() + 1, Top(), Width(), Height());
  }

protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(ui::clRed);
    Canvas()->FillRect(ui::Rect(0, 0, Width(), Height()));
  }
  void MySelect() override {}
  bool IsInRect(const ui::TRect&) override { return false; }
};

// A save at 12.5 % right after a move leaves the screen as a repaint of the whole desktop
// leaves it: what the save's trip through 100 % placed elsewhere is painted again where it
// stood and where it stands.
TEST_F(DesignFile, ASaveAt12PercentRightAfterAMoveLeavesTheScreenAsAWholeRepaintLeavesIt) {
  TfrmDesign* window = GeneratedAt12Percent();
  auto* mark = new TDriftingMark(window->Desktop);
  mark->SetParent(window->Desktop);
  mark->SetBounds(40, 90, 16, 16);
  TEntity* moved = window->VisualModel->Entities.at(4);
  moved->SetBounds(moved->Left() + 3, moved->Top() + 2, moved->Width(), moved->Height());
  window->SetModified(true, mkDrawing);
  ASSERT_EQ(PixelsNotRepainted(*window), 0);
  const ui::TRect markWas = mark->BoundsRect(), movedWas = moved->BoundsRect();

  ASSERT_TRUE(window->Save()) << qPrintable(host.Joined.join("|"));
  EXPECT_EQ(moved->BoundsRect(), movedWas);
  ASSERT_NE(mark->BoundsRect(), markWas);
  EXPECT_EQ(PixelsNotRepainted(*window), 0);
}

// A paste that is refused, whatever refuses it (no schema text, a text of another model, a
// reference to a column its table lacks, two names in one), at 100 % and zoomed out, gives
// back the selection it found, in its order.
TEST_F(DesignFile, ARefusedPasteKeepsTheSelection) {
  TfrmDesign* source = Open(Fixture("schema.xml"));
  SelectAllEntities(source);
  ASSERT_TRUE(source->CopyToClipboard());
  const QString copied = QGuiApplication::clipboard()->text();
  QString otherModel = copied, badColumn = copied, twice = copied;
  otherModel.replace("value=\"InterBase 6\"", "value=\"Other server\"");
  ASSERT_TRUE(badColumn.contains("name=\"Child_0\" value=\"CUSTOMER_ID\""));
  badColumn.replace("name=\"Child_0\" value=\"CUSTOMER_ID\"", "name=\"Child_0\" value=\"NO_SUCH\"");
  ASSERT_TRUE(twice.contains("\"_clip_Entity_0\""));
  twice.replace("\"_clip_Entity_0\"", "\"_clip_ENTITY_1\"");

  TfrmDesign* target = Open(Fixture("schema.xml"));
  const TVisualModel& d = *target->VisualModel;
  ASSERT_EQ(d.Entities.size(), 2u);
  ASSERT_EQ(d.Notes.size(), 1u);
  const std::vector<TMorvikGraphic*> chosen{d.Entities[1], d.Notes[0], d.Entities[0]};
  for (const int zoom : {1000, 500}) {
    target->SetZoomCentered(zoom);
    for (const QString& text : {QStringLiteral("plain text"), otherModel, badColumn, twice}) {
      SCOPED_TRACE(text.left(40).toStdString() + " at " + std::to_string(zoom));
      target->ClearSelection();
      for (TMorvikGraphic* e : chosen) target->Select(e);
      ASSERT_EQ(target->Selection, chosen);
      const QString before = Left(*target).join('|');
      QGuiApplication::clipboard()->setText(text);
      // The box about another model is answered.
      QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<TfMB*>(QApplication::activeModalWidget()))
          box->Buttons().front()->click();
      });
      EXPECT_FALSE(target->PasteFromClipboard());
      EXPECT_EQ(target->Selection, chosen);
      for (TMorvikGraphic* e : chosen) EXPECT_TRUE(e->Selected()) << qPrintable(e->Name());
      EXPECT_EQ(Left(*target).join('|').toStdString(), before.toStdString());
      EXPECT_EQ(target->Zoom(), zoom);
    }
  }
}

// A schema saved with its view at the bottom of the desktop while the model check had findings
// reopens at the same view: the error list docked by the check does not move it.
TEST_F(DesignFile, TheSavedViewComesBackWhenTheCheckDocksTheErrorList) {
  TfrmDesign* first = Open(Fixture("schema.xml"));
  // An entity without columns is a finding of the check.
  ASSERT_NE(first->CreateEntityAt(ui::TMouseButton::mbLeft, 1200, 700), nullptr);
  first->CheckModel();
  ASSERT_FALSE(first->ErrorBrowser->isHidden());
  QApplication::processEvents();
  const int bottom = first->sbxDesktop->verticalScrollBar()->maximum();
  ASSERT_GT(bottom, 0);
  // Near the bottom: below where the view could reach without the error list.
  first->sbxDesktop->SetHorzPosition(700);
  first->sbxDesktop->SetVertPosition(bottom - 20);
  const QPoint saved = View(first);
  host.SaveName = Temp("bottom.xml");
  ASSERT_TRUE(first->SaveAs());

  TfrmDesign* again = Open(Temp("bottom.xml"));
  EXPECT_FALSE(again->ErrorBrowser->isHidden());
  EXPECT_EQ(View(again), saved);
  QApplication::processEvents();
  EXPECT_EQ(View(again), saved);
}

// A view origin beyond the file's desktop, on either side, is held where this view scrolls to,
// as the scroll box holds it: the places stored from it put every box where the window that
// wrote the file had it. The keys are named, the schema opens changed, and once saved it
// opens unchanged and saves to the same bytes.
TEST_F(DesignFile, AViewOriginBeyondTheDesktopMovesNothing) {
  // The places; the project block's size follows the stamp of the schema's last change.
  const auto Boxes = [](const TfrmDesign* W) {
    return QString::fromStdString(DesignTwin::Places(W))
        .replace(QRegularExpression("(ProjectInfo_0 -?[0-9]+,-?[0-9]+) [0-9]+x[0-9]+"), "\\1")
        .toStdString();
  };
  const struct {
    const char* What;
    bool FarCorner; // the view of the writing window: at the far corner, else at the top left
    const char *OriginX, *OriginY;
  } cases[] = {
      {"beyond the far edges", true, "50000", "2147483648"},
      {"before the near edges", false, "-1", "-2147483649"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TfrmDesign* writer = Open(Fixture("schema.xml"));
    writer->sbxDesktop->SetHorzPosition(c.FarCorner ? writer->HorzRange() : 0);
    writer->sbxDesktop->SetVertPosition(c.FarCorner ? writer->VertRange() : 0);
    const QPoint view = View(writer);
    if (c.FarCorner) ASSERT_EQ(view, QPoint(5000 - writer->ClientWidth(), 3000 - writer->ClientHeight()));
    host.SaveName = Temp("written.xml");
    QFile::remove(host.SaveName);
    ASSERT_TRUE(writer->SaveAs());
    const std::string places = Boxes(writer);
    windows.clear();

    QString file = QString::fromUtf8(Bytes(Temp("written.xml")));
    for (const auto& [key, value] :
         {std::pair{"ViewOriginX", c.OriginX}, std::pair{"ViewOriginY", c.OriginY}})
      file.replace(QRegularExpression(QString("(<integer name=\"%1\" value=\")-?[0-9]+").arg(key)),
                   QString("\\1%1").arg(value));
    Write(Temp("beyond.xml"), file.toUtf8());
    host.Joined.clear();
    bool loaded = false;
    TfrmDesign* w = Open(Temp("beyond.xml"), &loaded);
    ASSERT_TRUE(loaded) << qPrintable(host.Joined.join("|"));
    EXPECT_EQ(View(w), view);
    EXPECT_EQ(Boxes(w), places);
    const auto valueText = [](const char* Stored) {
      const long long v = QByteArray(Stored).toLongLong();
      return v > std::numeric_limits<int>::max()   ? QString("nejméně 2147483647")
             : v < std::numeric_limits<int>::min() ? QString("nejvýše -2147483648")
                                                   : QString::number(v);
    };
    EXPECT_EQ(host.Joined.join('|'),
              QString("Klíče plochy schématu byly omezeny.\n"
                      "Klíč \"ViewOriginX\" má hodnotu %1 mimo rozsah 0 až 5000; platí %2.\n"
                      "Klíč \"ViewOriginY\" má hodnotu %3 mimo rozsah 0 až 3000; platí %4.")
                  .arg(valueText(c.OriginX))
                  .arg(view.x())
                  .arg(valueText(c.OriginY))
                  .arg(view.y()));
    EXPECT_TRUE(w->Modified());
    ASSERT_TRUE(w->Save());
    const QByteArray repaired = Bytes(Temp("beyond.xml"));
    windows.clear();

    host.Joined.clear();
    w = Open(Temp("beyond.xml"), &loaded);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(host.Joined.isEmpty()) << qPrintable(host.Joined.join("|"));
    EXPECT_FALSE(w->Modified());
    EXPECT_EQ(Boxes(w), places);
    host.SaveName = Temp("again.xml");
    QFile::remove(host.SaveName);
    ASSERT_TRUE(w->SaveAs());
    EXPECT_EQ(Bytes(Temp("again.xml")), repaired);
    windows.clear();
  }
}

// A desktop key beyond its limits takes the nearest limit and says which key it was; only
// what lies beyond that limit is pulled inside, and a save writes the limit and the places.
TEST_F(DesignFile, ADesktopBeyondItsLimitsTakesTheNearestLimitAndSaysSo) {
  QByteArray file = Bytes(Fixture("schema.xml"));
  file.replace("<integer name=\"DesktopHPix\" value=\"3000\"/>",
               "<integer name=\"DesktopHPix\" value=\"104660\"/>");
  file.replace("<integer name=\"DesktopWPag\" value=\"0\"/>", "<integer name=\"DesktopWPag\" value=\"-3\"/>");
  // The note far below the default height, the second entity beyond the largest.
  file.replace("<integer name=\"Top\" value=\"200\"/>", "<integer name=\"Top\" value=\"60000\"/>");
  const qsizetype second = file.indexOf("<integer name=\"Top\" value=\"30\"/>", file.indexOf("\"E1\""));
  ASSERT_GT(second, 0);
  file.replace(second, 32, "<integer name=\"Top\" value=\"100400\"/>");
  Write(Temp("tall.xml"), file);
  bool loaded = false;
  TfrmDesign* w = Open(Temp("tall.xml"), &loaded);
  ASSERT_TRUE(loaded) << qPrintable(host.Joined.join("|"));
  EXPECT_EQ(host.Joined.join('|').toStdString(),
            "Klíče plochy schématu byly omezeny.\n"
            "Klíč \"DesktopWPag\" má hodnotu -3 mimo rozsah 0 až 100; platí 0.\n"
            "Klíč \"DesktopHPix\" má hodnotu 104660 mimo rozsah 200 až 100000; platí 100000.");
  EXPECT_EQ(w->VertRange(), 100000);
  const TVisualModel& d = *w->VisualModel;
  EXPECT_EQ(d.Entities[0]->Top(), 530);
  EXPECT_EQ(d.Notes[0]->Top(), 60500);
  EXPECT_EQ(d.Entities[1]->Top(), 100000 - d.Entities[1]->Height());

  // The repair is a change that a save writes.
  EXPECT_TRUE(w->Modified());
  host.SaveName = Temp("tall-saved.xml");
  ASSERT_TRUE(w->SaveAs());
  TRepository saved;
  saved.LoadFromFile(Temp("tall-saved.xml"));
  EXPECT_EQ(saved.ReadInteger("DesktopHPix", 0), 100000);
  EXPECT_EQ(saved.ReadInteger("DesktopWPag", -1), 0);
  const int origin = saved.ReadInteger("ViewOriginY", 0);
  EXPECT_EQ(saved.ReadInteger("Notes.N0.Top", 0) + origin, 60500);
  EXPECT_EQ(saved.ReadInteger("Entities.E1.Top", 0) + origin, 100000 - d.Entities[1]->Height());
}

// A desktop size or view origin beyond its limits, also beyond the integer range, takes the
// nearest limit and is named, and no box stands at a negative place, opened or saved: a box
// larger than the desktop stands at its left or top edge. A size at its limit opens silently.
TEST_F(DesignFile, DesktopKeysBeyondTheirLimitsTakeTheNearestAndLeaveNoBoxOutside) {
  QByteArray fixture = Bytes(Fixture("schema.xml"));
  // The note, sized by hand, is larger than the least desktop both ways.
  fixture.replace("<integer name=\"Width\" value=\"150\"/>", "<integer name=\"Width\" value=\"450\"/>");
  fixture.replace("<integer name=\"Height\" value=\"60\"/>", "<integer name=\"Height\" value=\"260\"/>");
  // The first entity's place when it stands at its stored place from the farthest origin the
  // view scrolls to.
  constexpr int Reached = -2;
  // The lines that name the view origin held on a desktop narrower or lower than it.
  const char* const OriginX = "\nKlíč \"ViewOriginX\" má hodnotu 1000 mimo rozsah 0 až 300; platí 0.";
  const char* const OriginY = "\nKlíč \"ViewOriginY\" má hodnotu 500 mimo rozsah 0 až 200; platí 0.";
  const struct {
    const char* Key;
    const char* Stored;
    const char* Origin; // the view origin of the key's direction, when it is given another
    int Width, Height;  // the desktop opened
    int E0Left, E0Top;  // the first entity, stored at 40, 30 from the origin 1000, 500
    const char* Limit;  // the key's line in the message, or none
    const char* Also;   // the view origin's line in the message, or none
  } cases[] = {
      {"DesktopWPix", "0", nullptr, 300, 3000, 40, 530, "má hodnotu 0 mimo rozsah 300 až 100000; platí 300.",
       OriginX},
      {"DesktopWPix", "-7", nullptr, 300, 3000, 40, 530,
       "má hodnotu -7 mimo rozsah 300 až 100000; platí 300.", OriginX},
      {"DesktopWPix", "50", nullptr, 300, 3000, 40, 530,
       "má hodnotu 50 mimo rozsah 300 až 100000; platí 300.", OriginX},
      {"DesktopWPix", "300", "0", 300, 3000, 40, 530, nullptr, nullptr},
      {"DesktopWPix", "2147483647", nullptr, 100000, 3000, 1040, 530,
       "má hodnotu nejméně 2147483647 mimo rozsah 300 až 100000; platí 100000.", nullptr},
      {"DesktopWPix", "2147483648", nullptr, 100000, 3000, 1040, 530,
       "má hodnotu nejméně 2147483647 mimo rozsah 300 až 100000; platí 100000.", nullptr},
      {"DesktopWPix", "-2147483649", nullptr, 300, 3000, 40, 530,
       "má hodnotu nejvýše -2147483648 mimo rozsah 300 až 100000; platí 300.", OriginX},
      {"DesktopHPix", "1", nullptr, 5000, 200, 1040, 30, "má hodnotu 1 mimo rozsah 200 až 100000; platí 200.",
       OriginY},
      {"DesktopHPix", "200", "0", 5000, 200, 1040, 30, nullptr, nullptr},
      {"DesktopHPix", "99999999999999999999", nullptr, 5000, 100000, 1040, 530,
       "má hodnotu nejméně 2147483647 mimo rozsah 200 až 100000; platí 100000.", nullptr},
      {"ViewOriginX", "-50", nullptr, 5000, 3000, 40, 530, "má hodnotu -50 mimo rozsah 0 až 5000; platí 0.",
       nullptr},
      // Held where this view scrolls to at most (%1): the boxes follow it together.
      {"ViewOriginY", "2147483648", nullptr, 5000, 3000, 1040, Reached,
       "má hodnotu nejméně 2147483647 mimo rozsah 0 až 3000; platí %1.", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Key) + " = " + c.Stored);
    QString file = QString::fromLatin1(fixture);
    const auto set = [&file](const QString& Key, const char* Value) {
      file.replace(QRegularExpression(QString("(<integer name=\"%1\" value=\")-?[0-9]+").arg(Key)),
                   QString("\\1%1").arg(Value));
    };
    set(c.Key, c.Stored);
    if (c.Origin) set(c.Width == 300 ? "ViewOriginX" : "ViewOriginY", c.Origin);
    ASSERT_NE(file.toLatin1(), fixture);
    Write(Temp("limited.xml"), file.toLatin1());
    host.Joined.clear();
    bool loaded = false;
    TfrmDesign* w = Open(Temp("limited.xml"), &loaded);
    EXPECT_TRUE(loaded) << qPrintable(host.Joined.join("|"));
    if (!loaded) continue;
    const int reachY = w->VertRange() - w->ClientHeight();
    QString limit = QString::fromUtf8(c.Limit);
    if (limit.contains("%1")) limit = limit.arg(reachY);
    EXPECT_EQ(host.Joined.join('|').toStdString(),
              c.Limit ? QString("Klíče plochy schématu byly omezeny.\nKlíč \"%1\" %2%3")
                            .arg(c.Key, limit, QString::fromUtf8(c.Also))
                            .toStdString()
                      : std::string());
    // Opened with limited keys, the schema differs from its file.
    EXPECT_EQ(w->Modified(), c.Limit != nullptr);
    EXPECT_EQ(w->HorzRange(), c.Width);
    EXPECT_EQ(w->VertRange(), c.Height);
    const TVisualModel& d = *w->VisualModel;
    const TEntity* e0 = d.Entities[0];
    EXPECT_EQ(e0->Left(), c.E0Left);
    EXPECT_EQ(e0->Top(), c.E0Top == Reached ? 30 + reachY : c.E0Top);
    const std::vector<const ui::TControl*> boxes{d.Entities[0], d.Entities[1], d.Notes[0], d.TextLabels[0],
                                                 d.ProjectInfo};
    for (const ui::TControl* b : boxes) {
      SCOPED_TRACE(b->Name().toStdString());
      EXPECT_EQ(b->Left(), b->Width() > c.Width ? 0 : std::clamp(b->Left(), 0, c.Width - b->Width()));
      EXPECT_EQ(b->Top(), b->Height() > c.Height ? 0 : std::clamp(b->Top(), 0, c.Height - b->Height()));
    }

    host.SaveName = Temp("limited-saved.xml");
    QFile::remove(host.SaveName); // a save over it would ask first
    ASSERT_TRUE(w->SaveAs());
    TRepository saved;
    saved.LoadFromFile(Temp("limited-saved.xml"));
    EXPECT_EQ(saved.ReadInteger("DesktopWPix", 0), c.Width);
    EXPECT_EQ(saved.ReadInteger("DesktopHPix", 0), c.Height);
    const QPoint origin(saved.ReadInteger("ViewOriginX", -1), saved.ReadInteger("ViewOriginY", -1));
    EXPECT_TRUE(origin.x() >= 0 && origin.y() >= 0) << origin.x() << ", " << origin.y();
    for (const char* group : {"Entities.E0", "Entities.E1", "Notes.N0", "TextLabels.TL0", "ProjectInfo"}) {
      SCOPED_TRACE(group);
      const QString at = QString::fromLatin1(group);
      constexpr int Missing = std::numeric_limits<int>::min() / 2;
      EXPECT_GE(saved.ReadInteger(at + ".Left", Missing) + origin.x(), 0);
      EXPECT_GE(saved.ReadInteger(at + ".Top", Missing) + origin.y(), 0);
    }
    windows.clear();
  }
}

} // namespace
