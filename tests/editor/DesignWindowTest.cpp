// The schema window: desktop size and colour from the settings, zoom steps and their exact
// return to 100 %, the rulers' page marks and the close query.
#include "tests/support/FakeDesignHost.h"

#include "diagram/Entity.h"
#include "diagram/Note.h"
#include "diagram/ProjectInfo.h"
#include "diagram/ResizeBox.h"
#include "diagram/Relation.h"
#include "diagram/TextLabel.h"
#include "editor/CreateComp.h"
#include "editor/DesignSamples.h"
#include "editor/Ruler.h"
#include "editor/VisualModel.h"
#include "editor/frmBrowser.h"
#include "editor/frmDesign.h"
#include "diagram/ScrolledScrollBox.h"
#include "ui/ImageList.h"
#include "ui/Exception.h"
#include "ui/MB.h"

#include <QApplication>
#include <array>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// An element that records how the window scales it.
class ScaleProbe : public TMorvikAbstract {
public:
  using TMorvikAbstract::TMorvikAbstract;
  // Records each scale step as its multiplier and divisor, then hands it on to the base class so
  // the probe still moves and resizes like any element. A zoom from 1000 to 125 is recorded as
  // three halving steps, one pair per step.
  void ChangeScale(int M, int D) override {
    Steps.emplace_back(M, D);
    TMorvikAbstract::ChangeScale(M, D);
  }
  // Counts the calls only; the tests expect one call per zoom change, however many steps that
  // change takes.
  void AdjustAfterScaling() override { ++Adjusted; }
  // Records the font size it is given and does not call the base class, so the tests see every
  // reset and nothing else happens.
  void AdjustScaling(const int FontSize) override { Resets.push_back(FontSize); }
  std::vector<std::pair<int, int>> Steps;
  int Adjusted = 0;
  std::vector<int> Resets;
};

// Every window a test makes reads its settings from samples and its images from images, so both
// are installed before any window exists and are removed again when the test ends.
class DesignWindow : public ::testing::Test {
protected:
  DesignWindow() {
    TDesignSamples::SetCurrent(&samples);
    SetDesignImages(&images);
  }
  // Uninstalls in the reverse order of the constructor, before the members are destroyed, so no
  // later test finds these pointers still set.
  ~DesignWindow() override {
    SetDesignImages(nullptr);
    TDesignSamples::SetCurrent(nullptr);
  }
  // Delete-on-close is switched off, so closing the window never destroys what the returned
  // unique_ptr owns.
  std::unique_ptr<TfrmDesign> NewDesign() {
    auto design = std::make_unique<TfrmDesign>(&host);
    design->setAttribute(Qt::WA_DeleteOnClose, false);
    return design;
  }
  // Processing events after show lets the window lay out and its scroll ranges settle before the
  // test reads positions or client sizes.
  void Show(TfrmDesign* Design) {
    Design->resize(700, 500);
    Design->show();
    QApplication::processEvents();
  }
  // Two windows of the same schema, made by AddSchema: one walked along Road, one zoomed
  // straight to the road's end.
  struct TRoads {
    std::unique_ptr<TfrmDesign> Walked;
    std::unique_ptr<TfrmDesign> Straight;
  };
  // Road must not be empty, since its last zoom is read with back(). Neither window is shown; both
  // start at 100 % and get the same schema, so any difference in the end comes from the road
  // alone.
  TRoads WalkAndGoStraight(const std::vector<int>& Road, void (*AddSchema)(TfrmDesign*)) {
    TRoads designs;
    designs.Walked = NewDesign();
    AddSchema(designs.Walked.get());
    for (int zoom : Road) designs.Walked->SetZoomCentered(zoom);
    designs.Straight = NewDesign();
    AddSchema(designs.Straight.get());
    designs.Straight->SetZoomCentered(Road.back());
    return designs;
  }

  // The settings a new window reads its desktop size and colour from; each case of a test can
  // change them before the window is made.
  TDesignSamples samples;
  ui::TImageList images{nullptr};
  // Stands in for the window's host: tests set its PageSize and read the zooms it was shown and
  // how often the modified state changed.
  FakeDesignHost host;
};

