/*
 * Implements a diagram box that holds numbered slots for attached lines, at most one entry point,
 * and a font whose height at 100 % is kept apart from the height shown at the current zoom.
 * InsertLine hands out a slot index that stays valid because slots are never compacted, and
 * RemoveLine empties a slot and pulls FFirstFree back. Font changes made from outside reach
 * FollowFontHeight through OnChange, which works out the natural height by undoing the zoom.
 * Scaling code sets the height itself with FScalingFont raised, so its own changes are not read
 * back as user changes. Every move or resize runs MyMoveAndResize, which repaints the lines and
 * the entry point and tells the handles.
 */
#include "diagram/Rectangle.h"

#include "diagram/Errors.h"
#include "diagram/Geometry.h"
#include "diagram/Line.h"
#include "ui/ScopeGuard.h"

#include <algorithm>
#include <limits>
#include <numeric>

// The slot vector starts with ten empty slots and grows ten at a time.
TRectangle::TRectangle(ui::TComponent* Owner) : TMorvikGraphic(Owner), FLines(10, nullptr) {
  FFont.SetName(QStringLiteral("Arial"));
  FFont.SetCharset(238);
  // Equal heights at start mean FollowFontHeight sees no outside change until the font really
  // changes.
  FNaturalFontHeight = FLastFontHeight = FFont.Height();
  // The natural height is updated before the repaint, so a repaint already sees the new natural
  // height.
  FFont.OnChange = [this](ui::TObject* Sender) {
    FollowFontHeight();
    FontChanged(Sender);
  };
  // Keeps the current position and gives the box a default size of 50 x 50.
  SetBounds(Left(), Top(), 50, 50);
  OnResize = [this](ui::TObject* Sender) { MyMoveAndResize(Sender); };
}

// The handlers capture this, so they are detached before the members are destroyed.
TRectangle::~TRectangle() {
  FFont.OnChange = nullptr;
  OnResize = nullptr;
}

int TRectangle::InsertLine(TLine* Line) {
  // The scan starts at FFirstFree, because no slot before it is free. Example: slots [L, L, null,
  // ...] with FFirstFree 2 give index 2, and FFirstFree becomes 3.
  size_t index = FFirstFree;
  while (index < FLines.size() && FLines[index]) ++index;
  // All slots are taken: for example, ten full slots give index 10 and the vector grows to 20.
  if (index == FLines.size()) FLines.resize(index + 10, nullptr);
  FLines[index] = Line;
  ++FLineCount;
  FFirstFree = index + 1;
  return static_cast<int>(index);
}

TLine* TRectangle::GetLine(int Index) const {
  if (Index < 0 || Index >= static_cast<int>(FLines.size()))
    RaiseDiagramError(geLineIndexOutOfBound, emDiagram, QString::fromLatin1(gaLineIndexOutOfBound));
  return FLines[static_cast<size_t>(Index)];
}

void TRectangle::RemoveLine(TLine* Line, int Index) {
  // Only an occupied slot is emptied, so a stale index never lowers the count twice.
  if (Index < 0 || Index >= static_cast<int>(FLines.size()) || !FLines[static_cast<size_t>(Index)]) return;
  FLines[static_cast<size_t>(Index)] = nullptr;
  --FLineCount;
  // Freeing a slot below FFirstFree moves it back, so the next insert reuses the lowest free slot.
  FFirstFree = std::min(FFirstFree, static_cast<size_t>(Index));
}

void TRectangle::FreeAllLines() {
  for (size_t i = 0; i < FLines.size(); ++i) {
    TLine* line = FLines[i];
    if (line) delete line; // its destructor empties its slots here and in the other box
  }
}

void TRectangle::SetEntryPoint(TMorvikGraphic* Value) {
  // Only one entry point may be set at a time; DeleteEntryPoint or its removal must clear the old
  // one first.
  if (FEntryPoint)
    RaiseDiagramError(geEntryPointIsStillDefined, emDiagram, QString::fromLatin1(gaEntryPointIsStillDefined));
  if (!Value || !Value->IsEntryPoint())
    RaiseDiagramError(geBadTypeOfEntryPoint, emDiagram, QString::fromLatin1(gaBadTypeOfEntryPoint));
  FEntryPoint = Value;
  // Registers for removal notice, so Notification clears FEntryPoint when the entry point is
  // destroyed.
  Value->FreeNotification(this);
}

void TRectangle::DeleteEntryPoint() { FEntryPoint = nullptr; }

void TRectangle::SetFont(const ui::TFont* Value) {
  // A null Value changes nothing, but the box is still invalidated.
  if (Value) FFont.Assign(Value);
  Invalidate();
}

bool TRectangle::IsInRect(const ui::TRect& Rect) {
  ui::TRect out;
  // Any overlap with Rect counts, not only full containment.
  return ui::IntersectRect(out, BoundsRect(), Rect);
}

void TRectangle::MySelect() { RepaintLook(); }

void TRectangle::NaturalFont(ui::TFont* Out) const {
  Out->Assign(&FFont);
  Out->SetHeight(FNaturalFontHeight);
}

