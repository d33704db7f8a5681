#include "editor/SchemaFile.h"

#include "diagram/Entity.h"
#include "diagram/EntryPoint.h"
#include "diagram/Errors.h"
#include "diagram/Geometry.h"
#include "diagram/Note.h"
#include "diagram/ProjectInfo.h"
#include "diagram/Relation.h"
#include "diagram/TextLabel.h"
#include "editor/CreateComp.h"
#include "editor/Repository.h"
#include "editor/RepositoryGraphics.h"
#include "editor/SchemaHost.h"
#include "editor/VisualModel.h"
#include "ui/Exception.h"

#include "Interface/MorvikInterface.h"

#include <QHash>

#include <algorithm>
#include <limits>

namespace {

// The keys of one group: its prefix with each key name after it, made in one buffer that
// keeps its room, so that no key takes an allocation of its own. A key holds until the next.
class TGroupKeys {
public:
  explicit TGroupKeys(const QString& Prefix) : FLength(Prefix.size()) {
    FKey.reserve(Prefix.size() + 16);
    FKey.append(Prefix);
  }
  const QString& operator()(QStringView Name) {
    FKey.truncate(FLength);
    FKey.append(Name);
    return FKey;
  }

private:
  qsizetype FLength;
  QString FKey;
};

// A name as the writers store it: with the clipboard's prefix when Clip. A name stored as it
// is is not copied.
class TClipName {
public:
  TClipName(bool Clip, const QString& Name) : FName(&Name) {
    if (!Clip) return;
    FPrefixed = ClipPrefix + Name;
    FName = &FPrefixed;
  }
  operator const QString&() const { return *FName; }

private:
  QString FPrefixed;
  const QString* FName;
};

const QString& NameOf(const ui::TComponent* Component) {
  static const QString none;
  return Component ? Component->Name() : none;
}

// The group path of a prefix: the prefix without its final ".".
QString GroupPath(const QString& Prefix) {
  return Prefix.endsWith(QLatin1Char('.')) ? Prefix.chopped(1) : Prefix;
}

void Step(Morvik::TProgress* Progress, const char* Text) {
  if (Progress) Progress->Step(Text);
}

// One element list of the file: its branch, its count, then its groups.
template <typename TElement, typename TSave>
void WriteList(TRepository& Store, const QString& List, const QString& Group,
               const std::vector<TElement*>& Elements, TSave Save) {
  Store.AddList(List);
  Store.WriteInteger(List + QStringLiteral(".Count"), static_cast<int>(Elements.size()));
  for (std::size_t i = 0; i < Elements.size(); ++i)
    Save(List + QLatin1Char('.') + Group + QString::number(i) + QLatin1Char('.'), *Elements[i]);
}

// A position relative to the view origin, as the writers store it: subtracted in a wider type,
// so that no origin can overflow it.
int Relative(int Position, int Origin) {
  return static_cast<int>(std::clamp<long long>(static_cast<long long>(Position) - Origin,
                                                std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

// The keys of one group read below its branch, looked up once: each reads as the store's
// read of the group's prefix (its path and a final ".") with the key after it, the default
// standing for a key that is missing or of another type.
class TGroupReads {
public:
  explicit TGroupReads(const TRepositoryItem* Branch) : FBranch(Branch) {}
  TGroupReads(const TRepository& Store, const QString& Prefix)
      : FBranch(Store.Lookup(QStringView(Prefix).chopped(Prefix.endsWith(QLatin1Char('.')) ? 1 : 0))) {}
  const TRepositoryItem* Branch() const { return FBranch; }

  QString String(QStringView Key, const QString& Default) const { return Read(Key, rtString, Default); }
  QString Memo(QStringView Key, const QString& Default) const { return Read(Key, rtMemo, Default); }
  int Integer(QStringView Key, int Default) const { return Read(Key, rtInteger, Default); }
  bool Boolean(QStringView Key, bool Default) const { return Read(Key, rtBoolean, Default); }
  QDateTime DateTime(QStringView Key, const QDateTime& Default) const {
    return Read(Key, rtDateTime, Default);
  }
  TFontValue Font(QStringView Key, const TFontValue& Default) const { return Read(Key, rtFont, Default); }
  TBrushValue Brush(QStringView Key, const TBrushValue& Default) const { return Read(Key, rtBrush, Default); }
  TPenValue Pen(QStringView Key, const TPenValue& Default) const { return Read(Key, rtPen, Default); }
  bool Has(QStringView Key) const { return TRepository::FindBelow(FBranch, Key) != nullptr; }

private:
  template <typename T>
  T Read(QStringView Key, TRepositoryType Type, const T& Default) const {
    return LeafValue(TRepository::FindBelow(FBranch, Key), Type, Default);
  }

  const TRepositoryItem* FBranch;
};

// A stored position placed at the view origin, as the readers read it: added in a wider type
// and held within the largest desktop at the zoom.
int Placed(const TGroupReads& Group, QStringView Key, int Origin, int Zoom) {
  return WithinDesktop(static_cast<long long>(Group.Integer(Key, 0)) + Origin, Zoom, 1000);
}

TRelationKind KindOf(int Stored) {
  return Stored >= rkZeroOneToZeroOne && Stored <= rkUserDefined ? static_cast<TRelationKind>(Stored)
                                                                 : rkNone;
}

} // namespace

// ---- Writing ------------------------------------------------------------------------------

namespace {

// A box's place relative to the view origin, and its size.
void SaveBounds(TRepository& Store, TGroupKeys& Key, const ui::TRect& Box, const ui::TPoint& Origin) {
  Store.WriteInteger(Key(u"Left"), Relative(Box.Left, Origin.x));
  Store.WriteInteger(Key(u"Top"), Relative(Box.Top, Origin.y));
  Store.WriteInteger(Key(u"Width"), Box.Width());
  Store.WriteInteger(Key(u"Height"), Box.Height());
}

} // namespace

TStoredPlace TStoredGeometry::PlaceOf(const TMorvikGraphic& Element) const {
  TStoredPlace place;
  place.Bounds = Element.BoundsRect();
  if (Element.DiagramKind() == TDiagramKind::Relation) {
    const auto& line = static_cast<const TRelation&>(Element);
    place.BaseX = line.BaseX();
    place.BaseY = line.BaseY();
    place.TargetX = line.TargetX();
    place.TargetY = line.TargetY();
  } else if (Element.DiagramKind() == TDiagramKind::TextLabel) {
    // Only a free label's font is stored.
    place.FontHeight = static_cast<const TTextLabel&>(Element).Font()->Height();
  }
  return place;
}

const TStoredGeometry& TStoredGeometry::Own() {
  static const TStoredGeometry own;
  return own;
}

void SaveEntity(TRepository& Store, const QString& Prefix, bool Clip, const TEntity& Entity,
                const ui::TPoint& Origin, const TStoredGeometry& Geometry) {
  TGroupKeys key(Prefix);
  Store.AddEntity(GroupPath(Prefix));
  Store.WriteString(key(u"Name"), TClipName(Clip, Entity.Name()));
  Store.WriteString(key(u"Caption"), Entity.Caption());
  SaveBounds(Store, key, Geometry.PlaceOf(Entity).Bounds, Origin);
  Store.WriteBoolean(key(u"ShowAttrib"), Entity.DrawAll());
  if (Entity.Table()) Store.SaveTable(key(u"Data"), Entity.Table());
}

void SaveNote(TRepository& Store, const QString& Prefix, bool Clip, const TNote& Note,
              const ui::TPoint& Origin, const TStoredGeometry& Geometry) {
  TGroupKeys key(Prefix);
  Store.AddNote(GroupPath(Prefix));
  Store.WriteString(key(u"Name"), TClipName(Clip, Note.Name()));
  // The file's line break is CR LF, whatever the note holds inside the program.
  Store.WriteMemo(key(u"Text"), Note.Lines().join(QLatin1StringView("\r\n")));
  SaveBounds(Store, key, Geometry.PlaceOf(Note).Bounds, Origin);
  Store.WriteBoolean(key(u"AutoSize"), Note.AutoSize());
}

void SaveEntryPoint(TRepository& Store, const QString& Prefix, bool Clip, const TEntryPoint& EntryPoint) {
  TGroupKeys key(Prefix);
  Store.AddEntryPoint(GroupPath(Prefix));
  Store.WriteString(key(u"Name"), TClipName(Clip, EntryPoint.Name()));
  Store.WriteString(key(u"Entity"), TClipName(Clip, NameOf(EntryPoint.Entity())));
}

void SaveTextLabel(TRepository& Store, const QString& Prefix, bool Clip, const TTextLabel& Label,
                   const ui::TPoint& Origin, const TStoredGeometry& Geometry) {
  TGroupKeys key(Prefix);
  Store.AddTextLabel(GroupPath(Prefix));
  Store.WriteString(key(u"Name"), TClipName(Clip, Label.Name()));
  Store.WriteString(key(u"Caption"), Label.Caption());
  const TStoredPlace place = Geometry.PlaceOf(Label);
  Store.WriteInteger(key(u"Left"), Relative(place.Bounds.Left, Origin.x));
  Store.WriteInteger(key(u"Top"), Relative(place.Bounds.Top, Origin.y));
  if (Label.Tag() != 0) return; // a relation's label takes the look of relation labels
  Store.WriteBrush(key(u"BrushColor"), BrushValue(*Label.Brush()));
  Store.WritePen(key(u"PenColor"), PenValue(*Label.Pen()));
  if (place.FontHeight == Label.Font()->Height()) {
    Store.WriteFont(key(u"Font"), FontValue(*Label.Font()));
    return;
  }
  ui::TFont font;
  font.Assign(Label.Font());
  font.SetHeight(place.FontHeight);
  Store.WriteFont(key(u"Font"), FontValue(font));
}

void SaveRelation(TRepository& Store, const QString& Prefix, bool Clip, const TRelation& Relation,
                  const TStoredGeometry& Geometry) {
  TGroupKeys key(Prefix);
  Store.AddRelation(GroupPath(Prefix));
  Store.WriteString(key(u"Name"), TClipName(Clip, Relation.Name()));
  Store.WriteString(key(u"Base"), TClipName(Clip, NameOf(Relation.Base())));
  Store.WriteString(key(u"Target"), TClipName(Clip, NameOf(Relation.Target())));
  if (Relation.MainLabel())
    Store.WriteString(key(u"MainLabel"), TClipName(Clip, Relation.MainLabel()->Name()));
  const TStoredPlace place = Geometry.PlaceOf(Relation);
  Store.WriteInteger(key(u"BaseX"), place.BaseX);
  Store.WriteInteger(key(u"BaseY"), place.BaseY);
  Store.WriteInteger(key(u"TargetX"), place.TargetX);
  Store.WriteInteger(key(u"TargetY"), place.TargetY);
  Store.WriteInteger(key(u"RelationKind"), static_cast<int>(Relation.RelationKind()));
  if (TVisualModel::IsRelationComplete(&Relation) && Relation.Reference())
    Store.SaveReference(key(u"Data"), Relation.Reference());
}

void SaveProjectInfo(TRepository& Store, const QString& Prefix, bool Clip, const TVisualModel& Document,
                     const TProjectInfo* Info, const ui::TPoint& Origin, const TStoredGeometry& Geometry) {
  TGroupKeys key(Prefix);
  Store.WriteBoolean(key(u"Created"), Info != nullptr);
  if (Info) {
    Store.WriteString(key(u"Name"), TClipName(Clip, Info->Name()));
    const ui::TRect bounds = Geometry.PlaceOf(*Info).Bounds;
    Store.WriteInteger(key(u"Left"), Relative(bounds.Left, Origin.x));
    Store.WriteInteger(key(u"Top"), Relative(bounds.Top, Origin.y));
    Store.WriteString(key(u"Author"), Info->Author());
    Store.WriteString(key(u"Firm"), Info->Firm());
    Store.WriteString(key(u"Project"), Info->Project());
    Store.WriteString(key(u"Version"), Info->Version());
    Store.WriteString(key(u"Model"), Info->Model());
    Store.WriteString(key(u"SubModel"), Info->SubModel());
  }
  Store.WriteDateTime(key(u"CreatedAt"), Info ? Info->CreatedAt() : Document.CreatedAt);
  Store.WriteDateTime(key(u"UpdatedAt"), Info ? Info->UpdatedAt() : Document.UpdatedAt);
}

namespace {

// The places of Geometry with every box held inside the desktop as opening the file holds it,
// so that a box standing partly outside (a relation's label beside a line at the edge) is
// stored where it is opened again. A relation's label follows its relation there: where
// opening moves one of the relation's boxes, the label is stored where the relation places it
// between the boxes as they are opened.
class TInsideDesktop : public TStoredGeometry {
public:
  TInsideDesktop(const TStoredGeometry& Geometry, const TSchemaDesktop& Desktop, const TVisualModel& Document)
      : FGeometry(Geometry), FWidth(Desktop.WidthPix), FHeight(Desktop.HeightPix) {
    for (const TRelation* r : Document.Relations)
      if (r->MainLabel()) FLabelled.insert(r->MainLabel(), r);
  }
  TStoredPlace PlaceOf(const TMorvikGraphic& Element) const override {
    TStoredPlace place = FGeometry.PlaceOf(Element);
    if (Element.DiagramKind() == TDiagramKind::Relation) return place;
    if (const TRelation* r = FLabelled.value(&Element)) place.Bounds = PlacedBy(*r, place.Bounds);
    place.Bounds = Held(place.Bounds);
    return place;
  }

private:
  ui::TRect Held(const ui::TRect& Bounds) const { return KeptInside(Bounds, FWidth, FHeight); }
  ui::TRect PlacedBy(const TRelation& Relation, const ui::TRect& Label) const {
    if (!Relation.Base() || !Relation.Target()) return Label;
    const ui::TRect base = FGeometry.PlaceOf(*Relation.Base()).Bounds,
                    target = FGeometry.PlaceOf(*Relation.Target()).Bounds;
    const ui::TRect heldBase = Held(base), heldTarget = Held(target);
    if (heldBase == base && heldTarget == target) return Label;
    const TStoredPlace line = FGeometry.PlaceOf(Relation);
    try {
      const ui::TPoint at = Relation.MainLabelPlaceAtFull(
          heldBase, heldTarget, ui::TPoint{line.BaseX, line.BaseY}, ui::TPoint{line.TargetX, line.TargetY},
          ui::TPoint{Label.Width(), Label.Height()});
      return ui::Bounds(at.x, at.y, Label.Width(), Label.Height());
    } catch (const EMorvikError& e) {
      // Boxes that the line cannot cross: opening keeps the route the label has.
      if (e.ErrorType() != emGeometry || e.ErrorCode() != geNoIntersectionExists) throw;
      return Label;
    }
  }

  const TStoredGeometry& FGeometry;
  int FWidth, FHeight;
  QHash<const TMorvikGraphic*, const TRelation*> FLabelled;
};

} // namespace

void WriteSchema(TRepository& Store, const TVisualModel& Document, const Morvik::TModel* Model,
                 const TSchemaDesktop& Desktop, const ui::TPoint& Origin, Morvik::TProgress* Progress,
                 const TStoredGeometry& PlacedGeometry) {
  const TInsideDesktop Geometry(PlacedGeometry, Desktop, Document);
  Step(Progress, "Základní nastavení");
  Store.WriteInteger(QStringLiteral("DesktopWPag"), Desktop.WidthPag);
  Store.WriteInteger(QStringLiteral("DesktopHPag"), Desktop.HeightPag);
  Store.WriteInteger(QStringLiteral("DesktopWPix"), Desktop.WidthPix);
  Store.WriteInteger(QStringLiteral("DesktopHPix"), Desktop.HeightPix);
  Store.WriteInteger(QStringLiteral("ViewOriginX"), Origin.x);
  Store.WriteInteger(QStringLiteral("ViewOriginY"), Origin.y);
  if (Model) Store.SaveModel(QStringLiteral("Model"), Model);
  Store.WriteString(QStringLiteral("DocumentationPath"), Document.DocumentationPath);
  Store.AddProjectInfo(QStringLiteral("ProjectInfo"));
  Store.WriteString(QStringLiteral("ProjectInfo.DBModelName"), Document.DBModelName);
  Store.WriteString(QStringLiteral("ProjectInfo.DLLFileName"), Document.DLLFileName);
  Store.WriteString(QStringLiteral("ProjectInfo.DLLVersion"), Document.DLLVersion);
  // The project keys follow at once: the file holds one branch of them.
  SaveProjectInfo(Store, QStringLiteral("ProjectInfo."), false, Document, Document.ProjectInfo, Origin,
                  Geometry);

  Step(Progress, "Entity");
  WriteList(Store, QStringLiteral("Entities"), QStringLiteral("E"), Document.Entities,
            [&](const QString& Prefix, const TEntity& E) {
              SaveEntity(Store, Prefix, false, E, Origin, Geometry);
            });
  Step(Progress, "Poznámky");
  WriteList(
      Store, QStringLiteral("Notes"), QStringLiteral("N"), Document.Notes,
      [&](const QString& Prefix, const TNote& N) { SaveNote(Store, Prefix, false, N, Origin, Geometry); });
  Step(Progress, "Vstupní body");
  WriteList(Store, QStringLiteral("EntryPoints"), QStringLiteral("EP"), Document.EntryPoints,
            [&](const QString& Prefix, const TEntryPoint& P) { SaveEntryPoint(Store, Prefix, false, P); });
  Step(Progress, "Popisky");
  WriteList(Store, QStringLiteral("TextLabels"), QStringLiteral("TL"), Document.TextLabels,
            [&](const QString& Prefix, const TTextLabel& L) {
              SaveTextLabel(Store, Prefix, false, L, Origin, Geometry);
            });
  Step(Progress, "Relace");
  WriteList(
      Store, QStringLiteral("Relations"), QStringLiteral("R"), Document.Relations,
      [&](const QString& Prefix, const TRelation& R) { SaveRelation(Store, Prefix, false, R, Geometry); });
}

// ---- Reading ------------------------------------------------------------------------------

TSchemaIdentity ReadSchemaIdentity(const TRepository& Store) {
  return TSchemaIdentity{Store.ReadString(QStringLiteral("ProjectInfo.DLLFileName"), QString()),
                         Store.ReadString(QStringLiteral("ProjectInfo.DBModelName"), QString()),
                         Store.ReadString(QStringLiteral("ProjectInfo.DLLVersion"), QString())};
}

namespace {

// A key's value as a message tells it. A number beyond the integer range is read as the
// nearest integer, so a value at either end of the range tells no more than is known.
QString ValueText(int Value) {
  if (Value == std::numeric_limits<int>::max()) return QStringLiteral("nejméně %1").arg(Value);
  if (Value == std::numeric_limits<int>::min()) return QStringLiteral("nejvýše %1").arg(Value);
  return QString::number(Value);
}

// Names in Limited (when given) a key whose Value lay outside Min ... Max, and the value Held
// that was taken instead.
void NoteLimited(QStringList* Limited, const char* Key, int Value, int Min, int Max, int Held) {
  if (Limited)
    *Limited << QStringLiteral("Klíč \"%1\" má hodnotu %2 mimo rozsah %3 až %4; platí %5.")
                    .arg(QLatin1StringView(Key), ValueText(Value))
                    .arg(Min)
                    .arg(Max)
                    .arg(Held);
}

// A desktop key held to Min ... Max: a value beyond them takes the nearest, and Limited (when
// given) gets a text naming the key, its value and the limit taken.
int HeldKey(const TRepository& Store, const char* Key, int Default, int Min, int Max, QStringList* Limited) {
  const int value = Store.ReadInteger(QString::fromLatin1(Key), Default);
  if (value >= Min && value <= Max) return value;
  const int held = std::clamp(value, Min, Max);
  NoteLimited(Limited, Key, value, Min, Max, held);
  return held;
}

// A view origin key on a desktop of DesktopPix pixels whose view scrolls to Reach at most.
int HeldOriginKey(const TRepository& Store, const char* Key, int Default, int DesktopPix, int Reach,
                  QStringList* Limited) {
  const int value = Store.ReadInteger(QString::fromLatin1(Key), Default);
  const int held = TSchemaDesktop::HeldOrigin(value, DesktopPix, Reach);
  if (held != value) NoteLimited(Limited, Key, value, 0, DesktopPix, held);
  return held;
}

} // namespace

TSchemaDesktop ReadSchemaDesktop(const TRepository& Store, QStringList* Limited) {
  TSchemaDesktop d;
  d.WidthPag = HeldKey(Store, "DesktopWPag", 0, 0, TSchemaDesktop::MaxPages, Limited);
  d.HeightPag = HeldKey(Store, "DesktopHPag", 0, 0, TSchemaDesktop::MaxPages, Limited);
  d.WidthPix = HeldKey(Store, "DesktopWPix", TSchemaDesktop::DefaultWidthPix, TSchemaDesktop::MinWidthPix,
                       TSchemaDesktop::MaxPixels, Limited);
  d.HeightPix = HeldKey(Store, "DesktopHPix", TSchemaDesktop::DefaultHeightPix, TSchemaDesktop::MinHeightPix,
                        TSchemaDesktop::MaxPixels, Limited);
  return d;
}

ui::TPoint ReadViewOrigin(const TRepository& Store, const ui::TPoint& Default, const TSchemaDesktop& Desktop,
                          const ui::TPoint& Reach, QStringList* Limited) {
  return ui::TPoint{HeldOriginKey(Store, "ViewOriginX", Default.x, Desktop.WidthPix, Reach.x, Limited),
                    HeldOriginKey(Store, "ViewOriginY", Default.y, Desktop.HeightPix, Reach.y, Limited)};
}

void ReadSchemaModel(const TRepository& Store, Morvik::TModel* Model) {
  if (Model && Store.FindItem(QStringLiteral("Model"), rtModel) == rrOk)
    Store.LoadModel(QStringLiteral("Model"), Model);
}

void ReadSchemaElements(TSchemaHost& Host, TRepository& Store, const ui::TPoint& Origin,
                        Morvik::TProgress* Progress) {
  TSchemaReader::CheckUniqueNames(Store);
  TVisualModel& document = Host.SchemaDocument();
  TSchemaReader reader(Host, Store, Origin);
  // Loads each group of a list and then frees its items.
  const auto loadAll = [&Store](const char* List, const char* Group, TRepositoryType Type, auto Load) {
    for (const TRepositoryItem* g : TSchemaReader::Groups(Store, List, Group, Type)) {
      Load(g);
      Store.Release(g);
    }
  };
  try {
    document.DocumentationPath = Store.ReadString(QStringLiteral("DocumentationPath"), QString());
    Step(Progress, "Entity");
    loadAll("Entities", "E", rtEntity, [&reader](const TRepositoryItem* g) { reader.LoadEntity(g); });
    Step(Progress, "Poznámky");
    loadAll("Notes", "N", rtNote, [&reader](const TRepositoryItem* g) { reader.LoadNote(g); });
    Step(Progress, "Vstupní body");
    loadAll("EntryPoints", "EP", rtEntryPoint,
            [&reader](const TRepositoryItem* g) { reader.LoadEntryPoint(g); });
    reader.LoadProjectInfo(QStringLiteral("ProjectInfo."));
    Step(Progress, "Popisky");
    loadAll("TextLabels", "TL", rtTextLabel,
            [&reader](const TRepositoryItem* g) { reader.LoadTextLabel(g); });
    Step(Progress, "Relace");
    loadAll("Relations", "R", rtRelation, [&reader](const TRepositoryItem* g) { reader.LoadRelation(g); });
    // Relation labels have their relation only now: the browser lists the free ones.
    for (TTextLabel* label : reader.TextLabels())
      if (label->Tag() == 0) Host.AddToBrowser(label);
  } catch (...) {
    reader.RemoveAll();
    throw;
  }
}

// ---- Group readers ------------------------------------------------------------------------

TSchemaReader::TSchemaReader(TSchemaHost& Host, const TRepository& Store, const ui::TPoint& Origin)
    : FHost(Host), FStore(Store), FOrigin(Origin) {}

TSchemaReader::~TSchemaReader() = default;

int TSchemaReader::M() const { return FHost.SchemaZoom(); }

namespace {

// The groups of a list that exist, in order, each as its number and branch: the list's
// "Count" bounded by what the list holds (no loop runs longer than the list is), a missing
// group or one of another type left out. Each group is found below the list as along its
// whole path.
template <typename TVisit>
void ForEachGroup(const TRepository& Store, const QString& List, QStringView Group, int GroupType,
                  TVisit Visit) {
  const TRepositoryItem* list = nullptr;
  if (Store.FindItem(List, rtList, &list) != rrOk) return;
  const int count = std::min(TGroupReads(list).Integer(u"Count", 0), list->Children()->Count());
  QString key = Group.toString();
  for (int i = 0; i < count; ++i) {
    key.truncate(Group.size());
    key.append(QString::number(i));
    const TRepositoryItem* group = TRepository::FindBelow(list, key);
    if (group != nullptr && group->Type() == GroupType) Visit(i, group);
  }
}

} // namespace

std::vector<QString> TSchemaReader::GroupPrefixes(const TRepository& Store, const QString& List,
                                                  const QString& Group, int GroupType) {
  std::vector<QString> prefixes;
  ForEachGroup(Store, List, Group, GroupType, [&](int Number, const TRepositoryItem*) {
    prefixes.push_back(List + QLatin1Char('.') + Group + QString::number(Number) + QLatin1Char('.'));
  });
  return prefixes;
}

std::vector<const TRepositoryItem*> TSchemaReader::Groups(const TRepository& Store, const char* List,
                                                          const char* Group, int GroupType) {
  std::vector<const TRepositoryItem*> groups;
  ForEachGroup(Store, QString::fromLatin1(List), QString::fromLatin1(Group), GroupType,
               [&](int, const TRepositoryItem* Branch) { groups.push_back(Branch); });
  return groups;
}

void TSchemaReader::CheckUniqueNames(const TRepository& Store) {
  QHash<QString, QString> seen; // upper-cased name -> the name as stored
  auto check = [&](const QString& Name) {
    if (Name.isEmpty()) return;
    const QString key = Name.toUpper();
    if (seen.contains(key))
      throw ui::Exception(QStringLiteral("Schéma obsahuje více prvků se jménem \"%1\".").arg(Name));
    seen.insert(key, Name);
  };
  const struct {
    const char* List;
    const char* Group;
    TRepositoryType Type;
  } lists[] = {{"Entities", "E", rtEntity},
               {"Notes", "N", rtNote},
               {"EntryPoints", "EP", rtEntryPoint},
               {"TextLabels", "TL", rtTextLabel},
               {"Relations", "R", rtRelation}};
  for (const auto& l : lists)
    for (const TRepositoryItem* g : Groups(Store, l.List, l.Group, l.Type))
      check(TGroupReads(g).String(u"Name", QString()));
  if (Store.ReadBoolean(QStringLiteral("ProjectInfo.Created"), false))
    check(Store.ReadString(QStringLiteral("ProjectInfo.Name"), QString()));
}

TRectangle* TSchemaReader::FindMade(const QString& Name) const {
  if (Name.isEmpty()) return nullptr;
  return FMade.value(Name.toCaseFolded(), nullptr);
}

void TSchemaReader::RememberMade(TRectangle* Box) {
  if (!Box->Name().isEmpty()) FMade.insert(Box->Name().toCaseFolded(), Box);
}

TEntity* TSchemaReader::LoadEntity(const QString& Prefix) {
  return LoadEntity(TGroupReads(FStore, Prefix).Branch());
}

TEntity* TSchemaReader::LoadEntity(const TRepositoryItem* Group) {
  Morvik::TModel* model = FHost.SchemaModel();
  if (!model) throw ui::Exception(QStringLiteral("Schéma nemá připojený databázový model."));
  const TGroupReads s(Group);
  TEntity* entity =
      CreateEntity(FHost.SchemaDesktop(), M(), 1000, s.String(u"Name", QString()),
                   s.String(u"Caption", QStringLiteral("Entita")), Placed(s, u"Left", FOrigin.x, M()),
                   Placed(s, u"Top", FOrigin.y, M()), s.Integer(u"Width", 0), s.Integer(u"Height", 0),
                   s.Boolean(u"ShowAttrib", true), false, true, FHost.SchemaHandlers());
  FEntities.push_back(entity);
  RememberMade(entity);
  Morvik::TTable* table = model->NewTable();
  FTables.push_back(table);
  TRepository::LoadTable(TRepository::FindBelow(s.Branch(), u"Data"), table, model);
  FHost.BindEntityToTable(entity, table);
  entity->SetTable(table);
  FHost.SchemaDocument().AddEntity(entity);
  FHost.AddToBrowser(entity);
  return entity;
}

TNote* TSchemaReader::LoadNote(const QString& Prefix) {
  return LoadNote(TGroupReads(FStore, Prefix).Branch());
}

TNote* TSchemaReader::LoadNote(const TRepositoryItem* Group) {
  const TGroupReads s(Group);
  TNote* note = CreateNote(FHost.SchemaDesktop(), M(), 1000, s.String(u"Name", QString()),
                           s.Memo(u"Text", QString()), Placed(s, u"Left", FOrigin.x, M()),
                           Placed(s, u"Top", FOrigin.y, M()), s.Integer(u"Width", 0), s.Integer(u"Height", 0),
                           s.Boolean(u"AutoSize", true), FHost.SchemaHandlers());
  FNotes.push_back(note);
  RememberMade(note);
  FHost.SchemaDocument().AddNote(note);
  FHost.AddToBrowser(note);
  return note;
}

TEntryPoint* TSchemaReader::LoadEntryPoint(const QString& Prefix) {
  return LoadEntryPoint(TGroupReads(FStore, Prefix).Branch());
}

TEntryPoint* TSchemaReader::LoadEntryPoint(const TRepositoryItem* Group) {
  const TGroupReads s(Group);
  auto* entity = dynamic_cast<TEntity*>(FindMade(s.String(u"Entity", QString())));
  if (!entity) return nullptr;
  TEntryPoint* point =
      CreateEntryPoint(FHost.SchemaDesktop(), M(), 1000, s.String(u"Name", QStringLiteral("EntryPoint")),
                       entity, FHost.SchemaHandlers());
  if (!point) return nullptr; // the entity has its entry point already
  FEntryPoints.push_back(point);
  FHost.SchemaDocument().AddEntryPoint(point);
  FHost.AddToBrowser(point);
  return point;
}

TProjectInfo* TSchemaReader::LoadProjectInfo(const QString& Prefix) {
  const TGroupReads s(FStore, Prefix);
  TVisualModel& document = FHost.SchemaDocument();
  const QDateTime now = QDateTime::currentDateTime();
  const QDateTime created = s.DateTime(u"CreatedAt", now);
  const QDateTime updated = s.DateTime(u"UpdatedAt", now);
  TProjectInfo* info = nullptr;
  if (s.Boolean(u"Created", false)) {
    auto read = [&](QStringView Key) { return s.String(Key, QString()); };
    info =
        CreateProjectInfo(FHost.SchemaDesktop(), M(), 1000, read(u"Name"), Placed(s, u"Left", FOrigin.x, M()),
                          Placed(s, u"Top", FOrigin.y, M()), true, read(u"Author"), read(u"Firm"),
                          read(u"Project"), read(u"Version"), read(u"Model"), read(u"SubModel"),
                          document.DBModelName, created, updated, FHost.SchemaHandlers());
    FProjectInfo = info;
    document.SetProjectInfo(info);
    FHost.AddToBrowser(info);
  }
  document.CreatedAt = created;
  document.UpdatedAt = updated;
  return info;
}

TTextLabel* TSchemaReader::LoadTextLabel(const QString& Prefix) {
  return LoadTextLabel(TGroupReads(FStore, Prefix).Branch());
}

TTextLabel* TSchemaReader::LoadTextLabel(const TRepositoryItem* Group) {
  const TGroupReads s(Group);
  TTextLabel* label = CreateTextLabel(FHost.SchemaDesktop(), M(), 1000, s.String(u"Name", QString()),
                                      s.String(u"Caption", QString()), Placed(s, u"Left", FOrigin.x, M()),
                                      Placed(s, u"Top", FOrigin.y, M()), FHost.SchemaHandlers());
  FTextLabels.push_back(label);
  RememberMade(label);
  // The label was made with the look of relation labels, which is the default of each part.
  if (s.Has(u"BrushColor") || s.Has(u"PenColor") || s.Has(u"Font")) {
    const TLabelLook made{BrushValue(*label->Brush()), PenValue(*label->Pen()), FontValue(*label->Font())};
    FMadeLooks.insert(label, made);
    AssignBrushValue(*label->Brush(), s.Brush(u"BrushColor", made.Brush));
    AssignPenValue(*label->Pen(), s.Pen(u"PenColor", made.Pen));
    AssignFontValue(*label->Font(), s.Font(u"Font", made.Font));
  }
  FHost.SchemaDocument().AddTextLabel(label);
  return label;
}

TRelation* TSchemaReader::LoadRelation(const QString& Prefix) {
  return LoadRelation(TGroupReads(FStore, Prefix).Branch());
}

TRelation* TSchemaReader::LoadRelation(const TRepositoryItem* Group) {
  const TGroupReads s(Group);
  TRectangle* base = FindMade(s.String(u"Base", QString()));
  TRectangle* target = FindMade(s.String(u"Target", QString()));
  if (!base || !target) return nullptr;
  TRelation* relation = CreateRelation(FHost.SchemaDesktop(), M(), 1000, s.String(u"Name", QString()), base,
                                       s.Integer(u"BaseX", 0), s.Integer(u"BaseY", 0), target,
                                       s.Integer(u"TargetX", 0), s.Integer(u"TargetY", 0),
                                       KindOf(s.Integer(u"RelationKind", rkNone)), FHost.SchemaHandlers());
  if (!relation) return nullptr;
  FRelations.push_back(relation);
  const QString labelName = s.String(u"MainLabel", QString());
  // A label that another relation took already stays with that one.
  if (auto* label = dynamic_cast<TTextLabel*>(FindMade(labelName)); label && label->Tag() == 0) {
    // A relation's label has the look of relation labels, whatever look its group holds: the
    // label is placed, and saved, as it opens again.
    if (const auto made = FMadeLooks.constFind(label); made != FMadeLooks.cend()) {
      AssignBrushValue(*label->Brush(), made->Brush);
      AssignPenValue(*label->Pen(), made->Pen);
      AssignFontValue(*label->Font(), made->Font);
    }
    relation->SetMainLabel(label);
  }
  const bool complete = TVisualModel::IsRelationComplete(relation);
  if (complete) {
    Morvik::TModel* model = FHost.SchemaModel();
    if (!model) throw ui::Exception(QStringLiteral("Schéma nemá připojený databázový model."));
    // The factory may have swapped the ends; the base entity's table is the parent.
    auto* parent = static_cast<TEntity*>(relation->Base());
    auto* child = static_cast<TEntity*>(relation->Target());
    Morvik::TReference* reference = model->NewReference(parent->Table(), child->Table());
    FReferences.push_back(reference);
    TRepository::LoadReference(TRepository::FindBelow(s.Branch(), u"Data"), reference);
    FHost.BindRelationToReference(relation, reference);
    relation->SetReference(reference);
    if (TTextLabel* label = relation->MainLabel()) {
      // The label now shows the reference's name: it is placed again at its new size, so
      // that the place it is saved at is where it is loaded.
      relation->SetMainLabel(nullptr);
      relation->SetMainLabel(label);
    }
  }
  FHost.SchemaDocument().AddRelation(relation);
  if (complete) FHost.AddToBrowser(relation);
  return relation;
}

void TSchemaReader::RemoveAll() {
  TVisualModel& document = FHost.SchemaDocument();
  Morvik::TModel* model = FHost.SchemaModel();
  // The browser lets go of the elements while they still live.
  std::vector<TMorvikGraphic*> made;
  made.reserve(FRelations.size() + FEntryPoints.size() + FTextLabels.size() + FNotes.size() +
               FEntities.size() + 1);
  made.insert(made.end(), FRelations.begin(), FRelations.end());
  made.insert(made.end(), FEntryPoints.begin(), FEntryPoints.end());
  made.insert(made.end(), FTextLabels.begin(), FTextLabels.end());
  made.insert(made.end(), FNotes.begin(), FNotes.end());
  if (FProjectInfo) made.push_back(FProjectInfo);
  made.insert(made.end(), FEntities.begin(), FEntities.end());
  FHost.RemoveFromBrowser(made);
  // One run: each list of the document closes up once, whatever the number removed.
  const TRemovalRun removals(document);
  // Relations first (they hold their ends and labels), then what marks an entity, then boxes.
  for (TRelation* r : FRelations) {
    document.RemoveRelation(r);
    delete r;
  }
  for (TEntryPoint* p : FEntryPoints) {
    document.RemoveEntryPoint(p);
    delete p;
  }
  for (TTextLabel* l : FTextLabels) {
    document.RemoveTextLabel(l);
    delete l;
  }
  for (TNote* n : FNotes) {
    document.RemoveNote(n);
    delete n;
  }
  if (FProjectInfo) {
    document.RemoveProjectInfo(FProjectInfo);
    delete FProjectInfo;
  }
  for (TEntity* e : FEntities) {
    document.RemoveEntity(e);
    delete e;
  }
  if (model) {
    for (Morvik::TReference* r : FReferences) model->DeleteReference(r);
    for (Morvik::TTable* t : FTables) model->DeleteTable(t);
  }
  FRelations.clear();
  FEntryPoints.clear();
  FTextLabels.clear();
  FNotes.clear();
  FProjectInfo = nullptr;
  FEntities.clear();
  FReferences.clear();
  FTables.clear();
  FMade.clear();
}
