// The DOMAIN type's check: the named domain must exist in the model that owns the column.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "TestOwners.h"
#include "plugin/datatypes/DataTypeObjects.h"
#include "plugin/datatypes/DataTypeRegistry.h"
#include "plugin/datatypes/MyDTGenerator.h"

namespace {

using namespace Varne;
using DataTypesTest::TPlainOwner;
using DataTypesTest::TTestModel;

// The fixture builds a chain: a model, a table owned by the model, and a column owned by the
// table. The DOMAIN check walks up this chain to reach the model's domain list.
class DomainCheckTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { DataTypesTest::BuildTestLists(); }

  std::unique_ptr<TTestModel> model = std::make_unique<TTestModel>();
  TPlainOwner table{model.get()};
  TPlainOwner column{&table};
  TMyDTGenerator generator;

  // Creates a DOMAIN type under the given owner and stores Name at parameter 0, the domain name.
  // The caller owns the result.
  std::unique_ptr<Morvik::TDataType> Domain(Morvik::TParent* Owner, const char* Name) {
    std::unique_ptr<Morvik::TDataType> Type(generator.CreateDataType(dtDOMAIN, Owner));
    Type->SetParamValue(0, Name);
    return Type;
  }
};

// Matching is exact: a different case, a trailing blank or a longer name all give MsgNoSuchDomain,
// while a duplicate domain still matches. An empty name gives MsgNoDomainName even when domains
// exist. A single blank is not empty, so it is looked up and fails.
TEST_F(DomainCheckTest, NamedDomainMustBeADomainOfTheModel) {
  struct {
    std::initializer_list<const char*> Domains;
    const char* Name;
    const char* Expected;
  } const Cases[] = {
      {{}, "", MsgNoDomainName},
      {{"D_MONEY"}, "", MsgNoDomainName},
      {{"D_MONEY"}, "D_MONEY", nullptr},
      {{"D_A", "D_B", "D_MONEY"}, "D_MONEY", nullptr},
      {{"D_MONEY", "D_MONEY"}, "D_MONEY", nullptr},
      {{}, "D_MONEY", MsgNoSuchDomain},
      {{"d_money"}, "D_MONEY", MsgNoSuchDomain},
      {{"D_MONEY "}, "D_MONEY", MsgNoSuchDomain},
      {{"D_MONEYS"}, "D_MONEY", MsgNoSuchDomain},
      {{""}, " ", MsgNoSuchDomain},
  };
  for (const auto& Case : Cases) {
    // Each row gets a fresh model with its own table and column, so domains added for one row are
    // absent from the next.
    model = std::make_unique<TTestModel>();
    TPlainOwner Table{model.get()};
    TPlainOwner Column{&Table};
    model->AddDomains(Case.Domains);
    auto Type = Domain(&Column, Case.Name);
    const char* Message = Type->Check(0);
    if (Case.Expected) {
      EXPECT_STREQ(Message, Case.Expected) << '"' << Case.Name << '"';
    } else {
      EXPECT_EQ(Message, nullptr) << '"' << Case.Name << '"';
    }
  }
}

// With an empty or unknown name, positions -1 and 1 still report nothing; only position 0 is
// checked.
TEST_F(DomainCheckTest, OnlyTheDomainNamePositionIsChecked) {
  for (const char* Name : {"", "NO_SUCH"}) {
    auto Type = Domain(&column, Name);
    EXPECT_EQ(Type->Check(-1), nullptr);
    EXPECT_EQ(Type->Check(1), nullptr);
  }
}

TEST_F(DomainCheckTest, NewDomainTypeAsksForAName) {
  std::unique_ptr<Morvik::TDataType> Type(generator.CreateDataType(dtDOMAIN, &column));
  EXPECT_STREQ(Type->Check(0), MsgNoDomainName);
  EXPECT_EQ(Type->Check(-1), nullptr);
  EXPECT_STREQ(Type->Generate(), "");
}

TEST_F(DomainCheckTest, FollowsTheListAsItChanges) {
  auto Type = Domain(&column, "D_X");
  EXPECT_STREQ(Type->Check(0), MsgNoSuchDomain);
  model->AddDomains({"D_X"});
  EXPECT_EQ(Type->Check(0), nullptr);
  // Deleting the only domain makes the check fail again. The check reads the list at every call
  // instead of keeping an earlier answer.
  model->GetListParam(model->GetKindIndex(15))->DeleteItem(0);
  EXPECT_STREQ(Type->Check(0), MsgNoSuchDomain);
}

TEST_F(DomainCheckTest, WithoutAModelThreeOwnersUpTheCheckReportsAnError) {
  // No owner at all, a column without table, a table without model, and a third owner
  // that is no model.
  TPlainOwner LooseColumn{nullptr};
  TPlainOwner LooseTable{nullptr};
  TPlainOwner ColumnOfLooseTable{&LooseTable};
  TPlainOwner NotAModel{nullptr};
  TPlainOwner TableOfNoModel{&NotAModel};
  TPlainOwner ColumnOfNoModel{&TableOfNoModel};
  // Null, a missing level, or a top owner that is no model all give MsgNoModel before any name
  // lookup.
  for (Morvik::TParent* Owner :
       {static_cast<Morvik::TParent*>(nullptr), static_cast<Morvik::TParent*>(&LooseColumn),
        static_cast<Morvik::TParent*>(&ColumnOfLooseTable),
        static_cast<Morvik::TParent*>(&ColumnOfNoModel)}) {
    auto Type = Domain(Owner, "D_MONEY");
    EXPECT_STREQ(Type->Check(0), MsgNoModel);
  }
  // A domain type owned directly by the table is one level short as well.
  model->AddDomains({"D_MONEY"});
  EXPECT_STREQ(Domain(&table, "D_MONEY")->Check(0), MsgNoModel);
  // The same name under the column passes, so only the owner's depth differs from the line above.
  EXPECT_EQ(Domain(&column, "D_MONEY")->Check(0), nullptr);
}

} // namespace
