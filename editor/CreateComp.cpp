/*
 * Builds each kind of desktop element and hands it to the caller as a raw pointer. Each element is
 * constructed with the desktop passed in, held in a unique_ptr while it is set up, and released
 * only at the end. Setup follows a fixed order: the sample's look, the zoom, then the name,
 * content, clamped bounds and handlers. Handle boxes and line handles are tied to their hosts only
 * by name ("ResBox_" + name, "ResLine_" + name + "_B"/"_T"), so the lookups below depend on the
 * exact names the factories give them.
 */
#include "editor/CreateComp.h"

#include "diagram/Entity.h"
#include "diagram/EntryPoint.h"
#include "diagram/Note.h"
#include "diagram/ProjectInfo.h"
#include "diagram/ResizeBox.h"
#include "diagram/ResizeLine.h"
#include "diagram/SelectingRect.h"
#include "diagram/TextLabel.h"
#include "editor/DesignSamples.h"
#include "editor/SchemaDesktop.h"
#include "ui/Desktop.h"

#include <QStringList>
#include <algorithm>
#include <memory>

namespace {

// Set by SetDesignImages; only entities take it, so entities made before it is set get null.
ui::TImageList* FactoryImages = nullptr;

// A new element takes the zoom M / D as the window's zoom takes every element there: in halving
// or doubling steps from 100 %, each rounding its metrics as it goes, so that it stands and is
// drawn as the others. A ratio the steps do not reach is taken at once.
void ScaleAsTheZoom(ui::TControl* Element, int M, int D) {
  // Example: D = 1000, M = 250 passes the check (1000 → 500 → 250, each even and not below M) and
  // scales as (500,1000) then (250,500). M = 300 fails at 500 (250 < 300), so it scales once by
  // (300,1000); M = 3000 fails at 2000 (4000 > 3000). Non-positive M or D also takes the single
  // step.
  if (M == D) return;
  // Halves above M and doubles below it, in long long so doubling cannot overflow int. The check
  // loop runs first so that the scaling loop never meets a z that skips past M and runs forever.
  const auto next = [M](long long Z) { return Z > M ? Z / 2 : Z * 2; };
  bool reached = M > 0 && D > 0;
  for (long long z = D; reached && z != M; z = next(z))
    reached = z > M ? z % 2 == 0 && z / 2 >= M : z * 2 <= M;
  if (!reached) {
    Element->ChangeScale(M, D);
    return;
  }
  auto* entity = dynamic_cast<TEntity*>(Element);
  for (long long z = D; z != M; z = next(z)) {
    // As on the window's road, an entity sized to its contents is measured at the last step.
    if (entity) entity->SetLaterStepFollows(next(z) != M);
    Element->ChangeScale(static_cast<int>(next(z)), static_cast<int>(z));
  }
  if (entity) entity->SetLaterStepFollows(false);
}

// Construction with the desktop as owner and parent, the sample's look and the zoom.
template <class T>
std::unique_ptr<T> Construct(ui::TDesktop* Desktop, const TMorvikGraphic* Sample, int M, int D) {
  // Parent is set before the look and zoom are applied. An exception anywhere before release frees
  // the element through the unique_ptr.
  auto element = std::make_unique<T>(Desktop);
  element->SetParent(Desktop);
  if (Sample) TDesignSamples::CopyLook(element.get(), Sample);
  ScaleAsTheZoom(element.get(), M, D);
  return element;
}

template <class T>
void SetHandlers(T* Element, const TElementHandlers& Handlers) {
  Element->OnMouseDown = Handlers.OnMouseDown;
  Element->OnMouseMove = Handlers.OnMouseMove;
  Element->OnMouseUp = Handlers.OnMouseUp;
  Element->OnDblClick = Handlers.OnDblClick;
}

const TDesignSamples* Samples() { return TDesignSamples::Current(); }

bool IsEntity(const TRectangle* R) { return dynamic_cast<const TEntity*>(R) != nullptr; }
bool IsNoteOrLabel(const TRectangle* R) {
  return dynamic_cast<const TNote*>(R) != nullptr || dynamic_cast<const TTextLabel*>(R) != nullptr;
}

} // namespace

// Example: at M/D = 500/1000 the extent is MaxPixels / 2, computed in long long; a negative value
// becomes 0. A non-positive M or D falls back to the unscaled MaxPixels.
int WithinDesktop(long long Value, int M, int D) {
  const long long extent =
      M > 0 && D > 0 ? static_cast<long long>(TSchemaDesktop::MaxPixels) * M / D : TSchemaDesktop::MaxPixels;
  return static_cast<int>(std::clamp<long long>(Value, 0, extent));
}

void SetDesignImages(ui::TImageList* Images) { FactoryImages = Images; }
ui::TImageList* DesignImages() { return FactoryImages; }