TEST_F(DesignWindow, DesktopSizeAndColourComeFromTheSettings) {
  struct Case {
    const char* WPag;
    const char* HPag;
    const char* WPix;
    const char* HPix;
    QSize Page;
    std::array<int, 4> Expected; // pages across and down, pixels across and down
  };
  // With an empty page size there are no pages and the pixel sizes are used as given. With pages
  // of 800x1100, 4 by 2 pages give 3200 by 2200 pixels. An unreadable or out-of-range page count
  // falls back to one page, so "abc" gives 800 pixels across and "101" with "" gives one page each
  // way.
  const Case cases[] = {
      {"4", "2", "4000", "2000", QSize(), {0, 0, 4000, 2000}},
      {"4", "2", "4000", "2000", QSize(800, 1100), {4, 2, 3200, 2200}},
      {"0", "2", "3000", "1500", QSize(800, 1100), {0, 0, 3000, 1500}},
      {"3", "2", "2500", "1200", QSize(), {0, 0, 2500, 1200}},
      // Settings that hold no usable number fall back to the defaults.
      {"abc", "2", "4000", "2000", QSize(800, 1100), {1, 2, 800, 2200}},
      {"101", "", "4000", "2000", QSize(800, 1100), {1, 1, 800, 1100}},
      {"4", "2", "x", "-5", QSize(), {0, 0, 4000, 2000}},
      {"4", "2", "99999999999", "0", QSize(), {0, 0, 4000, 2000}},
  };
  // Set once for all cases: the colour must reach every desktop, whatever its size.
  samples.DesktopColor = ui::clYellow;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.WPag) + "/" + c.HPag + "/" + c.WPix + "/" + c.HPix);
    samples.DesktopWPag = c.WPag;
    samples.DesktopHPag = c.HPag;
    samples.DesktopWPix = c.WPix;
    samples.DesktopHPix = c.HPix;
    // An empty QSize stands for a host with no printer page, which turns the page counts into 0.
    host.PageSize = c.Page;
    auto design = NewDesign();
    // Gathered into one array, so a failing case prints all four sizes together.
    const std::array<int, 4> size{design->DesktopWidthPag(), design->DesktopHeightPag(),
                                  design->DesktopWidthPix(), design->DesktopHeightPix()};
    EXPECT_EQ(size, c.Expected);
    // At 100 % the horizontal range is the desktop's pixel width itself.
    EXPECT_EQ(design->HorzRange(), c.Expected[2]);
    EXPECT_EQ(design->Desktop->width(), c.Expected[2]);
    EXPECT_EQ(design->Desktop->height(), c.Expected[3]);
    EXPECT_EQ(design->Desktop->Color(), ui::clYellow);
    // A new window starts at 100 % (zoom 1000) and unmodified, whatever the settings held.
    EXPECT_EQ(design->Zoom(), 1000);
    EXPECT_FALSE(design->Modified());
  }
}

// The default desktop is 4000 by 2000, so the view starts at 2000, 1000, unless the scroll bar's
// maximum is smaller, which is the desktop width less the client width.
TEST_F(DesignWindow, TheViewStartsInTheMiddleOfTheDesktop) {
  auto design = NewDesign();
  Show(design.get());
  const QScrollBar* h = design->sbxDesktop->horizontalScrollBar();
  const QScrollBar* v = design->sbxDesktop->verticalScrollBar();
  EXPECT_EQ(h->value(), std::min(2000, h->maximum()));
  EXPECT_EQ(v->value(), std::min(1000, v->maximum()));
  EXPECT_EQ(h->maximum(), 4000 - design->ClientWidth());
}

// SetDesktopSize returns false when asked for the size the desktop already has and moves nothing;
// a smaller size returns true and moves the entity so its right and bottom edges lie on the new
// edges.
TEST_F(DesignWindow, ASmallerDesktopPullsElementsBackInside) {
  auto design = NewDesign();
  TEntity* e =
      CreateEntity(design->Desktop, 1, 1, "Entity_1", "Entita_1", 3900, 1900, 80, 60, true, false, false, {});
  design->VisualModel->AddEntity(e);
  EXPECT_FALSE(design->SetDesktopSize(0, 0, 4000, 2000));
  EXPECT_EQ(e->Left(), 3900);
  EXPECT_TRUE(design->SetDesktopSize(0, 0, 3000, 1500));
  EXPECT_EQ(e->Left(), 3000 - e->Width());
  EXPECT_EQ(e->Top(), 1500 - e->Height());
  EXPECT_EQ(design->Desktop->width(), 3000);
}

// Whatever size a caller asks for (the settings dialog takes any positive number), the desktop
// is one that a schema file holds as it is, so a save reopens without limiting it.
TEST_F(DesignWindow, TheDesktopIsHeldToTheSizesASchemaFileHolds) {
  // Pixel sizes are held between 300 by 200 and 100000 by 100000, and page counts to at most 100,
  // so 100 by 50 becomes 300 by 200 and 150 by 101 pages become 100 by 100.
  const struct {
    int Asked[4];
    int Held[4];
  } cases[] = {
      {{0, 0, 100, 50}, {0, 0, 300, 200}},
      {{0, 0, 1, 1}, {0, 0, 300, 200}},
      {{0, 0, 300, 200}, {0, 0, 300, 200}},
      {{0, 0, 200000, 150000}, {0, 0, 100000, 100000}},
      {{150, 101, 100000, 100000}, {100, 100, 100000, 100000}},
      {{3, 2, 2400, 1600}, {3, 2, 2400, 1600}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Asked));
    auto design = NewDesign();
    design->SetDesktopSize(c.Asked[0], c.Asked[1], c.Asked[2], c.Asked[3]);
    EXPECT_EQ(design->DesktopWidthPag(), c.Held[0]);
    EXPECT_EQ(design->DesktopHeightPag(), c.Held[1]);
    EXPECT_EQ(design->DesktopWidthPix(), c.Held[2]);
    EXPECT_EQ(design->DesktopHeightPix(), c.Held[3]);
    EXPECT_EQ(design->HorzRange(), c.Held[2]);
  }
}

