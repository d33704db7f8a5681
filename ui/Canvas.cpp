/*
 * Draws onto a QPainter lazily: pen, brush, font and composition mode reach the painter only when
 * a primitive needs them, and the Applied flags track what the painter holds, reset by the
 * OnChange handlers and by Attach. Text sizes come from a TTextMeasures entry, taken from a shared
 * set or the canvas's own, and kept until the set's generation or the device resolution changes.
 * Each primitive works out the box it covers and opens a TClipScope, which clips only when that
 * box leaves the clip bounds. Attach must come before drawing with another painter, because it
 * clears all state that belongs to a painter.
 */
#include "ui/Canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ui {

TCanvas::TCanvas() {
  // A pen change makes the painter's pen stale; the text flag is cleared as well, so the next text
  // call sets its colour again.
  FPen.OnChange = [this](TObject*) {
    FPenApplied = false;
    FTextPen = false;
  };
  FBrush.OnChange = [this](TObject*) { FBrushApplied = false; };
  // The cached entry belongs to the old font, so a font change drops it too.
  FFont.OnChange = [this](TObject*) { FontChanged(); };
}

TCanvas::TCanvas(QPainter* Painter) : TCanvas() { Attach(Painter); }

TCanvas::~TCanvas() = default;

void TCanvas::FontChanged() {
  FFontApplied = false;
  FTextPen = false;
  FEntry = nullptr;
}

// Setting the same set again keeps the cached entry. Any other change drops it, because it points
// into the old set. The own set is freed while sharing and made again by Entry if sharing ends.
void TCanvas::ShareMeasures(TTextMeasures* Measures) {
  if (Measures == FSharedMeasures) return;
  FSharedMeasures = Measures;
  FEntry = nullptr;
  if (Measures) FOwnMeasures.reset();
}

TTextMeasures::TEntry& TCanvas::Entry() {
  QPaintDevice* dev = MeasureDevice();
  // A null device, when no painter is attached, gives 0 DPI; this still takes part in the cache
  // test below.
  const int dpiX = dev ? dev->logicalDpiX() : 0;
  const int dpiY = dev ? dev->logicalDpiY() : 0;
  TTextMeasures* measures = FSharedMeasures;
  if (!measures) {
    if (!FOwnMeasures) FOwnMeasures = std::make_unique<TTextMeasures>();
    measures = FOwnMeasures.get();
  }
  if (FEntry && FEntryGeneration == measures->Generation() && FEntryDpiX == dpiX && FEntryDpiY == dpiY)
    return *FEntry;
  FEntry = &measures->Find(FFont, dev);
  FEntryGeneration = measures->Generation();
  FEntryDpiX = dpiX;
  FEntryDpiY = dpiY;
  return *FEntry;
}

TCanvas::TClipScope::TClipScope(TCanvas& Canvas, long long Left, long long Top, long long Right,
                                long long Bottom) {
  // Does nothing without bounds or a painter. It also does nothing if the painter already clips,
  // which leaves that clip alone and is why the destructor can simply switch clipping off.
  if (!Canvas.FClipBounds || !Canvas.FPainter || Canvas.FPainter->hasClipping()) return;
  const TRect& b = *Canvas.FClipBounds;
  // Right and Bottom are exclusive. With bounds 0,0,100,100, a box -2..10 has Left below 0, so it
  // is clipped; a box 0..100 is not.
  if (Left >= b.Left && Top >= b.Top && Right <= b.Right && Bottom <= b.Bottom) return;
  FPainter = Canvas.FPainter;
  FPainter->setClipRect(QRect(b.Left, b.Top, b.Width(), b.Height()));
}

TCanvas::TClipScope::~TClipScope() {
  if (FPainter) FPainter->setClipping(false);
}

