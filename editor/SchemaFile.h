#pragma once
// The schema's key tree in the store: the writers of the document, its elements and plug-in
// objects, and the readers that rebuild them in a schema window. Positions are stored at
// 100 % relative to the view origin: a writer stores left - origin, a reader adds the origin.
// The clipboard uses the same groups with every component name prefixed "_clip_".

#include "editor/RepositoryValues.h"
#include "editor/SchemaDesktop.h"
#include "ui/Types.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TRepository;
class TRepositoryItem;
class TVisualModel;
class TSchemaHost;
class TEntity;
class TNote;
class TEntryPoint;
class TTextLabel;
class TRelation;
class TProjectInfo;
class TRectangle;
class TMorvikGraphic;
namespace Morvik {
class TModel;
class TTable;
class TReference;
class TProgress;
} // namespace Morvik

// The prefix of every component name in clipboard text.
inline const QString ClipPrefix = QStringLiteral("_clip_");

// The plug-in that a schema or clipboard text was made for.
struct TSchemaIdentity {
  QString DLLFileName;
  QString DBModelName;
  QString DLLVersion;
};

// ---- Writing ------------------------------------------------------------------------------

// An element's place, size and line anchors, and a label's font height, as the writers store
// them: at 100 %.
struct TStoredPlace {
  ui::TRect Bounds;
  int BaseX = 0, BaseY = 0, TargetX = 0, TargetY = 0;
  int FontHeight = 0;
};

// Where the writers take the places of the elements from: by default (Own) from the elements
// themselves, which stand at 100 %; a window zoomed out gives what its zoom remembers.
class TStoredGeometry {
public:
  virtual ~TStoredGeometry() = default;
  virtual TStoredPlace PlaceOf(const TMorvikGraphic& Element) const;
  static const TStoredGeometry& Own();
};

// Group writers: each adds the group branch Prefix without its final "." and its keys. With
// Clip every component name of the group is written with ClipPrefix.
void SaveEntity(TRepository& Store, const QString& Prefix, bool Clip, const TEntity& Entity,
                const ui::TPoint& Origin, const TStoredGeometry& Geometry = TStoredGeometry::Own());
void SaveNote(TRepository& Store, const QString& Prefix, bool Clip, const TNote& Note,
              const ui::TPoint& Origin, const TStoredGeometry& Geometry = TStoredGeometry::Own());
void SaveEntryPoint(TRepository& Store, const QString& Prefix, bool Clip, const TEntryPoint& EntryPoint);
void SaveTextLabel(TRepository& Store, const QString& Prefix, bool Clip, const TTextLabel& Label,
                   const ui::TPoint& Origin, const TStoredGeometry& Geometry = TStoredGeometry::Own());
void SaveRelation(TRepository& Store, const QString& Prefix, bool Clip, const TRelation& Relation,
                  const TStoredGeometry& Geometry = TStoredGeometry::Own());
// The project-information keys under Prefix (the "ProjectInfo" branch exists already):
// "Created", the block's keys when Info is given, and always the two stamps (the block's,
// else the document's).
void SaveProjectInfo(TRepository& Store, const QString& Prefix, bool Clip, const TVisualModel& Document,
                     const TProjectInfo* Info, const ui::TPoint& Origin,
                     const TStoredGeometry& Geometry = TStoredGeometry::Own());

// The whole schema into an empty store, in the order of the file: desktop keys, the model's
// parameters, the documentation path, the plug-in keys, the element lists with their counts
// first, and the project information. The places come from Geometry, at 100 %; Origin is the
// view origin at 100 %. Progress, when given, gets one step per part. Raises what the store
// and the plug-in raise.
void WriteSchema(TRepository& Store, const TVisualModel& Document, const Morvik::TModel* Model,
                 const TSchemaDesktop& Desktop, const ui::TPoint& Origin,
                 Morvik::TProgress* Progress = nullptr,
                 const TStoredGeometry& Geometry = TStoredGeometry::Own());

// ---- Reading ------------------------------------------------------------------------------

TSchemaIdentity ReadSchemaIdentity(const TRepository& Store);
// The desktop keys held to their limits: a page count outside 0 ... MaxPages or a pixel size
// outside MinWidthPix (MinHeightPix) ... MaxPixels takes the nearest limit, and Limited (when
// given) gets a text naming the key, its value and the limit taken; a missing key takes its
// default.
TSchemaDesktop ReadSchemaDesktop(const TRepository& Store, QStringList* Limited = nullptr);
// The stored view origin of a window that shows Desktop and whose view scrolls to Reach at
// most (the scroll box's largest positions): a coordinate on the desktop (0 ... its pixels) is
// taken as it is, as a smaller view may have scrolled further; one beyond the desktop takes the
// nearest position the view can scroll to and is named in Limited (when given), so that the
// places stored from it keep the elements as they stood to each other. A missing one takes
// its Default.
ui::TPoint ReadViewOrigin(const TRepository& Store, const ui::TPoint& Default, const TSchemaDesktop& Desktop,
                          const ui::TPoint& Reach, QStringList* Limited = nullptr);