void TRectangle::SetNaturalFont(const ui::TFont* Value) {
  if (!Value) return;
  ui::TFont font;
  font.Assign(Value);
  // The copy is scaled to the zoom's height, while FNaturalFontHeight takes Value's own, unscaled
  // height.
  font.SetHeight(FontHeightAtZoom(font.Height()));
  FNaturalFontHeight = Value->Height();
  {
    // The height set is the zoom's own, not a font chosen at the zoom.
    FScalingFont = true;
    // The guard lowers the flag and records the shown height even if the assignment throws, so
    // later outside changes are still followed.
    const ui::TScopeGuard restore([this] {
      FScalingFont = false;
      FLastFontHeight = FFont.Height();
    });
    FFont.Assign(&font);
  }
  Invalidate();
}

void TRectangle::Assign(const ui::TPersistent* Source) {
  TMorvikGraphic::Assign(Source);
  // Takes Source's font at its natural height, so Source's zoom does not carry over into this
  // element.
  if (const auto* src = dynamic_cast<const TRectangle*>(Source)) {
    ui::TFont natural;
    src->NaturalFont(&natural);
    SetNaturalFont(&natural);
  }
}

void TRectangle::ChangeScale(int M, int D) {
  // The lines are told before the base class moves the box, so they can keep their anchors through
  // the scale.
  for (TLine* line : FLines)
    if (line) line->ZoomStarted();
  TMorvikGraphic::ChangeScale(M, D);
}

void TRectangle::ScaleTo(int M, int D, int AWidth, int AHeight) {
  for (TLine* line : FLines)
    if (line) line->ZoomStarted();
  // Position is scaled by M / D, while the size is taken as given, in a single SetBounds.
  SetBounds(ui::MulDiv(Left(), M, D), ui::MulDiv(Top(), M, D), AWidth, AHeight);
}

void TRectangle::AdjustScaling(const int FontSize) {
  // Resets the zoom to 100 %. A positive FontSize becomes the new natural size; otherwise the
  // stored natural height is restored exactly.
  FZoomM = FZoomD = 1;
  if (FontSize > 0) {
    FFont.SetSize(FontSize);
    FNaturalFontHeight = FLastFontHeight = FFont.Height();
  } else {
    SetScaledFontHeight(FNaturalFontHeight);
  }
}

void TRectangle::FollowFontHeight() {
  if (FScalingFont || FFont.Height() == FLastFontHeight) return;
  // A font set from outside: at 100 % it is the natural height, while zoomed the height it
  // would have at 100 %.
  FLastFontHeight = FFont.Height();
  // Divides by the zoom M / D and rounds half away from zero. Example: zoom 2/1 and height 11 give
  // (22 + 2) / 4 = 6; zoom 1/2 and height -9 give (-36 - 1) / 2 = -18.
  const long long h = FLastFontHeight * FZoomD;
  const long long natural = (2 * h + (h < 0 ? -FZoomM : FZoomM)) / (2 * FZoomM);
  // Keeps the result in int and never at INT_MIN.
  FNaturalFontHeight = static_cast<int>(
      std::clamp<long long>(natural, std::numeric_limits<int>::min() + 1, std::numeric_limits<int>::max()));
}

void TRectangle::SetScaledFontHeight(int Height) {
  FScalingFont = true;
  // The flag stops FollowFontHeight from treating this change as a user's font; the guard runs
  // even on a throw.
  const ui::TScopeGuard restore([this] {
    FScalingFont = false;
    FLastFontHeight = FFont.Height();
  });
  FFont.SetHeight(Height);
}

void TRectangle::MyMoveAndResize(ui::TObject* Sender) {
  for (size_t i = 0; i < FLines.size(); ++i)
    if (FLines[i]) FLines[i]->TryRepaint();
  if (FEntryPoint) FEntryPoint->TryRepaint();
  // The handles follow the box wherever it went, also when no handle moved it.
  TellHimAboutMyChange();
}

void TRectangle::FontChanged(ui::TObject* Sender) { Invalidate(); }

void TRectangle::Paint() {
  ui::TCanvas* c = CanvasWithOwnTools();
  // The fill leaves out the last row and column, where DrawBorder draws the right and bottom
  // lines.
  c->FillRect(ui::Rect(0, 0, Width() - 1, Height() - 1));
  DrawBorder();
}

ui::TCanvas* TRectangle::CanvasWithOwnTextTools() {
  ui::TCanvas* c = CanvasWithOwnTools();
  c->Font()->Assign(&FFont);
  return c;
}

void TRectangle::SetPrintTextTools(ui::TCanvas* Canvas, const int MulY, const int DivY) const {
  SetPrintTools(Canvas, ui::clWhite);
  Canvas->Font()->Assign(&FFont);
  // Example: height -12 with MulY 5 and DivY 1 prints at -60.
  Canvas->Font()->SetHeight(ui::MulDiv(FFont.Height(), MulY, DivY));
  Canvas->Font()->SetColor(ui::clBlack);
}

