#include "editor/SchemaClipboard.h"

#include "diagram/Entity.h"
#include "diagram/EntryPoint.h"
#include "diagram/Note.h"
#include "diagram/ProjectInfo.h"
#include "diagram/Relation.h"
#include "diagram/TextLabel.h"
#include "editor/Repository.h"
#include "editor/SchemaFile.h"
#include "editor/SchemaHost.h"
#include "editor/VisualModel.h"
#include "ui/Desktop.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace {

// The selected elements, to tell at once whether one is selected.
class TSelectedSet {
public:
  explicit TSelectedSet(const std::vector<TMorvikGraphic*>& Selection)
      : FElements(Selection.begin(), Selection.end()) {}
  bool Holds(const ui::TComponent* Element) const { return Element && FElements.count(Element) > 0; }

private:
  std::unordered_set<const ui::TComponent*> FElements;
};

// One list of the clipboard: its branch, its groups, then its count.
template <typename TElement, typename TSave>
void WriteList(TRepository& Store, const QString& List, const QString& Group,
               const std::vector<TElement*>& Elements, TSave Save) {
  Store.AddList(List);
  for (std::size_t i = 0; i < Elements.size(); ++i)
    Save(List + QLatin1Char('.') + Group + QString::number(i) + QLatin1Char('.'), *Elements[i]);
  Store.WriteInteger(List + QStringLiteral(".Count"), static_cast<int>(Elements.size()));
}

template <typename TElement>
std::vector<TElement*> Selected(const std::vector<TElement*>& Elements, const TSelectedSet& Selection) {
  std::vector<TElement*> result;
  for (TElement* e : Elements)
    if (Selection.Holds(e)) result.push_back(e);
  return result;
}

bool EndsSelected(const TRelation* Relation, const TSelectedSet& Selection) {
  return Selection.Holds(Relation->Base()) && Selection.Holds(Relation->Target());
}

// The numbers a name is read with: the largest int has no next number and counts as none.
constexpr qint64 LowestNameNumber = std::numeric_limits<int>::min();
constexpr qint64 HighestNameNumber = std::numeric_limits<int>::max() - 1;