// A smaller desktop pulls selected boxes of every kind inside at any zoom, and their handles
// go with them: they stand where selecting the box there puts them.
TEST_F(DesignWindow, ASmallerDesktopPullsSelectedBoxesInsideWithTheirHandles) {
  // No event handlers, for boxes that are only moved and selected.
  const TElementHandlers none{};
  // One factory per kind of box, each placing it near the desktop's corner and adding it to the
  // model under the name a schema uses.
  const std::vector<std::pair<const char*, std::function<TRectangle*(TfrmDesign*)>>> kinds = {
      {"entity",
       [&](TfrmDesign* D) -> TRectangle* {
         TEntity* e = CreateEntity(D->Desktop, 100, 100, "Entity_1", "Entita_1", 3900, 1900, 80, 60, true,
                                   false, false, none);
         D->VisualModel->AddEntity(e);
         return e;
       }},
      {"note sized to its lines",
       [&](TfrmDesign* D) -> TRectangle* {
         TNote* n = CreateNote(D->Desktop, 100, 100, "Note_1", "Poznámka", 3900, 1900, 80, 60, true, none);
         D->VisualModel->AddNote(n);
         return n;
       }},
      {"note sized by hand",
       [&](TfrmDesign* D) -> TRectangle* {
         TNote* n = CreateNote(D->Desktop, 100, 100, "Note_1", "Poznámka", 3900, 1900, 80, 60, false, none);
         D->VisualModel->AddNote(n);
         return n;
       }},
      {"free label",
       [&](TfrmDesign* D) -> TRectangle* {
         TTextLabel* l = CreateTextLabel(D->Desktop, 100, 100, "TextLabel_1", "popis", 3900, 1900, none);
         D->VisualModel->AddTextLabel(l);
         return l;
       }},
      {"project block",
       [&](TfrmDesign* D) -> TRectangle* {
         const QDateTime at(QDate(2024, 5, 6), QTime(7, 8, 9));
         TProjectInfo* p = CreateProjectInfo(D->Desktop, 100, 100, "ProjectInfo_0", 3800, 1800, true, "Autor",
                                             "Firma", "Projekt", "1.0", "Model", "", "", at, at, none);
         D->VisualModel->SetProjectInfo(p);
         return p;
       }},
  };
  // Each kind is tried at 100 % and at 12.5 %, where the ranges are an eighth: a desktop of 3000
  // gives a horizontal range of 375.
  for (const auto& [kind, make] : kinds) {
    for (const int zoom : {1000, 125}) {
      SCOPED_TRACE(std::string(kind) + " at " + std::to_string(zoom));
      auto design = NewDesign();
      TRectangle* box = make(design.get());
      // Puts the box flush with the bottom-right corner of the default 4000 by 2000 desktop, so
      // that any smaller desktop leaves it outside.
      box->SetBounds(4000 - box->Width(), 2000 - box->Height(), box->Width(), box->Height());
      // Selected before the zoom, so its handles exist and are scaled along with it.
      design->Select(box);
      design->SetZoomCentered(zoom);
      ASSERT_TRUE(design->SetDesktopSize(0, 0, 3000, 1500));
      // The box ends flush with the new edges in zoomed pixels, since the ranges are read at the
      // current zoom.
      EXPECT_EQ(box->BoundsRect().Right, design->HorzRange());
      EXPECT_EQ(box->BoundsRect().Bottom, design->VertRange());
      // The handles are read after the shrink, then made afresh by deselecting and selecting;
      // equal bounds mean the shrink moved them to where a new selection puts them.
      const ui::TRect handles = ResizeBoxOf(design->Desktop, box)->BoundsRect();
      design->Deselect(box);
      design->Select(box);
      EXPECT_EQ(handles, ResizeBoxOf(design->Desktop, box)->BoundsRect());
    }
  }
}

// A name that differs only in case is refused like an exact duplicate, by throwing, and the
// refused element leaves nothing on the desktop; the rule holds across kinds, as a note named like
// an entity is refused too.
TEST_F(DesignWindow, ElementNamesAreUniqueOnTheDesktop) {
  auto design = NewDesign();
  TEntity* first =
      CreateEntity(design->Desktop, 1, 1, "Entity_1", "Entita_1", 10, 10, 80, 60, true, false, true, {});
  const int count = design->Desktop->ComponentCount();
  EXPECT_THROW(
      CreateEntity(design->Desktop, 1, 1, "ENTITY_1", "Entita_1", 200, 10, 80, 60, true, false, true, {}),
      ui::Exception);
  EXPECT_EQ(design->Desktop->ComponentCount(), count);
  EXPECT_EQ(design->Desktop->FindComponent("Entity_1"), first);
  EXPECT_THROW(CreateNote(design->Desktop, 1, 1, "Entity_1", "x", 0, 0, 50, 50, false, {}), ui::Exception);
  EXPECT_EQ(design->Desktop->ComponentCount(), count);
}

