// The data types as the program reaches them in the loaded plug-in: the model's type list,
// a column's data-type object and its text inside the column definition, and the DOMAIN
// type checked against the model's own domains.
#include <gtest/gtest.h>

#include <string>

#include "Interface/MorvikInterface.h"
#include "tests/support/PluginModel.h"

namespace {

using SchemaTest::ScalarIndex;

class LoadedDataTypesTest : public ::testing::Test {
protected:
  // Each test starts with a model holding table T and column Q. These names open every generated
  // definition, as in "Q VARCHAR(20)". A failed ASSERT here skips the test body.
  void SetUp() override {
    ASSERT_TRUE(plugin.Loaded()) << plugin.Error();
    model = plugin.Models()->CreateModel(0);
    ASSERT_NE(model, nullptr);
    table = model->NewTable();
    ASSERT_NE(table, nullptr);
    table->SetName("T");
    column = table->AddColumn();
    column->SetName("Q");
  }

  // The model is deleted while the plug-in is still loaded. Unload runs only after a successful
  // load and must report success.
  void TearDown() override {
    delete model;
    if (plugin.Loaded()) {
      EXPECT_TRUE(plugin.Unload());
    }
  }

  // The model's "Domains" list, found by name as the program finds it.
  Morvik::TListParam* Domains() { return SchemaTest::List(model, "Domains"); }

  // Finds a type's index by its keyword, so the tests below name types instead of using numbers.
  int TypeIndex(const char* Keyword) const { return SchemaTest::DataTypeIndex(*model, Keyword); }

