/*
 * Implements a relation line between a base box and a target box, or a loop from one box back to
 * itself, with a symbol area (conclusion) at each end. RouteBetween works out the bounds, the
 * sides where the line leaves each box and both symbol areas from box rectangles and anchors,
 * without touching the control. CountCoordinate stores that route on the control, and TryRepaint
 * calls it after each box change, except while a route is held. Painting and printing go through
 * DrawRoute, which draws the end symbols with DrawConclusion (or a user hook) and then the line.
 * The painted ends are kept for hit testing, and a main label, tagged with this relation, is
 * placed by LabelPlace on the route's middle or beside its loop.
 */
#include "diagram/Relation.h"

#include "diagram/Errors.h"
#include "diagram/Geometry.h"
#include "diagram/Rectangle.h"
#include "diagram/TextLabel.h"
#include "ui/ScopeGuard.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// The symbol drawn at one end.
enum class TEndSymbol {
  ZeroOne,
  OneOne,
  ZeroMany,
  OneMany,
  Arrow,
  Nothing,
  StemOnly
};

// Kinds up to rkOneManyToOneMany index a 4 x 4 grid: base symbol k / 4, target symbol k % 4.
// Example: k = 6 gives OneOne at the base and ZeroMany at the target. Those kinds must have
// ordinals 0 to 15.
TEndSymbol EndSymbol(TRelationKind Kind, bool BaseEnd) {
  if (Kind <= rkOneManyToOneMany) {
    static constexpr TEndSymbol pairs[] = {TEndSymbol::ZeroOne, TEndSymbol::OneOne, TEndSymbol::ZeroMany,
                                           TEndSymbol::OneMany};
    const int k = static_cast<int>(Kind);
    return pairs[BaseEnd ? k / 4 : k % 4];
  }
  if (Kind == rkNothingToArrow) return BaseEnd ? TEndSymbol::Nothing : TEndSymbol::Arrow;
  if (Kind == rkArrowToNothing) return BaseEnd ? TEndSymbol::Arrow : TEndSymbol::Nothing;
  return TEndSymbol::StemOnly;
}

// Value * Mul / Div rounded to the nearest integer, halves to even.
int RoundHalfEven(int Value, int Mul, int Div) {
  // 64-bit arithmetic keeps Value * Mul from overflowing. Examples: 5 * 1 / 2 gives 2, 7 * 1 / 2
  // gives 4, -5 * 1 / 2 gives -2.
  int64_t n = static_cast<int64_t>(Value) * Mul;
  int64_t d = Div;
  // A negative divisor is turned round with the numerator, so the floor step below sees d > 0.
  if (d < 0) {
    n = -n;
    d = -d;
  }
  int64_t q = n / d, r = n % d;
  // C++ division truncates toward zero; this turns q into the floor and r into a remainder in [0,
  // d).
  if (r < 0) {
    r += d;
    --q;
  }
  if (2 * r > d || (2 * r == d && (q & 1) != 0)) ++q;
  return static_cast<int>(q);
}

// Where the line continues from an end's symbol area Rect on Side: the outer end of the stem
// along the middle of the area, or the area's first pixel where no stem is drawn.
ui::TPoint StemEnd(const ui::TRect& Rect, TSide Side, bool Stem) {
  if (!Stem) return ui::TPoint{Rect.Left, Rect.Top};
  if (IsHorizontal(Side)) // a stem off the top or bottom side stands upright
    return ui::TPoint{Rect.Left + (Rect.Right - Rect.Left) / 2, Side == TSide::Top ? Rect.Top : Rect.Bottom};
  return ui::TPoint{Side == TSide::Left ? Rect.Left : Rect.Right, Rect.Top + (Rect.Bottom - Rect.Top) / 2};
}

// How far the drawing of an end may reach outside its symbol area, for the pen and the
// rounding of the print scale.
constexpr int PrintMargin = 16;

// Does Rect (either way round), widened by Margin on every side, overlap Area?
bool Meets(const ui::TRect& Rect, const ui::TRect& Area, int Margin) {
  const long long l = static_cast<long long>(std::min(Rect.Left, Rect.Right)) - Margin;
  const long long r = static_cast<long long>(std::max(Rect.Left, Rect.Right)) + Margin;
  const long long t = static_cast<long long>(std::min(Rect.Top, Rect.Bottom)) - Margin;
  const long long b = static_cast<long long>(std::max(Rect.Top, Rect.Bottom)) + Margin;
  // Strict comparisons: an area that only touches Area's edge does not count as meeting it.
  return l < Area.Right && r > Area.Left && t < Area.Bottom && b > Area.Top;
}

// An end on the far edge of bounds of W x H (own coordinates) is drawn on the last column or
// row inside.
void ClampToBounds(ui::TPoint& P, int W, int H) {
  if (P.x == W) P.x = W - 1;
  if (P.y == H) P.y = H - 1;
}

// Point P on a segment within Tolerance of its axis-parallel extent.
bool NearOrthogonalSegment(const ui::TPoint& A, const ui::TPoint& B, int X, int Y, int Tolerance) {
  // For horizontal or vertical segments this box test is the distance test, with Tolerance applied
  // on each axis.
  return std::min(A.x, B.x) - Tolerance <= X && X <= std::max(A.x, B.x) + Tolerance &&
         std::min(A.y, B.y) - Tolerance <= Y && Y <= std::max(A.y, B.y) + Tolerance;
}

} // namespace

TRelation::TRelation(ui::TComponent* Owner) : TLine(Owner) { Brush()->SetColor(ui::clBtnFace); }

TRelation::~TRelation() { FMainLabel = nullptr; }

