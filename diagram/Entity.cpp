/*
 * Draws an entity box, a rectangle with a caption and, when expanded, one row per attribute (key
 * icon, bold name, property), and keeps the box sized to these texts. Every setter and change
 * notice goes through Store or SetSize, and SetSize sizes an auto-sized box from MeasuredTexts, a
 * cache of text widths that TextsChanged calls precede. ContentSize works from the current metrics
 * at 100 %, but zoomed it works from the default metrics and scales the result with AtZoom. Paint,
 * and the printer path through PaintSelfToPrintCanvas, place texts with PlaceTexts and share
 * DrawRows. ChangeScale holds back SetSize through FScaling until its own steps are done.
 */
#include "diagram/Entity.h"

#include "ui/ImageList.h"
#include "ui/ScopeGuard.h"

#include <algorithm>
#include <optional>

namespace {

// Its height plus kRowGap is the step from one row to the next (Delta), both when measuring and
// when painting.
const QString kDeltaSample = QStringLiteral("Xy\u0160");
// Zoomed, texts keep this far from the box's edges: off the border and the bevel by a pixel.
constexpr int kTextInset = 3;
// Between two rows, below the height of their text, at 100 %.
constexpr int kRowGap = 2;

// Key rows are bold, every other row is not, whatever the entity's own font says.
ui::TFontStyles RowStyle(ui::TFontStyles Regular, const TAttributeRecord& Row) {
  // Any non-zero Value makes a row bold, but DrawRows draws an icon only for Value > 0, so a
  // negative value is bold with no icon.
  return Row.Value != 0 ? (Regular | ui::fsBold) : (Regular & ~ui::fsBold);
}

} // namespace

TEntity::TEntity(ui::TComponent* Owner) : TRectangle(Owner), FAttributes(new TAttributes) {
  Brush()->SetColor(0xC0C0C0);
  SetEffect3D(true);
  // The rows report their changes here, so adding or deleting rows re-measures and resizes the
  // box.
  FAttributes->OnChange = [this](ui::TObject* Sender) { MyOnChangeAttributes(Sender); };
}

// Unhooks the callback that captures this box.
TEntity::~TEntity() { FAttributes->OnChange = nullptr; }

// An equal value returns early, so setting a property to what it holds causes no resize or
// repaint.
template <typename T>
void TEntity::Store(T& Field, const T& Value, bool Repaint) {
  if (Value == Field) return;
  Field = Value;
  SetSize(Repaint);
}

void TEntity::SetCaption(const QString& Value) {
  if (Value == FCaption) return;
  // Called before Store, so that the size Store computes uses the new caption's width rather than
  // a cached one.
  TextsChanged();
  Store(FCaption, Value, true);
}

void TEntity::SetAutoSize(bool Value) { Store(FAutoSize, Value, true); }

void TEntity::SetDrawAll(bool Value) { Store(FDrawAll, Value, true); }

void TEntity::SetDrawProperty(bool Value) { Store(FDrawProperty, Value, true); }

void TEntity::SetEntityType(TEntityType Value) { Store(FEntityType, Value, true); }

void TEntity::SetImages(ui::TImageList* Value) {
  if (Value == FImages) return;
  FImages = Value;
  // FIconRoom is the icon width at 100 %, or -1 for no icons. Zoomed, taking the images away keeps
  // the old room, so PlaceTexts leaves the names where they were.
  if (FImages || !Zoomed()) FIconRoom = FImages ? FImages->Width() : -1;
  // Notification then drops FImages if the image list goes away first.
  if (FImages) FImages->FreeNotification(this);
  SetSize(true);
}

void TEntity::CountNewDelta() {
  ui::TCanvas* c = Canvas();
  // Measures in the entity's own font, so FDelta follows font changes at every paint.
  c->Font()->Assign(Font());
  FDelta = c->TextHeight(kDeltaSample) + kRowGap;
}

TEntity::TTextSizes TEntity::MeasureTexts() { return MeasureTexts(CanvasWithNaturalFont()); }

