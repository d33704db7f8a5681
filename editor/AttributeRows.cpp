#include "editor/AttributeRows.h"

#include "Interface/MorvikInterface.h"
#include "diagram/Attributes.h"
#include "diagram/Entity.h"
#include "editor/PluginText.h"
#include "ui/ScopeGuard.h"

#include <cstring>
#include <utility>
#include <vector>

namespace {

// The texts of the data-type names of one table while its rows are filled: the rows of a
// type share one text. The plug-in's names stay while the table is not changed.
class TTypeNames {
public:
  const QString& operator()(const char* Name) {
    for (const auto& [text, utf8] : FNames)
      if (std::strcmp(utf8, Name) == 0) return text;
    FNames.emplace_back(FromPlugin(Name), Name);
    return FNames.back().first;
  }

private:
  std::vector<std::pair<QString, const char*>> FNames;
};

} // namespace

void FillAttributeRows(TEntity& Entity, const Morvik::TTable& Table) {
  TAttributes* rows = Entity.Attributes();
  rows->BeginUpdate();
  const ui::TScopeGuard update([rows] { rows->EndUpdate(); });
  rows->DeleteAll();
  rows->Reserve(Table.GetColumnCount());
  TTypeNames typeNames;
  for (int i = 0; i < Table.GetColumnCount(); ++i) {
    const Morvik::TColumn* column = Table.GetColumn(i);
    const QString name = FromPlugin(column->GetName());
    if (Entity.GetAttributeIndex(name) >= 0) continue;
    const Morvik::TDataType* type = column->GetDataType();
    rows->Add(name, type && type->GetName() ? typeNames(type->GetName()) : QString(),
              column->GetKey() ? 1 : 0);
  }
}