void TRelation::SetRelationKind(const TRelationKind Value) {
  // Setting the same kind again neither changes the areas nor repaints.
  if (Value == FRelationKind) return;
  FRelationKind = Value;
  SetRequestedArea();
  TryRepaint();
}

void TRelation::SetMainLabel(TTextLabel* Value) {
  if (Value == FMainLabel) return;
  // The tag stores this relation's address as an integer.
  const auto self = reinterpret_cast<intptr_t>(this);
  // The old label's tag is cleared only if it still holds this relation.
  if (FMainLabel && FMainLabel->Tag() == self) FMainLabel->SetTag(0);
  FMainLabel = Value;
  if (FMainLabel) {
    // The label knows its relation: it follows it and takes the look of relation labels.
    FMainLabel->SetTag(self);
    // Both hear of the other's removal, whoever owns them.
    FMainLabel->FreeNotification(this);
    FreeNotification(FMainLabel);
    ChangePositionOfMainLabel();
  }
}

TRelation::TAreas TRelation::AreasFor(const int Length, const int Width) const {
  const int n = Length, w = Width;
  // TAreas is {base length, base width, target length, target width}; an end with no symbol gets a
  // 1 x 1 area.
  if (FRelationKind <= rkOneManyToOneMany) return TAreas{n, w, n, w};
  if (FRelationKind == rkNothingToArrow) return TAreas{1, 1, n, w};
  if (FRelationKind == rkArrowToNothing) return TAreas{n, w, 1, 1};
  if (FRelationKind == rkNone) return TAreas{1, 1, 1, 1};
  // rkUserDefined keeps the areas it has.
  return TAreas{FBaseAreaLength, FBaseAreaWidth, FTargetAreaLength, FTargetAreaWidth};
}

void TRelation::SetRequestedArea() {
  const TAreas areas = AreasFor(FConclusionLength, FConclusionWidth);
  FBaseAreaLength = areas.BaseLength, FBaseAreaWidth = areas.BaseWidth;
  FTargetAreaLength = areas.TargetLength, FTargetAreaWidth = areas.TargetWidth;
}

TOctant TRelation::CountOctant(int X, int Y, int W, int H) {
  const int64_t x = X, y = Y, w = W, h = H;
  // Splits the box by its centre lines and diagonals. Slopes are compared by cross-multiplying in
  // 64 bits, so nothing is divided. Example: W 100, H 50 and point (90, 40) give 4000 < 4500, so
  // RightBottom.
  if (X > W / 2) {
    if (Y > H / 2) return w * y < h * x ? TOctant::RightBottom : TOctant::BottomRight;
    return w * (h - y) < h * x ? TOctant::RightTop : TOctant::TopRight;
  }
  if (Y > H / 2) return w * (h - y) < h * x ? TOctant::BottomLeft : TOctant::LeftBottom;
  return w * y < h * x ? TOctant::TopLeft : TOctant::LeftTop;
}

TOctant TRelation::CountOctant(const bool OfBase) const {
  const TRectangle* box = OfBase ? FBase : FTarget;
  // None when that end has no box.
  if (!box) return TOctant::None;
  return OfBase ? CountOctant(FBaseX, FBaseY, box->Width(), box->Height())
                : CountOctant(FTargetX, FTargetY, box->Width(), box->Height());
}

void TRelation::GrowAsYouWant(ui::TRect& Rect, const int X, const int Y, const int Length,
                              const int HalfWidth, const int OddWidth, const TSide Side) {
  // Widens Rect to cover the symbol area: length n outwards and 2h + o across. Example: Top side
  // at (50, 20) with n 12, h 4 and o 1 reaches Left 46, Right 55 and Top 8. A None side leaves
  // Rect as it is.
  const int h = HalfWidth, o = OddWidth, n = Length;
  if (IsHorizontal(Side)) {
    Rect.Left = std::min(Rect.Left, X - h);
    Rect.Right = std::max(Rect.Right, X + h + o);
    if (Side == TSide::Top)
      Rect.Top = std::min(Rect.Top, Y - n);
    else
      Rect.Bottom = std::max(Rect.Bottom, Y + n);
  } else if (IsVertical(Side)) {
    Rect.Top = std::min(Rect.Top, Y - h);
    Rect.Bottom = std::max(Rect.Bottom, Y + h + o);
    if (Side == TSide::Right)
      Rect.Right = std::max(Rect.Right, X + n);
    else
      Rect.Left = std::min(Rect.Left, X - n);
  }
}

void TRelation::GetRectWhereDrawConclusion(ui::TRect& Area, const ui::TRect& Bounds, const int X, const int Y,
                                           const int Length, const int HalfWidth, const int OddWidth,
                                           const TSide Side) {
  const int h = HalfWidth, o = OddWidth, n = Length;
  switch (Side) {
    case TSide::Top: Area = ui::Rect(X - h, Y - n, X + h + o, Y); break;
    case TSide::Right: Area = ui::Rect(X, Y - h, X + n, Y + h + o); break;
    case TSide::Bottom: Area = ui::Rect(X - h, Y, X + h + o, Y + n); break;
    case TSide::Left: Area = ui::Rect(X - n, Y - h, X, Y + h + o); break;
    case TSide::None: Area = ui::Rect(X, Y, X, Y); break;
  }
  // Makes the area relative to Bounds. Example: (46, 8, 55, 20) in bounds at (40, 8) becomes (6,
  // 0, 15, 12).
  Area.Left -= Bounds.Left;
  Area.Right -= Bounds.Left;
  Area.Top -= Bounds.Top;
  Area.Bottom -= Bounds.Top;
}