// FMode -1 matches no real mode, so the first ApplyMode always sets the composition.
void TCanvas::Attach(QPainter* Painter) {
  FClipBounds.reset();
  FShownArea.reset();
  FLeastTextHeight = 0;
  FLineInk = 1;
  FPainter = Painter;
  FPenApplied = FBrushApplied = FFontApplied = FTextPen = false;
  FMode = -1;
}

void TCanvas::ApplyMode(bool ForText) {
  int mode = 0;
  // Text and images always use mode 0 (SourceOver); only lines and fills follow the pen mode.
  if (!ForText) {
    switch (FPen.Mode()) {
      case TPenMode::pmCopy: mode = 0; break;
      case TPenMode::pmXor: mode = 1; break;
      case TPenMode::pmNot: mode = 2; break;
    }
  }
  if (mode == FMode) return;
  FMode = mode;
  switch (mode) {
    case 0: FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver); break;
    case 1: FPainter->setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case 2: FPainter->setCompositionMode(QPainter::RasterOp_NotDestination); break;
  }
}

void TCanvas::ApplyPen() {
  ApplyMode(false);
  // A painter pen that was overwritten with the font colour must be built again even though
  // FPenApplied was set.
  if (FPenApplied && !FTextPen) return;
  if (FPen.Style() == TPenStyle::psClear) {
    FPainter->setPen(Qt::NoPen);
  } else {
    QColor color = ColorToQColor(FPen.Color());
    // After SetShrunk, lines fade through alpha instead of getting thinner.
    if (FLineInk < 1) color.setAlphaF(static_cast<float>(FLineInk));
    QPen pen(color);
    // Width 0 is Qt's cosmetic pen, one pixel wide whatever the transform.
    pen.setWidth(FPen.Width() <= 1 ? 0 : FPen.Width());
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    switch (FPen.Style()) {
      case TPenStyle::psDash: pen.setStyle(Qt::DashLine); break;
      case TPenStyle::psDot: pen.setStyle(Qt::DotLine); break;
      case TPenStyle::psDashDot: pen.setStyle(Qt::DashDotLine); break;
      case TPenStyle::psDashDotDot: pen.setStyle(Qt::DashDotDotLine); break;
      default: pen.setStyle(Qt::SolidLine); break;
    }
    FPainter->setPen(pen);
  }
  FPenApplied = true;
  FTextPen = false;
}

void TCanvas::ApplyBrush() {
  if (FBrushApplied) return;
  if (FBrush.Style() == TBrushStyle::bsClear)
    FPainter->setBrush(Qt::NoBrush);
  else
    FPainter->setBrush(ColorToQColor(FBrush.Color()));
  FBrushApplied = true;
}

void TCanvas::ApplyFontPen() {
  ApplyMode(true);
  if (!FFontApplied) {
    FPainter->setFont(Entry().Font());
    FFontApplied = true;
  }
  if (!FTextPen) {
    FPainter->setPen(ColorToQColor(FFont.Color()));
    FTextPen = true;
    // The painter's pen now holds the font colour, so the next line must apply FPen again.
    FPenApplied = false;
  }
}

void TCanvas::MoveTo(int X, int Y) { FPenPos = TPoint{X, Y}; }

