// Components, controls and the desktop: removal notification, bounds and scaling, painting
// in z-order, hit test, and mouse capture from press to release.

#include "tests/support/PixelHelpers.h"
#include "ui/Control.h"
#include "ui/Desktop.h"
#include "ui/Exception.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QRegion>
#include <algorithm>
#include <QApplication>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace testing_pixels;

namespace {

// A control that fills itself with one colour and records what happens to it.
class TProbe : public ui::TControl {
public:
  TProbe(ui::TComponent* Owner, ui::TColor Color) : ui::TControl(Owner), FColor(Color) {}
  std::vector<std::string> Log;
  ui::TComponent* Watched = nullptr;
  bool ThrowInPaint = false;
  bool ThrowInResize = false;
  bool ThrowInMouseDown = false;
  int Paints = 0;
  // Removal notifications heard.
  int Removals = 0;

  void Watch(ui::TComponent* Other) {
    Watched = Other;
    if (Other) Other->FreeNotification(this);
  }

protected:
  void Paint() override {
    ++Paints;
    if (ThrowInPaint) throw ui::Exception("paint failed");
    Canvas()->Brush()->SetColor(FColor);
    Canvas()->FillRect(ClientRect());
  }
  void Resize() override {
    Log.push_back("resize");
    if (ThrowInResize) throw ui::Exception("resize failed");
  }
  void MouseDown(ui::TMouseButton, ui::TShiftState, int X, int Y) override {
    Log.push_back("down " + std::to_string(X) + "," + std::to_string(Y));
    if (ThrowInMouseDown) throw ui::Exception("press failed");
  }
  void MouseMove(ui::TShiftState, int X, int Y) override {
    Log.push_back("move " + std::to_string(X) + "," + std::to_string(Y));
    ui::TControl::MouseMove(ui::TShiftState{}, X, Y);
  }
  void MouseUp(ui::TMouseButton, ui::TShiftState, int X, int Y) override {
    Log.push_back("up " + std::to_string(X) + "," + std::to_string(Y));
  }
  void Click() override { Log.push_back("click"); }
  void DblClick() override { Log.push_back("dblclick"); }
  void Notification(ui::TComponent* AComponent, ui::TOperation Operation) override {
    ui::TControl::Notification(AComponent, Operation);
    if (Operation != ui::TOperation::opRemove) return;
    ++Removals;
    if (AComponent == Watched) Watched = nullptr;
  }

private:
  ui::TColor FColor;
};

void Send(QWidget* W, QEvent::Type Type, int X, int Y, Qt::MouseButton Button, Qt::MouseButtons Buttons) {
  QMouseEvent e(Type, QPointF(X, Y), W->mapToGlobal(QPointF(X, Y)), Button, Buttons, Qt::NoModifier);
  QApplication::sendEvent(W, &e);
}

// Two probes on Desktop, made 100 x 100: a (red) at (10, 10) and b (blue) at (50, 50), each
// 20 x 20, with nothing in their logs yet.
std::pair<TProbe*, TProbe*> TwoProbes(ui::TDesktop& Desktop) {
  Desktop.resize(100, 100);
  auto* a = new TProbe(&Desktop, ui::clRed);
  auto* b = new TProbe(&Desktop, ui::clBlue);
  a->SetParent(&Desktop);
  b->SetParent(&Desktop);
  a->SetBounds(10, 10, 20, 20);
  b->SetBounds(50, 50, 20, 20);
  a->Log.clear();
  b->Log.clear();
  return {a, b};
}

} // namespace

TEST(Component, RemovalNotificationReachesTheWatchersAndTheOwnerOnly) {
  ui::TDesktop desktop;
  auto* a = new TProbe(&desktop, ui::clRed);
  auto* b = new TProbe(&desktop, ui::clBlue);
  auto* bystander = new TProbe(&desktop, ui::clGreen);
  a->Watch(b); // same owner
  auto other = std::make_unique<ui::TComponent>(nullptr);
  auto* c = new TProbe(other.get(), ui::clLime);
  c->Watch(b); // another owner
  delete b;
  EXPECT_EQ(a->Watched, nullptr);
  EXPECT_EQ(c->Watched, nullptr);
  EXPECT_EQ(a->Removals, 1);
  EXPECT_EQ(c->Removals, 1);
  // A component that holds no pointer to the removed one is not told.
  EXPECT_EQ(bystander->Removals, 0);
  EXPECT_EQ(desktop.ComponentCount(), 2);
  // The owner frees what it owns; the watcher of a freed component is not called afterwards.
  auto* d = new TProbe(&desktop, ui::clRed);
  c->Watch(d);
  other.reset(); // frees c, which must leave d's watcher list
  delete d;      // must not notify the freed c
  EXPECT_EQ(desktop.ComponentCount(), 2);
  EXPECT_EQ(desktop.FindComponent(""), nullptr);
}

