// Parameter-object and list mirrors: copying in, storing back, and their preconditions.
#include "tests/support/FakeModel.h"
#include "PreconditionMatchers.h"

#include "ObjectText.h"
#include "mirrors/EditListParam.h"
#include "mirrors/EditParamObject.h"

#include <gtest/gtest.h>

using namespace Morvik;
using namespace objecttext;

namespace {

// Scalars Name, Size; list Fields of items (FieldName, list Parts of items (PartName));
// list Tags of items (Tag).
struct NestedDescription : fake::TFakeDescription {
  // Size is the second scalar, so an item's parameter indices are 0 for its name and 1 for Size.
  // In Dump output the values are separated by ";", the comment follows "#", and each list is in
  // brackets.
  NestedDescription() {
    AddScalar("Name");
    fake::TFakeListParamInfo* fields = AddList("Fields");
    fields->AddScalar("FieldName");
    fields->AddList("Parts")->AddScalar("PartName");
    AddScalar("Size", ptNumber);
    AddList("Tags")->AddScalar("Tag");
  }
};

// Appends an item to list List of Owner and sets the item's parameter 0. That is its first scalar:
// FieldName, PartName or Tag.
TParamObject* AddItem(TParamObject* Owner, int List, const char* Name) {
  TParamObject* Item = Owner->GetListParam(List)->AddItem();
  Item->SetParamValue(0, Name);
  return Item;
}

class EditParamObject : public ::testing::Test {
protected:
  // The fixture object has Name T1, a comment, Fields ID (with Parts p1 and p2) and CODE, and Tags
  // hot.
  void SetUp() override {
    plugin.SetParamValue(0, "T1");
    plugin.SetComment("table note");
    TParamObject* id = AddItem(&plugin, 0, "ID");
    AddItem(id, 0, "p1");
    AddItem(id, 0, "p2");
    AddItem(&plugin, 0, "CODE");
    AddItem(&plugin, 1, "hot");
  }