void TRelation::CoordinateIntersection(int& X, int& Y, const int AreaWidth, const TSide Side,
                                       const TRectangle* Box) {
  CoordinateIntersection(X, Y, AreaWidth, Side, Box->BoundsRect());
}

void TRelation::CoordinateIntersection(int& X, int& Y, const int AreaWidth, const TSide Side,
                                       const ui::TRect& Box) {
  // Pushes an end along its side away from the box corners by more than half the area width.
  // Example: box from 0 to 100 with width 9 (h 4) moves X 98 to 95 and X 2 to 5.
  const int h = AreaWidth / 2;
  if (IsHorizontal(Side)) {
    if (X > Box.Right - h) X = Box.Right - h - 1;
    if (X < Box.Left + h) X = Box.Left + h + 1;
  } else if (IsVertical(Side)) {
    if (Y > Box.Bottom - h) Y = Box.Bottom - h - 1;
    if (Y < Box.Top + h) Y = Box.Top + h + 1;
  }
}

TRelation::TRoute TRelation::RouteBetween(const ui::TRect& BaseBox, const ui::TRect& TargetBox,
                                          const ui::TPoint& BaseAnchor, const ui::TPoint& TargetAnchor,
                                          const TAreas& Areas) const {
  TRoute route;
  route.Shape = FRouteShape;
  int bx = 0, by = 0, tx = 0, ty = 0;
  ui::TRect& r = route.Bounds;
  if (!FSelfRelation) {
    const ui::TPoint B{BaseBox.Left + BaseAnchor.x, BaseBox.Top + BaseAnchor.y};
    const ui::TPoint T{TargetBox.Left + TargetAnchor.x, TargetBox.Top + TargetAnchor.y};
    // An anchor inside the other box gives no crossing: the bounds just span both anchors, and
    // Routed stays false.
    if (Containt(B, TargetBox) || Containt(T, BaseBox)) {
      r = ui::Bounds(std::min(B.x, T.x), std::min(B.y, T.y), std::abs(B.x - T.x), std::abs(B.y - T.y));
      return route;
    }
    GetIntersectionWith(BaseBox, B.x, B.y, T.x, T.y, bx, by, route.BaseSide);
    GetIntersectionWith(TargetBox, B.x, B.y, T.x, T.y, tx, ty, route.TargetSide);
    // The ends are clamped after the crossing is found, so the bounds below already use the
    // clamped points.
    CoordinateIntersection(bx, by, Areas.BaseWidth, route.BaseSide, BaseBox);
    CoordinateIntersection(tx, ty, Areas.TargetWidth, route.TargetSide, TargetBox);
    r = ui::Rect(std::min(bx, tx), std::min(by, ty), std::max(bx, tx), std::max(by, ty));
  } else {
    const ui::TRect& box = BaseBox;
    const int L = box.Left, T = box.Top, R = box.Right, B = box.Bottom;
    const int x1 = std::min(L + BaseAnchor.x, L + TargetAnchor.x),
              x2 = std::max(L + BaseAnchor.x, L + TargetAnchor.x);
    const int y1 = std::min(T + BaseAnchor.y, T + TargetAnchor.y),
              y2 = std::max(T + BaseAnchor.y, T + TargetAnchor.y);
    const int sx = ConstX, sy = ConstY;
    // Each loop end leaves on the side of the octant its anchor lies in, and the pair of octants
    // picks the loop shape.
    const TOctant o1 = CountOctant(BaseAnchor.x, BaseAnchor.y, box.Width(), box.Height()),
                  o2 = CountOctant(TargetAnchor.x, TargetAnchor.y, box.Width(), box.Height());
    route.Shape = LoopShapeOf(o1, o2);
    r = LoopBounds(route.Shape, L, T, R, B, x1, y1, x2, y2, sx, sy);
    // Each end leaves the box on the side of its octant, straight out from its anchor.
    auto endOf = [&](TOctant octant, int ax, int ay, int& x, int& y, TSide& side) {
      side = SideOf(octant);
      switch (side) {
        case TSide::Top: x = L + ax, y = T; break;
        case TSide::Right: x = R, y = T + ay; break;
        case TSide::Bottom: x = L + ax, y = B; break;
        default: x = L, y = T + ay; break;
      }
    };
    endOf(o1, BaseAnchor.x, BaseAnchor.y, bx, by, route.BaseSide);
    endOf(o2, TargetAnchor.x, TargetAnchor.y, tx, ty, route.TargetSide);
    CoordinateIntersection(bx, by, Areas.BaseWidth, route.BaseSide, box);
    CoordinateIntersection(tx, ty, Areas.TargetWidth, route.TargetSide, box);
  }

  const int bl = Areas.BaseLength, bw = Areas.BaseWidth, tl = Areas.TargetLength, tw = Areas.TargetWidth;
  // The bounds grow around both symbol areas before the areas are made relative to them, so the
  // relative areas are never negative.
  GrowAsYouWant(r, bx, by, bl, bw / 2, bw % 2, route.BaseSide);
  GrowAsYouWant(r, tx, ty, tl, tw / 2, tw % 2, route.TargetSide);
  GetRectWhereDrawConclusion(route.BaseConclusionRect, r, bx, by, bl, bw / 2, bw % 2, route.BaseSide);
  GetRectWhereDrawConclusion(route.TargetConclusionRect, r, tx, ty, tl, tw / 2, tw % 2, route.TargetSide);
  route.Routed = true;
  return route;
}