// The bound model's own parameters, when the store holds "Model".
void ReadSchemaModel(const TRepository& Store, Morvik::TModel* Model);

// The elements of a schema file read into the host's window, whose document holds none yet:
// the documentation path, entities with their tables, notes, entry points, the project
// information, text labels and relations with their references, each listed in the document
// and offered to the browser. Origin is the view origin at 100 %, which every stored position
// is relative to. Two elements of one name fail before anything is made; any failure removes
// again what was made, with its plug-in objects, and raises. Each group's items are released
// from the store once its element stands (the groups stay, empty), so that the elements of a
// big schema take the memory its items held instead of fresh memory.
void ReadSchemaElements(TSchemaHost& Host, TRepository& Store, const ui::TPoint& Origin,
                        Morvik::TProgress* Progress = nullptr);

// The group readers, shared by loading and pasting. Each creates its element, binds it,
// lists it in the document and offers it to the browser, and remembers what it made so that
// RemoveAll can take it away again. Elements that a group names are looked up among those
// this reader made.
class TSchemaReader {
public:
  TSchemaReader(TSchemaHost& Host, const TRepository& Store, const ui::TPoint& Origin);
  ~TSchemaReader();
  TSchemaReader(const TSchemaReader&) = delete;
  TSchemaReader& operator=(const TSchemaReader&) = delete;

  TEntity* LoadEntity(const QString& Prefix);
  TNote* LoadNote(const QString& Prefix);
  TEntryPoint* LoadEntryPoint(const QString& Prefix);
  TProjectInfo* LoadProjectInfo(const QString& Prefix);
  TTextLabel* LoadTextLabel(const QString& Prefix);
  TRelation* LoadRelation(const QString& Prefix);

  // The same below a group's branch found already (null when its prefix found nothing).
  TEntity* LoadEntity(const TRepositoryItem* Group);
  TNote* LoadNote(const TRepositoryItem* Group);
  TEntryPoint* LoadEntryPoint(const TRepositoryItem* Group);
  TTextLabel* LoadTextLabel(const TRepositoryItem* Group);
  TRelation* LoadRelation(const TRepositoryItem* Group);
  // The branches of the groups GroupPrefixes gives, in its order.
  static std::vector<const TRepositoryItem*> Groups(const TRepository& Store, const char* List,
                                                    const char* Group, int GroupType);

  // The group prefixes ("Entities.E0." ...) of a list whose groups exist: the list's "Count"
  // bounded by what the list holds, missing groups left out.
  static std::vector<QString> GroupPrefixes(const TRepository& Store, const QString& List,
                                            const QString& Group, int GroupType);
  // Raises when two groups of the store name their elements alike (compared as component
  // names are, without regard to case).
  static void CheckUniqueNames(const TRepository& Store);

  // Everything made so far, in the order it was made.
  const std::vector<TEntity*>& Entities() const { return FEntities; }
  const std::vector<TNote*>& Notes() const { return FNotes; }
  const std::vector<TEntryPoint*>& EntryPoints() const { return FEntryPoints; }
  const std::vector<TTextLabel*>& TextLabels() const { return FTextLabels; }
  const std::vector<TRelation*>& Relations() const { return FRelations; }
  TProjectInfo* ProjectInfo() const { return FProjectInfo; }

  // Takes every element made away from the browser, the document and the desktop, and
  // deletes the tables and references made for them from the model.
  void RemoveAll();

private:
  // The entity, note or text label made of that name (compared as component names are), or
  // null.
  TRectangle* FindMade(const QString& Name) const;
  void RememberMade(TRectangle* Box);
  int M() const;

  TSchemaHost& FHost;
  const TRepository& FStore;
  ui::TPoint FOrigin;
  std::vector<TEntity*> FEntities;
  std::vector<TNote*> FNotes;
  std::vector<TEntryPoint*> FEntryPoints;
  std::vector<TTextLabel*> FTextLabels;
  std::vector<TRelation*> FRelations;
  TProjectInfo* FProjectInfo = nullptr;
  std::vector<Morvik::TTable*> FTables;
  std::vector<Morvik::TReference*> FReferences;
  // The entities, notes and text labels made, by case-folded name: component names are unique
  // among the desktop's components, so a name finds at most one of them.
  QHash<QString, TRectangle*> FMade;
  // The look of relation labels that a label was made with, for each label that took a look of
  // its own from its group: a relation that takes the label gives it back, as a relation's
  // label is written without a look.
  struct TLabelLook {
    TBrushValue Brush;
    TPenValue Pen;
    TFontValue Font;
  };
  QHash<const TTextLabel*, TLabelLook> FMadeLooks;
};