  NestedDescription description;
  // This is declared after description, so the description is built before the object that points
  // to it.
  fake::TFakeParamObject plugin{&description};
};

TEST_F(EditParamObject, LoadCopiesValuesCommentAndNestedLists) {
  TEditParamObject mirror(&description);
  // An unloaded mirror dumps as empty values, an empty comment and two empty lists.
  EXPECT_EQ(Dump(&mirror), "{;;#[][]}");
  mirror.Load(&plugin);
  EXPECT_EQ(Dump(&mirror), Dump(&plugin));
  EXPECT_EQ(Dump(&mirror), "{T1;;#table note[{ID;#[{p1;#}{p2;#}]}{CODE;#[]}][{hot;#}]}");
  // A copy, not a view: changing the mirror leaves the plug-in object alone.
  mirror.SetParamValue(0, "T2");
  mirror.GetListParam(0)->GetItem(0)->GetListParam(0)->DeleteItem(0);
  EXPECT_STREQ(plugin.GetParamValue(0), "T1");
  EXPECT_EQ(plugin.GetListParam(0)->GetItem(0)->GetListParam(0)->GetItemsCount(), 2);
}

TEST_F(EditParamObject, StoreRebuildsEveryListAndGivesTheSameStateTwice) {
  TEditParamObject mirror(&description);
  mirror.Load(&plugin);
  mirror.SetParamValue(1, "");
  mirror.SetParamValue(0, "T1 renamed");
  mirror.SetComment("");
  mirror.GetListParam(0)->ExchangeItems(0, 1);
  AddItem(mirror.GetListParam(0)->GetItem(0), 0, "c1");
  mirror.GetListParam(1)->DeleteItem(0); // Tags emptied in the mirror

  // Serial identifies each fake object. After Store, no item in Fields keeps the old first item's
  // serial, which shows the lists are rebuilt rather than edited in place.
  const long oldField = dynamic_cast<fake::TFakeParamObject&>(*plugin.GetListParam(0)->GetItem(0)).Serial;
  mirror.Store(&plugin);
  const std::string expected = "{T1 renamed;;#[{CODE;#[{c1;#}]}{ID;#[{p1;#}{p2;#}]}][]}";
  EXPECT_EQ(Dump(&plugin), expected);
  for (int i = 0; i < 2; ++i) // items are made anew
    EXPECT_NE(dynamic_cast<fake::TFakeParamObject&>(*plugin.GetListParam(0)->GetItem(i)).Serial, oldField);
  // A second Store of the same mirror gives the same dump. Afterwards GetEditedObject returns the
  // object last stored into.
  mirror.Store(&plugin);
  EXPECT_EQ(Dump(&plugin), expected);
  EXPECT_EQ(mirror.GetEditedObject(), &plugin);
}

TEST_F(EditParamObject, ADescriptionWithoutParametersCopiesOnlyTheComment) {
  fake::TFakeDescription empty;
  fake::TFakeParamObject source(&empty), target(&empty);
  source.SetComment("only this");
  TEditParamObject mirror(&empty);
  // Without parameters the mirror has no values or lists, so Load and Store carry only the
  // comment.
  EXPECT_EQ(mirror.GetParamCount(), 0);
  EXPECT_EQ(mirror.GetListParamCount(), 0);
  mirror.Load(&source);
  mirror.Store(&target);
  EXPECT_STREQ(target.GetComment(), "only this");
}

TEST_F(EditParamObject, GenerateAndCheckAnswerForTheObjectLastLoadedOrStored) {
  TEditParamObject mirror(&description);
  // Before any Load, Generate returns an empty text and Check returns null.
  EXPECT_STREQ(mirror.Generate(), "");
  EXPECT_EQ(mirror.Check(-1), nullptr);
  plugin.Script = "CREATE TABLE T1";
  plugin.Findings[2] = "Size must be specified";
  mirror.Load(&plugin);
  // Generate and Check use the loaded plug-in object, so the mirror's own Size value of "10" does
  // not hide the plug-in's finding.
  mirror.SetParamValue(1, "10"); // not what the plug-in object holds
  EXPECT_STREQ(mirror.Generate(), "CREATE TABLE T1");
  EXPECT_STREQ(mirror.Check(2), "Size must be specified");
  EXPECT_EQ(mirror.Check(-1), nullptr);
}

TEST_F(EditParamObject, ExchangeItemsSwapsTheTwoItems) {
  TEditListParam list(description.GetListParamInfo(0));
  TParamObject* first = list.AddItem();
  TParamObject* second = list.AddItem();
  TParamObject* third = list.AddItem();
  list.ExchangeItems(0, 2);
  EXPECT_EQ(list.GetItem(0), third);
  EXPECT_EQ(list.GetItem(1), second);
  EXPECT_EQ(list.GetItem(2), first);
  // Exchanging an index with itself leaves the list unchanged.
  list.ExchangeItems(1, 1);
  EXPECT_EQ(list.GetItem(1), second);
}

TEST_F(EditParamObject, ViolatedPreconditionsRaiseInsteadOfReadingOutOfRange) {
  TEditParamObject mirror(&description);
  mirror.Load(&plugin);
  TListParam* fields = mirror.GetListParam(0);
  struct Case {
    std::function<void()> call;
    const char* condition;
  };
  // Each call must raise with exactly this condition text. Index checks cover both ends of the
  // range, and Store into the mirror itself is refused.
  const Case cases[] = {
      {[&] { mirror.GetParamValue(2); }, "Idx>=0 && Idx<(int)Params.size()"},
      {[&] { mirror.SetParamValue(-1, "x"); }, "Idx>=0 && Idx<(int)Params.size()"},
      {[&] { mirror.GetParam(5); }, "Idx>=0 && Idx<(int)Params.size()"},
      {[&] { mirror.GetListParam(2); }, "Idx>=0 && Idx<(int)ListParams.size()"},
      {[&] { mirror.GetListParamInfo(-1); }, "Idx>=0 && Idx<(int)ListParams.size()"},
      {[&] { fields->GetItem(2); }, "Idx>=0 && Idx<(int)List.size()"},
      {[&] { fields->DeleteItem(-1); }, "Idx>=0 && Idx<(int)List.size()"},
      {[&] { fields->ExchangeItems(0, 2); }, "Idx2>=0 && Idx2<(int)List.size()"},
      {[&] { fields->ExchangeItems(-1, 0); }, "Idx1>=0 && Idx1<(int)List.size()"},
      {[&] { mirror.Load(nullptr); }, "Object != NULL"},
      {[&] { mirror.Store(nullptr); }, "Object != NULL"},
      {[&] { mirror.Store(&mirror); }, "Object != this"},
      {[&] { TEditParamObject bad(nullptr); }, "_ParamObjectInfo != NULL"},
      {[&] { TEditListParam bad(nullptr); }, "_ParamObjectInfo != NULL"},
      {[&] { TEditParamObject::ClearListParams(nullptr); }, "EditedObject != NULL"},
  };
  for (const Case& c : cases) ExpectPrecondition(c.call, c.condition);
}

TEST_F(EditParamObject, AnObjectOfAnotherKindIsRefusedAndLeftUntouched) {
  // Same shape, other descriptions: a mirror only loads from and stores into its own kind.
  NestedDescription other;
  fake::TFakeParamObject stranger(&other);
  stranger.SetParamValue(0, "keep");
  AddItem(&stranger, 0, "keep too");
  TEditParamObject mirror(&description);
  mirror.Load(&plugin);
  // Parameters are compared by their info objects, so an equal shape from another description is
  // refused. After the refusal the stranger's values and items are unchanged, and after a refused
  // Load the mirror still holds T1.
  ExpectPrecondition([&] { mirror.Store(&stranger); }, "Object->GetParam(i) == ParamObjectInfo->GetParam(i)");
  EXPECT_EQ(Dump(&stranger), "{keep;;#[{keep too;#[]}][]}");
  ExpectPrecondition([&] { mirror.Load(&stranger); }, "Object->GetParam(i) == ParamObjectInfo->GetParam(i)");
  EXPECT_STREQ(mirror.GetParamValue(0), "T1");

  fake::TFakeDescription smaller;
  smaller.AddScalar("Name");
  fake::TFakeParamObject small(&smaller);
  // A kind with fewer parameters fails on the parameter count first.
  ExpectPrecondition([&] { mirror.Load(&small); },
                     "Object->GetParamCount() == ParamObjectInfo->GetParamCount()");
}

TEST_F(EditParamObject, StoringAListIntoAListThatStillHasItemsIsRefused) {
  TEditListParam list(description.GetListParamInfo(1));
  list.AddItem();
  // The target list must be empty before Store. When it is refused, the plug-in's list keeps its
  // one item.
  ExpectPrecondition([&] { list.Store(plugin.GetListParam(1)); }, "NewParam->GetItemsCount() == 0");
  EXPECT_EQ(plugin.GetListParam(1)->GetItemsCount(), 1);
}

} // namespace