// Returns -1 when no route exists, after still giving the control the span between the anchors;
// returns 0 otherwise.
int TRelation::CountCoordinate() {
  if (!FSelfRelation) {
    const ui::TPoint B{FBase->Left() + FBaseX, FBase->Top() + FBaseY};
    const ui::TPoint T{FTarget->Left() + FTargetX, FTarget->Top() + FTargetY};
    // A box without width or height is given one before the line crosses its border.
    if (!Containt(B, FTarget->BoundsRect()) && !Containt(T, FBase->BoundsRect()))
      for (TRectangle* box : {FBase, FTarget}) {
        if (box->Width() == 0) box->SetWidth(1);
        if (box->Height() == 0) box->SetHeight(1);
      }
  }
  const TRoute route = RouteBetween(
      FBase->BoundsRect(), FTarget->BoundsRect(), ui::TPoint{FBaseX, FBaseY}, ui::TPoint{FTargetX, FTargetY},
      TAreas{FBaseAreaLength, FBaseAreaWidth, FTargetAreaLength, FTargetAreaWidth});
  const ui::TRect& r = route.Bounds;
  if (!route.Routed) {
    FRouted = false;
    SetBounds(r.Left, r.Top, r.Width(), r.Height());
    return -1;
  }
  FBaseConclusionRect = route.BaseConclusionRect;
  FTargetConclusionRect = route.TargetConclusionRect;
  FBaseSide = route.BaseSide;
  FTargetSide = route.TargetSide;
  FRouteShape = route.Shape;
  FRouted = true;
  // Same bounds: the symbol areas or sides may still have changed, so the control is only
  // invalidated.
  if (r == BoundsRect())
    Invalidate();
  else
    SetBounds(r.Left, r.Top, r.Width(), r.Height());
  return 0;
}

void TRelation::TryRepaint() {
  // With an end missing, there is nothing to route.
  if (!FBase || !FTarget) {
    Invalidate();
    return;
  }
  // Between zoom steps the boxes and the anchors are scaled one after the other, in either
  // order; clamping an anchor to a box of the other scale would move it for good.
  if (!FZooming) {
    CoordinateBaseXY();
    CoordinateTargetXY();
  }
  // A held route keeps its bounds and label; the anchors above are still clamped.
  if (FRouteHeld) return;
  try {
    CountCoordinate();
  } catch (const EMorvikError& e) {
    // A box moved onto the other or without size: keep the previous route.
    if (e.ErrorType() != emGeometry || e.ErrorCode() != geNoIntersectionExists) throw;
    Invalidate();
    return;
  }
  // The ends may have moved inside bounds that stayed, which places nothing by itself.
  ChangePositionOfMainLabel();
}

void TRelation::BaseChanged() { ChangePositionOfMainLabel(); }
void TRelation::TargetChanged() { ChangePositionOfMainLabel(); }

void TRelation::ResetPaintedEnds() {
  FPaintedBaseEnd = ui::TPoint{Left(), Top()};
  FPaintedTargetEnd = ui::TPoint{Left() + Width(), Top() + Height()};
}

void TRelation::ChangeScale(int M, int D) {
  TLine::ChangeScale(M, D); // anchors stay unclamped until AdjustAfterScaling
  // Until the next paint, the painted ends fall back to the corners of the scaled bounds.
  ResetPaintedEnds();
  // The symbol size follows each zoom step and is reset to its defaults by AdjustScaling.
  FConclusionLength = ui::MulDiv(FConclusionLength, M, D);
  FConclusionWidth = ui::MulDiv(FConclusionWidth, M, D);
  SetRequestedArea();
  TryRepaint();
  if (!FRouteHeld) ChangePositionOfMainLabel();
}

void TRelation::AdjustScaling(const int FontSize) {
  // Back to the default symbol sizes before the base class restores the anchors at 100 %.
  FConclusionLength = DefConclusionLength;
  FConclusionWidth = DefConclusionWidth;
  SetRequestedArea();
  TLine::AdjustScaling(FontSize); // the anchors at 100 %, and the route
  ChangePositionOfMainLabel();
}

void TRelation::AdjustAfterScaling() {
  // Ends the zoom: the anchors are clamped again in TryRepaint and then recorded by
  // NoteZoomedAnchors, in that order.
  FZooming = false;
  FRouteHeld = false;
  ResetPaintedEnds();
  SetRequestedArea();
  TryRepaint();
  NoteZoomedAnchors();
  ChangePositionOfMainLabel();
}

void TRelation::StopHoldingRoute() {
  if (!FRouteHeld) return;
  FRouteHeld = false;
  TryRepaint();
}

void TRelation::Resize() {
  TLine::Resize();
  // A held route does not move the label on resize.
  if (!FRouteHeld) ChangePositionOfMainLabel();
}

void TRelation::Notification(ui::TComponent* AComponent, ui::TOperation Operation) {
  TLine::Notification(AComponent, Operation);
  if (Operation == ui::TOperation::opRemove && FMainLabel &&
      static_cast<ui::TComponent*>(FMainLabel) == AComponent)
    FMainLabel = nullptr;
}

void TRelation::DrawConclusion(const ui::TRect& Rect, ui::TCanvas* Canvas, const bool BaseConclusion,
                               const TSide Direction, int& X, int& Y) {
  // A hook that sets neither coordinate leaves the line to continue from (0, 0).
  X = 0;
  Y = 0;
  // Keeps the previous canvas, so nested drawing, such as painting during printing, gets it back;
  // the guard restores it even on a throw.
  ui::TCanvas* previous = FDrawingCanvas;
  FDrawingCanvas = Canvas;
  const ui::TScopeGuard restore([this, previous] { FDrawingCanvas = previous; });
  if (FOnDrawConclusion && FRelationKind == rkUserDefined)
    FOnDrawConclusion(this, Rect, BaseConclusion, Direction, X, Y);
  else
    MyDrawConclusion(Rect, Canvas, BaseConclusion, Direction, X, Y);
}

