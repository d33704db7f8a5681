#include "editor/ReferenceIndex.h"

#include "Interface/MorvikInterface.h"

#include <algorithm>

TReferenceIndex::TReferenceIndex(const Morvik::TModel& Model) {
  const int count = Model.GetReferenceCount();
  // The rows of each reference's parent and child (-1: none, or the child is the parent),
  // counted per row, so that the rows are laid out in one array before they are filled.
  struct TEnds {
    Morvik::TReference* Reference;
    int Parent, Child;
  };
  std::vector<TEnds> ends;
  const auto references = static_cast<std::size_t>(std::max(count, 0));
  ends.reserve(references);
  FAlive.reserve(static_cast<qsizetype>(references));
  // A row for each table a reference joins: never more than the tables, nor than two per
  // reference.
  FRows.reserve(static_cast<qsizetype>(
      std::min(static_cast<std::size_t>(std::max(Model.GetTableCount(), 0)), 2 * references)));
  std::vector<int> sizes;
  const auto rowOf = [this, &sizes](const Morvik::TTable* Table) {
    if (!Table) return -1;
    if (const auto row = FRows.constFind(Table); row != FRows.cend()) {
      ++sizes[static_cast<std::size_t>(*row)];
      return *row;
    }
    const int row = static_cast<int>(sizes.size());
    FRows.insert(Table, row);
    sizes.push_back(1);
    return row;
  };
  for (int i = 0; i < count; ++i) {
    Morvik::TReference* reference = Model.GetReference(i);
    if (!reference) continue;
    FAlive.insert(reference);
    const Morvik::TTable* parent = reference->GetParentTable();
    const Morvik::TTable* child = reference->GetChildTable();
    ends.push_back({reference, rowOf(parent), child != parent ? rowOf(child) : -1});
  }
  FStarts.resize(sizes.size() + 1);
  for (std::size_t row = 0; row < sizes.size(); ++row) FStarts[row + 1] = FStarts[row] + sizes[row];
  FReferences.resize(static_cast<std::size_t>(FStarts.back()));
  // sizes becomes each row's next free place.
  for (std::size_t row = 0; row < sizes.size(); ++row) sizes[row] = FStarts[row];
  for (const TEnds& e : ends)
    for (const int row : {e.Parent, e.Child})
      if (row >= 0)
        FReferences[static_cast<std::size_t>(sizes[static_cast<std::size_t>(row)]++)] = e.Reference;
}

std::vector<Morvik::TReference*> TReferenceIndex::Of(const Morvik::TTable* Table) const {
  std::vector<Morvik::TReference*> alive;
  const auto row = FRows.constFind(Table);
  if (row == FRows.cend()) return alive;
  const auto first = FReferences.begin() + FStarts[static_cast<std::size_t>(*row)];
  const auto last = FReferences.begin() + FStarts[static_cast<std::size_t>(*row) + 1];
  alive.reserve(static_cast<std::size_t>(last - first));
  for (auto it = first; it != last; ++it)
    if (FAlive.contains(*it)) alive.push_back(*it);
  return alive;
}

bool TReferenceIndex::Contains(const Morvik::TReference* Reference) const {
  return FAlive.contains(Reference);
}

void TReferenceIndex::Deleted(const Morvik::TReference* Reference) { FAlive.remove(Reference); }
