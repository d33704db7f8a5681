// Plug-in objects in the store, through the built plug-in as the program loads it: every
// parameter value, list item, column, key flag, data type and pair comes back, and names the
// plug-in does not know never reach it.

#include "Interface/MorvikInterface.h"
#include "editor/Repository.h"
#include "StoreErrors.h"
#include "tests/support/PluginLibrary.h"
#include "tests/support/SchemaTexts.h"

#include <gtest/gtest.h>

#include <string>

using testsupport::SaveToBytes;
using testsupport::SaveToText;

namespace {

using ModelPtr = testsupport::TModelPtr;

// A value of the parameter's value type that differs from one parameter to the next.
std::string ValueFor(const Morvik::TParamInfo* Info, const std::string& Tag, int Idx) {
  // Each branch yields a value the plug-in accepts for that value type. Mixing Idx into numbers
  // and strings makes values differ between parameters, so a value that lands on the wrong
  // parameter after loading changes the Dump text.
  switch (Info->GetType()) {
    case Morvik::ptNumber: return std::to_string(10 + Idx);
    case Morvik::ptBoolean: return "1";
    // An enum gets "1" only when a second option exists, so the index stays within the option
    // list.
    case Morvik::ptEnum: return Info->GetOptionCount() > 1 ? "1" : "0";
    // Memo values carry CR LF, a tab, '&', "<b>" and non-ASCII letters, so the text form must
    // bring line breaks and markup characters back unchanged.
    case Morvik::ptMemo: return "řádek " + Tag + "\r\nřádek\t& <b>";
    default: return "hodnota_ř_" + Tag + "_" + std::to_string(Idx);
  }
}

// Sets every scalar of the object, and gives every list (down to Depth levels) one item that
// is filled the same way.
void Fill(Morvik::TParamObject* Object, const std::string& Tag, int Depth) {
  // The comment includes the tag, so every filled object's comment differs and a comment restored
  // onto the wrong object shows up.
  Object->SetComment(("komentář " + Tag).c_str());
  for (int i = 0; i < Object->GetParamCount(); ++i)
    Object->SetParamValue(i, ValueFor(Object->GetParam(i), Tag, i).c_str());
  // Depth bounds the recursion. Fill(model, "model", 2) gives each model list one item, each of
  // those items' lists one more item, and leaves the next level's lists empty.
  if (Depth <= 0) return;
  // The tag grows by the list index, e.g. "parent/0/1", so nested items differ from their parents.
  for (int j = 0; j < Object->GetListParamCount(); ++j)
    Fill(Object->GetListParam(j)->AddItem(), Tag + "/" + std::to_string(j), Depth - 1);
}

// Builds the comment, each parameter as name=value and each list's items recursively, all in index
// order. Equal dumps therefore mean equal comments, values and list items in the same order.
std::string Dump(const Morvik::TParamObject* Object) {
  std::string text = "{comment=" + std::string(Object->GetComment());
  for (int i = 0; i < Object->GetParamCount(); ++i)
    text += ";" + std::string(Object->GetParam(i)->GetName()) + "=" + Object->GetParamValue(i);
  for (int j = 0; j < Object->GetListParamCount(); ++j) {
    const Morvik::TListParam* list = Object->GetListParam(j);
    text += ";" + std::string(Object->GetListParamInfo(j)->GetName()) + "=[";
    for (int k = 0; k < list->GetItemsCount(); ++k) text += Dump(list->GetItem(k));
    text += "]";
  }
  return text + "}";
}

std::string Dump(const Morvik::TTable* Table) {
  // The cast selects the TParamObject overload. Without it the call would resolve to this TTable
  // overload and recurse without end.
  std::string text =
      std::string("table ") + Table->GetName() + Dump(static_cast<const Morvik::TParamObject*>(Table));
  for (int i = 0; i < Table->GetColumnCount(); ++i) {
    const Morvik::TColumn* c = Table->GetColumn(i);
    // A column's line holds its key marker, its data type name, and the dumps of both the column
    // and its data type.
    text += std::string("\n column ") + c->GetName() + (c->GetKey() ? " key " : " ") +
            c->GetDataType()->GetName() + Dump(static_cast<const Morvik::TParamObject*>(c)) +
            Dump(static_cast<const Morvik::TParamObject*>(c->GetDataType()));
  }
  return text;
}

std::string Dump(const Morvik::TReference* Reference) {
  std::string text = std::string("reference ") + Reference->GetName() +
                     Dump(static_cast<const Morvik::TParamObject*>(Reference));
  // Pair side 0 is the column passed first to AddPair (the parent's) and side 1 the second (the
  // child's), as Build adds them.
  for (int i = 0; i < Reference->GetPairCount(); ++i)
    text += std::string(" ") + Reference->GetPairColumn(0, i)->GetName() + "->" +
            Reference->GetPairColumn(1, i)->GetName();
  return text;
}

// Every test loads the plug-in library from VARNE_PLUGIN_PATH and gets a fresh model. An ASSERT
// failing in SetUp stops the test before its body runs.
class RepositoryPlugin : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(plugin.Loaded()) << plugin.Error();
    ASSERT_NE(plugin.Models(), nullptr) << plugin.Error();
    model = NewModel();
    ASSERT_NE(model, nullptr);
  }
  // Each call creates a new model owned by the returned ModelPtr. It also gives the empty model
  // that stored data is loaded into.
  ModelPtr NewModel() const { return ModelPtr(plugin.Models()->CreateModel(0)); }

  // A parent table with one column of every data type and a child table, joined by a
  // reference of two pairs; every object filled.
  void Build(Morvik::TModel* Model) {
    Fill(Model, "model", 2);
    parent = Model->NewTable();
    parent->SetName("RODIČ");
    Fill(parent, "parent", 2);
    // One column per data type index. Only columns 0 and 1 are keys, and those two are what the
    // reference's pairs use.
    for (int t = 0; t < Model->GetDataTypeCount(); ++t) {
      Morvik::TColumn* c = parent->AddColumn();
      c->SetName(("SLOUPEC_" + std::to_string(t)).c_str());
      c->SetKey(t < 2);
      Fill(c, "column" + std::to_string(t), 1);
      // SetDataType returns the column's data type object, which gets its own parameters filled.
      Fill(c->SetDataType(t), "type" + std::to_string(t), 1);
    }
    child = Model->NewTable();
    child->SetName("CHILD");
    // The child's PARENT_A and PARENT_B are the targets of the two pairs below.
    for (const char* name : {"ID", "PARENT_A", "PARENT_B"}) child->AddColumn()->SetName(name);
    reference = Model->NewReference(parent, child);
    reference->SetName("FK_CHILD_PARENT");
    Fill(reference, "reference", 1);
    reference->AddPair(parent->GetColumn(0), child->GetColumn(1));
    reference->AddPair(parent->GetColumn(1), child->GetColumn(2));
  }

  // Fixed paths that the tests read back. Each list and entity is added before the table saved
  // beneath it, since saving under a missing parent raises rrNoFather.
  void Save(TRepository& Store) {
    Store.SaveModel("Model", model.get());
    Store.AddList("Entities");
    Store.AddEntity("Entities.E0");
    Store.SaveTable("Entities.E0.Data", parent);
    Store.AddEntity("Entities.E1");
    Store.SaveTable("Entities.E1.Data", child);
    Store.AddList("Relations");
    Store.AddRelation("Relations.R0");
    Store.SaveReference("Relations.R0.Data", reference);
  }

  // Initialized before SetUp, which checks that the library loaded.
  testsupport::TPluginLibrary plugin{VARNE_PLUGIN_PATH};
  ModelPtr model;
  Morvik::TTable* parent = nullptr;
  Morvik::TTable* child = nullptr;
  Morvik::TReference* reference = nullptr;
};

} // namespace