void TRelation::MyDrawConclusion(const ui::TRect& Rect, ui::TCanvas* Canvas, const bool BaseConclusion,
                                 const TSide Direction, int& X, int& Y) {
  ui::TCanvas* c = Canvas;
  // An end with no symbol is a single pixel at the area's corner, and the line continues from
  // there.
  if (FRelationKind == rkNone) {
    c->SetPixel(Rect.Left, Rect.Top, c->Pen()->Color());
    X = Rect.Left;
    Y = Rect.Top;
    return;
  }
  // The stem along the middle of the area.
  const bool vertical = IsHorizontal(Direction); // a stem off the top or bottom side stands upright
  const ui::TPoint end = StemEnd(Rect, Direction, true);
  X = end.x;
  Y = end.y;
  if (vertical) {
    c->MoveTo(X, Rect.Top);
    c->LineTo(X, Rect.Bottom);
  } else {
    c->MoveTo(Rect.Left, Y);
    c->LineTo(Rect.Right, Y);
  }
  // Below length 10 only the stem is drawn.
  if (FConclusionLength < 10) return; // too small to tell the symbols apart

  const int stemX = X, stemY = Y;
  // Column (vertical stem: row) at offset K outwards from the box edge.
  auto at = [&](int K) {
    // Offset 0 is the area's side against the box; larger K moves away from the box.
    switch (Direction) {
      case TSide::Top: return Rect.Bottom - 1 - K;
      case TSide::Bottom: return Rect.Top + K;
      case TSide::Right: return Rect.Left + K;
      default: return Rect.Right - 1 - K;
    }
  };
  auto bar = [&](int K) {
    const int p = at(K);
    if (vertical) {
      c->MoveTo(Rect.Left, p);
      c->LineTo(Rect.Right, p);
    } else {
      c->MoveTo(p, Rect.Top);
      c->LineTo(p, Rect.Bottom);
    }
  };
  // The circle's diameter equals the area's width across the stem, and it starts FCircleOffset
  // away from the box edge.
  auto circle = [&]() {
    const int k = FCircleOffset;
    switch (Direction) {
      case TSide::Top: {
        const int w = Rect.Right - Rect.Left;
        c->Ellipse(Rect.Left, Rect.Bottom - k - w, Rect.Right, Rect.Bottom - k);
        break;
      }
      case TSide::Bottom: {
        const int w = Rect.Right - Rect.Left;
        c->Ellipse(Rect.Left, Rect.Top + k, Rect.Right, Rect.Top + k + w);
        break;
      }
      case TSide::Right: {
        const int w = Rect.Bottom - Rect.Top;
        c->Ellipse(Rect.Left + k, Rect.Top, Rect.Left + k + w, Rect.Bottom);
        break;
      }
      default: {
        const int w = Rect.Bottom - Rect.Top;
        c->Ellipse(Rect.Right - k - w, Rect.Top, Rect.Right - k, Rect.Bottom);
        break;
      }
    }
  };
  // Two lines from the area's corners at the box edge meet on the stem FFootOffset away from it.
  auto foot = [&]() {
    const int edge = at(0), toe = at(FFootOffset);
    if (vertical) {
      c->MoveTo(Rect.Left, edge);
      c->LineTo(stemX, toe);
      c->MoveTo(Rect.Right - 1, edge);
      c->LineTo(stemX, toe);
    } else {
      c->MoveTo(edge, Rect.Top);
      c->LineTo(toe, stemY);
      c->MoveTo(edge, Rect.Bottom - 1);
      c->LineTo(toe, stemY);
    }
  };
  auto arrow = [&]() {
    // The tip touches the box edge, and the base lies FArrowOffset outward, spanning the whole
    // area width.
    const int tip = at(0), base = at(FArrowOffset);
    if (vertical)
      c->Polygon({{stemX, tip}, {Rect.Left, base}, {Rect.Right - 1, base}});
    else
      c->Polygon({{tip, stemY}, {base, Rect.Top}, {base, Rect.Bottom - 1}});
  };

  switch (EndSymbol(FRelationKind, BaseConclusion)) {
    case TEndSymbol::ZeroOne:
      bar(FBarOffset);
      circle();
      break;
    case TEndSymbol::OneOne:
      bar(FBarOffset);
      bar(FSecondBarOffset);
      break;
    case TEndSymbol::ZeroMany:
      foot();
      circle();
      break;
    case TEndSymbol::OneMany:
      foot();
      bar(FSecondBarOffset);
      break;
    case TEndSymbol::Arrow: arrow(); break;
    case TEndSymbol::Nothing: c->SetPixel(Rect.Left, Rect.Top, c->Pen()->Color()); break;
    case TEndSymbol::StemOnly: break;
  }
}

TRelation::TRoute TRelation::CurrentRoute() const {
  // The route as stored on the control, in the same form RouteBetween returns.
  TRoute route;
  route.Bounds = BoundsRect();
  route.BaseConclusionRect = FBaseConclusionRect;
  route.TargetConclusionRect = FTargetConclusionRect;
  route.BaseSide = FBaseSide;
  route.TargetSide = FTargetSide;
  route.Shape = FRouteShape;
  route.Routed = FRouted;
  return route;
}

void TRelation::RouteEnds(ui::TPoint& BaseEnd, ui::TPoint& TargetEnd) const {
  RouteEnds(CurrentRoute(), BaseEnd, TargetEnd);
}

