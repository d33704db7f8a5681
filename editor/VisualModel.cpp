#include "editor/VisualModel.h"

#include "diagram/Entity.h"
#include "diagram/EntryPoint.h"
#include "diagram/Note.h"
#include "diagram/ProjectInfo.h"
#include "diagram/Relation.h"
#include "diagram/TextLabel.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace {

// The number after the last "_" of a name, when the text there is one.
std::optional<int> ReadNumberOfName(QStringView Name) {
  const qsizetype p = Name.lastIndexOf(QLatin1Char('_'));
  if (p < 0 || p == Name.size() - 1) return std::nullopt;
  bool ok = false;
  const int n = Name.mid(p + 1).toInt(&ok);
  // A number that has no successor in range counts as none, so numbering never overflows.
  if (!ok || n == std::numeric_limits<int>::max()) return std::nullopt;
  return n;
}

} // namespace

int NumberOfName(const QString& Name) { return ReadNumberOfName(Name).value_or(0); }

QString RenumberClipName(const QString& Name, int Offset) {
  static const int PrefixLength = 6; // "_clip_"
  QString rest = Name.size() >= PrefixLength ? Name.mid(PrefixLength) : Name;
  const std::optional<int> k = ReadNumberOfName(rest);
  // Only a number that was read gives way to the new one; a name without one keeps every
  // character and takes the offset after them.
  if (k) rest.chop(QString::number(*k).size());
  return rest + QString::number(static_cast<qint64>(k.value_or(0)) + Offset);
}

namespace {

// The number an element is ordered by: that of its name in capitals, which is that of its
// name as it stands, since capitals change neither the "_" nor the digits, signs and spaces
// that a number is read from. The name is read in place, without a copy.
int SortNumber(const ui::TComponent* Element) { return ReadNumberOfName(Element->Name()).value_or(0); }

// Ordered as CompareByNumber orders, elements of one number in the order they stood. Each
// element's number is read once: a list of thousands is numbered at every new element and at
// every paste, and is mostly in order already, which a single pass shows.
template <class T>
void SortByNumber(std::vector<T*>& List) {
  std::vector<std::pair<int, T*>> numbered;
  numbered.reserve(List.size());
  for (T* element : List) numbered.emplace_back(SortNumber(element), element);
  const auto byNumber = [](const auto& A, const auto& B) { return A.first < B.first; };
  if (std::is_sorted(numbered.begin(), numbered.end(), byNumber)) return;
  std::stable_sort(numbered.begin(), numbered.end(), byNumber);
  for (std::size_t i = 0; i < numbered.size(); ++i) List[i] = numbered[i].second;
}

template <class T>
int LowestFreeNumberOf(std::vector<T*>& List) {
  SortByNumber(List);
  int n = 0;
  for (const T* element : List) {
    const int k = NumberOfName(element->Name());
    if (k == n)
      ++n;
    else if (k > n)
      break;
  }
  return n;
}

template <class T>
int NumberAfterHighestOf(std::vector<T*>& List) {
  SortByNumber(List);
  if (List.empty()) return 0;
  return NumberOfName(List.back()->Name()) + 1;
}

} // namespace

int CompareByNumber(const ui::TComponent* A, const ui::TComponent* B) {
  const int a = SortNumber(A), b = SortNumber(B);
  return a < b ? -1 : a > b ? 1 : 0;
}

template <class T>
void TVisualModel::Add(std::vector<T*>& List, T* Element) {
  // The class test also refuses a pointer whose object is not of the kind after all.
  if (!Element || !dynamic_cast<T*>(static_cast<ui::TComponent*>(Element))) return;
  // A new element may stand where a removed one stood.
  DropMarked();
  List.push_back(Element);
}

template <class T>
void TVisualModel::Remove(std::vector<T*>& List, ui::TComponent* Component) {
  T* element = dynamic_cast<T*>(Component);
  if (!element) return;
  if (FRemovalRuns > 0) {
    ++FMarked[element];
    return;
  }
  auto it = std::find(List.begin(), List.end(), element);
  if (it != List.end()) List.erase(it);
}

template <class T>
T* TVisualModel::FindByName(const std::vector<T*>& List, const QString& Name) const {
  if (Name.isEmpty()) return nullptr;
  const QString upper = Name.toUpper();
  for (T* element : List)
    if (!Marked(element) && element->Name().toUpper() == upper) return element;
  return nullptr;
}

template <class T>
int TVisualModel::LowestFreeNumber(std::vector<T*>& List) {
  DropMarked();
  return LowestFreeNumberOf(List);
}

template <class T>
int TVisualModel::NumberAfterHighest(std::vector<T*>& List) {
  DropMarked();
  return NumberAfterHighestOf(List);
}

void TVisualModel::EndRemovals() {
  if (FRemovalRuns > 0 && --FRemovalRuns == 0) DropMarked();
}