TEST_F(DesignWindow, ZoomGoesInHalvingAndDoublingSteps) {
  auto design = NewDesign();
  // The probe lies on the desktop like any element, so each zoom step reaches it.
  auto* probe = new ScaleProbe(design->Desktop);
  probe->SetParent(design->Desktop);
  probe->SetBounds(800, 400, 160, 80);

  design->SetZoomCentered(125);
  EXPECT_EQ(design->Zoom(), 125);
  // Each step's pair is the new zoom over the old one: 1000 goes to 500, then 250, then 125.
  EXPECT_EQ(probe->Steps, (std::vector<std::pair<int, int>>{{500, 1000}, {250, 500}, {125, 250}}));
  // One adjustment after the whole zoom, not one per step.
  EXPECT_EQ(probe->Adjusted, 1);
  // Leaving 100 % resets no fonts.
  EXPECT_TRUE(probe->Resets.empty());
  // The range scales with the zoom: 4000 * 125 / 1000 = 500.
  EXPECT_EQ(design->HorzRange(), 500);
  EXPECT_EQ(design->Desktop->width(), 500);
  EXPECT_EQ(host.ShownZooms.back(), 125);

  probe->Steps.clear();
  design->SetZoomCentered(1000);
  // Back up by doubling, again one pair per step.
  EXPECT_EQ(probe->Steps, (std::vector<std::pair<int, int>>{{250, 125}, {500, 250}, {1000, 500}}));
  EXPECT_EQ(probe->Adjusted, 2);
  // Reaching 100 % resets the font once, with -1.
  EXPECT_EQ(probe->Resets, std::vector<int>{-1});
  EXPECT_EQ(host.ShownZooms.back(), 1000);

  // A value between the steps stops at the first step not beyond it; the range is 125..4000.
  design->SetZoomCentered(300);
  // 300 lies between the steps 250 and 500 and stops at 250; 9000 is held to 4000.
  EXPECT_EQ(design->Zoom(), 250);
  design->SetZoomCentered(9000);
  EXPECT_EQ(design->Zoom(), 4000);
  probe->Steps.clear();
  // Zooming to the zoom already set takes no steps.
  design->SetZoomCentered(4000);
  EXPECT_TRUE(probe->Steps.empty());
}

// Renders the desktop from its origin into a fixed 900 by 700 image, so anything beyond that is
// not compared.
QImage Picture(TfrmDesign* Design) {
  QImage image(900, 700, QImage::Format_RGB32);
  Design->Desktop->RenderTo(image, ui::TPoint{0, 0});
  return image;
}

TEST_F(DesignWindow, ZoomingOutAndBackGivesThePictureBackPixelForPixel) {
  auto design = NewDesign();
  Show(design.get());
  ui::TDesktop* d = design->Desktop;
  TVisualModel& doc = *design->VisualModel;
  TEntity* a = CreateEntity(d, 1, 1, "Entity_1", "Zákazník", 37, 53, 0, 0, true, false, true, {});
  a->Attributes()->Add("ID", "INTEGER", 1);
  a->Attributes()->Add("JMENO", "VARCHAR(40)", 0);
  TEntity* b = CreateEntity(d, 1, 1, "Entity_2", "Objednávka", 413, 291, 0, 0, true, false, true, {});
  b->Attributes()->Add("CISLO", "INTEGER", 1);
  doc.AddEntity(a);
  doc.AddEntity(b);
  TNote* n = CreateNote(d, 1, 1, "Note_1", "Poznámka\nna dva řádky", 611, 29, 131, 67, false, {});
  doc.AddNote(n);
  TRelation* r = CreateRelation(d, 1, 1, "Relation_1", a, 45, 33, b, 21, 13, rkNone, {});
  ASSERT_NE(r, nullptr);
  doc.AddRelation(r);
  TTextLabel* label = CreateTextLabel(d, 1, 1, "TextLabel_1", "FK_1", 0, 0, {});
  // The label's tag holds the relation it belongs to, and the relation takes it as its main label.
  label->SetTag(reinterpret_cast<intptr_t>(r));
  r->SetMainLabel(label);
  doc.AddTextLabel(label);
  TTextLabel* free = CreateTextLabel(d, 1, 1, "TextLabel_2", "Volný text", 97, 517, {});
  doc.AddTextLabel(free);
  // The reference picture is taken after one round trip through 50 %, so the comparison below is
  // between two states that have both been zoomed.
  design->SetZoomCentered(1000 / 2);
  design->SetZoomCentered(1000);
  const QImage before = Picture(design.get());
  const int h = design->sbxDesktop->HorzPosition(), v = design->sbxDesktop->VertPosition();

  design->SetZoomCentered(125);
  // While zoomed, the entity has no image list, so it draws no icons; back at 100 % it has the
  // fixture's list again.
  EXPECT_EQ(a->Images(), nullptr);
  EXPECT_NE(Picture(design.get()), before);
  design->SetZoomCentered(1000);
  EXPECT_EQ(a->Images(), &images);
  EXPECT_EQ(Picture(design.get()), before);
  // The view returns to the very same scroll position.
  EXPECT_EQ(design->sbxDesktop->HorzPosition(), h);
  EXPECT_EQ(design->sbxDesktop->VertPosition(), v);

  // An element moved while zoomed keeps its move; the others return exactly.
  design->SetZoomCentered(250);
  // Moved at 25 %: a left of 20 becomes 20 * 4 = 80 at 100 %, while the untouched elements return
  // to their own places.
  n->SetBounds(20, 20, n->Width(), n->Height());
  design->SetZoomCentered(1000);
  EXPECT_EQ(n->Left(), 80);
  EXPECT_EQ(a->Left(), 37);
  EXPECT_EQ(b->Top(), 291);

  // Also through a further zoom before 100 %: the moved one keeps its move, the others and
  // the relation's anchors return exactly.
  const auto anchors = [r] { return std::make_tuple(r->BaseX(), r->BaseY(), r->TargetX(), r->TargetY()); };
  const auto placed = anchors();
  const ui::TRect bounds = r->BoundsRect();
  design->SetZoomCentered(250);
  // A left of 30 at 25 % survives the trip through 50 % and 12.5 % as 30 * 4 = 120 at 100 %.
  n->SetBounds(30, 20, n->Width(), n->Height());
  design->SetZoomCentered(500);
  design->SetZoomCentered(125);
  design->SetZoomCentered(1000);
  EXPECT_EQ(n->Left(), 120);
  EXPECT_EQ(a->BoundsRect(), ui::Bounds(37, 53, a->Width(), a->Height()));
  EXPECT_EQ(b->Left(), 413);
  EXPECT_EQ(b->Top(), 291);
  EXPECT_EQ(r->BoundsRect(), bounds);
  EXPECT_EQ(anchors(), placed);
}