TEST(Component, RemovingInAnyOrderKeepsTheOthersInTheirOrder) {
  ui::TComponent owner(nullptr);
  std::vector<ui::TComponent*> all;
  for (int i = 0; i < 100; ++i) {
    all.push_back(new ui::TComponent(&owner));
    all.back()->SetName(QStringLiteral("C%1").arg(i));
  }
  // Every third from the front, then the last ones, then what a walk finds at its place.
  std::vector<ui::TComponent*> kept;
  for (int i = 0; i < 100; ++i)
    if (i % 3 == 0 || i >= 90)
      delete all[static_cast<size_t>(i)];
    else
      kept.push_back(all[static_cast<size_t>(i)]);
  ASSERT_EQ(owner.ComponentCount(), static_cast<int>(kept.size()));
  for (int i = 0; i < owner.ComponentCount(); ++i)
    EXPECT_EQ(owner.Component(i), kept[static_cast<size_t>(i)]);
  EXPECT_THROW(owner.Component(owner.ComponentCount()), std::out_of_range);
  EXPECT_EQ(owner.FindComponent("C3"), nullptr);
  EXPECT_EQ(owner.FindComponent("c4"), kept[2]);
  // Removed components can come back, at the end.
  owner.RemoveComponent(kept[0]);
  owner.InsertComponent(kept[0]);
  EXPECT_EQ(owner.Component(owner.ComponentCount() - 1), kept[0]);
  EXPECT_EQ(owner.Component(0), kept[1]);
}

namespace {

// A component that frees the sibling it holds when it goes itself, as a box frees its lines,
// and counts the components freed.
class TTakingAlong : public ui::TComponent {
public:
  TTakingAlong(ui::TComponent* Owner, int& Freed) : ui::TComponent(Owner), FFreed(Freed) {}
  ~TTakingAlong() override {
    ++FFreed;
    delete std::exchange(Along, nullptr);
  }
  void TakeAlong(ui::TComponent* Other) {
    Along = Other;
    Other->FreeNotification(this);
  }
  ui::TComponent* Along = nullptr;

protected:
  void Notification(ui::TComponent* AComponent, ui::TOperation Operation) override {
    ui::TComponent::Notification(AComponent, Operation);
    if (Operation == ui::TOperation::opRemove && AComponent == Along) Along = nullptr;
  }

private:
  int& FFreed;
};

} // namespace

// An owner frees every component once, also when freeing one frees others of the same
// owner, before it or after it in the list, near it or far.
TEST(Component, AnOwnerFreesComponentsThatTakeOthersAlong) {
  for (const bool onDesktop : {false, true}) {
    SCOPED_TRACE(onDesktop ? "desktop" : "component");
    int freed = 0;
    {
      std::unique_ptr<ui::TComponent> owner;
      if (onDesktop)
        owner = std::make_unique<ui::TDesktop>();
      else
        owner = std::make_unique<ui::TComponent>(nullptr);
      std::vector<TTakingAlong*> all;
      for (int i = 0; i < 60; ++i) all.push_back(new TTakingAlong(owner.get(), freed));
      // Each even one takes an odd one along, anywhere in the list (some odd ones are taken
      // by two); three odd ones take another along, the first two a chain at the list's end.
      std::mt19937 random(7);
      for (std::size_t i = 0; i < all.size(); i += 2) {
        std::size_t odd = 2 * (random() % 30) + 1;
        while (odd == 59 || odd == 57 || odd == 1) odd = 2 * (random() % 30) + 1;
        all[i]->TakeAlong(all[odd]);
      }
      all[59]->TakeAlong(all[58]);
      all[57]->TakeAlong(all[56]);
      all[1]->TakeAlong(all[55]);
    }
    EXPECT_EQ(freed, 60);
  }
}