TEntity::TTextSizes TEntity::MeasureTexts(ui::TCanvas* C) const {
  TTextSizes s;
  s.Delta = C->TextHeight(kDeltaSample) + kRowGap;
  s.CaptionWidth = C->TextWidth(FCaption);
  s.CaptionHeight = C->TextHeight(FCaption);
  // Rows records whether the row widths were taken; MeasuredTexts re-measures once rows are shown
  // after a collapsed measurement.
  s.Rows = FDrawAll;
  if (FDrawAll) {
    const ui::TFontStyles regular = C->Font()->Style();
    for (const TAttributeRecord& r : FAttributes->Items()) {
      C->Font()->SetStyle(RowStyle(regular, r));
      s.NameMax = std::max(s.NameMax, C->TextWidth(r.Name));
      s.PropMax = std::max(s.PropMax, C->TextWidth(r.Property));
    }
    // The canvas font is left with the style it had, since every row set its own.
    C->Font()->SetStyle(regular);
  }
  return s;
}

void TEntity::ContentSize(const TTextSizes& Sizes, int& AWidth, int& AHeight) const {
  if (!Zoomed()) {
    NeededSize(Sizes, FToggleSize, FMargin, FExtraHeight, FImages ? FImages->Width() : -1, FMinWidth,
               FMinHeight, AWidth, AHeight);
    return;
  }
  // Zoomed, the box is its size at 100 % scaled (Sizes are the texts at 100 %); Paint fits
  // the texts into it.
  int w = 0, h = 0;
  NeededSize(Sizes, DefToggleSize, DefMargin, DefExtraHeight, FIconRoom, DefMinWidth, DefMinHeight, w, h);
  AWidth = std::max(1, AtZoom(w));
  AHeight = std::max(1, AtZoom(h));
}

// Example: caption 60 wide, M 10, no entity type gives width 70. Expanded with 3 rows, Delta 15, T
// 10, E 5, the height is 10+5+4*15 = 75, with the caption counted as a row. Icons 16 wide give I =
// 22 and width 92. With NameMax 40, PropMax 50 and properties shown, the width is max(92,
// 40+50+10+5+22) = 127, before MinW and MinH.
void TEntity::NeededSize(const TTextSizes& Sizes, int T, int M, int E, int IconWidth, int MinW, int MinH,
                         int& AWidth, int& AHeight) const {
  AWidth = Sizes.CaptionWidth + M;
  // Room for the corner mark that DrawCornerMark draws for any type but etNone.
  if (FEntityType != TEntityType::etNone) AWidth += 8;
  AHeight = Sizes.CaptionHeight + T + M;
  if (FDrawAll) {
    AHeight = T + E + (FAttributes->Count() + 1) * Sizes.Delta;
    const int I = IconWidth >= 0 ? IconWidth + 6 : 0;
    AWidth += I;
    if (FDrawProperty)
      AWidth = std::max(AWidth, Sizes.NameMax + Sizes.PropMax + T + E + I);
    else
      AWidth = std::max(AWidth, Sizes.NameMax + T + E + I);
  }
  AWidth = std::max(AWidth, MinW);
  AHeight = std::max(AHeight, MinH);
}

// The room the texts need as PlaceTexts sets them at the box's present size; Paint compares it
// with the box to choose a font. th is the bare text height, as Delta adds kRowGap (2).
void TEntity::TextRoom(const TTextSizes& Sizes, int& AWidth, int& AHeight) const {
  const int th = Sizes.Delta - 2;
  AWidth = Sizes.CaptionWidth + 2 * kTextInset;
  if (!FDrawAll || FAttributes->Count() == 0) {
    AHeight = th + 2 * kTextInset;
    return;
  }
  const TTextPlaces p = PlaceTexts(th);
  AWidth =
      std::max(AWidth, p.NameX + Sizes.NameMax + (FDrawProperty ? p.Gap + Sizes.PropMax : 0) + kTextInset);
  // The last row's bottom plus the inset, counted from FirstY, which PlaceTexts may have moved up.
  AHeight = p.FirstY + (FAttributes->Count() - 1) * p.Delta + th + kTextInset;
}