// An entity made while zoomed is drawn as the zoom draws every entity, without the key icons it
// shows at 100 %: a hop to another zoom and back leaves its picture as it was.
TEST_F(DesignWindow, AnEntityMadeWhileZoomedIsDrawnAtItsZoomAtOnce) {
  // A plain red image stands for the key icon, so its pixels can be counted in the picture.
  QImage key(16, 16, QImage::Format_RGB32);
  key.fill(Qt::red);
  images.Add(key);
  auto design = NewDesign();
  Show(design.get());
  design->SetZoomCentered(250);
  // Made while the window is at 25 %, with the current zoom and 1000 passed where the other tests
  // pass 1 and 1.
  TEntity* e = CreateEntity(design->Desktop, design->Zoom(), 1000, "Entity_1", "Zákazník", 20, 20, 0, 0, true,
                            false, true, {});
  e->Attributes()->Add("ID", "INTEGER", 1);
  e->Attributes()->Add("JMENO", "VARCHAR(40)", 0);
  design->VisualModel->AddEntity(e);
  // The key icon's red pixels inside the entity's box.
  const auto keyPixels = [e](const QImage& Picture) {
    int n = 0;
    for (int y = e->Top(); y < e->Top() + e->Height(); ++y)
      for (int x = e->Left(); x < e->Left() + e->Width(); ++x) n += Picture.pixel(x, y) == qRgb(255, 0, 0);
    return n;
  };
  const ui::TRect bounds = e->BoundsRect();
  const QImage made = Picture(design.get());
  EXPECT_EQ(keyPixels(made), 0);
  design->SetZoomCentered(500);
  design->SetZoomCentered(250);
  // A hop to 50 % and back to 25 % changes neither the bounds nor a pixel of the picture.
  EXPECT_EQ(e->BoundsRect(), bounds);
  EXPECT_TRUE(Picture(design.get()) == made);
  design->SetZoomCentered(1000);
  // Only at 100 % are the key icons drawn.
  EXPECT_GT(keyPixels(Picture(design.get())), 0);
}

// Relation_N from Base to Target at the anchors given, with its label TextLabel_RN "FK_N".
void AddLabelledRelation(TfrmDesign* Design, int N, TEntity* Base, int BaseX, int BaseY, TEntity* Target,
                         int TargetX, int TargetY, TRelationKind Kind) {
  // ASSERT_NE ends this function early when the relation is not made, so no label is made for it.
  // Both the relation and its label go into the model, the label tied to the relation by its tag.
  ui::TDesktop* d = Design->Desktop;
  TRelation* r = CreateRelation(d, 1, 1, QStringLiteral("Relation_%1").arg(N), Base, BaseX, BaseY, Target,
                                TargetX, TargetY, Kind, {});
  ASSERT_NE(r, nullptr);
  Design->VisualModel->AddRelation(r);
  TTextLabel* label = CreateTextLabel(d, 1, 1, QStringLiteral("TextLabel_R%1").arg(N),
                                      QStringLiteral("FK_%1").arg(N), 0, 0, {});
  label->SetTag(reinterpret_cast<intptr_t>(r));
  r->SetMainLabel(label);
  Design->VisualModel->AddTextLabel(label);
}

// Every element of a small schema whose places, sizes and anchors survive halving: boxes of
// each kind of sizing, rows and corner mark, a note, free and relation labels.
void AddZoomSchema(TfrmDesign* Design) {
  // Every place, size and anchor is a multiple of 8, so each halving down to 12.5 % stays whole:
  // 480 by 320 becomes 60 by 40, a size of 256 by 160 becomes 32 by 20, and the anchors of 16
  // become 2.
  ui::TDesktop* d = Design->Desktop;
  TVisualModel& doc = *Design->VisualModel;
  const auto entity = [&](const char* Name, const char* Caption, int Left, int Top, bool DrawAll,
                          bool AutoSize) {
    TEntity* e = CreateEntity(d, 1, 1, Name, Caption, Left, Top, 256, 160, DrawAll, false, AutoSize, {});
    e->Attributes()->Add("ID", "INTEGER", 1);
    e->Attributes()->Add("NAZEV_ZBOZI", "VARCHAR(120)", 0);
    e->Attributes()->Add("CENA", "NUMERIC(15,2)", 0);
    doc.AddEntity(e);
    return e;
  };
  TEntity* a = entity("Entity_1", "Zákazník", 32, 64, true, true);
  TEntity* b = entity("Entity_2", "Objednávka s dlouhým názvem", 480, 320, true, true);
  TEntity* c = entity("Entity_3", "Sklad", 800, 64, false, true);
  TEntity* f = entity("Entity_4", "Pevná", 160, 576, true, false);
  // Two more ways of drawing an entity: without its properties, and as a kernel entity.
  b->SetDrawProperty(false);
  c->SetEntityType(TEntityType::etKernel);
  doc.AddNote(CreateNote(d, 1, 1, "Note_1", "Poznámka\nna dva řádky", 960, 448, 160, 96, false, {}));
  doc.AddTextLabel(CreateTextLabel(d, 1, 1, "TextLabel_1", "Volný text", 96, 864, {}));
  int n = 0;
  // A ring of four relations, a to b to c to f and back to a, named Relation_1 to Relation_4.
  for (auto [base, target] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, f}, std::pair{f, a}})
    AddLabelledRelation(Design, ++n, base, 16, 16, target, 16, 16, rkNone);
}

