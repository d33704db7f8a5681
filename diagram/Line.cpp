/*
 * Keeps a line routed between two boxes. Setting an end registers the line in that box's slots and
 * asks the box for a removal notice. Anchors are held inside the boxes, and the control's bounds
 * span both anchor points, with FFalling choosing which diagonal is painted. While zoomed, the
 * anchors are scaled and the ratio is kept in lowest terms. ChangeScale sets FZooming, so clamping
 * waits for AdjustAfterScaling. AdjustScaling brings back the 100 % anchors, which FollowAnchors
 * derives only from anchors moved since the zoom placed them.
 */
#include "diagram/Line.h"

#include "diagram/Geometry.h"
#include "diagram/Rectangle.h"
#include "ui/Desktop.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numeric>

namespace {

// An anchor coordinate is at least 2 and lies inside its box along that side (with no box
// known, any coordinate of at least 2 is taken).
bool AnchorFits(int Value, const TRectangle* Box, bool AlongWidth) {
  // Example with a box 100 wide: 2 and 99 are accepted, while 1 and 100 are rejected.
  return Value >= 2 && !(Box && Value >= (AlongWidth ? Box->Width() : Box->Height()));
}

} // namespace

// Keeps the current position and starts at 50 x 50 until both ends set the route.
TLine::TLine(ui::TComponent* Owner) : TMorvikGraphic(Owner) { SetBounds(Left(), Top(), 50, 50); }

TLine::~TLine() {
  if (FBase) FBase->RemoveLine(this, FBaseSlot);
  if (FTarget) FTarget->RemoveLine(this, FTargetSlot);
  FBase = nullptr;
  FTarget = nullptr;
}

// The old box is released with its own slot before FBase changes. A self relation holds only when
// both ends are the same non-null box.
void TLine::SetBase(TRectangle* Value) {
  if (FBase) FBase->RemoveLine(this, FBaseSlot);
  FBase = Value;
  FSelfRelation = FTarget != nullptr && FTarget == Value;
  if (Value) {
    Value->FreeNotification(this);
    CoordinateBaseXY();
    FBaseSlot = Value->InsertLine(this);
    if (FSelfRelation) SetSelfRelation();
  }
  TryRepaint();
  BaseChanged();
}

void TLine::SetTarget(TRectangle* Value) {
  if (FTarget) FTarget->RemoveLine(this, FTargetSlot);
  FTarget = Value;
  FSelfRelation = FBase != nullptr && FBase == Value;
  if (Value) {
    Value->FreeNotification(this);
    CoordinateTargetXY();
    FTargetSlot = Value->InsertLine(this);
    if (FSelfRelation) SetSelfRelation();
  }
  TryRepaint();
  TargetChanged();
}

// An equal or unfitting value is dropped silently, with no repaint.
void TLine::StoreAnchor(int& Field, int Value, const TRectangle* Box, bool AlongWidth) {
  if (Value == Field || !AnchorFits(Value, Box, AlongWidth)) return;
  Field = Value;
  TryRepaint();
}

void TLine::SetBaseX(const int Value) { StoreAnchor(FBaseX, Value, FBase, true); }

void TLine::SetBaseY(const int Value) { StoreAnchor(FBaseY, Value, FBase, false); }

void TLine::SetTargetX(const int Value) { StoreAnchor(FTargetX, Value, FTarget, true); }

void TLine::SetTargetY(const int Value) { StoreAnchor(FTargetY, Value, FTarget, false); }

void TLine::SetBaseXY(const int X, const int Y) {
  // Both coordinates must fit, otherwise neither is stored.
  if ((X == FBaseX && Y == FBaseY) || !AnchorFits(X, FBase, true) || !AnchorFits(Y, FBase, false)) return;
  FBaseX = X;
  FBaseY = Y;
  TryRepaint();
}

void TLine::SetTargetXY(const int X, const int Y) {
  if ((X == FTargetX && Y == FTargetY) || !AnchorFits(X, FTarget, true) || !AnchorFits(Y, FTarget, false))
    return;
  FTargetX = X;
  FTargetY = Y;
  TryRepaint();
}

// Skips AnchorFits, so a value below 2 stays; only values past the box's far edge are clamped.
void TLine::RestoreAnchors(int BaseX, int BaseY, int TargetX, int TargetY) {
  FBaseX = BaseX;
  FBaseY = BaseY;
  FTargetX = TargetX;
  FTargetY = TargetY;
  CoordinateBaseXY();
  CoordinateTargetXY();
  TryRepaint();
}