// Measures afresh and does not store the result in the text cache.
void TEntity::CountNewWidthAndHeight(int& AWidth, int& AHeight) {
  const TTextSizes sizes = MeasureTexts();
  FDelta = sizes.Delta;
  ContentSize(sizes, AWidth, AHeight);
}

const TEntity::TTextSizes& TEntity::MeasuredTexts() {
  // The cache is dropped through FTextsMeasured, which the text-changing paths reset through
  // TextsChanged.
  if (!FTextsMeasured || (FDrawAll && !FTextSizes.Rows)) {
    FTextSizes = MeasureTexts();
    FTextsMeasured = true;
  }
  return FTextSizes;
}

void TEntity::SetSize(bool Repaint) {
  // While ChangeScale runs, the setters and the font scaling it calls size nothing; it calls
  // SetSize once at the end.
  if (FScaling) return;
  if (FAutoSize) {
    FDelta = MeasuredTexts().Delta;
    int w = 0, h = 0;
    ContentSize(FTextSizes, w, h);
    SetBounds(Left(), Top(), w, h);
  }
  // A zoomed box sized to its contents has its least size at 100 %, scaled, already.
  if (!FAutoSize || !Zoomed()) KeepMinimumSize(FMinWidth, FMinHeight);
  // A box that is not auto-sized is repainted whatever Repaint says, since no bounds change did
  // it.
  if (Repaint || !FAutoSize) Invalidate();
}

int TEntity::GetAttributeIndex(const QString& Name) const {
  const auto& items = FAttributes->Items();
  // Exact, case-sensitive comparison; TAttributes refuses two rows of one name, so the first match
  // is the only one.
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].Name == Name) return static_cast<int>(i);
  return -1;
}

void TEntity::CustomClick(int X, int Y) {
  // Click reads this point to tell a click on the toggle box.
  FClickPoint = ui::TPoint{X, Y};
  Click();
}

void TEntity::Loaded() {
  TRectangle::Loaded();
  // The texts may have been set while loading, so they are measured again and the box is sized
  // without a repaint.
  TextsChanged();
  SetSize(false);
  MyMoveAndResize(this);
}

void TEntity::FontChanged(ui::TObject* Sender) {
  TextsChanged();
  SetSize(true);
}

void TEntity::MyMoveAndResize(ui::TObject* Sender) {
  TRectangle::MyMoveAndResize(Sender);
  SetSize(false);
}

void TEntity::MyOnChangeAttributes(ui::TObject* Sender) {
  TextsChanged();
  // New rows are a change of what the box shows, also where its size stays.
  SetSize(true);
}

void TEntity::MouseDown(ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) {
  FClickPoint = ui::TPoint{X, Y};
  TRectangle::MouseDown(Button, Shift, X, Y);
}

void TEntity::Click() {
  const int T = FToggleSize;
  // The toggle square spans 0..T on both axes, edges included; a click there expands or collapses
  // the rows.
  if (FClickPoint.x >= 0 && FClickPoint.x <= T && FClickPoint.y >= 0 && FClickPoint.y <= T)
    SetDrawAll(!FDrawAll);
  TRectangle::Click();
}

void TEntity::Notification(ui::TComponent* AComponent, ui::TOperation Operation) {
  TRectangle::Notification(AComponent, Operation);
  // FIconRoom is kept, so a zoomed box keeps the names' room for the icons.
  if (Operation == ui::TOperation::opRemove && FImages && static_cast<ui::TComponent*>(FImages) == AComponent)
    FImages = nullptr;
}