TEST(Component, NamesAreUniqueAmongOneOwnersComponentsIgnoringCase) {
  ui::TComponent owner(nullptr);
  auto* a = new ui::TComponent(&owner);
  auto* b = new ui::TComponent(&owner);
  a->SetName("Entity_1");
  EXPECT_EQ(owner.FindComponent("ENTITY_1"), a);
  // A second component of that name is refused and keeps its own.
  b->SetName("Entity_2");
  try {
    b->SetName("entity_1");
    ADD_FAILURE() << "renamed";
  } catch (const ui::Exception& e) {
    EXPECT_EQ(e.Message(), QString::fromUtf8("Komponenta se jménem entity_1 již existuje."));
  }
  EXPECT_EQ(b->Name(), "Entity_2");
  EXPECT_EQ(owner.FindComponent("Entity_2"), b);
  // A rename frees the old name; a change of case alone is the same component.
  a->SetName("Entity_3");
  EXPECT_EQ(owner.FindComponent("Entity_1"), nullptr);
  a->SetName("ENTITY_3");
  EXPECT_EQ(owner.FindComponent("entity_3"), a);
  b->SetName("Entity_1");
  EXPECT_EQ(owner.FindComponent("Entity_1"), b);
  // A named component cannot join an owner that has its name; it stays where it was.
  ui::TComponent other(nullptr);
  auto* c = new ui::TComponent(&other);
  c->SetName("entity_1");
  EXPECT_THROW(owner.InsertComponent(c), ui::Exception);
  EXPECT_EQ(c->Owner(), &other);
  EXPECT_EQ(other.FindComponent("Entity_1"), c);
  // Freed and taken away components leave their names free.
  delete b;
  EXPECT_EQ(owner.FindComponent("Entity_1"), nullptr);
  owner.InsertComponent(c);
  EXPECT_EQ(owner.FindComponent("Entity_1"), c);
  EXPECT_EQ(other.FindComponent("Entity_1"), nullptr);
  // Letters beyond ASCII fold too.
  c->SetName(QString::fromUtf8("Čára_Ω"));
  EXPECT_EQ(owner.FindComponent(QString::fromUtf8("čÁRA_ω")), c);
  // Unnamed components are many.
  new ui::TComponent(&owner);
  new ui::TComponent(&owner);
  EXPECT_EQ(owner.FindComponent(""), nullptr);
}

TEST(Control, BoundsChangeNotifiesOnlyOnChangeAndAFailingNotificationRestoresThem) {
  ui::TDesktop desktop;
  auto* p = new TProbe(&desktop, ui::clRed);
  p->SetBounds(10, 20, 30, 40);
  p->SetBounds(10, 20, 30, 40);
  EXPECT_EQ(p->Log.size(), 1u);
  p->SetLeft(11);
  EXPECT_EQ(p->Log.size(), 2u);
  p->ThrowInResize = true;
  EXPECT_THROW(p->SetBounds(0, 0, 5, 5), ui::Exception);
  EXPECT_EQ(p->BoundsRect(), ui::Rect(11, 20, 41, 60));
}

TEST(Control, ChangeScaleMultipliesThenDividesBoundsWithRounding) {
  struct Case {
    int l, t, w, h, m, d;
    ui::TRect expected;
  };
  const Case cases[] = {
      {10, 20, 30, 40, 200, 100, ui::Rect(20, 40, 80, 120)},
      {11, 21, 31, 41, 50, 100, ui::Rect(6, 11, 6 + 16, 11 + 21)},
      {-11, -3, 5, 1, 50, 100, ui::Rect(-6, -2, -6 + 3, -2 + 1)},
  };
  for (const Case& c : cases) {
    ui::TControl control(nullptr);
    control.SetBounds(c.l, c.t, c.w, c.h);
    control.ChangeScale(c.m, c.d);
    EXPECT_EQ(control.BoundsRect(), c.expected) << c.l << "," << c.t;
  }
}

TEST(Desktop, PaintsInZOrderAndSkipsInvisibleControls) {
  ui::TDesktop desktop;
  desktop.SetColor(ui::clWhite);
  auto* bottom = new TProbe(&desktop, ui::clRed);
  auto* top = new TProbe(&desktop, ui::clBlue);
  auto* hidden = new TProbe(&desktop, ui::clLime);
  for (TProbe* p : {bottom, top, hidden}) p->SetParent(&desktop);
  bottom->SetBounds(0, 0, 10, 10);
  top->SetBounds(5, 5, 10, 10);
  hidden->SetBounds(0, 0, 20, 20);
  hidden->SetVisible(false);
  QImage img = MakeImage(20, 20, ui::clBlack);
  desktop.RenderTo(img);
  EXPECT_EQ(Px(img, 2, 2), ui::clRed);
  EXPECT_EQ(Px(img, 7, 7), ui::clBlue);
  EXPECT_EQ(Px(img, 17, 2), ui::clWhite);
  EXPECT_EQ(hidden->Paints, 0);

  bottom->BringToFront();
  desktop.RenderTo(img);
  EXPECT_EQ(Px(img, 7, 7), ui::clRed);

  // Rendering a part of the desktop: the origin moves, the control stays where it is.
  QImage part = MakeImage(10, 10, ui::clBlack);
  desktop.RenderTo(part, ui::Point(5, 5));
  EXPECT_EQ(Px(part, 2, 2), ui::clRed);
  EXPECT_EQ(Px(part, 7, 7), ui::clBlue);
}