void TCanvas::LineTo(int X, int Y) {
  // A zero-length line draws nothing, but the pen position still moves.
  if (FPainter && (FPenPos.x != X || FPenPos.y != Y)) {
    ApplyPen();
    const int x1 = FPenPos.x, y1 = FPenPos.y;
    const long long pw = FPen.Width() > 1 ? FPen.Width() : 0;
    // The box grows by the pen width for wide pens, and by 1 at the right and bottom because they
    // are exclusive.
    TClipScope clip(*this, std::min(x1, X) - pw, std::min(y1, Y) - pw, std::max(x1, X) + pw + 1,
                    std::max(y1, Y) + pw + 1);
    const long long dx = static_cast<long long>(X) - x1, dy = static_cast<long long>(Y) - y1;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    // Qt leaves out the pixel at the larger end of the main axis; that is the end pixel
    // only for lines running right or down. Other lines are drawn with both end pixels up
    // to the pixel next to the end.
    if ((xMajor && dx > 0) || (!xMajor && dy > 0)) {
      FPainter->drawLine(x1, y1, X, Y);
    } else {
      const long long major = xMajor ? std::abs(dx) : std::abs(dy);
      int ex, ey;
      if (xMajor) {
        ex = X + 1;
        // Worked example (0,0) to (-4,-2): xMajor, ex=-3, ey=-2-lround(-0.5)=-1. This is the pixel
        // next to the end, and the square cap then makes the end pixels drawn.
        ey = Y - static_cast<int>(std::lround(static_cast<double>(dy) / major));
      } else {
        ey = Y + 1;
        ex = X - static_cast<int>(std::lround(static_cast<double>(dx) / major));
      }
      QPen pen = FPainter->pen();
      pen.setCapStyle(Qt::SquareCap);
      FPainter->setPen(pen);
      // A one-pixel line such as (5,5) to (4,5) gives ex,ey equal to the start, so only that point
      // is drawn.
      if (ex == x1 && ey == y1)
        FPainter->drawPoint(x1, y1);
      else
        FPainter->drawLine(x1, y1, ex, ey);
      // ApplyPen leaves a flat cap with FPenApplied set, so the painter's pen is put back the way
      // that flag expects.
      pen.setCapStyle(Qt::FlatCap);
      FPainter->setPen(pen);
    }
  }
  FPenPos = TPoint{X, Y};
}

void TCanvas::Polyline(std::span<const TPoint> Points) {
  if (Points.empty()) return;
  // Each LineTo leaves out its end point, so each joint is drawn once, by the segment that starts
  // there.
  MoveTo(Points[0].x, Points[0].y);
  for (size_t i = 1; i < Points.size(); ++i) LineTo(Points[i].x, Points[i].y);
}

void TCanvas::Polyline(std::initializer_list<TPoint> Points) {
  Polyline(std::span<const TPoint>(Points.begin(), Points.size()));
}

void TCanvas::Polygon(std::span<const TPoint> Points) {
  if (!FPainter || Points.empty()) return;
  ApplyPen();
  ApplyBrush();
  QVector<QPoint> pts;
  pts.reserve(static_cast<qsizetype>(Points.size()));
  // The bounding box of the points gives the clip test its box.
  int l = Points[0].x, t = Points[0].y, r = l, b = t;
  for (const TPoint& p : Points) {
    pts.append(QPoint(p.x, p.y));
    l = std::min(l, p.x);
    t = std::min(t, p.y);
    r = std::max(r, p.x);
    b = std::max(b, p.y);
  }
  const long long pw = FPen.Width() > 1 ? FPen.Width() : 0;
  TClipScope clip(*this, l - pw, t - pw, r + pw + 1, b + pw + 1);
  FPainter->drawPolygon(pts.constData(), static_cast<int>(pts.size()));
}

void TCanvas::Polygon(std::initializer_list<TPoint> Points) {
  Polygon(std::span<const TPoint>(Points.begin(), Points.size()));
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  if (!FPainter) return;
  if (X2 < X1) std::swap(X1, X2);
  if (Y2 < Y1) std::swap(Y1, Y2);
  // After swapping, a box less than one pixel wide or high draws nothing.
  if (X2 - X1 < 1 || Y2 - Y1 < 1) return;
  ApplyPen();
  ApplyBrush();
  const long long pw = FPen.Width() > 1 ? FPen.Width() : 0;
  // No +1 here: X2 and Y2 are already exclusive.
  TClipScope clip(*this, X1 - pw, Y1 - pw, X2 + pw, Y2 + pw);
  if (FPen.Style() == TPenStyle::psClear) {
    // Without an outline the fill alone covers the box.
    if (FBrush.Style() != TBrushStyle::bsClear)
      FPainter->fillRect(QRect(X1, Y1, X2 - X1, Y2 - Y1), FPainter->brush());
    return;
  }
  // Example: Rectangle(0,0,10,5) reaches drawRect as QRect(0,0,9,4), which Qt outlines over
  // columns 0..9 and rows 0..4. With 2 pixels or fewer, the outline alone fills the box in the pen
  // colour.
  if (X2 - X1 <= 2 || Y2 - Y1 <= 2) {
    // The outline covers the whole box.
    FPainter->fillRect(QRect(X1, Y1, X2 - X1, Y2 - Y1), ColorToQColor(FPen.Color()));
    return;
  }
  // An aliased outline of a QRect covers its size plus one pixel.
  FPainter->drawRect(QRect(X1, Y1, X2 - X1 - 1, Y2 - Y1 - 1));
}