void TRelation::RouteEnds(const TRoute& Route, ui::TPoint& BaseEnd, ui::TPoint& TargetEnd) const {
  // Without a stem, StemEnd gives the area's first pixel, matching MyDrawConclusion for rkNone.
  const bool stem = FRelationKind != rkNone;
  const ui::TRect& r = Route.Bounds;
  BaseEnd = StemEnd(Route.BaseConclusionRect, Route.BaseSide, stem);
  TargetEnd = StemEnd(Route.TargetConclusionRect, Route.TargetSide, stem);
  // A loop's ends lie on the box, not on the far edge of the bounds, so they are not clamped.
  if (!FSelfRelation) {
    ClampToBounds(BaseEnd, r.Width(), r.Height());
    ClampToBounds(TargetEnd, r.Width(), r.Height());
  }
  // Turns the ends from bounds-relative coordinates into desktop coordinates.
  BaseEnd = ui::TPoint{BaseEnd.x + r.Left, BaseEnd.y + r.Top};
  TargetEnd = ui::TPoint{TargetEnd.x + r.Left, TargetEnd.y + r.Top};
}

void TRelation::DrawRoute(ui::TCanvas* Canvas, int X0, int Y0, int W, int H, const ui::TRect& BaseRect,
                          const ui::TRect& TargetRect, ui::TPoint& BaseEnd, ui::TPoint& TargetEnd,
                          const ui::TRect* Shown, int Margin) {
  ui::TCanvas* c = Canvas;
  // A user hook draws where it likes and says itself where the line goes on.
  const bool ownSymbols = !(FOnDrawConclusion && FRelationKind == rkUserDefined);
  auto drawEnd = [&](const ui::TRect& Rect, bool Base, TSide Side, int& X, int& Y) {
    // A symbol area outside the shown sheet is not drawn, but its stem end is still computed so
    // the line can be drawn.
    if (ownSymbols && Shown && !Meets(Rect, *Shown, Margin)) {
      const ui::TPoint end = StemEnd(Rect, Side, FRelationKind != rkNone);
      X = end.x;
      Y = end.y;
      return;
    }
    DrawConclusion(Rect, c, Base, Side, X, Y);
  };
  int bx, by, tx, ty;
  drawEnd(BaseRect, true, FBaseSide, bx, by);
  drawEnd(TargetRect, false, FTargetSide, tx, ty);
  // A straight line: both ends are kept inside the W x H drawing area starting at (X0, Y0).
  if (!FSelfRelation) {
    auto clamp = [&](int& x, int& y) {
      ui::TPoint p{x - X0, y - Y0};
      ClampToBounds(p, W, H);
      x = p.x + X0;
      y = p.y + Y0;
    };
    clamp(bx, by);
    clamp(tx, ty);
    c->MoveTo(bx, by);
    c->LineTo(tx, ty);
    // The target's own pixel is set only when it can appear on the sheet.
    if (!Shown || Meets(ui::Rect(tx, ty, tx + 1, ty + 1), *Shown, Margin))
      c->SetPixel(tx, ty, c->Pen()->Color());
  } else {
    c->MoveTo(bx, by);
    // A loop follows the corners of its shape, kept inside the drawing area.
    for (const ui::TPoint& p :
         LoopCorners(FRouteShape, FBaseSide, bx, by, tx, ty, X0, Y0, X0 + W - 1, Y0 + H - 1))
      c->LineTo(p.x, p.y);
    if (FTargetSide == TSide::Bottom)
      c->LineTo(tx, ty - 1);
    else if (FTargetSide == TSide::Right)
      c->LineTo(tx - 1, ty);
    else
      c->LineTo(tx, ty);
  }
  BaseEnd = ui::TPoint{bx, by};
  TargetEnd = ui::TPoint{tx, ty};
}

void TRelation::Paint() {
  // Placed before the early return, so a line with a missing end also counts as painted.
  FPainted = true;
  ui::TCanvas* c = CanvasWithOwnTools();
  if (!FBase || !FTarget) {
    TLine::Paint(); // the placeholder of a line with an end missing
    return;
  }
  ui::TPoint b, t;
  DrawRoute(c, 0, 0, Width(), Height(), FBaseConclusionRect, FTargetConclusionRect, b, t);
  // Stored in desktop coordinates for IsClickAcceptable and the label.
  FPaintedBaseEnd = ui::TPoint{b.x + Left(), b.y + Top()};
  FPaintedTargetEnd = ui::TPoint{t.x + Left(), t.y + Top()};
  ChangePositionOfMainLabel();
}