void TEntity::ChangeScale(int M, int D) {
  {
    FScaling = true;
    // The guard clears FScaling even when a step throws, so SetSize is never left blocked.
    const ui::TScopeGuard scaled([this] { FScaling = false; });
    FMinWidth = ScaleNeverZero(FMinWidth, M, D);
    FMinHeight = ScaleNeverZero(FMinHeight, M, D);
    // Only a box that is not auto-sized scales its bounds here; an auto-sized box is moved and
    // sized by ScaleTo below.
    if (!FAutoSize) TRectangle::ChangeScale(M, D);
    ScaleFont(M, D);
    FToggleSize = ui::MulDiv(FToggleSize, M, D);
    FMargin = ui::MulDiv(FMargin, M, D);
    FExtraHeight = ui::MulDiv(FExtraHeight, M, D);
    FSeparatorOffset = ui::MulDiv(FSeparatorOffset, M, D);
    FRowOffset = ui::MulDiv(FRowOffset, M, D);
    // A box sized to its contents moves once, to its scaled place and the size its texts
    // take in the scaled font. While another step follows, the box keeps its size, which
    // that step replaces, and its texts stay unmeasured until then.
    if (FAutoSize && FLaterStepFollows) {
      ScaleTo(M, D, Width(), Height());
      return;
    }
    if (FAutoSize) {
      int w = 0, h = 0;
      ContentSize(MeasuredTexts(), w, h);
      ScaleTo(M, D, w, h);
    }
  }
  // Runs with FScaling cleared again, sizing and repainting with the scaled metrics.
  SetSize(true);
}

void TEntity::AdjustScaling(const int FontSize) {
  // Every metric goes back to its default, after which the box is sized and repainted.
  TRectangle::AdjustScaling(FontSize); // the font size, when one is given
  FToggleSize = DefToggleSize;
  FMargin = DefMargin;
  FExtraHeight = DefExtraHeight;
  FSeparatorOffset = DefSeparatorOffset;
  FRowOffset = DefRowOffset;
  FMinWidth = DefMinWidth;
  FMinHeight = DefMinHeight;
  SetSize(true);
}

TEntity::TTextPlaces TEntity::PlaceTexts(int TextHeight) const {
  TTextPlaces p;
  const int M = FMargin;
  p.Delta = TextHeight + kRowGap;
  p.CaptionY = FToggleSize;
  const ui::TImageList* images = ShownImages();
  // Names start after the icons and a 4-pixel gap, or half the margin in when no icons are shown.
  p.NameX = images ? images->Width() + M / 2 + 4 : M / 2;
  p.Gap = 5;
  if (Zoomed()) {
    // Where the icons stand at 100 %, the names keep their room.
    if (FIconRoom >= 0) p.NameX = AtZoom(FIconRoom + 4) + M / 2;
    // Off the frame by a pixel at least, the gap between the columns shrinking with the zoom.
    p.CaptionY = std::max(p.CaptionY, kTextInset);
    p.NameX = std::max(p.NameX, kTextInset);
    p.Gap = std::max(1, AtZoom(p.Gap));
    // Zoomed out, the rows stand closer, as at 100 % scaled.
    p.Delta = TextHeight + std::clamp(AtZoom(kRowGap), 1, kRowGap);
  }
  p.SeparatorY = p.CaptionY + p.Delta + FSeparatorOffset;
  p.FirstY = p.CaptionY + p.Delta + FRowOffset;
  const int rows = FAttributes->Count();
  if (Zoomed() && rows > 0) {
    // The rows move up, towards the separator, where the box's scaled height needs it: the
    // scaled gaps take what rounding and the font's own height add.
    const int lowest = Height() - kTextInset - (rows - 1) * p.Delta - TextHeight;
    // Example: Height 100, 3 rows, Delta 14, TextHeight 12 give lowest = 100-3-28-12 = 57. FirstY
    // is lowered to 57 at most, but stays at least 2 pixels below the separator.
    p.FirstY = std::max(p.SeparatorY + 2, std::min(p.FirstY, lowest));
  }
  return p;
}