void TCanvas::FillRect(const TRect& R) {
  if (!FPainter || R.IsEmpty() || FBrush.Style() == TBrushStyle::bsClear) return;
  // Only the composition matters here; the colour is passed directly and bypasses the painter's
  // brush.
  ApplyMode(false);
  TClipScope clip(*this, R.Left, R.Top, R.Right, R.Bottom);
  FPainter->fillRect(QRect(R.Left, R.Top, R.Width(), R.Height()), ColorToQColor(FBrush.Color()));
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
  if (!FPainter) return;
  if (X2 < X1) std::swap(X1, X2);
  if (Y2 < Y1) std::swap(Y1, Y2);
  // Boxes under 2 pixels in either direction are skipped. The clip box is one pixel larger on each
  // side, for the ellipse's edge.
  if (X2 - X1 < 2 || Y2 - Y1 < 2) return;
  ApplyPen();
  ApplyBrush();
  TClipScope clip(*this, X1 - 1, Y1 - 1, X2 + 1, Y2 + 1);
  FPainter->drawEllipse(QRect(X1, Y1, X2 - X1 - 1, Y2 - Y1 - 1));
}

void TCanvas::SetPixel(int X, int Y, TColor Color) {
  if (!FPainter) return;
  ApplyMode(false);
  TClipScope clip(*this, X, Y, X + 1, Y + 1);
  FPainter->fillRect(QRect(X, Y, 1, 1), ColorToQColor(Color));
}

QPaintDevice* TCanvas::MeasureDevice() const { return FPainter ? FPainter->device() : nullptr; }

int TCanvas::TextWidth(const QString& Text) { return Entry().TextWidth(Text); }

int TCanvas::TextHeight(const QString&) { return Entry().TextHeight(); }

void TCanvas::SetShrunk(int LeastTextHeight) {
  if (!FPainter) return;
  const QTransform& t = FPainter->worldTransform();
  // Only the diagonal magnitudes of the transform are read. Rotation and shear are not taken into
  // account.
  const double sx = std::abs(t.m11()), sy = std::abs(t.m22());
  // The least ink of a line.
  constexpr double kFaintest = 0.25;
  // Example: at scale 0.6 both ways lines get alpha 0.6; at 0.1 the value is raised to the floor
  // of 0.25.
  FLineInk = std::clamp(std::sqrt(sx * sy), kFaintest, 1.0);
  // Turns screen pixels into painter units. A limit of 6 at a smaller scale of 0.2 gives 30; the
  // tiny floor avoids dividing by zero.
  FLeastTextHeight = LeastTextHeight / std::max(std::min(sx, sy), 1e-9);
  // Forces ApplyPen to rebuild the pen with the new alpha.
  FPenApplied = false;
}

// A limit of 0, which Attach sets, means text is never too small.
bool TCanvas::TextTooSmall() { return FLeastTextHeight > 0 && Entry().TextHeight() < FLeastTextHeight; }