// The z-order through a long mixed run of raising, lowering, removing and adding, checked
// after each step against a plain list: controls sent to the back one after another, then
// removed in runs between which the order is read.
TEST(Desktop, ZOrderStaysExactThroughRunsOfMovesAndRemovals) {
  ui::TDesktop desktop;
  std::vector<ui::TControl*> expected;
  auto check = [&](const char* Step) {
    ASSERT_EQ(desktop.ControlCount(), static_cast<int>(expected.size())) << Step;
    for (int i = 0; i < desktop.ControlCount(); ++i) {
      ASSERT_EQ(desktop.Control(i), expected[static_cast<size_t>(i)]) << Step << " " << i;
      ASSERT_EQ(desktop.IndexOfControl(expected[static_cast<size_t>(i)]), i) << Step;
    }
  };
  auto add = [&](bool ToBack) {
    auto* c = new TProbe(&desktop, ui::clRed);
    c->SetParent(&desktop);
    if (ToBack) {
      c->SendToBack();
      expected.insert(expected.begin(), c);
    } else {
      expected.push_back(c);
    }
  };
  auto remove = [&](size_t Index) {
    delete expected[Index];
    expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(Index));
  };
  for (int i = 0; i < 60; ++i) add(i % 3 != 0);
  check("added");
  // Removals at the back, the front and between, read only at the end of each run.
  for (size_t from : {size_t{0}, size_t{17}, size_t{40}}) {
    for (int k = 0; k < 5; ++k) remove(std::min(from, expected.size() - 1));
    check("removed");
  }
  for (size_t i = 0; i < expected.size(); i += 4) {
    ui::TControl* c = expected[i];
    expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(i));
    if (i % 8 == 0) {
      c->BringToFront();
      expected.push_back(c);
    } else {
      c->SendToBack();
      expected.insert(expected.begin(), c);
    }
  }
  check("moved");
  while (expected.size() > 3) remove(expected.size() / 2);
  for (int i = 0; i < 20; ++i) add(i % 2 == 0);
  check("emptied and filled again");
  ui::TControl* other = new TProbe(nullptr, ui::clBlue);
  EXPECT_EQ(desktop.IndexOfControl(other), -1);
  EXPECT_THROW(desktop.Control(desktop.ControlCount()), std::out_of_range);
  delete other;
}

TEST(Desktop, FindsTheTopmostVisibleControlUnderAPoint) {
  ui::TDesktop desktop;
  auto* a = new TProbe(&desktop, ui::clRed);
  auto* b = new TProbe(&desktop, ui::clBlue);
  a->SetParent(&desktop);
  b->SetParent(&desktop);
  a->SetBounds(0, 0, 10, 10);
  b->SetBounds(5, 5, 10, 10);
  struct Case {
    int x, y;
    ui::TControl* expected;
  };
  const Case cases[] = {{0, 0, a},         {9, 9, b},        {4, 9, a},       {14, 14, b},
                        {15, 15, nullptr}, {10, 2, nullptr}, {-1, 0, nullptr}};
  for (const Case& c : cases) EXPECT_EQ(desktop.ControlAtPos(ui::Point(c.x, c.y)), c.expected);
  b->SetVisible(false);
  EXPECT_EQ(desktop.ControlAtPos(ui::Point(9, 9)), a);
}