TEntity* CreateEntity(ui::TDesktop* Desktop, int M, int D, const QString& Name, const QString& Caption,
                      int Left, int Top, int Width, int Height, bool DrawAll, bool IsNew, bool AutoSize,
                      const TElementHandlers& Handlers) {
  // AutoSize is set before the bounds, and SetValid is called only once all content and bounds are
  // in place.
  auto e = Construct<TEntity>(Desktop, Samples() ? Samples()->DefEntity : nullptr, M, D);
  e->SetName(Name);
  e->SetCaption(Caption);
  e->SetAutoSize(AutoSize);
  e->SetBounds(WithinDesktop(Left, M, D), WithinDesktop(Top, M, D), WithinDesktop(Width, M, D),
               WithinDesktop(Height, M, D));
  e->SetDrawAll(DrawAll);
  e->SetIsNew(IsNew);
  e->SetImages(FactoryImages);
  e->SetValid(true);
  SetHandlers(e.get(), Handlers);
  return e.release();
}

TNote* CreateNote(ui::TDesktop* Desktop, int M, int D, const QString& Name, const QString& Text, int Left,
                  int Top, int Width, int Height, bool AutoSize, const TElementHandlers& Handlers) {
  auto n = Construct<TNote>(Desktop, Samples() ? Samples()->DefNote : nullptr, M, D);
  n->SetName(Name);
  n->SetAutoSize(AutoSize);
  n->SetBounds(WithinDesktop(Left, M, D), WithinDesktop(Top, M, D), WithinDesktop(Width, M, D),
               WithinDesktop(Height, M, D));
  n->SetText(Text);
  SetHandlers(n.get(), Handlers);
  return n.release();
}

TProjectInfo* CreateProjectInfo(ui::TDesktop* Desktop, int M, int D, const QString& Name, int Left, int Top,
                                bool Visible, const QString& Author, const QString& Firm,
                                const QString& Project, const QString& Version, const QString& Model,
                                const QString& SubModel, const QString& DBServer, const QDateTime& CreatedAt,
                                const QDateTime& UpdatedAt, const TElementHandlers& Handlers) {
  // The sample is kept so that its format string can be copied as well as its look.
  const TProjectInfo* sample = Samples() ? Samples()->DefProjectInfo : nullptr;
  auto p = Construct<TProjectInfo>(Desktop, sample, M, D);
  p->SetVisible(Visible);
  p->SetName(Name);
  p->SetAuthor(Author);
  p->SetFirm(Firm);
  p->SetProject(Project);
  p->SetVersion(Version);
  p->SetModel(Model);
  p->SetSubModel(SubModel);
  if (sample) p->SetFormatStr(sample->FormatStr());
  p->SetDBServer(DBServer);
  p->SetCreatedAt(CreatedAt);
  p->SetUpdatedAt(UpdatedAt);
  p->SetLeft(WithinDesktop(Left, M, D));
  p->SetTop(WithinDesktop(Top, M, D));
  SetHandlers(p.get(), Handlers);
  return p.release();
}

TTextLabel* CreateTextLabel(ui::TDesktop* Desktop, int M, int D, const QString& Name, const QString& Caption,
                            int Left, int Top, const TElementHandlers& Handlers) {
  auto l = Construct<TTextLabel>(Desktop, Samples() ? Samples()->DefTextLabel : nullptr, M, D);
  l->SetName(Name);
  l->SetCaption(Caption);
  // Width and height are 0, so the label's own size comes from its caption and look.
  l->SetBounds(WithinDesktop(Left, M, D), WithinDesktop(Top, M, D), 0, 0);
  SetHandlers(l.get(), Handlers);
  return l.release();
}

TEntryPoint* CreateEntryPoint(ui::TDesktop* Desktop, int M, int D, const QString& Name, TRectangle* Entity,
                              const TElementHandlers& Handlers) {
  // If a step throws (a second entry point for Entity), the unique_ptr frees the half-built point
  // and null is returned. Entry points take no double-click handler.
  try {
    auto p = Construct<TEntryPoint>(Desktop, Samples() ? Samples()->DefEntryPoint : nullptr, M, D);
    p->SetName(Name);
    p->SetEntity(Entity);
    p->OnMouseUp = Handlers.OnMouseUp;
    p->OnMouseDown = Handlers.OnMouseDown;
    p->OnMouseMove = Handlers.OnMouseMove;
    return p.release();
  } catch (const std::exception&) {
    // A second entry point of one box: the half-built one is gone with its unique_ptr.
    return nullptr;
  }
}