TEST_F(RepositoryPlugin, EveryObjectComesBackThroughTheFile) {
  Build(model.get());
  TRepository saved;
  Save(saved);
  // Written straight into its text, with nested list items, it gives the kept tree's bytes.
  TRepository streamed(TRepository::TStreamed{});
  Save(streamed);
  EXPECT_EQ(SaveToBytes(streamed), SaveToBytes(saved));
  TRepository store;
  // Loading from the saved text makes every later read go through the text form, not the in-memory
  // tree.
  store.LoadFromText(SaveToText(saved));

  ModelPtr loaded = NewModel();
  store.LoadModel("Model", loaded.get());
  // LoadTable fills an existing table and LoadReference an existing reference, so both are created
  // in the loaded model first.
  Morvik::TTable* p = loaded->NewTable();
  TRepository::LoadTable(store.Lookup(u"Entities.E0.Data"), p, loaded.get());
  Morvik::TTable* c = loaded->NewTable();
  TRepository::LoadTable(store.Lookup(u"Entities.E1.Data"), c, loaded.get());
  Morvik::TReference* r = loaded->NewReference(p, c);
  TRepository::LoadReference(store.Lookup(u"Relations.R0.Data"), r);

  EXPECT_EQ(Dump(static_cast<const Morvik::TParamObject*>(loaded.get())),
            Dump(static_cast<const Morvik::TParamObject*>(model.get())));
  EXPECT_EQ(Dump(p), Dump(parent));
  EXPECT_EQ(Dump(c), Dump(child));
  EXPECT_EQ(Dump(r), Dump(reference));
  // Build made one column per data type.
  EXPECT_EQ(p->GetColumnCount(), model->GetDataTypeCount());
  EXPECT_EQ(store.ReadString("Model.Name", ""), QString::fromUtf8(model->GetName()));
  EXPECT_EQ(store.ReadInteger("Entities.E0.Data.CountOfColumns", 0), p->GetColumnCount());
  EXPECT_EQ(store.ReadString("Relations.R0.Data.Parent_1", ""),
            QString::fromUtf8(parent->GetColumn(1)->GetName()));
  // Pair index 1 is parent column 1 to the child's PARENT_B.
  EXPECT_EQ(store.ReadString("Relations.R0.Data.Child_1", ""), "PARENT_B");
}