TEST(Desktop, KeepsThePressedControlCapturedUntilTheRelease) {
  ui::TDesktop desktop;
  const auto [a, b] = TwoProbes(desktop);
  std::vector<std::string> desktopLog;
  desktop.OnMouseDown = [&](ui::TObject*, ui::TMouseButton, ui::TShiftState, int X, int Y) {
    desktopLog.push_back("down " + std::to_string(X) + "," + std::to_string(Y));
  };
  desktop.OnMouseMove = [&](ui::TObject*, ui::TShiftState, int X, int Y) {
    desktopLog.push_back("move " + std::to_string(X) + "," + std::to_string(Y));
  };

  Send(&desktop, QEvent::MouseButtonPress, 15, 15, Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(desktop.Captured(), a);
  Send(&desktop, QEvent::MouseMove, 55, 55, Qt::NoButton, Qt::LeftButton);
  Send(&desktop, QEvent::MouseButtonRelease, 55, 55, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(desktop.Captured(), nullptr);
  // Moves and the release went to a in its own coordinates; no click outside it.
  EXPECT_EQ(a->Log, (std::vector<std::string>{"down 5,5", "move 45,45", "up 45,45"}));
  EXPECT_TRUE(b->Log.empty());

  a->Log.clear();
  Send(&desktop, QEvent::MouseButtonPress, 12, 13, Qt::LeftButton, Qt::LeftButton);
  Send(&desktop, QEvent::MouseButtonRelease, 12, 13, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(a->Log, (std::vector<std::string>{"down 2,3", "click", "up 2,3"}));

  // Nothing under the point: the desktop's own events in desktop coordinates.
  Send(&desktop, QEvent::MouseButtonPress, 90, 5, Qt::LeftButton, Qt::LeftButton);
  Send(&desktop, QEvent::MouseMove, 91, 6, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(desktopLog, (std::vector<std::string>{"down 90,5", "move 91,6"}));
  Send(&desktop, QEvent::MouseButtonRelease, 91, 6, Qt::LeftButton, Qt::NoButton);
}

TEST(Desktop, APressOnFreeDesktopKeepsTheMouseForTheDesktopUntilTheRelease) {
  // A rubber band or a creation box dragged across a control goes on following the mouse.
  ui::TDesktop desktop;
  const auto [a, b] = TwoProbes(desktop);
  std::vector<std::string> log;
  const auto button = [](ui::TMouseButton B) { return B == ui::TMouseButton::mbLeft ? "left " : "right "; };
  desktop.OnMouseDown = [&](ui::TObject*, ui::TMouseButton B, ui::TShiftState, int X, int Y) {
    log.push_back("down " + std::string(button(B)) + std::to_string(X) + "," + std::to_string(Y));
  };
  desktop.OnMouseMove = [&](ui::TObject*, ui::TShiftState, int X, int Y) {
    log.push_back("move " + std::to_string(X) + "," + std::to_string(Y));
  };
  desktop.OnMouseUp = [&](ui::TObject*, ui::TMouseButton B, ui::TShiftState, int X, int Y) {
    log.push_back("up " + std::string(button(B)) + std::to_string(X) + "," + std::to_string(Y));
  };

  Send(&desktop, QEvent::MouseButtonPress, 90, 5, Qt::LeftButton, Qt::LeftButton);
  Send(&desktop, QEvent::MouseMove, 55, 55, Qt::NoButton, Qt::LeftButton);
  // A second button pressed over a control while the first is held.
  Send(&desktop, QEvent::MouseButtonPress, 15, 15, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
  Send(&desktop, QEvent::MouseButtonRelease, 15, 15, Qt::RightButton, Qt::LeftButton);
  Send(&desktop, QEvent::MouseMove, 20, 20, Qt::NoButton, Qt::LeftButton);
  Send(&desktop, QEvent::MouseButtonRelease, 60, 60, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(log, (std::vector<std::string>{"down left 90,5", "move 55,55", "down right 15,15",
                                           "up right 15,15", "move 20,20", "up left 60,60"}));
  EXPECT_TRUE(a->Log.empty());
  EXPECT_TRUE(b->Log.empty());
  EXPECT_EQ(desktop.Captured(), nullptr);

  // Released: the controls get their moves again, also when the release went elsewhere.
  Send(&desktop, QEvent::MouseMove, 55, 56, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(b->Log, (std::vector<std::string>{"move 5,6"}));
  Send(&desktop, QEvent::MouseButtonPress, 90, 5, Qt::LeftButton, Qt::LeftButton);
  Send(&desktop, QEvent::MouseMove, 55, 57, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(b->Log, (std::vector<std::string>{"move 5,6", "move 5,7"}));
  Send(&desktop, QEvent::MouseButtonPress, 15, 15, Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(desktop.Captured(), a);
  Send(&desktop, QEvent::MouseButtonRelease, 15, 15, Qt::LeftButton, Qt::NoButton);
}

TEST(Desktop, APressWhoseReleaseWentToAnotherWindowHoldsTheMouseNoLonger) {
  // A double click that opens a modal dialog: the dialog takes the release, and the desktop
  // sees the button up only at its next event. A button held meanwhile keeps the capture.
  ui::TDesktop desktop;
  const auto [a, b] = TwoProbes(desktop);
  const struct {
    QEvent::Type type; // the first event after the lost release, at (55, 55)
    Qt::MouseButton button;
    Qt::MouseButtons held;
    std::vector<std::string> a, b;
  } cases[] = {
      {QEvent::MouseMove, Qt::NoButton, Qt::NoButton, {}, {"move 5,5"}},
      {QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {}, {"down 5,5"}},
      {QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, {}, {"dblclick", "down 5,5"}},
      {QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {"move 45,45"}, {}},
      {QEvent::MouseButtonPress, Qt::RightButton, Qt::LeftButton | Qt::RightButton, {}, {}},
  };
  for (const auto& c : cases) {
    Send(&desktop, QEvent::MouseButtonPress, 15, 15, Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(desktop.Captured(), a);
    a->Log.clear();
    b->Log.clear();
    Send(&desktop, c.type, 55, 55, c.button, c.held);
    EXPECT_EQ(a->Log, c.a) << c.type << " " << c.held.toInt();
    EXPECT_EQ(b->Log, c.b) << c.type << " " << c.held.toInt();
    Send(&desktop, QEvent::MouseButtonRelease, 55, 55, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(desktop.Captured(), nullptr);
  }
}

TEST(Desktop, ControlRemovedDuringADragIsForgotten) {
  ui::TDesktop desktop;
  auto* a = new TProbe(&desktop, ui::clRed);
  a->SetParent(&desktop);
  a->SetBounds(0, 0, 20, 20);
  Send(&desktop, QEvent::MouseButtonPress, 5, 5, Qt::LeftButton, Qt::LeftButton);
  ASSERT_EQ(desktop.Captured(), a);
  delete a;
  EXPECT_EQ(desktop.Captured(), nullptr);
  Send(&desktop, QEvent::MouseMove, 6, 6, Qt::NoButton, Qt::LeftButton);
  Send(&desktop, QEvent::MouseButtonRelease, 6, 6, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(desktop.ControlCount(), 0);
  // A click that frees its control, or takes it off the desktop, ends the release there: the
  // control hears of no release (and a freed one is never read).
  for (const bool free : {true, false}) {
    auto* b = new ui::TControl(&desktop);
    b->SetParent(&desktop);
    b->SetBounds(0, 0, 20, 20);
    int releases = 0;
    b->OnClick = [b, free](ui::TObject*) { free ? delete b : b->SetParent(nullptr); };
    b->OnMouseUp = [&releases](ui::TObject*, ui::TMouseButton, ui::TShiftState, int, int) { ++releases; };
    Send(&desktop, QEvent::MouseButtonPress, 5, 5, Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(desktop.Captured(), b);
    Send(&desktop, QEvent::MouseButtonRelease, 5, 5, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(desktop.ControlCount(), 0);
    EXPECT_EQ(desktop.Captured(), nullptr);
    EXPECT_EQ(releases, 0);
    if (!free) delete b;
  }
}

TEST(Desktop, ExceptionsOfControlsStayInsideAndAFailingPaintIsReportedOnce) {
  ui::TDesktop desktop;
  std::vector<QString> errors;
  desktop.OnError = [&](const QString& m) { errors.push_back(m); };
  auto* bad = new TProbe(&desktop, ui::clRed);
  auto* good = new TProbe(&desktop, ui::clBlue);
  bad->SetParent(&desktop);
  good->SetParent(&desktop);
  bad->SetBounds(0, 0, 10, 10);
  good->SetBounds(10, 0, 10, 10);
  bad->ThrowInPaint = true;
  QImage img = MakeImage(20, 10);
  desktop.RenderTo(img);
  desktop.RenderTo(img);
  EXPECT_EQ(bad->Paints, 2);
  EXPECT_EQ(Px(img, 15, 5), ui::clBlue); // the others still paint
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "paint failed");

  bad->ThrowInMouseDown = true;
  Send(&desktop, QEvent::MouseButtonPress, 5, 5, Qt::LeftButton, Qt::LeftButton);
  Send(&desktop, QEvent::MouseButtonRelease, 5, 5, Qt::LeftButton, Qt::NoButton);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[1], "press failed");
  EXPECT_EQ(desktop.Captured(), nullptr);

  // A move handler that fails at every move of a drag is reported once per gesture.
  good->OnMouseMove = [](ui::TObject*, ui::TShiftState, int, int) { throw ui::Exception("move failed"); };
  Send(&desktop, QEvent::MouseButtonPress, 15, 5, Qt::LeftButton, Qt::LeftButton);
  for (int i = 0; i < 5; ++i) Send(&desktop, QEvent::MouseMove, 15, 6, Qt::NoButton, Qt::LeftButton);
  Send(&desktop, QEvent::MouseButtonRelease, 15, 6, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(errors.size(), 3u);
}

namespace {
// Draws beyond its own rectangle on purpose.
class TOverflowing : public ui::TControl {
public:
  using ui::TControl::TControl;

protected:
  void Paint() override {
    ui::TCanvas* c = Canvas();
    c->Brush()->SetColor(ui::clRed);
    c->FillRect(ui::Rect(-5, -5, Width() + 5, Height() + 5));
    c->MoveTo(-10, 2);
    c->LineTo(Width() + 10, 2);
    c->Brush()->SetColor(ui::clLime);
    c->Ellipse(2, 2, Width() + 20, Height() + 20);
    c->TextOut(2, 2, "A text far longer than the control");
  }
};
} // namespace

TEST(Desktop, ControlsNeverPaintOutsideTheirRectangle) {
  ui::TDesktop desktop;
  auto* c = new TOverflowing(&desktop);
  c->SetParent(&desktop);
  c->SetBounds(10, 10, 20, 15);
  // The whole control inside the rendered part, and a part that cuts through the control.
  for (ui::TPoint origin : {ui::Point(0, 0), ui::Point(15, 12)}) {
    QImage img = MakeImage(60, 40, ui::clBlack);
    desktop.RenderTo(img, origin);
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const int dx = x + origin.x, dy = y + origin.y;
        const bool inside = dx >= 10 && dx < 30 && dy >= 10 && dy < 25;
        if (!inside) {
          ASSERT_EQ(Px(img, x, y), ui::clWhite) << dx << "," << dy;
        }
      }
    EXPECT_EQ(Px(img, 29 - origin.x, 24 - origin.y), ui::clLime);
  }
}

namespace {

// A desktop that records the region of every paint it gets.
class TPaintRecorder : public ui::TDesktop {
public:
  std::vector<QRegion> Painted;

protected:
  void paintEvent(QPaintEvent* Event) override {
    Painted.push_back(Event->region());
    ui::TDesktop::paintEvent(Event);
  }
};

// Runs what the event loop holds: a shown desktop paints what was invalidated.
void Settle() {
  QApplication::sendPostedEvents();
  QApplication::processEvents();
}

// Shows Desktop at 400 x 300, lets it paint itself whole and forgets that paint.
void ShowAndSettle(TPaintRecorder& Desktop) {
  Desktop.resize(400, 300);
  Desktop.show();
  Settle();
  Desktop.Painted.clear();
}

// Count probes of 10 x 10 on Desktop from Top down, 16 a row with gaps between them; the
// region they cover.
QRegion PlaceProbes(ui::TDesktop& Desktop, int Count, int Top = 5) {
  QRegion covered;
  for (int i = 0; i < Count; ++i) {
    auto* p = new TProbe(&Desktop, ui::clRed);
    p->SetParent(&Desktop);
    p->SetBounds(5 + i % 16 * 24, Top + i / 16 * 24, 10, 10);
    covered += QRect(p->Left(), p->Top(), p->Width(), p->Height());
  }
  return covered;
}

} // namespace

// Within a batch nothing is painted; when it ends the desktop is painted once, over each
// rectangle held while there are at most MaxHeldUpdates of them, else over their bounds.
TEST(Desktop, AnUpdateBatchPaintsWhatItHeldOnceWhenItEnds) {
  constexpr int Max = ui::TDesktop::MaxHeldUpdates;
  for (int count : {2, Max, Max + 1, 400}) {
    SCOPED_TRACE(count);
    TPaintRecorder desktop;
    ShowAndSettle(desktop);
    QRegion covered;
    {
      const ui::TDesktop::TUpdateBatch batch(desktop);
      covered = PlaceProbes(desktop, count);
      Settle();
      EXPECT_TRUE(desktop.Painted.empty());
    }
    Settle();
    ASSERT_EQ(desktop.Painted.size(), 1u);
    if (count <= Max)
      EXPECT_EQ(desktop.Painted[0], covered);
    else
      EXPECT_EQ(desktop.Painted[0], QRegion(covered.boundingRect() & desktop.rect()));
  }
}

// The same changes without a batch: each rectangle is painted, as within a small batch.
TEST(Desktop, WithoutABatchEveryInvalidatedRectangleIsPainted) {
  TPaintRecorder desktop;
  ShowAndSettle(desktop);
  const QRegion covered = PlaceProbes(desktop, 3);
  Settle();
  QRegion painted;
  for (const QRegion& r : desktop.Painted) painted += r;
  EXPECT_EQ(painted, covered);
}

// Batches nest: only the outermost one's end paints. Dropped rectangles are not painted (the
// caller paints them), and a hidden desktop keeps nothing of a batch for later.
TEST(Desktop, UpdateBatchesNestAndDropOrHideWhatTheyHold) {
  TPaintRecorder desktop;
  ShowAndSettle(desktop);
  auto* probe = new TProbe(&desktop, ui::clBlue);
  probe->SetParent(&desktop);
  {
    const ui::TDesktop::TUpdateBatch outer(desktop);
    {
      const ui::TDesktop::TUpdateBatch inner(desktop);
      probe->SetBounds(10, 10, 20, 20);
    }
    Settle();
    EXPECT_TRUE(desktop.Painted.empty());
    probe->SetBounds(100, 10, 20, 20);
  }
  Settle();
  ASSERT_EQ(desktop.Painted.size(), 1u);
  EXPECT_EQ(desktop.Painted[0], QRegion(10, 10, 20, 20) + QRegion(100, 10, 20, 20));

  desktop.Painted.clear();
  {
    ui::TDesktop::TUpdateBatch batch(desktop);
    probe->SetBounds(200, 10, 20, 20);
    batch.DropHeld();
    probe->SetBounds(200, 100, 20, 20);
  }
  Settle();
  ASSERT_EQ(desktop.Painted.size(), 1u);
  EXPECT_EQ(desktop.Painted[0], QRegion(200, 10, 20, 20) + QRegion(200, 100, 20, 20));

  desktop.hide();
  {
    const ui::TDesktop::TUpdateBatch batch(desktop);
    probe->SetBounds(300, 200, 20, 20);
  }
  ShowAndSettle(desktop);
  {
    const ui::TDesktop::TUpdateBatch batch(desktop);
    probe->SetBounds(300, 250, 20, 20);
  }
  Settle();
  ASSERT_EQ(desktop.Painted.size(), 1u);
  EXPECT_EQ(desktop.Painted[0], QRegion(300, 200, 20, 20) + QRegion(300, 250, 20, 20));
}

// An inner batch that ends holding more than MaxHeldUpdates rectangles hands its bounds to the
// outer batch, which then paints the bounds of all it holds when it ends, whether it held
// nothing, a few or many rectangles of its own: a small change after a large one (a paste
// after deselecting many boxes) leaves nothing of the large one on screen.
TEST(Desktop, ANestedBatchOfManyRectanglesIsPaintedWhenTheOuterOneEnds) {
  constexpr int Max = ui::TDesktop::MaxHeldUpdates;
  for (int outerCount : {0, 1, Max + 1}) {
    SCOPED_TRACE(outerCount);
    TPaintRecorder desktop;
    ShowAndSettle(desktop);
    QRegion held;
    {
      const ui::TDesktop::TUpdateBatch outer(desktop);
      held = PlaceProbes(desktop, outerCount, 200);
      {
        const ui::TDesktop::TUpdateBatch inner(desktop);
        held += PlaceProbes(desktop, Max + 1);
      }
      held += PlaceProbes(desktop, 1, 280);
      Settle();
      EXPECT_TRUE(desktop.Painted.empty());
    }
    Settle();
    ASSERT_EQ(desktop.Painted.size(), 1u);
    EXPECT_EQ(desktop.Painted[0], QRegion(held.boundingRect() & desktop.rect()));
  }
}

// A batch drops only what it held itself: what its outer batch held before, and what it holds
// after the drop, is painted when the outer batch ends, few rectangles or many on either side.
TEST(Desktop, ADroppingBatchKeepsWhatItsOuterBatchHeld) {
  constexpr int Max = ui::TDesktop::MaxHeldUpdates;
  for (int outerCount : {1, Max + 1})
    for (int innerCount : {1, Max + 1}) {
      SCOPED_TRACE(QString("outer %1, inner %2").arg(outerCount).arg(innerCount).toStdString());
      TPaintRecorder desktop;
      ShowAndSettle(desktop);
      QRegion expected;
      {
        const ui::TDesktop::TUpdateBatch outer(desktop);
        expected = PlaceProbes(desktop, outerCount);
        {
          ui::TDesktop::TUpdateBatch inner(desktop);
          PlaceProbes(desktop, innerCount, 150);
          inner.DropHeld();
          expected += PlaceProbes(desktop, 1, 280);
        }
        Settle();
        EXPECT_TRUE(desktop.Painted.empty());
      }
      Settle();
      ASSERT_EQ(desktop.Painted.size(), 1u);
      if (outerCount + 1 <= Max)
        EXPECT_EQ(desktop.Painted[0], expected);
      else
        EXPECT_EQ(desktop.Painted[0], QRegion(expected.boundingRect() & desktop.rect()));
    }
}