void TEntity::Paint() {
  ui::TCanvas* c = CanvasWithOwnTextTools();
  // Keeps FDelta in step with the font the canvas now has.
  CountNewDelta();
  const int W = Width(), H = Height();
  c->FillRect(ui::Rect(0, 0, W - 1, H - 1));

  const auto& rows = FAttributes->Items();
  const bool expanded = FDrawAll && !rows.empty();
  // Zoomed, the texts take the font in which they fit the box; what does not fit even in the
  // smallest is left out.
  std::optional<ui::TRect> room;
  const auto textsFit = [&] {
    int w = 0, h = 0;
    TextRoom(MeasureTexts(c), w, h);
    return w <= W && h <= H;
  };
  if (Zoomed() && !FitFont(c, textsFit))
    room = ui::Rect(kTextInset, kTextInset, W - kTextInset, H - kTextInset);
  const auto fits = [&](int X, int Y, const QString& Text) {
    // A text is drawn only when it lies whole inside room; without room, everything is drawn.
    return !room || (X >= room->Left && Y >= room->Top && X + c->TextWidth(Text) <= room->Right &&
                     Y + c->TextHeight(Text) <= room->Bottom);
  };
  const TTextPlaces p = PlaceTexts(c->TextHeight(kDeltaSample));
  if (expanded) {
    const int captionX = (W - c->TextWidth(FCaption)) / 2;
    if (fits(captionX, p.CaptionY, FCaption)) c->TextOut(captionX, p.CaptionY, FCaption);
    const int sy = p.SeparatorY;
    const ui::TColor penColor = c->Pen()->Color();
    c->Pen()->SetColor(ui::clGray);
    c->MoveTo(1, sy);
    c->LineTo(W - 1, sy);
    // The white line under the gray one gives the separator the 3D look of the frame.
    if (Effect3D()) {
      c->Pen()->SetColor(ui::clWhite);
      c->MoveTo(1, sy + 1);
      c->LineTo(W - 1, sy + 1);
    }
    c->Pen()->SetColor(penColor);

    const ui::TImageList* images = ShownImages();
    // Icons start 6 pixels in from the left edge.
    DrawRows(c, 6, images ? images->Width() : 0, images ? images->Height() : 0, p.NameX, p.FirstY, p.Delta,
             p.Gap, room ? &*room : nullptr);
  } else {
    const int x = (W - c->TextWidth(FCaption)) / 2, y = (H - c->TextHeight(FCaption)) / 2;
    if (fits(x, y, FCaption)) c->TextOut(x, y, FCaption);
  }

  c->Pen()->SetColor(ui::clBlack);
  DrawCornerMark(c);
  DrawBorder();
  DrawToggleBox(c);
}

// Names are drawn in a first pass, since the property column starts after the widest name of all
// rows, which is known only once every name is measured.
void TEntity::DrawRows(ui::TCanvas* C, int IconX, int IconWidth, int IconHeight, int NameX, int FirstY,
                       int Delta, int Gap, const ui::TRect* Room) {
  const ui::TFontStyles regular = C->Font()->Style();
  const auto& rows = FAttributes->Items();
  // Outside Room (when given) a text is left out whole.
  const auto textOut = [&](int X, int Y, const QString& Text) {
    // Only the right and bottom of Room are checked; PlaceTexts keeps the names inside the left
    // and top edges.
    if (!Room || (X + C->TextWidth(Text) <= Room->Right && Y + C->TextHeight(Text) <= Room->Bottom))
      C->TextOut(X, Y, Text);
  };
  int nameMax = 0;
  int y = FirstY;
  for (const TAttributeRecord& r : rows) {
    C->Font()->SetStyle(RowStyle(regular, r));
    if (r.Value > 0 && FImages && IconWidth > 0)
      FImages->StretchDraw(C, ui::Rect(IconX, y, IconX + IconWidth, y + IconHeight), r.Value - 1, true);
    textOut(NameX, y, r.Name);
    nameMax = std::max(nameMax, C->TextWidth(r.Name));
    y += Delta;
  }
  if (FDrawProperty) {
    y = FirstY;
    for (const TAttributeRecord& r : rows) {
      C->Font()->SetStyle(RowStyle(regular, r));
      textOut(NameX + nameMax + Gap, y, r.Property);
      y += Delta;
    }
  }
  C->Font()->SetStyle(regular);
}