// Multi-line parameters are memos, every other value type a string; a list without items is
// an empty group.
TEST_F(RepositoryPlugin, StoredFormFollowsTheValueTypes) {
  TRepository store;
  store.SaveModel("Model", model.get());
  int lists = 0;
  for (int i = 0; i < model->GetParamCount(); ++i) {
    const QString path = "Model.ParamObject.Scalar." + QString::fromUtf8(model->GetParam(i)->GetName());
    const bool memo = model->GetParam(i)->GetType() == Morvik::ptMemo;
    // A memo parameter must be stored as rtMemo, any other type as rtString.
    EXPECT_EQ(store.FindItem(path, memo ? rtMemo : rtString), rrOk) << path.toStdString();
  }
  // Counting the lists makes the EXPECT_GT below fail if the model had none, so the loop cannot
  // pass without checking anything.
  for (int j = 0; j < model->GetListParamCount(); ++j, ++lists) {
    const TRepositoryItem* item = nullptr;
    const QString path =
        "Model.ParamObject.Vector." + QString::fromUtf8(model->GetListParamInfo(j)->GetName());
    ASSERT_EQ(store.FindItem(path, rtListParam, &item), rrOk);
    // An unfilled model has no list items, so each list's group has no children.
    EXPECT_EQ(item->Children()->Count(), 0);
  }
  EXPECT_GT(lists, 0);
}

TEST_F(RepositoryPlugin, NamesThePluginDoesNotKnowAreSkipped) {
  Morvik::TTable* table = model->NewTable();
  Morvik::TParamObject* object = table;
  ASSERT_GT(object->GetParamCount(), 0);
  ASSERT_GT(object->GetListParamCount(), 0);
  const QString known = QString::fromUtf8(object->GetParam(0)->GetName());
  TRepository store;
  // The hand-built group mixes one known scalar with an unknown name, an integer item and an
  // unknown list with an item. Only the note and the known value may reach the object.
  ASSERT_EQ(store.AddItem("P", rtParamObject), rrOk);
  store.WriteMemo("P.Note", "poznámka");
  store.AddList("P.Scalar");
  store.WriteString("P.Scalar.NoSuchParameter", "x");
  store.WriteInteger("P.Scalar.WrongType", 5);
  store.WriteString("P.Scalar." + known, "known value");
  store.AddList("P.Vector");
  ASSERT_EQ(store.AddItem("P.Vector.NoSuchList", rtListParam), rrOk);
  ASSERT_EQ(store.AddItem("P.Vector.NoSuchList.0", rtParamObject), rrOk);
  TRepository::LoadParamObject(store.Lookup(u"P"), object);
  EXPECT_STREQ(object->GetComment(), "poznámka");
  EXPECT_STREQ(object->GetParamValue(0), "known value");
  // The item under NoSuchList went to no list.
  for (int j = 0; j < object->GetListParamCount(); ++j)
    EXPECT_EQ(object->GetListParam(j)->GetItemsCount(), 0);
}