// The bounds of every element of the desktop, and the anchors of its lines, in order.
std::vector<std::array<int, 8>> Geometry(TfrmDesign* Design) {
  // One row per control in the desktop's control order; only lines fill the last four numbers,
  // others leave them 0.
  std::vector<std::array<int, 8>> g;
  for (int i = 0; i < Design->Desktop->ControlCount(); ++i) {
    const ui::TControl* c = Design->Desktop->Control(i);
    std::array<int, 8> row{c->Left(), c->Top(), c->Width(), c->Height()};
    if (const auto* line = dynamic_cast<const TLine*>(c))
      row = {c->Left(),     c->Top(),      c->Width(),      c->Height(),
             line->BaseX(), line->BaseY(), line->TargetX(), line->TargetY()};
    g.push_back(row);
  }
  return g;
}

TEST_F(DesignWindow, ZoomedGeometryIsTheSameWhateverTheRoadAndFitsTheTexts) {
  // Each road ends at a zoom that a window opened at 100 % reaches in one zoom with the same
  // elements to the pixel, boxes sized to their texts measured afresh in the zoomed font.
  const std::vector<int> roads[] = {
      {500},
      {125},
      {2000, 4000, 500},
      {4000, 250},
      {125, 1000, 2000},
      {250, 4000, 1000, 125},
      {125, 250, 1000},
      {1000},
  };
  for (const std::vector<int>& road : roads) {
    SCOPED_TRACE(::testing::PrintToString(road));
    // The walked window must match the one zoomed in one go to the pixel.
    const TRoads designs = WalkAndGoStraight(road, AddZoomSchema);
    const std::unique_ptr<TfrmDesign>& walked = designs.Walked;
    EXPECT_EQ(Geometry(walked.get()), Geometry(designs.Straight.get()));
    // Only autosized entities are checked: their size must equal a fresh measurement of their
    // texts in the current font.
    for (TEntity* e : walked->VisualModel->Entities) {
      if (!e->AutoSize()) continue;
      int w = 0, h = 0;
      e->CountNewWidthAndHeight(w, h);
      EXPECT_EQ(e->Width(), w) << e->Caption().toStdString();
      EXPECT_EQ(e->Height(), h) << e->Caption().toStdString();
    }
  }
}

// Pairs of boxes lying on each other, with relations whose anchors lie in both boxes, in
// one of them or far apart: while a zoom scales one box before the other such a relation
// has no route to take.
void AddOverlappingSchema(TfrmDesign* Design) {
  // Five pairs of boxes, entities 2i and 2i+1; for i = 4 the first lies at 464, 364 with three
  // rows and the second, shifted by -30, 20, at 434, 384 with one row.
  ui::TDesktop* d = Design->Desktop;
  TVisualModel& doc = *Design->VisualModel;
  const auto entity = [&](int N, int Left, int Top, int Rows, bool AutoSize) {
    TEntity* e =
        CreateEntity(d, 1, 1, QStringLiteral("Entity_%1").arg(N), QStringLiteral("Zákazník %1").arg(N), Left,
                     Top, 400, 300, true, false, AutoSize, {});
    for (int r = 0; r < Rows; ++r)
      e->Attributes()->Add(QStringLiteral("SLOUPEC_%1").arg(r), r % 2 ? "DATE" : "VARCHAR(120)", r == 0);
    doc.AddEntity(e);
    return e;
  };
  int n = 0;
  const auto relation = [&](TEntity* Base, int BaseX, int BaseY, TEntity* Target, int TargetX, int TargetY,
                            TRelationKind Kind) {
    AddLabelledRelation(Design, ++n, Base, BaseX, BaseY, Target, TargetX, TargetY, Kind);
  };
  // The second box of each pair on the first, shifted by these offsets.
  const int shifts[][2] = {{0, 0}, {10, 10}, {40, 5}, {3, 3}, {-30, 20}};
  // Each row holds a relation's base x and y, then its target x and y; the row's index also picks
  // the relation's kind.
  const int anchors[][4] = {{16, 16, 16, 16}, {2, 2, 200, 200}, {100, 50, 3, 3}, {5, 80, 90, 4}};
  for (int i = 0; i < 5; ++i) {
    TEntity* a = entity(2 * i, 64 + i % 3 * 400, 64 + i / 3 * 300, 3, true);
    TEntity* b = entity(2 * i + 1, a->Left() + shifts[i][0], a->Top() + shifts[i][1], 1 + i % 4, true);
    for (int j = 0; j < 4; ++j)
      relation(a, anchors[j][0], anchors[j][1], b, anchors[j][2], anchors[j][3],
               static_cast<TRelationKind>(j));
  }
  // A box inside a bigger one of fixed size.
  TEntity* big = entity(10, 1300, 100, 2, false);
  TEntity* inner = entity(11, 1350, 150, 2, true);
  relation(big, 390, 290, inner, 5, 5, rkNone);
  relation(inner, 2, 2, big, 2, 2, rkNone);
  relation(big, 2, 150, inner, 60, 10, rkOneOneToOneMany);
}