void TVisualModel::DropMarked() {
  if (FMarked.isEmpty()) return;
  auto drop = [this](auto& List) {
    // The first occurrences, as many as there were removals.
    List.erase(std::remove_if(List.begin(), List.end(),
                              [this](const ui::TComponent* e) {
                                const auto marked = FMarked.find(e);
                                if (marked == FMarked.end() || *marked == 0) return false;
                                --*marked;
                                return true;
                              }),
               List.end());
  };
  drop(Entities);
  drop(Notes);
  drop(Relations);
  drop(TextLabels);
  drop(EntryPoints);
  FMarked.clear();
}

TVisualModel::TVisualModel() : CreatedAt(QDateTime::currentDateTime()), UpdatedAt(CreatedAt) {}

void TVisualModel::AddEntity(TEntity* Entity) { Add(Entities, Entity); }
void TVisualModel::RemoveEntity(ui::TComponent* Component) { Remove(Entities, Component); }
void TVisualModel::AddNote(TNote* Note) { Add(Notes, Note); }
void TVisualModel::RemoveNote(ui::TComponent* Component) { Remove(Notes, Component); }
void TVisualModel::AddRelation(TRelation* Relation) { Add(Relations, Relation); }
void TVisualModel::RemoveRelation(ui::TComponent* Component) { Remove(Relations, Component); }
void TVisualModel::AddTextLabel(TTextLabel* TextLabel) { Add(TextLabels, TextLabel); }
void TVisualModel::RemoveTextLabel(ui::TComponent* Component) { Remove(TextLabels, Component); }
void TVisualModel::AddEntryPoint(TEntryPoint* EntryPoint) { Add(EntryPoints, EntryPoint); }
void TVisualModel::RemoveEntryPoint(ui::TComponent* Component) { Remove(EntryPoints, Component); }

void TVisualModel::SetProjectInfo(TProjectInfo* Info) {
  if (Info && dynamic_cast<TProjectInfo*>(static_cast<ui::TComponent*>(Info))) ProjectInfo = Info;
}

void TVisualModel::RemoveProjectInfo(ui::TComponent* Component) {
  if (dynamic_cast<TProjectInfo*>(Component)) ProjectInfo = nullptr;
}

int TVisualModel::NextFreeEntityNumber() { return LowestFreeNumber(Entities); }
int TVisualModel::NextFreeNoteNumber() { return LowestFreeNumber(Notes); }
int TVisualModel::NextFreeRelationNumber() { return LowestFreeNumber(Relations); }
int TVisualModel::NextFreeTextLabelNumber() { return LowestFreeNumber(TextLabels); }
int TVisualModel::NextFreeEntryPointNumber() { return LowestFreeNumber(EntryPoints); }
int TVisualModel::NextEntityNumber() { return NumberAfterHighest(Entities); }
int TVisualModel::NextNoteNumber() { return NumberAfterHighest(Notes); }
int TVisualModel::NextRelationNumber() { return NumberAfterHighest(Relations); }
int TVisualModel::NextTextLabelNumber() { return NumberAfterHighest(TextLabels); }
int TVisualModel::NextEntryPointNumber() { return NumberAfterHighest(EntryPoints); }

TEntity* TVisualModel::FindEntityByName(const QString& Name) const { return FindByName(Entities, Name); }

TNote* TVisualModel::FindNoteByName(const QString& Name) const { return FindByName(Notes, Name); }

TTextLabel* TVisualModel::FindTextLabelByName(const QString& Name) const {
  return FindByName(TextLabels, Name);
}

TRectangle* TVisualModel::FindRectangleByName(const QString& Name) const {
  if (TEntity* e = FindEntityByName(Name)) return e;
  if (TNote* n = FindNoteByName(Name)) return n;
  return FindTextLabelByName(Name);
}

TEntity* TVisualModel::FindEntityByTable(const Morvik::TTable* Table) const {
  if (!Table) return nullptr;
  for (TEntity* e : Entities)
    if (!Marked(e) && e->Table() == Table) return e;
  return nullptr;
}

TEntryPoint* TVisualModel::FindEntryPointByEntity(const TRectangle* Entity) const {
  if (!Entity) return nullptr;
  for (TEntryPoint* p : EntryPoints)
    if (!Marked(p) && p->Entity() == Entity) return p;
  return nullptr;
}

TRelation* TVisualModel::FindRelationByReference(const Morvik::TReference* Reference) const {
  if (!Reference) return nullptr;
  for (TRelation* r : Relations)
    if (!Marked(r) && r->Reference() == Reference) return r;
  return nullptr;
}

TRelation* TVisualModel::RelationAt(const ui::TPoint& P) const {
  for (TRelation* r : Relations) {
    if (Marked(r)) continue;
    const int t = r->Tolerance();
    if (r->Left() - t < P.x && P.x < r->Left() + r->Width() + t && r->Top() - t < P.y &&
        P.y < r->Top() + r->Height() + t && r->IsClickAcceptable(P.x, P.y))
      return r;
  }
  return nullptr;
}

bool TVisualModel::IsRelationComplete(const TRelation* Relation) {
  return Relation && dynamic_cast<const TEntity*>(Relation->Base()) &&
         dynamic_cast<const TEntity*>(Relation->Target());
}