TRelation* CreateRelation(ui::TDesktop* Desktop, int M, int D, const QString& Name, TRectangle* Base,
                          int BaseX, int BaseY, TRectangle* Target, int TargetX, int TargetY,
                          TRelationKind Kind, const TElementHandlers& Handlers) {
  // Example: a base entity with a note target swaps ends and anchors, so the note becomes the
  // base. With two entities nothing swaps and other is the target. With no entity at all, or a
  // null partner, the result is null; a text label is accepted only when its Tag is 0.
  if (!IsEntity(Base) && !IsEntity(Target)) return nullptr;
  if (IsEntity(Base) && !IsEntity(Target)) {
    std::swap(Base, Target);
    std::swap(BaseX, TargetX);
    std::swap(BaseY, TargetY);
  }
  TRectangle* other = IsEntity(Base) ? Target : Base;
  if (!other) return nullptr;
  const bool otherOk = IsEntity(other) || dynamic_cast<TNote*>(other) ||
                       (dynamic_cast<TTextLabel*>(other) && other->Tag() == 0);
  if (!otherOk) return nullptr;

  const TRelation* sample = Samples() ? Samples()->DefRelation : nullptr;
  // Unlike Construct, the relation copies its sample with Assign and is scaled before it gets its
  // parent.
  auto r = std::make_unique<TRelation>(Desktop);
  if (sample) r->Assign(sample);
  ScaleAsTheZoom(r.get(), M, D);
  r->SetParent(Desktop);
  r->SetName(Name);
  r->SetBase(Base);
  r->SetBaseX(BaseX);
  r->SetBaseY(BaseY);
  r->SetTarget(Target);
  r->SetTargetX(TargetX);
  r->SetTargetY(TargetY);
  // A note or label base gives rkNothingToArrow; two entities give rkOneOneToZeroMany.
  if (Kind == rkNone) {
    if (IsNoteOrLabel(r->Base()))
      Kind = rkNothingToArrow;
    else if (IsNoteOrLabel(r->Target()))
      Kind = rkArrowToNothing;
    else
      Kind = rkOneOneToZeroMany;
  }
  r->SetRelationKind(Kind);
  SetHandlers(r.get(), Handlers);
  r->SetVisible(true);
  // Sent behind the other controls on the desktop.
  r->SendToBack();
  return r.release();
}

TResizeBox* CreateResizeBox(ui::TDesktop* Desktop, int M, int D, const TResizeBoxOptions& Options,
                            const TElementHandlers& Handlers) {
  auto b = std::make_unique<TResizeBox>(Desktop);
  b->SetParent(Desktop);
  ScaleAsTheZoom(b.get(), M, D);
  // The "ResBox_" name is what ResizeBoxOf searches for. Without a host, Options.Bounds is used as
  // given, unclamped.
  if (Options.Host) {
    b->SetHost(Options.Host);
    b->SetName(QStringLiteral("ResBox_") + Options.Host->Name());
  } else {
    const ui::TRect& r = Options.Bounds;
    b->SetBounds(r.Left, r.Top, r.Width(), r.Height());
  }
  b->SetState(Options.State);
  b->SetEnableResize(Options.EnableResize);
  b->SetEnableMove(Options.EnableMove);
  b->SetVisible(Options.Visible);
  b->SetDefaultCursor(ui::crArrow);
  SetHandlers(b.get(), Handlers);
  return b.release();
}

TResizeBox* ResizeBoxOf(const ui::TDesktop* Desktop, const TRectangle* Element) {
  // An unnamed element returns null rather than looking up the bare prefix "ResBox_".
  if (!Element || Element->Name().isEmpty()) return nullptr;
  return dynamic_cast<TResizeBox*>(Desktop->FindComponent(QStringLiteral("ResBox_") + Element->Name()));
}

std::vector<ui::TControl*> ResizeLinesOf(const ui::TDesktop* Desktop, const TLine* Line) {
  std::vector<ui::TControl*> ends;
  if (!Line || Line->Name().isEmpty()) return ends;
  // Base handle first, then target; missing ones are skipped, so the vector holds zero, one or two
  // handles.
  for (const char* end : {"_B", "_T"})
    if (auto* handle = dynamic_cast<ui::TControl*>(
            Desktop->FindComponent(QStringLiteral("ResLine_") + Line->Name() + QLatin1String(end))))
      ends.push_back(handle);
  return ends;
}

void CreateResizeLine(ui::TDesktop* Desktop, int M, int D, bool Visible, TLine* Host,
                      const TElementHandlers& Handlers) {
  // These suffixes must match the ones ResizeLinesOf searches for.
  const struct {
    const char* Suffix;
    THostSite Site;
  } ends[] = {{"_B", hsBase}, {"_T", hsTarget}};
  for (const auto& end : ends) {
    auto h = std::make_unique<TResizeLine>(Desktop);
    h->SetParent(Desktop);
    ScaleAsTheZoom(h.get(), M, D);
    h->SetHost(Host);
    h->SetName(QStringLiteral("ResLine_") + Host->Name() + QLatin1String(end.Suffix));
    h->SetHostSite(end.Site);
    h->SetVisible(Visible);
    h->SetDefaultCursor(ui::crArrow);
    h->OnMouseDown = Handlers.OnMouseDown;
    h->OnMouseMove = Handlers.OnMouseMove;
    h->OnMouseUp = Handlers.OnMouseUp;
    // The pointer is not returned; each handle is left to the desktop it was constructed with and
    // is found later by name.
    h.release();
  }
}

// Not scaled to the zoom, not clamped and given no handlers; the caller passes desktop positions
// directly.
TSelectingRect* CreateSelectingRect(ui::TDesktop* Desktop, int Left, int Top, int Width, int Height,
                                    TSelectingType Mode) {
  auto s = std::make_unique<TSelectingRect>(Desktop);
  s->SetParent(Desktop);
  s->SetBounds(Left, Top, Width, Height);
  s->SetMode(Mode);
  s->SetVisible(true);
  return s.release();
}