// Negative values are ignored. No repaint follows, since only the hit test reads the tolerance.
void TLine::SetTolerance(const int Value) {
  if (Value == FTolerance || Value < 0) return;
  FTolerance = Value;
}

// Example: a box of 120 x 60 gives the anchor (60, 30). This bypasses AnchorFits.
void TLine::CenterAnchorsInEntities() {
  if (!FBase || !FTarget) return;
  FBaseX = FBase->Width() / 2;
  FBaseY = FBase->Height() / 2;
  FTargetX = FTarget->Width() / 2;
  FTargetY = FTarget->Height() / 2;
  TryRepaint();
}

// Clamps only from above: with a width of 80, an anchor x of 95 becomes 79. The box's size is
// noted first, so a shrink at a zoom is reported.
void TLine::CoordinateBaseXY() {
  if (!FBase) return;
  NoteBoxSize(FBase, FBaseSize);
  const ui::TPoint was = ui::Point(FBaseX, FBaseY);
  if (FBaseX >= FBase->Width()) FBaseX = FBase->Width() - 1;
  if (FBaseY >= FBase->Height()) FBaseY = FBase->Height() - 1;
  KeepNaturalAnchor(was, FZoomedBase, ui::Point(FBaseX, FBaseY));
}

void TLine::CoordinateTargetXY() {
  if (!FTarget) return;
  NoteBoxSize(FTarget, FTargetSize);
  const ui::TPoint was = ui::Point(FTargetX, FTargetY);
  if (FTargetX >= FTarget->Width()) FTargetX = FTarget->Width() - 1;
  if (FTargetY >= FTarget->Height()) FTargetY = FTarget->Height() - 1;
  KeepNaturalAnchor(was, FZoomedTarget, ui::Point(FTargetX, FTargetY));
}

// FZoomM != FZoomD means a zoom other than 100 %, because the ratio is kept in lowest terms.
void TLine::KeepNaturalAnchor(const ui::TPoint& Was, ui::TPoint& Zoomed, const ui::TPoint& Held) {
  // A zoomed anchor the zoom placed, held inside a box that shrank: its place at 100 % stays,
  // to be held inside the box there (taken from the zoom, it would lose the zoom's rounding).
  if (FZoomM != FZoomD && Was == Zoomed && Held != Was) Zoomed = Held;
}

// Only a parent that implements TAnchorWatch is told; otherwise nothing happens.
void TLine::NoteBoxSize(const TRectangle* Box, ui::TPoint& Seen) {
  const ui::TPoint size = ui::Point(Box->Width(), Box->Height());
  const bool shrank = size.x < Seen.x || size.y < Seen.y;
  Seen = size;
  // A box that shrank at a zoom may hold the anchor at 100 % where the zoom shows no hold.
  if (shrank && FZoomM != FZoomD)
    if (auto* watch = dynamic_cast<TAnchorWatch*>(Parent())) watch->BoxShrankAtZoom(this);
}

void TLine::MySelect() { RepaintLook(); }

// Falling when one coordinate grows while the other shrinks. Example: base (10, 10) and target
// (30, 5) give a falling line.
void TLine::CountCoordinate() {
  const int bx = FBase->Left() + FBaseX, by = FBase->Top() + FBaseY;
  const int tx = FTarget->Left() + FTargetX, ty = FTarget->Top() + FTargetY;
  FMinX = std::min(bx, tx);
  FMaxX = std::max(bx, tx);
  FMinY = std::min(by, ty);
  FMaxY = std::max(by, ty);
  FFalling = !((ty >= by && tx >= bx) || (ty < by && tx < bx));
}

// The +1 counts both ends, so two anchors on one column give a width of 1.
void TLine::CountNewSize() { SetBounds(FMinX, FMinY, FMaxX - FMinX + 1, FMaxY - FMinY + 1); }

// While zooming, the boxes may not be scaled yet, so anchors are not clamped to them.
void TLine::TryRepaint() {
  if (FBase && FTarget) {
    if (!FZooming) {
      CoordinateBaseXY();
      CoordinateTargetXY();
    }
    CountCoordinate();
    CountNewSize();
  }
  Invalidate();
}

