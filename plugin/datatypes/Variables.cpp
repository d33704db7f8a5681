/*
 * Describes the type parameters and the local variable, writes the SQL type text of eight type
 * values and checks them. The order of the DataType options fixes the indexes that the constants,
 * the dependency strings and the ranges in DataTypeText rely on. TVariablesParams_P puts Name
 * first and then appends the static type list, so a variable reads its type values at VarTypeBase
 * plus the tp offsets. TVariables adds its own refusals to CheckTypeParams and writes one DECLARE
 * VARIABLE statement.
 */
#include "plugin/datatypes/Variables.h"

#include "plugin/datatypes/DataTypeObjects.h"
#include "plugin/framework/ParamAccess.h"
#include "plugin/framework/ParamInfo.h"
#include "plugin/framework/StaticInstance.h"
#include "plugin/framework/TextToInt.h"

namespace Varne {

namespace {

using Morvik::TParamInfoC;
using Morvik::ValueAt;

// DataType options, the column types without DOMAIN.
constexpr int TypeVARCHAR = 3;
constexpr int TypeNCHARVARYING = 5;
// DATE is index 10, and TIME, TIMESTAMP and BLOB follow it, so a test of >= TypeDATE takes in all
// four.
constexpr int TypeDATE = 10;
constexpr int TypeBLOB = 13;

constexpr int VarNamePos = 0;
// Name takes position 0, so DataType sits at 1 and SegmentSize at 8.
constexpr int VarTypeBase = 1;

TParamInfoC* Number(const char* Name, const char* Help) {
  return new TParamInfoC(Name, Help, 1, Morvik::ptNumber);
}

bool IsSet(const char* Value) { return Value && *Value; }

} // namespace

TTypesParams_P::TTypesParams_P() {
  // The dependency values are DataType option indexes; a leading "|" also enables the
  // parameter while no type is chosen.
  Add(new TParamInfoC("DataType", "Basic datatype", 1, Morvik::ptEnum));
  // The option order is the index order: NUMERIC 0, DECIMAL 1, CHAR 2, VARCHAR 3 and so on to BLOB
  // 13. Reordering breaks the constants above, the dependency strings below and the ranges in
  // DataTypeText.
  for (const char* Option : {"NUMERIC", "DECIMAL", "CHAR", "VARCHAR", "NCHAR", "NCHAR VARYING", "SMALLINT",
                             "INTEGER", "FLOAT", "DOUBLE PRECISION", "DATE", "TIME", "TIMESTAMP", "BLOB"})
    AddOption(Option);
  Add(Number("Precision", "NUMBER type precision"), 0, "|0|1");
  Add(Number("Scale", "NUMBER type scale"), 0, "|0|1");
  // Length is enabled for CHAR, VARCHAR, NCHAR and NCHAR VARYING. CharSet is enabled only for
  // CHAR, VARCHAR and BLOB.
  Add(Number("Length", "Character type length"), 0, "2|3|4|5");
  Add(new TParamInfoC("CharSet", "Character encoding", 1, Morvik::ptString), 0, "2|3|13");
  Add(Number("ArrayDim", "Dimension in case of array definiton"), 0, "|0|1|2|3|4|5|6|7|8|9|10|11|12");
  Add(Number("SubType", "Type used in BLOB"), 0, "13");
  Add(Number("SegmentSize", "Size of one segment in BLOB"), 0, "13");
}

TVariablesParams_P::TVariablesParams_P() {
  Add(new TParamInfoC("Name", "Name of variable", 1, Morvik::ptString));
  // The static type list must already be built here; appending it after Name shifts every type
  // parameter by one.
  Append(GetTypesParams());
}

const TTypesParams_P& GetTypesParams() { return Morvik::TStaticInstance<TTypesParams_P>::Get(); }

// Writes the keyword, the BLOB clauses, the size, the array dimension and the character set, in
// that order. For example, DataType "0", Precision "15", Scale "2" and ArrayDim "3" give
// "NUMERIC(15,2)[3]".
void DataTypeText(Morvik::TTextBuffer& Out, const Morvik::TParamObject* Object, int Base) {
  auto V = [&](int Offset) { return ValueAt(Object, Base + Offset); };

  const int Type = Morvik::TextToInt(V(tpDataType));
  const Morvik::TParamInfo* TypeInfo = Object->GetParam(Object->GetKindIndex(Base + tpDataType));
  // "-1" (no choice) or an index from elsewhere names no type: nothing is guessed.
  if (Type < 0 || Type >= TypeInfo->GetOptionCount()) return;
  Out.Append(TypeInfo->GetOption(Type));

  if (Type == TypeBLOB) {
    if (IsSet(V(tpSubType))) Out.Append(" SUB_TYPE ").Append(V(tpSubType));
    if (IsSet(V(tpSegmentSize))) Out.Append(" SEGMENT SIZE ").Append(V(tpSegmentSize));
  }

  if (Type <= 1) {
    // A scale is only written after a precision.
    if (IsSet(V(tpPrecision))) {
      Out.Append("(").Append(V(tpPrecision));
      if (IsSet(V(tpScale))) Out.Append(",").Append(V(tpScale));
      Out.Append(")");
    }
  } else if (Type <= 5) {
    if (IsSet(V(tpLength))) Out.Append("(").Append(V(tpLength)).Append(")");
  }

  // BLOB never gets a dimension, and a dimension of "0" writes none.
  if (Type < TypeBLOB && Morvik::TextToInt(V(tpArrayDim)) != 0)
    Out.Append("[").Append(V(tpArrayDim)).Append("]");

  // Indexes 2 and 3 are CHAR and VARCHAR; the NCHAR types get no CHARACTER SET clause.
  if ((Type == 2 || Type == 3 || Type == TypeBLOB) && IsSet(V(tpCharSet)))
    Out.Append(" CHARACTER SET ").Append(V(tpCharSet));
}

// Pos is an absolute position. The DataType value is read for every position because the length
// and scale checks depend on it.
const char* CheckTypeParams(const Morvik::TParamObject* Object, int Base, int Pos, bool CheckType) {
  const int Type = Morvik::TextToInt(ValueAt(Object, Base + tpDataType));
  if (Pos == Base + tpDataType && CheckType) {
    const Morvik::TParamInfo* TypeInfo = Object->GetParam(Object->GetKindIndex(Base + tpDataType));
    return Type < 0 || Type >= TypeInfo->GetOptionCount() ? MsgNoDataType : nullptr;
  }
  if (Pos == Base + tpLength && (Type == TypeVARCHAR || Type == TypeNCHARVARYING))
    return IsSet(ValueAt(Object, Pos)) ? nullptr : MsgNoLength;
  // The type text writes a scale only after a precision.
  if (Pos == Base + tpScale && (Type == 0 || Type == 1))
    return IsSet(ValueAt(Object, Pos)) && !IsSet(ValueAt(Object, Base + tpPrecision)) ? MsgNoPrecision
                                                                                      : nullptr;
  return nullptr;
}

TVariables::TVariables(Morvik::TParent* Owner)
    : Morvik::TParent(Owner), Morvik::TParamObjectMixin<TVariablesParams>(Owner) {}

const char* TVariables::Check(int Pos) const {
  switch (Pos) {
    case VarNamePos: return IsSet(ValueAt(this, Pos)) ? nullptr : MsgVariableNameMissing;
    case VarTypeBase + tpDataType:
      // The type check of CheckTypeParams goes first. An index of 10 or more (DATE, TIME,
      // TIMESTAMP, BLOB) is then refused.
      if (const char* NoType = CheckTypeParams(this, VarTypeBase, Pos, true)) return NoType;
      return Morvik::TextToInt(ValueAt(this, Pos)) >= TypeDATE ? MsgVariableTypeRefused : nullptr;
    // Any non-empty dimension is refused, even "0", which DataTypeText would leave out.
    case VarTypeBase + tpArrayDim: return IsSet(ValueAt(this, Pos)) ? MsgVariableArrayRefused : nullptr;
    default: return CheckTypeParams(this, VarTypeBase, Pos, false);
  }
}

const char* TVariables::Generate() {
  output.Clear();
  WriteText(output);
  return output.GetText();
}

void TVariables::WriteText(Morvik::TTextBuffer& Out) const {
  // With Name "CNT" and DataType "7", this writes "DECLARE VARIABLE CNT INTEGER;\n".
  Out.Append("DECLARE VARIABLE ").Append(ValueAt(this, VarNamePos)).Append(" ");
  DataTypeText(Out, this, VarTypeBase);
  Out.Append(";\n");
}

} // namespace Varne