TEST_F(DesignWindow, RelationsOfOverlappingBoxesTakeTheRouteOfTheirBoxesFinalPlaces) {
  // Whichever road a zoom takes, every relation ends where its boxes at their final places
  // put it, its label on it, and the picture is the one a single zoom gives.
  const std::vector<int> roads[] = {
      {125}, {250, 1000}, {2000, 4000, 500}, {125, 1000, 2000}, {500, 250, 125, 1000}};
  for (const std::vector<int>& road : roads) {
    SCOPED_TRACE(::testing::PrintToString(road));
    const TRoads designs = WalkAndGoStraight(road, AddOverlappingSchema);
    const std::unique_ptr<TfrmDesign>& walked = designs.Walked;
    EXPECT_EQ(Geometry(walked.get()), Geometry(designs.Straight.get()));
    EXPECT_EQ(Picture(walked.get()), Picture(designs.Straight.get()));
    for (TRelation* r : walked->VisualModel->Relations) {
      const ui::TRect bounds = r->BoundsRect();
      const ui::TRect label = r->MainLabel()->BoundsRect();
      // Routing the relation again leaves its bounds and label where they are, so the zoom already
      // left it on the route of its boxes' final places.
      r->TryRepaint();
      EXPECT_EQ(r->BoundsRect(), bounds) << r->Name().toStdString();
      EXPECT_EQ(r->MainLabel()->BoundsRect(), label) << r->Name().toStdString();
    }
  }
}

// The point clicked is kept under the cursor and then centred: at 200 % the desktop point 1001 +
// 101 = 1102 lies at 2204, and the view starts half the client width before it.
TEST_F(DesignWindow, ZoomCentresThePointByTheExactRatio) {
  auto design = NewDesign();
  Show(design.get());
  design->sbxDesktop->SetHorzPosition(1001);
  design->sbxDesktop->SetVertPosition(503);
  const int cw = design->ClientWidth(), ch = design->ClientHeight();
  design->SetZoom(2000, 101, 77);
  EXPECT_EQ(design->sbxDesktop->HorzPosition(), (101 + 1001) * 2 - cw / 2);
  EXPECT_EQ(design->sbxDesktop->VertPosition(), (77 + 503) * 2 - ch / 2);
  // At 50 % the position is a quarter of the new point, less half the client width, held at 0:
  // with a client width of 600, (300 + 1904) / 4 - 300 = 251.
  design->SetZoom(500, 300, 200);
  const int h2 = design->sbxDesktop->HorzPosition();
  EXPECT_EQ(design->sbxDesktop->HorzPosition(), std::max(0, (300 + (101 + 1001) * 2 - cw / 2) / 4 - cw / 2));
  EXPECT_GE(h2, 0);
}

// Letters count on like spreadsheet columns: 26 is AA, 701 is ZZ and 702 is AAA.
TEST(DesignRuler, PageLettersGoOnPastZ) {
  const std::pair<int, const char*> cases[] = {{0, "A"},   {1, "B"},   {25, "Z"},  {26, "AA"},  {27, "AB"},
                                               {51, "AZ"}, {52, "BA"}, {99, "CV"}, {701, "ZZ"}, {702, "AAA"}};
  for (const auto& [index, letters] : cases) EXPECT_EQ(TfrmDesign::PageLetter(index), letters) << index;
}

// True only when every pixel of the column is exactly black.
bool IsBlackColumn(const QImage& Image, int X) {
  for (int y = 0; y < Image.height(); ++y)
    if (Image.pixelColor(X, y) != Qt::black) return false;
  return true;
}

// True only when every pixel of the row is exactly black.
bool IsBlackRow(const QImage& Image, int Y) {
  for (int x = 0; x < Image.width(); ++x)
    if (Image.pixelColor(x, Y) != Qt::black) return false;
  return true;
}