  SchemaTest::LoadedPlugin plugin;
  Morvik::TModel* model = nullptr;
  Morvik::TTable* table = nullptr;
  Morvik::TColumn* column = nullptr;
};

TEST_F(LoadedDataTypesTest, ModelListsTheFifteenTypesInStoredOrder) {
  const char* const Keywords[] = {
      "NUMERIC",   "DECIMAL", "CHAR",  "VARCHAR",          "NCHAR", "NATIONAL CHARACTER VARYING",
      "SMALLINT",  "INTEGER", "FLOAT", "DOUBLE PRECISION", "DATE",  "TIME",
      "TIMESTAMP", "BLOB",    "DOMAIN"};
  // DOMAIN is the fifteenth and last entry; the other keywords keep the order checked by the loop.
  ASSERT_EQ(model->GetDataTypeCount(), 15);
  for (int I = 0; I < 15; ++I) EXPECT_STREQ(model->GetDataTypeInfo(I)->GetName(), Keywords[I]);
}

TEST_F(LoadedDataTypesTest, NewColumnIsNumericAndEachTypeChangeStartsEmpty) {
  ASSERT_NE(column->GetDataType(), nullptr);
  EXPECT_STREQ(column->GetDataType()->GetName(), "NUMERIC");
  EXPECT_STREQ(column->GetDataType()->Generate(), "NUMERIC");

  // SetDataType returns the new type object, which the column then reports as its current one.
  Morvik::TDataType* Varchar = column->SetDataType(TypeIndex("VARCHAR"));
  ASSERT_NE(Varchar, nullptr);
  EXPECT_EQ(column->GetDataType(), Varchar);
  Varchar->SetParamValue(ScalarIndex(*Varchar, "Length"), "20");
  Varchar->SetParamValue(ScalarIndex(*Varchar, "CharSet"), "UTF8");
  EXPECT_STREQ(column->Generate(), "Q VARCHAR(20) CHARACTER SET UTF8");

  // Switching to CHAR and back gives a new VARCHAR object with every value empty, so the earlier
  // "20" and "UTF8" are gone.
  column->SetDataType(TypeIndex("CHAR"));
  Morvik::TDataType* Again = column->SetDataType(TypeIndex("VARCHAR"));
  for (int I = 0; I < Again->GetParamCount(); ++I) EXPECT_STREQ(Again->GetParamValue(I), "");
  EXPECT_STREQ(column->Generate(), "Q VARCHAR");
}

// Every row reuses the same column, switches its type, and sets one value found by name. A scale
// alone writes nothing, and an array dimension of "0" writes no brackets.
TEST_F(LoadedDataTypesTest, ColumnDefinitionCarriesTheTypeText) {
  struct {
    const char* Keyword;
    const char* Param;
    const char* Value;
    const char* Expected;
  } const Cases[] = {
      {"NUMERIC", "Precision", "10", "Q NUMERIC(10)"},
      {"NUMERIC", "Scale", "2", "Q NUMERIC"},
      {"INTEGER", "ArrayDim", "0", "Q INTEGER"},
      {"INTEGER", "ArrayDim", "1:3", "Q INTEGER[1:3]"},
      {"BLOB", "SegmentSize", "80", "Q BLOB SEGMENT SIZE 80"},
      {"DOMAIN", "DomainName", "D_MONEY", "Q D_MONEY"},
  };
  for (const auto& Case : Cases) {
    Morvik::TDataType* Type = column->SetDataType(TypeIndex(Case.Keyword));
    Type->SetParamValue(ScalarIndex(*Type, Case.Param), Case.Value);
    EXPECT_STREQ(column->Generate(), Case.Expected);
  }
}

// The messages are spelled out as the loaded plug-in returns them. The lookup is case-sensitive,
// so "d_money" does not satisfy "D_MONEY"; only the second item does. Position -1 reports nothing.
TEST_F(LoadedDataTypesTest, DomainTypeLooksTheNameUpAmongTheModelsDomains) {
  Morvik::TDataType* Type = column->SetDataType(TypeIndex("DOMAIN"));
  EXPECT_STREQ(Type->Check(0), "You must specify domain name");
  Type->SetParamValue(0, "D_MONEY");
  EXPECT_STREQ(Type->Check(0), "There is no such DOMAIN in this model");

  Morvik::TListParam* List = Domains();
  ASSERT_NE(List, nullptr);
  Morvik::TParamObject* Domain = List->AddItem();
  // Both items share one description, so the "Name" position found on the first item also serves
  // the second.
  const int Name = ScalarIndex(*Domain, "Name");
  Domain->SetParamValue(Name, "d_money");
  EXPECT_STREQ(Type->Check(0), "There is no such DOMAIN in this model");
  List->AddItem()->SetParamValue(Name, "D_MONEY");
  EXPECT_EQ(Type->Check(0), nullptr);
  EXPECT_EQ(Type->Check(-1), nullptr);
}

// Variables live in a list inside a procedure item. DataType "0" is the enumeration index that the
// declaration writes as NUMERIC, and the procedure's own text contains the variable's declaration.
TEST_F(LoadedDataTypesTest, VariablesOfAProcedureDeclareTheirTypes) {
  Morvik::TListParam* Procedures = SchemaTest::List(model, "Procedures");
  ASSERT_NE(Procedures, nullptr);
  Morvik::TParamObject* Procedure = Procedures->AddItem();
  Morvik::TListParam* Variables = SchemaTest::List(Procedure, "Variables");
  ASSERT_NE(Variables, nullptr);
  Morvik::TParamObject* Variable = Variables->AddItem();
  Variable->SetParamValue(ScalarIndex(*Variable, "Name"), "total");
  Variable->SetParamValue(ScalarIndex(*Variable, "DataType"), "0");
  Variable->SetParamValue(ScalarIndex(*Variable, "Precision"), "15");
  Variable->SetParamValue(ScalarIndex(*Variable, "Scale"), "2");
  EXPECT_STREQ(Variable->Generate(), "DECLARE VARIABLE total NUMERIC(15,2);\n");
  EXPECT_NE(std::string(Procedure->Generate()).find("DECLARE VARIABLE total NUMERIC(15,2);\n"),
            std::string::npos);
}

} // namespace
