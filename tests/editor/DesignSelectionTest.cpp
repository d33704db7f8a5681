// The selection of a schema window, as the window walks it: the order is taken out whole
// while the set still tells what is selected, and what is left selected goes back in front.
#include "editor/DesignSelection.h"

#include "diagram/Note.h"
#include "ui/Component.h"

#include <gtest/gtest.h>

namespace {

class DesignSelection : public ::testing::Test {
protected:
  TNote* Note(int Left) {
    auto* n = new TNote(&owner);
    n->SetBounds(Left, 10, 50, 40);
    return n;
  }

  ui::TComponent owner{nullptr};
};

TEST_F(DesignSelection, AnElementIsSelectedOnceAndGoesFromTheOrderAndTheSetTogether) {
  TNote* a = Note(0);
  TNote* b = Note(100);
  TDesignSelection s;
  EXPECT_TRUE(s.Add(a));
  EXPECT_TRUE(s.Add(b));
  EXPECT_FALSE(s.Add(a));
  EXPECT_FALSE(s.Add(nullptr));
  EXPECT_EQ(s, (std::vector<TMorvikGraphic*>{a, b}));
  EXPECT_EQ(s.SelectionBounds(), ui::Bounds(0, 10, 150, 40));

  EXPECT_TRUE(s.Remove(a));
  EXPECT_FALSE(s.Remove(a));
  EXPECT_FALSE(s.Holds(a));
  EXPECT_EQ(s, (std::vector<TMorvikGraphic*>{b}));
  s.Clear();
  EXPECT_TRUE(s.empty());
  EXPECT_FALSE(s.Holds(b));
  EXPECT_EQ(s.SelectionBounds(), ui::TRect{});
}

TEST_F(DesignSelection, AWalkPutsBackWhatIsStillSelectedBeforeWhatWasSelectedMeanwhile) {
  TNote* a = Note(0);
  TNote* b = Note(100);
  TNote* c = Note(200);
  TNote* d = Note(300);
  TDesignSelection s;
  for (TNote* n : {a, b, c}) s.Add(n);

  const std::vector<TMorvikGraphic*> chosen = s.TakeOrder();
  EXPECT_TRUE(s.empty());
  EXPECT_TRUE(s.Holds(a) && s.Holds(b) && s.Holds(c));
  // During the walk: b is deselected (it is not in the order), and d is selected.
  EXPECT_TRUE(s.Remove(b));
  EXPECT_TRUE(s.Add(d));
  EXPECT_TRUE(s.PutBack(chosen));
  EXPECT_EQ(s, (std::vector<TMorvikGraphic*>{a, c, d}));

  // A walk that deselected everything puts nothing back.
  const std::vector<TMorvikGraphic*> all = s.TakeOrder();
  for (TMorvikGraphic* e : all) s.Remove(e);
  EXPECT_FALSE(s.PutBack(all));
  EXPECT_TRUE(s.empty());
}

} // namespace