int TRectangle::AtZoom(int Value) const {
  // Rounds half up for positive values. Example: Value 5 at zoom 1/2 gives (10 + 2) / 4 = 3.
  return static_cast<int>((Value * FZoomM * 2 + FZoomD) / (2 * FZoomD));
}

bool TRectangle::FitFont(ui::TCanvas* Canvas, const std::function<bool()>& Fits) {
  ui::TFont* font = Canvas->Font();
  // Heights are negative for a character height in pixels; the search keeps the sign.
  const int sign = font->Height() < 0 ? -1 : 1;
  int hi = std::abs(font->Height());
  // The current height is tried first and kept if it fits, even if it is large.
  if (Fits()) return true;
  if (hi <= 1) return false;
  // The largest fitting height lies in [1, hi): halve the range, measuring in each height.
  int lo = 1;
  font->SetHeight(sign);
  // Even one pixel fails: the font is left at that smallest height and false is returned.
  if (!Fits()) return false;
  // Keeps lo fitting and hi failing. Example: height -20 that fits down to 12 tries 10 (fits), 15
  // (fails), 12 (fits), 13 (fails) and ends at -12.
  while (hi - lo > 1) {
    const int mid = lo + (hi - lo) / 2;
    font->SetHeight(sign * mid);
    if (Fits())
      lo = mid;
    else
      hi = mid;
  }
  font->SetHeight(sign * lo);
  return true;
}

int TRectangle::FontHeightAtZoom(int Natural) const {
  if (FZoomM == FZoomD) return Natural;
  // Every zoom goes from 100 % in halving or doubling steps, each scaling the size in points.
  const bool halving = FZoomM == 1;
  long long ratio = halving ? FZoomD : FZoomM;
  // A mixed ratio such as 3/2, or a step count that is not a power of two, is scaled once on the
  // point size.
  if ((!halving && FZoomD != 1) || (ratio & (ratio - 1)) != 0) {
    ui::TFont f;
    f.SetHeight(Natural);
    return ui::TFont::HeightOfSize(ui::MulDiv(f.Size(), static_cast<int>(FZoomM), static_cast<int>(FZoomD)));
  }
  ui::TFont f;
  f.SetHeight(Natural);
  // Example: a ratio of 4 takes two halving steps, each rounding the point size before the next.
  for (; ratio > 1; ratio /= 2)
    f.SetHeight(ui::TFont::HeightOfSize(ui::MulDiv(f.Size(), halving ? 1 : 2, halving ? 2 : 1)));
  return f.Height();
}

ui::TCanvas* TRectangle::CanvasWithNaturalFont() {
  // Uses the plain canvas: only its font is replaced, and the pen and brush stay as they are.
  ui::TCanvas* c = Canvas();
  c->Font()->Assign(&FFont);
  c->Font()->SetHeight(FNaturalFontHeight);
  return c;
}

void TRectangle::ScaleFont(int M, int D) {
  if (M <= 0 || D <= 0) return;
  ScaleZoomRatio(FZoomM, FZoomD, M, D);
  // Back at 100 % the exact natural height is restored, so rounding during the zoom never builds
  // up.
  if (FZoomM == FZoomD) {
    FZoomM = FZoomD = 1;
    SetScaledFontHeight(FNaturalFontHeight);
    return;
  }
  // While zoomed, the current shown size is scaled by this step alone.
  SetScaledFontHeight(ui::TFont::HeightOfSize(ui::MulDiv(FFont.Size(), M, D)));
}

void TRectangle::KeepMinimumSize(int MinWidth, int MinHeight) {
  // Grows each dimension separately and never shrinks the box.
  if (Width() < MinWidth) SetWidth(MinWidth);
  if (Height() < MinHeight) SetHeight(MinHeight);
}

void TRectangle::DrawBorder() {
  ui::TCanvas* c = Canvas();
  const int w = Width(), h = Height();
  c->Pen()->SetColor(ui::clBlack);
  c->Polyline({{0, 0}, {w - 1, 0}, {w - 1, h - 1}, {0, h - 1}, {0, 0}});
  // The bevel is white on the top and left and gray on the bottom and right, and the pen ends
  // black again.
  if (Effect3D()) {
    c->MoveTo(1, h - 2);
    c->Pen()->SetColor(ui::clWhite);
    c->LineTo(1, 1);
    c->LineTo(w - 2, 1);
    c->Pen()->SetColor(ui::clGray);
    c->LineTo(w - 2, h - 2);
    c->LineTo(1, h - 2);
    c->Pen()->SetColor(ui::clBlack);
  }
}

void TRectangle::Notification(ui::TComponent* AComponent, ui::TOperation Operation) {
  TMorvikGraphic::Notification(AComponent, Operation);
  // Clears the entry point only when that component itself is being removed.
  if (Operation == ui::TOperation::opRemove && FEntryPoint &&
      static_cast<ui::TComponent*>(FEntryPoint) == AComponent)
    FEntryPoint = nullptr;
}