void TCanvas::TextBar(int X, int Y, const QString& Text) {
  // About the share of the body of the letters that their strokes darken.
  constexpr int kInk = 96;
  QColor ink = ColorToQColor(FFont.Color());
  ink.setAlpha(kInk);
  const QFontMetrics& fm = Metrics();
  const int body = std::max(fm.xHeight(), 1);
  // The bar is x-height tall, and its bottom sits on the baseline at Y + ascent.
  FPainter->fillRect(QRect(X, Y + fm.ascent() - body, TextWidth(Text), body), ink);
}

void TCanvas::TextOut(int X, int Y, const QString& Text) {
  if (!FPainter || Text.isEmpty()) return;
  // Unreadable text still fills its cell with a solid brush, then shows the bar instead of glyphs.
  if (TextTooSmall()) {
    ApplyMode(true);
    const QRect cell(X, Y, TextWidth(Text), TextHeight(Text));
    TClipScope clip(*this, cell.left(), cell.top(), cell.left() + cell.width(), cell.top() + cell.height());
    if (FBrush.Style() == TBrushStyle::bsSolid) FPainter->fillRect(cell, ColorToQColor(FBrush.Color()));
    TextBar(X, Y, Text);
    return;
  }
  ApplyFontPen();
  const QFontMetrics& fm = Metrics();
  // Glyphs may reach a little beyond their cell.
  TClipScope clip(*this, X - 2, Y - 2, X + TextWidth(Text) + 2, Y + TextHeight(Text) + 2);
  if (FBrush.Style() == TBrushStyle::bsSolid)
    FPainter->fillRect(QRect(X, Y, TextWidth(Text), TextHeight(Text)), ColorToQColor(FBrush.Color()));
  FPainter->drawText(QPoint(X, Y + fm.ascent()), Text);
}

void TCanvas::TextRect(const TRect& R, int X, int Y, const QString& Text) {
  if (!FPainter || R.IsEmpty()) return;
  // save and restore hold the intersected clip to this call. The clip bounds go in first, so R can
  // only narrow them.
  FPainter->save();
  if (FClipBounds && !FPainter->hasClipping())
    FPainter->setClipRect(
        QRect(FClipBounds->Left, FClipBounds->Top, FClipBounds->Width(), FClipBounds->Height()));
  FPainter->setClipRect(QRect(R.Left, R.Top, R.Width(), R.Height()), Qt::IntersectClip);
  if (FBrush.Style() == TBrushStyle::bsSolid) {
    // Text in a rectangle ignores the pen mode, like TextOut.
    FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    FPainter->fillRect(QRect(R.Left, R.Top, R.Width(), R.Height()), ColorToQColor(FBrush.Color()));
  }
  FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (!Text.isEmpty() && TextTooSmall()) {
    TextBar(X, Y, Text);
  } else {
    FPainter->setFont(FFont.ToQFont());
    FPainter->setPen(ColorToQColor(FFont.Color()));
    FPainter->drawText(QPoint(X, Y + FPainter->fontMetrics().ascent()), Text);
  }
  FPainter->restore();
  // The painter's state was restored: apply everything again.
  FPenApplied = FBrushApplied = FFontApplied = FTextPen = false;
  FMode = -1;
}

void TCanvas::Draw(int X, int Y, const QImage& Image) {
  if (!FPainter || Image.isNull()) return;
  // Images are copied with SourceOver whatever the pen mode.
  ApplyMode(true);
  TClipScope clip(*this, X, Y, X + Image.width(), Y + Image.height());
  FPainter->drawImage(QPoint(X, Y), Image);
}

void TCanvas::StretchDraw(const TRect& R, const QImage& Image) {
  if (!FPainter || Image.isNull() || R.IsEmpty()) return;
  ApplyMode(true);
  // The rectangle's Right and Bottom are exclusive, as in FillRect, so they serve directly as the
  // clip box.
  TClipScope clip(*this, R.Left, R.Top, R.Right, R.Bottom);
  FPainter->drawImage(QRect(R.Left, R.Top, R.Width(), R.Height()), Image);
}

} // namespace ui
