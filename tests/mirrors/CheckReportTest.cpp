// The check walk over the fake model: order, paths, levels and messages of every record,
// including references whose tables or pair columns are missing.
#include "tests/support/FakeKind.h"
#include "PreconditionMatchers.h"

#include "CheckReportRows.h"
#include "mirrors/CheckReport.h"

#include <gtest/gtest.h>

using namespace Morvik;
using namespace checkrows;

namespace {

fake::TFakeColumn* AddColumn(TTable* table, const char* name, int type = 0, const char* value = nullptr) {
  TColumn* column = table->AddColumn();
  column->SetName(name);
  TDataType* dataType = column->SetDataType(type);
  if (value) dataType->SetParamValue(0, value);
  return dynamic_cast<fake::TFakeColumn*>(column);
}

fake::TFakeParamObject* Fake(TParamObject* object) { return dynamic_cast<fake::TFakeParamObject*>(object); }

// An empty fake model yields no records. The report keeps the model pointer it was built from,
// refuses a null model at construction, and raises on Record(0) instead of reading an empty list.
TEST(CheckReport, AnEmptyValidModelHasNoFindings) {
  FakeKind kind;
  fake::TFakeModel model(kind);
  TCheckReport report(&model);
  EXPECT_EQ(report.Count(), 0);
  EXPECT_EQ(report.GetModel(), &model);
  ExpectPrecondition([&] { report.Record(0); }, "Idx>=0 && Idx<Count()");
  ExpectPrecondition([&] { TCheckReport nothing(nullptr); }, "Model");
}

// The expected table below shows the walk order for each object: its own findings at level "2:0",
// then its parameters by index, then its lists with their items, then its columns, and pairs for
// references. Tables come before references.
TEST(CheckReport, WalksEveryLevelInOrderWithPathsAndLevels) {
  FakeKind kind;
  fake::TFakeModel model(kind);
  // Findings are keyed by parameter index, and -1 is the object itself. Parameter 1 is not walked
  // while Title is empty, so its finding never reaches the report.
  model.Findings = {{-1, "model finding"},
                    {0, "Title must be specified"},
                    {1, "disabled, never shown"},
                    {2, "domain list finding"}};
  // The list taken by GetListParam(0) is reported at parameter index 2, after the two scalars.
  // This gives the level "0:2".
  TParamObject* domain = model.GetListParam(0)->AddItem();
  domain->SetParamValue(0, "D_MONEY");
  Fake(domain)->Findings[-1] = "bad domain";
  // This second domain has no name, so its path segment is empty: "Domains//DomainName".
  Fake(model.GetListParam(0)->AddItem())->Findings[0] = "DomainName must be specified";

  // The first table is named T1, the same name as the next table. Both tables therefore get "Name
  // is not unique" ahead of their other findings.
  TTable* t0 = model.NewTable();
  t0->SetName("T1");
  t0->SetParamValue(0, "USERS");
  Fake(t0)->Findings[0] = "Tablespace finding";
  Fake(t0->GetListParam(1)->AddItem())->Findings[0] = "Body must be specified";
  // The two columns named ID, at indices 0 and 2, are each reported as not unique. The unnamed
  // column 3 gets "Name must be specified" before its type's own finding.
  fake::TFakeColumn* id = AddColumn(t0, "ID");
  id->SetParamValue(1, "1");
  id->Findings[1] = "NotNull finding";
  // Type index 1 gives NAME a data type whose parameter 0 carries the Length finding, with levels
  // "3:0 4:1 5:0 0:0".
  fake::TFakeColumn* name = AddColumn(t0, "NAME", 1);
  Fake(name->GetDataType())->Findings[0] = "Length must be specified";
  AddColumn(t0, "ID");
  Fake(AddColumn(t0, "")->GetDataType())->Findings[-1] = "type finding";

  // This table has no columns, so it gets a row with column index -1 between its name row and its
  // own finding.
  TTable* t1 = model.NewTable();
  t1->SetName("T1");
  Fake(t1)->Findings[-1] = "table finding";

  TTable* t2 = model.NewTable();
  fake::TFakeColumn* c = AddColumn(t2, "C");
  fake::TFakeColumn* untyped = AddColumn(t2, "NOTYPE");
  // Dropping the data type produces the report's own missing-type row for column 1 of the unnamed
  // table.
  untyped->DropDataType();
  AddColumn(model.NewTable(), "Q");

  TReference* fkA = model.NewReference(t0, t2);
  fkA->SetName("FK_A");
  fkA->SetParamValue(0, "7");
  Fake(fkA)->Findings[0] = "OnDelete finding";
  // Pair 0 joins columns of the same type index and no value, so only the fake's pair finding
  // shows. Pair 1 joins type 1 with type 0 and is reported as differing types.
  fkA->AddPair(id, c);
  fkA->AddPair(name, c);
  auto* fakeA = dynamic_cast<fake::TFakeReference*>(fkA);
  fakeA->PairFindings = {{-1, "Referenced key must be PRIMARY KEY or UNIQUE constraint"},
                         {0, "pair finding"}};

  // This reference has no pairs, so the report's "no columns" row comes before the fake's
  // whole-pairs finding.
  TReference* fkB = model.NewReference(t0, t1);
  fkB->SetName("FK_B");
  dynamic_cast<fake::TFakeReference*>(fkB)->PairFindings[-1] = "whole pairs finding";

  // There is no parent table and pair 0 has no parent column. The report writes its own rows for
  // both and never consults the fake's pair findings.
  TReference* fkC = model.NewReference(nullptr, t2);
  fkC->SetName("FK_C");
  fkC->AddPair(nullptr, c);
  dynamic_cast<fake::TFakeReference*>(fkC)->PairFindings = {{-1, "never asked"}, {0, "never asked"}};

  TReference* fkD = model.NewReference(t0, t2);
  fkD->SetName("FK_D");
  // The child column in this pair has no data type, and that gets its own message at pair level
  // "6:3 7:0".
  fkD->AddPair(id, untyped);

  const std::vector<Row> expected = {
      {"", "2:0", "model finding"},
      {"Title=\"\"/", "0:0", "Title must be specified"},
      {"Domains/", "0:2", "domain list finding"},
      {"Domains/D_MONEY/", "0:2 1:0 2:0", "bad domain"},
      {"Domains//DomainName=\"\"/", "0:2 1:1 0:0", "DomainName must be specified"},
      {"Entity=\"T1\"/", "3:0 2:0", "Name is not unique"},
      {"Entity=\"T1\"/Tablespace=\"USERS\"/", "3:0 0:0", "Tablespace finding"},
      {"Entity=\"T1\"/Triggers/Item_0/Body=\"\"/", "3:0 0:2 1:0 0:0", "Body must be specified"},
      {"Entity=\"T1\"/Attribute=\"ID\"/", "3:0 4:0 2:0", "Name is not unique"},
      {"Entity=\"T1\"/Attribute=\"ID\"/NotNull=\"TRUE\"/", "3:0 4:0 0:1", "NotNull finding"},
      {"Entity=\"T1\"/Attribute=\"NAME\"/DataType/Length=\"\"/", "3:0 4:1 5:0 0:0",
       "Length must be specified"},
      {"Entity=\"T1\"/Attribute=\"ID\"/", "3:0 4:2 2:0", "Name is not unique"},
      {"Entity=\"T1\"/Attribute=\"\"/", "3:0 4:3 2:0", "Name must be specified"},
      {"Entity=\"T1\"/Attribute=\"\"/DataType/", "3:0 4:3 5:0 2:0", "type finding"},
      {"Entity=\"T1\"/", "3:1 2:0", "Name is not unique"},
      {"Entity=\"T1\"/", "3:1 4:-1", "There are no columns in table"},
      {"Entity=\"T1\"/", "3:1 2:0", "table finding"},
      {"Entity=\"\"/", "3:2 2:0", "Name must be specified"},
      {"Entity=\"\"/Attribute=\"NOTYPE\"/DataType/", "3:2 4:1 5:0 2:0", "Chybí datový typ"},
      {"Entity=\"\"/", "3:3 2:0", "Name must be specified"},
      {"Relation=\"FK_A\"/OnDelete=\"\"/", "6:0 0:0", "OnDelete finding"},
      {"Relation=\"FK_A\"/", "6:0 7:-1", "Referenced key must be PRIMARY KEY or UNIQUE constraint"},
      {"Relation=\"FK_A\"/Pair_0/", "6:0 7:0", "pair finding"},
      {"Relation=\"FK_A\"/Pair_1/", "6:0 7:1", "Columns must be of the same type"},
      {"Relation=\"FK_B\"/", "6:1 7:-1", "There are no columns in reference"},
      {"Relation=\"FK_B\"/", "6:1 7:-1", "whole pairs finding"},
      {"Relation=\"FK_C\"/", "6:2 2:0", "Chybí nadřízená tabulka"},
      {"Relation=\"FK_C\"/Pair_0/", "6:2 7:0", "Chybí sloupec dvojice"},
      {"Relation=\"FK_D\"/Pair_0/", "6:3 7:0", "Sloupec dvojice nemá datový typ"},
  };
  TCheckReport report(&model);
  EXPECT_EQ(Rows(report), expected);

  // The report holds copies: it stays readable after the model changes.
  model.DeleteReference(fkA);
  t0->SetName("gone");
  EXPECT_STREQ(report.Record(5)->Path(), "Entity=\"T1\"/");
}

TEST(CheckReport, EnablingDecidesWhichParametersAndListsAreWalked) {
  FakeKind kind;
  // While Title is empty, neither parameter 1 nor the list is walked, so the count is 0. Once
  // Title holds "Set", both findings appear in parameter order.
  kind.Model.SetDepend(2, 0, "Set"); // Domains only while Title is "Set"
  fake::TFakeModel model(kind);
  model.Findings[1] = "Owner finding";
  Fake(model.GetListParam(0)->AddItem())->Findings[0] = "item finding";
  EXPECT_EQ(TCheckReport(&model).Count(), 0);
  model.SetParamValue(0, "Set");
  EXPECT_EQ(Rows(TCheckReport(&model)),
            (std::vector<Row>{{"Owner=\"\"/", "0:1", "Owner finding"},
                              {"Domains//DomainName=\"\"/", "0:2 1:0 0:0", "item finding"}}));
}

TEST(CheckReport, PairsOfEqualTypeTextsPassAndOthersDiffer) {
  FakeKind kind;
  fake::TFakeModel model(kind);
  TTable* parent = model.NewTable();
  parent->SetName("P");
  TTable* child = model.NewTable();
  child->SetName("C");
  TReference* fk = model.NewReference(parent, child);
  fk->SetName("FK");
  struct Case {
    int parentType;
    const char* parentValue;
    int childType;
    const char* childValue;
    bool same;
  };
  // A pair counts as the same type only when both the type index and the parameter-0 text match.
  // Case 4 (type 0, no value on either side) passes, and cases 1 and 2 differ.
  const Case cases[] = {{1, "10", 1, "10", true},
                        {1, "10", 1, "20", false},
                        {1, "10", 2, "10", false},
                        {0, nullptr, 0, nullptr, true},
                        {2, "5", 2, "5", true}};
  for (const Case& c : cases) {
    const std::string n = std::to_string(parent->GetColumnCount());
    fk->AddPair(AddColumn(parent, ("p" + n).c_str(), c.parentType, c.parentValue),
                AddColumn(child, ("c" + n).c_str(), c.childType, c.childValue));
  }
  std::vector<Row> expected;
  for (int i = 0; i < (int)std::size(cases); ++i)
    if (!cases[i].same)
      expected.push_back({"Relation=\"FK\"/Pair_" + std::to_string(i) + "/", "6:0 7:" + std::to_string(i),
                          "Columns must be of the same type"});
  EXPECT_EQ(Rows(TCheckReport(&model)), expected);
}

TEST(CheckReport, NameUniquenessHoldsForManyTablesAndColumns) {
  // Enough tables and columns that names are counted in a table rather than compared.
  FakeKind kind;
  fake::TFakeModel model(kind);
  // With 12 tables and 12 columns in table 0, table 10 duplicates T1 and column 9 duplicates C2.
  // Each copy is reported at its own index, in walk order.
  for (int t = 0; t < 12; ++t) {
    TTable* table = model.NewTable();
    table->SetName(t == 10 ? "T1" : ("T" + std::to_string(t)).c_str());
    for (int c = 0; c < (t == 0 ? 12 : 1); ++c)
      AddColumn(table, c == 9 ? "C2" : ("C" + std::to_string(c)).c_str());
  }
  std::vector<Row> expected = {
      {"Entity=\"T0\"/Attribute=\"C2\"/", "3:0 4:2 2:0", "Name is not unique"},
      {"Entity=\"T0\"/Attribute=\"C2\"/", "3:0 4:9 2:0", "Name is not unique"},
      {"Entity=\"T1\"/", "3:1 2:0", "Name is not unique"},
      {"Entity=\"T1\"/", "3:10 2:0", "Name is not unique"},
  };
  EXPECT_EQ(Rows(TCheckReport(&model)), expected);
}

} // namespace