bool TRelation::MayPrintIn(const ui::TRect& Area) const {
  // A loop, or a relation with a missing end, is always printed.
  if (!FBase || !FTarget || FSelfRelation) return true;
  // Both ends' rectangles, widened and moved onto the desktop; the hull of their corners
  // holds every pixel of the ends and of the line between them.
  constexpr long long Margin = PrintMargin;
  struct TPoint2 {
    long long x, y;
  };
  std::array<TPoint2, 8> p;
  size_t n = 0;
  for (const ui::TRect* r : {&FBaseConclusionRect, &FTargetConclusionRect}) {
    const long long l = static_cast<long long>(Left()) + std::min(r->Left, r->Right) - Margin;
    const long long t = static_cast<long long>(Top()) + std::min(r->Top, r->Bottom) - Margin;
    const long long rr = static_cast<long long>(Left()) + std::max(r->Left, r->Right) + Margin;
    const long long b = static_cast<long long>(Top()) + std::max(r->Top, r->Bottom) + Margin;
    for (const TPoint2& q : {TPoint2{l, t}, TPoint2{rr, t}, TPoint2{rr, b}, TPoint2{l, b}}) p[n++] = q;
  }
  const long long al = Area.Left, at = Area.Top, ar = Area.Right, ab = Area.Bottom;
  // Apart along x or y.
  long long minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (const TPoint2& q : p) {
    minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
  }
  // Quick rejection when the bounding boxes do not overlap.
  if (maxX < al || minX > ar || maxY < at || minY > ab) return false;
  // Apart along the normal of an edge of the hull (the monotone chain of the corners).
  std::sort(p.begin(), p.end(),
            [](const TPoint2& a, const TPoint2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  auto cross = [](const TPoint2& o, const TPoint2& a, const TPoint2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  std::array<TPoint2, 16> hull;
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
    hull[k++] = p[i];
  }
  // Upper hull; lower stops the pop from eating into the lower hull.
  for (size_t i = p.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
    hull[k++] = p[i];
  }
  // The chain ends with the first point again, so the last entry is left out.
  const size_t hullSize = k > 0 ? k - 1 : 0;
  const TPoint2 corners[] = {{al, at}, {ar, at}, {ar, ab}, {al, ab}};
  for (size_t i = 0; i < hullSize; ++i) {
    const TPoint2& a = hull[i];
    const TPoint2& b = hull[(i + 1) % hullSize];
    // Normal of the edge from a to b. Projecting the hull and the area's corners onto it shows
    // whether they lie apart; if no axis separates them, they overlap.
    const long long nx = a.y - b.y, ny = b.x - a.x;
    long long hullMin = nx * a.x + ny * a.y, hullMax = hullMin;
    for (size_t j = 0; j < hullSize; ++j) {
      const TPoint2& q = hull[j];
      const long long d = nx * q.x + ny * q.y;
      hullMin = std::min(hullMin, d), hullMax = std::max(hullMax, d);
    }
    long long areaMin = nx * corners[0].x + ny * corners[0].y, areaMax = areaMin;
    for (const TPoint2& c : corners) {
      const long long d = nx * c.x + ny * c.y;
      areaMin = std::min(areaMin, d), areaMax = std::max(areaMax, d);
    }
    // A gap on this axis means the hull and the sheet cannot meet.
    if (areaMax < hullMin || areaMin > hullMax) return false;
  }
  return true;
}

void TRelation::PaintSelfToPrintCanvas(const int MulX, const int MulY, const int DivX, const int DivY,
                                       const int X, const int Y, ui::TCanvas* Canvas) {
  if (!Canvas || !FBase || !FTarget) return;
  // The bounds scale with truncating division, while the areas below round half to even.
  const int w = Width() * MulX / DivX, h = Height() * MulY / DivY;
  const int x0 = X * MulX / DivX, y0 = Y * MulY / DivY;
  SetPrintTools(Canvas, ui::clWhite);

  auto sx = [&](int v) { return RoundHalfEven(v, MulX, DivX); };
  auto sy = [&](int v) { return RoundHalfEven(v, MulY, DivY); };
  auto area = [&](const ui::TRect& r) {
    return ui::Rect(sx(r.Left) + x0, sy(r.Top) + y0, sx(r.Right) + x0, sy(r.Bottom) + y0);
  };
  // Symbol offsets are scaled to the printer while drawing. Example: an offset of 5 at 3/2 prints
  // as 8. The guard brings back the defaults even if drawing throws.
  FBarOffset = sx(DefBarOffset);
  FSecondBarOffset = sx(DefSecondBarOffset);
  FCircleOffset = sx(DefCircleOffset);
  FFootOffset = sx(DefFootOffset);
  FArrowOffset = sx(DefArrowOffset);
  const ui::TScopeGuard restore([this] {
    FBarOffset = DefBarOffset;
    FSecondBarOffset = DefSecondBarOffset;
    FCircleOffset = DefCircleOffset;
    FFootOffset = DefFootOffset;
    FArrowOffset = DefArrowOffset;
  });
  // Only the ends that can mark the sheet are drawn: a long relation crosses many sheets.
  const std::optional<ui::TRect>& shown = Canvas->ShownArea();
  // The larger of the two scaled margins, so a pen stroke that reaches past an area on either axis
  // still counts.
  const int margin = std::max(sx(PrintMargin), sy(PrintMargin));
  ui::TPoint b, t;
  DrawRoute(Canvas, x0, y0, w, h, area(FBaseConclusionRect), area(FTargetConclusionRect), b, t,
            shown ? &*shown : nullptr, margin);
}

bool TRelation::IsClickAcceptable(const int X, const int Y) {
  const ui::TPoint own{X - Left(), Y - Top()};
  // A click inside either symbol area hits, before any distance test.
  if (ui::PtInRect(FBaseConclusionRect, own) || ui::PtInRect(FTargetConclusionRect, own)) return true;
  const int tol = Tolerance();

  if (FSelfRelation) {
    if (!IsLoopShape(FRouteShape)) RaiseBadShape("IsClickAcceptable()");
    // The loop is tested segment by segment from the painted ends through its corners.
    const ui::TPoint b = FPaintedBaseEnd, t = FPaintedTargetEnd;
    std::vector<ui::TPoint> path{b};
    for (const ui::TPoint& p : LoopCorners(FRouteShape, FBaseSide, b.x, b.y, t.x, t.y, Left(), Top(),
                                           Left() + Width() - 1, Top() + Height() - 1))
      path.push_back(p);
    path.push_back(t);
    for (size_t i = 0; i + 1 < path.size(); ++i)
      if (NearOrthogonalSegment(path[i], path[i + 1], X, Y, tol)) return true;
    return false;
  }

  // Distance from the click to the drawn segment (never to its extension beyond the ends).
  const ui::TPoint p1 = FPaintedBaseEnd, p2 = FPaintedTargetEnd;
  // A line of zero length would divide by zero below and never hits.
  if (p1 == p2) return false;
  const int64_t dx = p2.x - p1.x, dy = p2.y - p1.y;
  const int64_t ux = X - p1.x, uy = Y - p1.y;
  // t is the click's position along the segment. Example: ends (0, 0) and (10, 0) with a click at
  // (5, 3) give t 0.5 and distance 30 / 10 = 3.
  const double t = static_cast<double>(ux * dx + uy * dy) / static_cast<double>(dx * dx + dy * dy);
  double distance;
  // Beyond the ends, the nearer end counts. Example: (13, 4) against (10, 0) gives distance 5.
  if (t < 0 || t > 1) {
    const double d1 = std::hypot(static_cast<double>(ux), static_cast<double>(uy));
    const double d2 = std::hypot(static_cast<double>(X - p2.x), static_cast<double>(Y - p2.y));
    distance = std::min(d1, d2);
  } else {
    distance =
        std::fabs(static_cast<double>(dy * ux - dx * uy)) / std::sqrt(static_cast<double>(dx * dx + dy * dy));
  }
  return distance <= tol;
}

void TRelation::RaiseBadShape(const char* Operation) const {
  RaiseDiagramError(geBadNuberOfSelfRelation, emDiagram,
                    QString::asprintf(gaBadNuberOfSelfRelation, Name().toUtf8().constData(), Operation));
}

void TRelation::ChangePositionOfMainLabel() {
  if (!FMainLabel) return;
  const int w = FMainLabel->Width(), h = FMainLabel->Height();
  // A straight relation ignores the box argument, so an empty rectangle is passed.
  const ui::TPoint at = LabelPlace(CurrentRoute(), FSelfRelation ? FBase->BoundsRect() : ui::TRect{}, w, h);
  // SetBounds runs only when the place changes.
  if (at.x != FMainLabel->Left() || at.y != FMainLabel->Top()) FMainLabel->SetBounds(at.x, at.y, w, h);
}

ui::TPoint TRelation::MainLabelPlaceAtFull(const ui::TRect& BaseBox, const ui::TRect& TargetBox,
                                           const ui::TPoint& BaseAnchor, const ui::TPoint& TargetAnchor,
                                           const ui::TPoint& LabelSize) const {
  // Routes with the default symbol sizes, giving the label's place at 100 % from the given boxes
  // without changing the control.
  const TRoute route = RouteBetween(BaseBox, TargetBox, BaseAnchor, TargetAnchor,
                                    AreasFor(DefConclusionLength, DefConclusionWidth));
  return LabelPlace(route, BaseBox, LabelSize.x, LabelSize.y);
}

ui::TPoint TRelation::LabelPlace(const TRoute& Route, const ui::TRect& Box, const int W, const int H) const {
  const int w = W, h = H;
  const ui::TRect& r = Route.Bounds;
  const int RL = r.Left, RT = r.Top, RR = r.Right, RB = r.Bottom;
  int X = 0, Y = 0;
  if (!FSelfRelation) {
    // The middle of the line as the route draws it, painted or not, so that the label stands
    // where the same boxes put it whatever was shown before.
    if (Route.Routed) {
      ui::TPoint a, b;
      RouteEnds(Route, a, b);
      // Example: ends (10, 20) and (110, 60) with a label of 40 x 10 give (40, 35).
      X = std::min(a.x, b.x) + std::abs(b.x - a.x) / 2 - w / 2;
      Y = std::min(a.y, b.y) + std::abs(b.y - a.y) / 2 - h / 2;
    } else {
      // Without a route, the label is centred in the bounds.
      X = RL + (r.Width() - w) / 2;
      Y = RT + (r.Height() - h) / 2;
    }
  } else {
    const int BL = Box.Left, BT = Box.Top, BR = Box.Right, BB = Box.Bottom;
    // Gap in pixels between the label and the box.
    const int m = 3;
    if (!IsLoopShape(Route.Shape)) RaiseBadShape("ChangePositionOfMainLabel()");
    // Centred on its place on the loop, then moved sideways (or, in the middle of the top
    // or bottom line, up or down) clear of the box.
    switch (LoopShapeInfo(Route.Shape).Label) {
      case TLoopLabel::Top:
        X = RL + r.Width() / 2 - w / 2;
        Y = RT - h / 2;
        // The label is lifted above the box's top when it would reach it.
        if (Y + h >= BT) Y = BT - h - m;
        break;
      case TLoopLabel::Right:
        X = RR - w / 2;
        Y = RT + r.Height() / 2 - h / 2;
        if (X < BR) X = BR + m;
        break;
      case TLoopLabel::Bottom:
        X = RL + r.Width() / 2 - w / 2;
        Y = RB - h / 2;
        if (Y <= BB) Y = BB + m;
        break;
      case TLoopLabel::Left:
        X = RL - w / 2;
        Y = RT + r.Height() / 2 - h / 2;
        if (X + w >= BL) X = BL - w - m;
        break;
      case TLoopLabel::TopRight:
        X = RR - w / 2;
        Y = RT - h / 2;
        // The label moves right of the box only when it would overlap both the box's right edge
        // and its top.
        if (BR >= X && Y + h >= BT) X = BR + m;
        break;
      case TLoopLabel::BottomRight:
        X = RR - w / 2;
        Y = RB - h / 2;
        if (BR >= X && BB >= Y) X = BR + m;
        break;
      case TLoopLabel::BottomLeft:
        X = RL - w / 2;
        Y = RB - h / 2;
        if (X + w >= BL && BB >= Y) X = BL - w - m;
        break;
      case TLoopLabel::TopLeft:
        X = RL - w / 2;
        Y = RT - h / 2;
        if (X + w >= BL && Y + h >= BT) X = BL - w - m;
        break;
    }
  }
  return ui::TPoint{X, Y};
}