// Marks the type in the top-right corner, T wide: one square for kernel, two overlapping squares
// for characteristic, a diamond for associative.
void TEntity::DrawCornerMark(ui::TCanvas* C) {
  const int W = Width(), T = FToggleSize;
  switch (FEntityType) {
    case TEntityType::etNone: break;
    case TEntityType::etKernel: C->Rectangle(W - T - 2, 4, W - 4, T + 2); break;
    case TEntityType::etCharacteric:
      C->Rectangle(W - 4 - T - T / 2, 4, W - 4 - T / 2, T + 4);
      C->Rectangle(W - 4 - T, 4 + T / 2, W - 4, 4 + T + T / 2);
      break;
    case TEntityType::etAssociative:
      C->Polyline({{W - 4 - T / 2, 4},
                   {W - 4, 4 + T / 2},
                   {W - 4 - T / 2, 4 + T},
                   {W - 4 - T, 4 + T / 2},
                   {W - 4 - T / 2, 4}});
      break;
  }
}

void TEntity::DrawToggleBox(ui::TCanvas* C) {
  const int T = FToggleSize;
  C->Pen()->SetColor(ui::clBlack);
  C->Rectangle(0, 0, T, T);
  if (Effect3D()) {
    C->Pen()->SetColor(ui::clGray);
    C->MoveTo(T - 2, 2);
    C->LineTo(T - 2, T - 2);
    C->LineTo(1, T - 2);
    C->Pen()->SetColor(ui::clWhite);
    C->LineTo(1, 1);
    C->LineTo(T - 1, 1);
    C->Pen()->SetColor(ui::clBlack);
  }
  // The triangle runs from 3 to T-4, so a smaller square leaves no room for it. It points down
  // when the rows are shown and up when collapsed.
  if (T >= 5) {
    C->Brush()->SetColor(ui::clBlack);
    C->Brush()->SetStyle(ui::TBrushStyle::bsSolid);
    if (FDrawAll)
      C->Polygon({{3, 3}, {T - 4, 3}, {T / 2, T - 4}});
    else
      C->Polygon({{3, T - 4}, {T - 4, T - 4}, {T / 2, 3}});
  }
}

void TEntity::PaintSelfToPrintCanvas(const int MulX, const int MulY, const int DivX, const int DivY,
                                     const int X, const int Y, ui::TCanvas* Canvas) {
  if (!Canvas) return;
  auto sx = [&](int h) { return ui::MulDiv(h, MulX, DivX); };
  auto sy = [&](int v) { return ui::MulDiv(v, MulY, DivY); };
  // Position and size are scaled by plain integer division; the inner offsets go through MulDiv.
  const int x0 = X * MulX / DivX, y0 = Y * MulY / DivY;
  const int w = Width() * MulX / DivX, h = Height() * MulY / DivY;
  const int T = FToggleSize, M = FMargin;

  SetPrintTextTools(Canvas, MulY, DivY);
  Canvas->Rectangle(x0, y0, x0 + w, y0 + h);
  // Row height in the printer's font, with the 2-pixel row gap scaled by the vertical factor.
  const int delta = Canvas->TextHeight(kDeltaSample) + sy(2);

  const auto& rows = FAttributes->Items();
  if (FDrawAll && !rows.empty()) {
    Canvas->TextOut(x0 + (w - Canvas->TextWidth(FCaption)) / 2, y0 + sy(T), FCaption);
    // Uses the default separator and row offsets and the current toggle size and margin, each
    // scaled to the printer.
    const int lineY = y0 + sy(T) + delta + sy(DefSeparatorOffset);
    Canvas->MoveTo(x0, lineY);
    Canvas->LineTo(x0 + w, lineY);
    // The key icons grow with the printer's resolution, as the text does.
    const int iconWidth = FImages ? sx(FImages->Width()) : 0,
              iconHeight = FImages ? sy(FImages->Height()) : 0;
    const int nameX = x0 + sx(M) / 2 + (FImages ? iconWidth + sx(4) : 0);
    DrawRows(Canvas, x0 + sx(6), iconWidth, iconHeight, nameX, y0 + sy(T) + sy(DefRowOffset) + delta, delta,
             sx(5));
  } else {
    Canvas->TextOut(x0 + (w - Canvas->TextWidth(FCaption)) / 2, y0 + (h - Canvas->TextHeight(FCaption)) / 2,
                    FCaption);
  }
}