TEST_F(RepositoryPlugin, UnknownDataTypesAndPairColumnsRaiseNamingThem) {
  Build(model.get());
  TRepository store;
  Save(store);
  // A table whose column has a stored type the model does not offer.
  TRepository bad;
  ASSERT_EQ(bad.AddItem("T", rtTable), rrOk);
  bad.WriteString("T.Name", "TAB");
  // The parameter groups are copied from real objects, so the only fault left is the data type
  // name.
  bad.SaveParamObject("T.ParamObject", parent);
  bad.WriteInteger("T.CountOfColumns", 1);
  ASSERT_EQ(bad.AddItem("T.0", rtColumn), rrOk);
  bad.WriteString("T.0.Name", "COL");
  bad.SaveParamObject("T.0.ParamObject", parent->GetColumn(0));
  bad.WriteBoolean("T.0.Primary", false);
  ASSERT_EQ(bad.AddItem("T.0.DataType", rtDataType), rrOk);
  bad.WriteString("T.0.DataType.Name", "NOSUCHTYPE");
  Morvik::TTable* table = model->NewTable();
  // The store error raised inside the lambda is captured so its code and message can be checked.
  const auto e = StoreError([&] { TRepository::LoadTable(bad.Lookup(u"T"), table, model.get()); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->ErrorCode(), reUnknownDataType);
  EXPECT_TRUE(e->Message().contains("NOSUCHTYPE"));

  // A reference between tables that lack the stored columns.
  Morvik::TTable* other = model->NewTable();
  other->AddColumn()->SetName("ID");
  // The stored pairs name parent columns such as SLOUPEC_0, which this table lacks.
  Morvik::TReference* r = model->NewReference(other, child);
  const auto pairError =
      StoreError([&] { TRepository::LoadReference(store.Lookup(u"Relations.R0.Data"), r); });
  ASSERT_TRUE(pairError);
  EXPECT_EQ(pairError->ErrorCode(), reUnknownColumn);
  EXPECT_TRUE(pairError->Message().contains(QString::fromUtf8(parent->GetColumn(0)->GetName())));
  // After the failure the reference has no pairs.
  EXPECT_EQ(r->GetPairCount(), 0);
}

TEST_F(RepositoryPlugin, MissingOrMistypedKeysRaise) {
  Build(model.get());
  TRepository store;
  Save(store);
  store.AddList("Broken");
  store.WriteString("Broken.Name", "T");
  store.WriteString("Broken.ParamObject", "not a group");
  store.AddList("Typed");
  store.WriteInteger("Typed.Name", 1);
  Morvik::TTable* table = model->NewTable();
  // Missing has no item, and Typed has Name stored as an integer rather than a string.
  EXPECT_STORE_ERROR(TRepository::LoadTable(store.Lookup(u"Missing"), table, model.get()), rrNotExists);
  EXPECT_STORE_ERROR(TRepository::LoadTable(store.Lookup(u"Typed"), table, model.get()), rrAnotherType);
  EXPECT_STORE_ERROR(TRepository::LoadTable(store.Lookup(u"Broken"), table, model.get()),
                     rrNotExists); // no Note
  // The path points at a string item, not a parameter-object group.
  EXPECT_STORE_ERROR(TRepository::LoadParamObject(store.Lookup(u"Entities.E0.Data.Name"), table),
                     rrNotExists);
  EXPECT_STORE_ERROR(
      TRepository::LoadReference(store.Lookup(u"Entities.E0.Data"), model->NewReference(parent, child)),
      rrNotExists); // a table has no CountOfPair
  // A second save to an existing path raises rrAlreadyExists, and a path under a missing parent
  // raises rrNoFather.
  EXPECT_STORE_ERROR(store.SaveTable("Entities.E0.Data", parent), rrAlreadyExists);
  EXPECT_STORE_ERROR(store.SaveTable("Nowhere.T", parent), rrNoFather);
  // None of the failed loads left a column in the table.
  EXPECT_EQ(table->GetColumnCount(), 0);
}

// A match needs the whole name with the same bytes: prefixes, case changes, extra characters and a
// trailing NUL find nothing. An empty name matches the column named "".
TEST_F(RepositoryPlugin, ColumnsAreFoundByTheWholeUtf8OfTheirNames) {
  Morvik::TTable* table = model->NewTable();
  for (const char* name : {"ID", "ID_2", "číslo", ""}) table->AddColumn()->SetName(name);
  const struct {
    QString Name;
    int Column; // -1: none
  } cases[] = {
      {"ID", 0},
      {"ID_2", 1},
      {"číslo", 2},
      {"", 3},
      {"I", -1},
      {"ID_", -1},
      {"id", -1},
      {"čísl", -1},
      {"ČÍSLO", -1},
      {"číslo2", -1},
      {QString("ID") + QChar(0), -1},
  };
  for (const auto& c : cases) {
    // nullptr when no column matches.
    const Morvik::TColumn* found = TRepository::FindColumn(table, c.Name);
    EXPECT_EQ(found, c.Column < 0 ? nullptr : table->GetColumn(c.Column)) << c.Name.toStdString();
  }
}
