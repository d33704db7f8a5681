#pragma once
// A drawing surface over QPainter with the pixel rules the diagram code is written for:
// - a line from A to B leaves out the pixel B (so joined lines never draw a pixel twice);
// - Rectangle(x1, y1, x2, y2) and FillRect cover columns x1..x2-1 and rows y1..y2-1;
// - Ellipse(x1, y1, x2, y2) lies in the same half-open box;
// - text is placed by its top-left corner and, with a solid brush, drawn on the brush colour.
// The pen mode applies to lines and fills (Xor combines with the pixels), not to text.
// Without a painter the canvas still measures text (for layout outside painting) and
// ignores drawing calls.

#include "ui/Graphics.h"
#include "ui/TextMeasures.h"
#include "ui/Types.h"

#include <QFontMetrics>
#include <QImage>
#include <QString>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>

class QPainter;
class QPaintDevice;

namespace ui {

class TCanvas {
public:
  TCanvas();
  explicit TCanvas(QPainter* Painter);
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;
  ~TCanvas();

  // Binds the canvas to an active painter (null: measuring only).
  void Attach(QPainter* Painter);
  void Detach() { Attach(nullptr); }
  QPainter* Painter() const { return FPainter; }
  // Measures text in Measures, shared with other canvases, from now on (null: in the
  // canvas's own). The set must outlive the canvas or be replaced before it goes.
  void ShareMeasures(TTextMeasures* Measures);
  // Keeps drawing inside R (painter coordinates): a primitive that would reach beyond it
  // is clipped, one inside it is drawn without clipping. Cleared by Attach.
  void SetClipBounds(const TRect& R) { FClipBounds = R; }
  // The part of the canvas that is seen (painter coordinates), such as a printed sheet: a
  // drawing wholly outside it marks nothing and may be left out. None: all of it. Cleared by
  // Attach.
  void SetShownArea(const TRect& R) { FShownArea = R; }
  const std::optional<TRect>& ShownArea() const { return FShownArea; }
  // Draws shrunk far below full size, through the painter's scale at the time of the call (a
  // miniature): text whose line comes out lower than LeastTextHeight pixels (by the smaller of
  // the two scales) cannot be read and is not drawn, but shown as a faint bar over the body of
  // its letters in the font's colour (with a solid brush its cell is filled first as usual);
  // and lines, which stay a pixel wide however far they shrink, are faded to about the share of
  // a pixel they cover, though no lighter than a third, so that a crowd of lines keeps about
  // the tone it has at full size. Cleared by Attach.
  void SetShrunk(int LeastTextHeight);

  TPen* Pen() { return &FPen; }
  TBrush* Brush() { return &FBrush; }
  TFont* Font() { return &FFont; }

  TPoint PenPos() const { return FPenPos; }
  void MoveTo(int X, int Y);
  // Line from the pen position to (X, Y), without the pixel (X, Y); the pen moves there.
  void LineTo(int X, int Y);
  // Joined lines through the points (the last point itself is left out).
  void Polyline(std::span<const TPoint> Points);
  void Polyline(std::initializer_list<TPoint> Points);
  // Closed outline with the pen, filled with the brush.
  void Polygon(std::span<const TPoint> Points);
  void Polygon(std::initializer_list<TPoint> Points);
  // Outline with the pen and inside filled with the brush, over [X1, X2) x [Y1, Y2).
  void Rectangle(int X1, int Y1, int X2, int Y2);
  void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
  // Fill with the brush only, over [Left, Right) x [Top, Bottom).
  void FillRect(const TRect& R);
  void Ellipse(int X1, int Y1, int X2, int Y2);
  void SetPixel(int X, int Y, TColor Color);

  void TextOut(int X, int Y, const QString& Text);
  // Text at (X, Y) clipped to R; with a solid brush R is filled first.
  void TextRect(const TRect& R, int X, int Y, const QString& Text);
  int TextWidth(const QString& Text);
  int TextHeight(const QString& Text);

  // Copies an image with its top-left corner at (X, Y).
  void Draw(int X, int Y, const QImage& Image);
  // Copies an image stretched over R (nothing when R is empty).
  void StretchDraw(const TRect& R, const QImage& Image);

private:
  void PenChanged() { FPenApplied = false; }
  void ApplyPen();
  void ApplyBrush();
  void ApplyMode(bool ForText);
  void ApplyFontPen();
  QPaintDevice* MeasureDevice() const;
  // Whether text of the current font is too small to read through the painter's scale.
  bool TextTooSmall();
  // The bar that stands for a text too small to read at (X, Y).
  void TextBar(int X, int Y, const QString& Text);
  // Clips the painter to the clip bounds while a primitive covering Box is drawn.
  class TClipScope {
  public:
    TClipScope(TCanvas& Canvas, long long Left, long long Top, long long Right, long long Bottom);
    ~TClipScope();

  private:
    QPainter* FPainter = nullptr;
  };
  // The measurements of the current font on the current device, from the shared set or the
  // canvas's own.
  TTextMeasures::TEntry& Entry();
  const QFontMetrics& Metrics() { return Entry().Metrics(); }
  void FontChanged();

  QPainter* FPainter = nullptr;
  TPen FPen;
  TBrush FBrush;
  TFont FFont;
  TPoint FPenPos;
  bool FPenApplied = false;   // painter's pen reflects FPen
  bool FBrushApplied = false; // painter's brush reflects FBrush
  bool FFontApplied = false;  // painter's font reflects FFont
  bool FTextPen = false;      // painter's pen holds the font colour
  int FMode = -1;             // composition currently set (-1 unknown)
  std::optional<TRect> FClipBounds;
  std::optional<TRect> FShownArea;
  // Set by SetShrunk: the least legible text height in painter units (0: all text is drawn)
  // and the opacity of lines.
  double FLeastTextHeight = 0;
  double FLineInk = 1;
  TTextMeasures* FSharedMeasures = nullptr;
  std::unique_ptr<TTextMeasures> FOwnMeasures;
  // The entry last found, valid while its set's generation and the device's resolution hold.
  TTextMeasures::TEntry* FEntry = nullptr;
  unsigned FEntryGeneration = 0;
  int FEntryDpiX = -1, FEntryDpiY = -1;
};

} // namespace ui