bool IsDigits(QStringView Text) {
  return !Text.isEmpty() &&
         std::all_of(Text.begin(), Text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The names that pasted elements take. A name is renumbered after the highest number of its
// kind in the schema while the new number is one that names are read with and no component of
// the desktop has the name. Otherwise (the number would leave that range, or any component has
// the name) the name keeps its stem and takes the lowest number that no component has with it.
class TPastedNames {
public:
  explicit TPastedNames(const ui::TComponent& Owner) : FOwner(Owner) {}

  QString Of(const QString& ClipName, int Offset) {
    QString rest = ClipName.size() >= ClipPrefix.size() ? ClipName.mid(ClipPrefix.size()) : ClipName;
    const qsizetype p = rest.lastIndexOf(QLatin1Char('_'));
    const QStringView digits = p < 0 ? QStringView() : QStringView(rest).mid(p + 1);
    const int k = NumberOfName(rest);
    // Digits that are not read as a number (beyond the range) have no number to move.
    const bool unread = IsDigits(digits) && k == 0 && digits.count(QLatin1Char('0')) != digits.size();
    const qint64 moved = static_cast<qint64>(k) + Offset;
    if (!unread && moved >= LowestNameNumber && moved <= HighestNameNumber) {
      QString name = RenumberClipName(ClipName, Offset);
      if (!FOwner.FindComponent(name)) return name;
    }
    // The stem: the name without the digits after its last "_"; a name without them is kept
    // whole, as RenumberClipName keeps it.
    if (IsDigits(digits)) rest.truncate(p + 1);
    int& next = FNextFree[rest.toCaseFolded()];
    for (;;) {
      QString name = rest + QString::number(next++);
      if (!FOwner.FindComponent(name)) return name;
    }
  }

private:
  const ui::TComponent& FOwner;
  // By case-folded stem: the number to try first. The numbers below it are taken, and the
  // paste only adds names.
  QHash<QString, int> FNextFree;
};

} // namespace

QByteArray CopySchemaTextBytes(const TVisualModel& Document, const std::vector<TMorvikGraphic*>& Selection,
                               const ui::TPoint& Origin, const TStoredGeometry& Geometry) {
  // Written straight into the text, in its order.
  TRepository store(TRepository::TStreamed{});
  WriteSchemaSelection(store, Document, Selection, Origin, Geometry);
  return store.SaveToTextBytes();
}

void WriteSchemaSelection(TRepository& Store, const TVisualModel& Document,
                          const std::vector<TMorvikGraphic*>& Selection, const ui::TPoint& Origin,
                          const TStoredGeometry& Geometry) {
  const TSelectedSet selected(Selection);
  // The project block's keys go into its branch before the lists.
  Store.AddProjectInfo(QStringLiteral("ProjectInfo"));
  Store.WriteString(QStringLiteral("ProjectInfo.DBModelName"), Document.DBModelName);
  Store.WriteString(QStringLiteral("ProjectInfo.DLLFileName"), Document.DLLFileName);
  if (selected.Holds(Document.ProjectInfo))
    SaveProjectInfo(Store, QStringLiteral("ProjectInfo."), true, Document, Document.ProjectInfo, Origin,
                    Geometry);

  WriteList(
      Store, QStringLiteral("Entities"), QStringLiteral("E"), Selected(Document.Entities, selected),
      [&](const QString& Prefix, const TEntity& E) { SaveEntity(Store, Prefix, true, E, Origin, Geometry); });
  std::vector<TEntryPoint*> points;
  for (TEntryPoint* p : Document.EntryPoints)
    if (selected.Holds(p->Entity())) points.push_back(p);
  WriteList(Store, QStringLiteral("EntryPoints"), QStringLiteral("EP"), points,
            [&](const QString& Prefix, const TEntryPoint& P) { SaveEntryPoint(Store, Prefix, true, P); });
  WriteList(
      Store, QStringLiteral("Notes"), QStringLiteral("N"), Selected(Document.Notes, selected),
      [&](const QString& Prefix, const TNote& N) { SaveNote(Store, Prefix, true, N, Origin, Geometry); });
  std::vector<TRelation*> relations;
  std::unordered_set<const TTextLabel*> relationLabels;
  for (TRelation* r : Document.Relations)
    if (EndsSelected(r, selected)) {
      relations.push_back(r);
      relationLabels.insert(r->MainLabel());
    }
  std::vector<TTextLabel*> labels;
  for (TTextLabel* l : Document.TextLabels) {
    const bool relationLabel = l->Tag() != 0;
    if ((!relationLabel && selected.Holds(l)) || (relationLabel && relationLabels.count(l) > 0))
      labels.push_back(l);
  }
  WriteList(Store, QStringLiteral("TextLabels"), QStringLiteral("TL"), labels,
            [&](const QString& Prefix, const TTextLabel& L) {
              SaveTextLabel(Store, Prefix, true, L, Origin, Geometry);
            });
  WriteList(
      Store, QStringLiteral("Relations"), QStringLiteral("R"), relations,
      [&](const QString& Prefix, const TRelation& R) { SaveRelation(Store, Prefix, true, R, Geometry); });
}

namespace {

// Adds the elements of the store read from a clipboard text, as PasteSchemaText tells.
TPasteResult PasteStore(TSchemaHost& Host, TRepository& Store, const ui::TPoint& Origin,
                        TPastedElements* Pasted) {
  const TSchemaIdentity identity = ReadSchemaIdentity(Store);
  if (identity.DLLFileName.isEmpty() && identity.DBModelName.isEmpty()) return TPasteResult::NoSchemaData;
  TVisualModel& document = Host.SchemaDocument();
  if (identity.DLLFileName.compare(document.DLLFileName, Qt::CaseInsensitive) != 0 ||
      identity.DBModelName.compare(document.DBModelName, Qt::CaseInsensitive) != 0)
    return TPasteResult::OtherModel;
  TSchemaReader::CheckUniqueNames(Store);

  // Pasted elements are numbered after the highest numbers the schema holds now.
  const int entityOffset = document.NextEntityNumber();
  const int noteOffset = document.NextNoteNumber();
  const int pointOffset = document.NextEntryPointNumber();
  const int relationOffset = document.NextRelationNumber();
  const int labelOffset = document.NextTextLabelNumber();

  const QDateTime createdAt = document.CreatedAt;
  const QDateTime updatedAt = document.UpdatedAt;
  const QString modelName = document.DBModelName;
  TSchemaReader reader(Host, Store, Origin);
  TPastedNames names(*Host.SchemaDesktop());
  TPastedElements pasted;
  try {
    auto groups = [&](const char* List, const char* Group, TRepositoryType Type) {
      return TSchemaReader::GroupPrefixes(Store, QString::fromLatin1(List), QString::fromLatin1(Group), Type);
    };
    for (const QString& p : groups("Entities", "E", rtEntity))
      pasted.Selected.push_back(reader.LoadEntity(p));
    for (const QString& p : groups("EntryPoints", "EP", rtEntryPoint))
      if (TEntryPoint* point = reader.LoadEntryPoint(p)) {
        point->SetName(names.Of(point->Name(), pointOffset));
        pasted.EntryPoints.push_back(point);
      }
    for (const QString& p : groups("Notes", "N", rtNote)) pasted.Selected.push_back(reader.LoadNote(p));
    if (!document.ProjectInfo) {
      if (TProjectInfo* info = reader.LoadProjectInfo(QStringLiteral("ProjectInfo."))) {
        // The one block of a schema has one name; the target's times stay.
        info->SetName(QStringLiteral("ProjectInfo_0"));
        info->SetCreatedAt(createdAt);
        info->SetUpdatedAt(updatedAt);
        info->SetDBServer(modelName);
        pasted.Selected.push_back(info);
      }
      document.CreatedAt = createdAt;
      document.UpdatedAt = updatedAt;
      document.DBModelName = modelName;
    }
    std::vector<TTextLabel*> labels;
    for (const QString& p : groups("TextLabels", "TL", rtTextLabel))
      labels.push_back(reader.LoadTextLabel(p));
    for (const QString& p : groups("Relations", "R", rtRelation))
      if (TRelation* relation = reader.LoadRelation(p)) {
        relation->SetName(names.Of(relation->Name(), relationOffset));
        pasted.Relations.push_back(relation);
      }
    for (TTextLabel* label : labels) {
      if (label->Tag() == 0) Host.AddToBrowser(label);
      pasted.Selected.push_back(label);
    }
    for (TEntity* e : reader.Entities()) e->SetName(names.Of(e->Name(), entityOffset));
    for (TNote* n : reader.Notes()) n->SetName(names.Of(n->Name(), noteOffset));
    for (TTextLabel* l : reader.TextLabels()) l->SetName(names.Of(l->Name(), labelOffset));
  } catch (...) {
    reader.RemoveAll();
    document.CreatedAt = createdAt;
    document.UpdatedAt = updatedAt;
    document.DBModelName = modelName;
    throw;
  }
  if (Pasted) *Pasted = std::move(pasted);
  return TPasteResult::Pasted;
}

} // namespace

TPasteResult PasteSchemaText(TSchemaHost& Host, const QString& Text, const ui::TPoint& Origin,
                             TPastedElements* Pasted) {
  TRepository store;
  store.LoadFromText(Text);
  return PasteStore(Host, store, Origin, Pasted);
}

TPasteResult PasteSchemaTextBytes(TSchemaHost& Host, const QByteArray& TextBytes, const ui::TPoint& Origin,
                                  TPastedElements* Pasted) {
  TRepository store;
  store.LoadFromTextBytes(TextBytes);
  return PasteStore(Host, store, Origin, Pasted);
}