// Measures the distance to the control's painted diagonal using a cross product. Example: an 11 x
// 11 non-falling line with the click at (5, 5) inside it gives a numerator of 0, which is a hit.
bool TLine::IsClickAcceptable(const int X, const int Y) {
  const long long u = X - Left(), v = Y - Top();
  const long long w = Width(), h = Height();
  if (w <= 1 && h <= 1) {
    // Both anchors on one pixel: hit only within the tolerance around it.
    const double d = std::sqrt(static_cast<double>(u * u + v * v));
    return d <= FTolerance;
  }
  // Clicks beyond the control's bounds miss, even when they are within the tolerance.
  if (X < Left() || X >= Left() + Width() || Y < Top() || Y >= Top() + Height()) return false;
  const double denominator = std::sqrt(static_cast<double>((h - 1) * (h - 1) + (1 - w) * (1 - w)));
  long long numerator;
  if (!FFalling)
    numerator = u * (h - 1) + v * (1 - w);
  else
    numerator = u * (h - 1) + (v - h + 1) * (w - 1);
  const double distance = static_cast<double>(std::llabs(numerator)) / denominator;
  return FTolerance >= distance;
}

// Rounds Value * D / M half away from zero, with a floor of 1. Example at 3/2: a value of 31 gives
// 127 / 6 = 21.
void TLine::FollowAnchors() {
  auto natural = [this](int Value) {
    const long long v = Value * FZoomD;
    const long long n = (2 * v + (v < 0 ? -FZoomM : FZoomM)) / (2 * FZoomM);
    return static_cast<int>(std::clamp<long long>(n, 1, std::numeric_limits<int>::max()));
  };
  // Unmoved anchors keep their stored 100 % value, so zoom rounding cannot drift into it.
  if (ui::Point(FBaseX, FBaseY) != FZoomedBase) FNaturalBase = ui::Point(natural(FBaseX), natural(FBaseY));
  if (ui::Point(FTargetX, FTargetY) != FZoomedTarget)
    FNaturalTarget = ui::Point(natural(FTargetX), natural(FTargetY));
}

void TLine::NoteZoomedAnchors() {
  FZoomedBase = ui::Point(FBaseX, FBaseY);
  FZoomedTarget = ui::Point(FTargetX, FTargetY);
}

// FollowAnchors runs before the ratio changes, so moved anchors are converted with the zoom they
// were placed at.
void TLine::ChangeScale(int M, int D) {
  ZoomStarted();
  TMorvikGraphic::ChangeScale(M, D);
  FollowAnchors();
  ScaleZoomRatio(FZoomM, FZoomD, M, D);
  FBaseX = ScaleNeverZero(FBaseX, M, D);
  FBaseY = ScaleNeverZero(FBaseY, M, D);
  FTargetX = ScaleNeverZero(FTargetX, M, D);
  FTargetY = ScaleNeverZero(FTargetY, M, D);
  NoteZoomedAnchors();
}

// The boxes now have their scaled sizes, so anchors are clamped to them again.
void TLine::AdjustAfterScaling() {
  FZooming = false;
  TryRepaint();
  NoteZoomedAnchors();
}

// The ratio is reset before TryRepaint, so KeepNaturalAnchor and NoteBoxSize see 100 %.
void TLine::AdjustScaling(const int FontSize) {
  FollowAnchors();
  FZoomM = FZoomD = 1;
  FBaseX = FNaturalBase.x;
  FBaseY = FNaturalBase.y;
  FTargetX = FNaturalTarget.x;
  FTargetY = FNaturalTarget.y;
  FZooming = false;
  TryRepaint();
  // At 100 % the anchors are what they are, held inside their boxes there.
  FNaturalBase = ui::Point(FBaseX, FBaseY);
  FNaturalTarget = ui::Point(FTargetX, FTargetY);
  NoteZoomedAnchors();
}

// Without both ends, a frame with both diagonals is drawn.
void TLine::Paint() {
  const int w = Width(), h = Height();
  if (FBase && FTarget) {
    if (!FFalling)
      Line(0, 0, w - 1, h - 1);
    else
      Line(w - 1, 0, 0, h - 1);
    return;
  }
  ui::TCanvas* c = Canvas();
  c->Polyline({{0, 0}, {w - 1, 0}, {w - 1, h - 1}, {0, h - 1}, {0, 0}});
  c->LineTo(w - 1, h - 1);
  Line(w - 1, 0, 0, h - 1);
}

// A departing box is only forgotten; RemoveLine is not called on it.
void TLine::Notification(ui::TComponent* AComponent, ui::TOperation Operation) {
  TMorvikGraphic::Notification(AComponent, Operation);
  if (Operation != ui::TOperation::opRemove) return;
  bool changed = false;
  if (FBase && static_cast<ui::TComponent*>(FBase) == AComponent) {
    FBase = nullptr;
    changed = true;
  }
  if (FTarget && static_cast<ui::TComponent*>(FTarget) == AComponent) {
    FTarget = nullptr;
    changed = true;
  }
  if (changed) {
    FSelfRelation = false;
    Invalidate();
  }
}
