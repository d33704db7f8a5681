/*
 * Mirrors a plug-in column for editing. A new mirror starts with an empty type of model data type
 * 0; Load copies a column and makes it the target, and Store writes the edits back into that
 * target.
 */
#include "mirrors/EditColumn.h"

#include "mirrors/EditPrecondition.h"

using namespace Morvik;

namespace {

TParamObjectInfo* ColumnInfoOf(TModelInfo* ModelInfo) {
  EDIT_REQUIRE(ModelInfo != NULL);
  return ModelInfo->GetColumnInfo();
}

TDataTypeInfo* DataTypeInfoOf(TModelInfo* ModelInfo, int Idx) {
  // The constructor asks for index 0, so the model must describe at least one data type.
  EDIT_REQUIRE(Idx >= 0 && Idx < ModelInfo->GetDataTypeCount());
  return ModelInfo->GetDataTypeInfo(Idx);
}

} // namespace

TEditColumn::TEditColumn(TModelInfo* _ModelInfo)
    : TEditParamObject(ColumnInfoOf(_ModelInfo)), ModelInfo(_ModelInfo),
      DataType(std::make_unique<TEditDataType>(DataTypeInfoOf(_ModelInfo, 0))) {}

TEditColumn::~TEditColumn() = default;

void TEditColumn::Load(TColumn* _Column) {
  EDIT_REQUIRE(_Column);
  TDataType* SourceType = _Column->GetDataType();
  EDIT_REQUIRE(SourceType);
  // The new type mirror is complete before the mirror changes, so that a failed load
  // leaves it as it was.
  auto NewType = std::make_unique<TEditDataType>(SourceType);
  NewType->Load(SourceType);
  TEditParamObject::Load(_Column);
  Column = _Column;
  TNameImpl::SetName(_Column->GetName());
  Key = _Column->GetKey();
  DataType = std::move(NewType);
  // Minus one marks the loaded type as the column's own, so Store writes into it instead of asking
  // the column for a new type.
  DataTypeIndex = -1;
}

void TEditColumn::Store() {
  EDIT_REQUIRE(Column);
  TEditParamObject::Store(Column);
  Column->SetName(Name.c_str());
  Column->SetKey(Key);
  if (DataTypeIndex != -1) DataType->SetTarget(Column->SetDataType(DataTypeIndex));
  DataType->Store();
}

bool TEditColumn::SetKey(bool _Key) {
  const bool Previous = Key;
  Key = _Key;
  return Previous;
}

TDataType* TEditColumn::SetDataType(int Idx) {
  DataType = std::make_unique<TEditDataType>(DataTypeInfoOf(ModelInfo, Idx));
  DataTypeIndex = Idx;
  return DataType.get();
}