// Three pages of 200 make a range of 600, and four pages of 150 go down.
TEST_F(DesignWindow, RulersMarkThePrinterPages) {
  host.PageSize = QSize(200, 150);
  samples.DesktopWPag = "3";
  samples.DesktopHPag = "4";
  auto design = NewDesign();
  Show(design.get());
  // The component browser gives its room to the desktop, so that the ruler ends beyond it.
  design->ToggleDockedWindow(design->Browser, true);
  QApplication::processEvents();
  ASSERT_EQ(design->HorzRange(), 600);
  design->sbxDesktop->SetHorzPosition(0);
  design->sbxDesktop->SetVertPosition(0);
  QImage top = design->pbTopRuler->grab().toImage();
  QImage left = design->pbLeftRuler->grab().toImage();
  ASSERT_EQ(top.height(), TfrmDesign::RulerSize);
  // Page marks fall every 200 pixels from 17 in the top ruler, and every 150 from 0 in the left
  // one; halfway between two marks there is none.
  for (int x : {17, 217, 417}) EXPECT_TRUE(IsBlackColumn(top, x)) << x;
  EXPECT_FALSE(IsBlackColumn(top, 117));
  for (int y : {0, 150, 300}) EXPECT_TRUE(IsBlackRow(left, y)) << y;
  EXPECT_FALSE(IsBlackRow(left, 75));
  // Beyond the desktop the ruler is hatched.
  const QColor face = design->palette().color(QPalette::Button);
  // Just before the desktop's end the ruler still has the button face; past it, within x 618 to
  // 640, some pixel is white.
  EXPECT_EQ(top.pixelColor(600 + 17 - 3, 10), face);
  bool white = false;
  for (int x = 618; x < std::min(top.width(), 640); ++x) white = white || top.pixelColor(x, 8) == Qt::white;
  EXPECT_TRUE(white);

  // At 50 % the marks come every half page, and after scrolling they move with the view.
  design->SetZoomCentered(500);
  design->sbxDesktop->SetHorzPosition(0);
  top = design->pbTopRuler->grab().toImage();
  for (int x : {17, 117, 217}) EXPECT_TRUE(IsBlackColumn(top, x)) << x;

  // Without a page size, the rulers drawn afresh have no page marks.
  host.PageSize = QSize();
  design->RepaintRulers(TfrmDesign::rulBoth);
  top = design->pbTopRuler->grab().toImage();
  EXPECT_FALSE(IsBlackColumn(top, 117));
}

// Answers the message box that the next close opens.
void Answer(const char* Caption, QString* Asked) {
  // The zero-delay timer runs inside the event loop of the modal box that close opens; it records
  // the box's message and clicks the button with the given caption. A failing ASSERT here leaves
  // only this lambda.
  QTimer::singleShot(0, [Caption, Asked] {
    auto* box = qobject_cast<TfMB*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    *Asked = box->lMsg->text();
    for (QPushButton* b : box->Buttons())
      if (b->text() == QString::fromUtf8(Caption)) b->click();
  });
}

// Saving writes no file: it counts the calls and answers what the case asks for.
class SavingDesign : public TfrmDesign {
public:
  using TfrmDesign::TfrmDesign;
  bool Save() override {
    ++Saves;
    return SaveSucceeds;
  }
  int Saves = 0;
  bool SaveSucceeds = true;
};

TEST_F(DesignWindow, CloseAsksAboutAModifiedSchema) {
  struct Case {
    const char* Button;
    bool SaveSucceeds;
    bool Closed;
    int Saves;
  };
  // Cancelling keeps the window without saving; No closes without saving; Yes saves and closes,
  // unless the save fails, which keeps the window open.
  const Case cases[] = {
      {"&Zrušit", true, false, 0},
      {"&Ne", true, true, 0},
      {"&Ano", true, true, 1},
      {"&Ano", false, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Button);
    // Made with new because a window that closes destroys itself; the QPointer becomes null when
    // that happens.
    auto* design = new SavingDesign(&host);
    QPointer<TfrmDesign> alive(design);
    design->SaveSucceeds = c.SaveSucceeds;
    design->SetFileName("", "Nepojmenovaný 1");
    design->SetModified(true, mkDrawing);
    QString asked;
    Answer(c.Button, &asked);
    design->close();
    // Runs the pending deferred deletions, so a window that closed is gone before alive is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(asked, QStringLiteral("Projekt Nepojmenovaný 1 byl změněn\nChcete uložit změny?"));
    EXPECT_EQ(alive.isNull(), c.Closed);
    // A window that stayed open is deleted here, so no case leaks one into the next.
    if (alive) {
      EXPECT_EQ(design->Saves, c.Saves);
      delete design;
    }
  }
  // An unmodified schema closes without a question.
  auto* design = new TfrmDesign(&host);
  QPointer<TfrmDesign> alive(design);
  design->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
}

TEST_F(DesignWindow, CaptionAndModifiedState) {
  auto design = NewDesign();
  design->VisualModel->DBModelName = "InterBase 6";
  design->SetFileName("", "Nepojmenovaný 2");
  // The title is the file's label with the database model in parentheses; once a path is set, its
  // file name is used and the second argument is ignored.
  EXPECT_EQ(design->windowTitle(), "Nepojmenovaný 2 (InterBase 6)");
  design->SetFileName("/tmp/a/schema.xml", "ignored");
  EXPECT_EQ(design->windowTitle(), "schema.xml (InterBase 6)");
  EXPECT_EQ(design->VisualModel->FileName, "/tmp/a/schema.xml");

  const int changes = host.ModifiedChanges;
  design->SetModified(true, mkDrawing);
  design->SetModified(true, mkDrawing);
  // The host hears only real changes: setting modified twice notifies once, and the change stamps
  // the update time.
  EXPECT_EQ(host.ModifiedChanges, changes + 1);
  EXPECT_TRUE(design->VisualModel->UpdatedAt.isValid());
  design->SetModified(false, mkNothing);
  EXPECT_EQ(host.ModifiedChanges, changes + 2);
}

} // namespace
