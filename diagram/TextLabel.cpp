#include "diagram/TextLabel.h"

#include <algorithm>

namespace {
// Zoomed, the caption keeps this far from the label's outer edges: off the frame by a pixel.
constexpr int kTextInset = 2;
} // namespace

TTextLabel::TTextLabel(ui::TComponent* Owner) : TRectangle(Owner) {
  Brush()->SetColor(ui::clBtnFace);
  Pen()->SetColor(ui::clWindowFrame);
  CountNewSize(false);
}

void TTextLabel::SetCaption(const QString& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  CountNewSize(true);
}

void TTextLabel::CountNewSize(bool Repaint) {
  ui::TCanvas* c = CanvasWithNaturalFont();
  int w = c->TextWidth(FCaption) + 2, h = c->TextHeight(FCaption) + 2;
  if (!Zoomed()) {
    w += 2 * FMarginX;
    h += 2 * FMarginY;
  } else {
    // Zoomed, the label is its size at 100 % scaled; Paint fits the caption into it.
    w = std::max(1, AtZoom(w + 2 * DefMarginX));
    h = std::max(1, AtZoom(h + 2 * DefMarginY));
  }
  if (w != Width() || h != Height())
    SetBounds(Left(), Top(), w, h);
  else if (Repaint)
    Invalidate();
}

void TTextLabel::FontChanged(ui::TObject* Sender) {
  // The box follows its font at once, painted or not.
  CountNewSize(true);
}

void TTextLabel::MyMoveAndResize(ui::TObject* Sender) {
  TRectangle::MyMoveAndResize(Sender);
  CountNewSize(true);
}

void TTextLabel::ChangeScale(int M, int D) {
  TRectangle::ChangeScale(M, D);
  ScaleFont(M, D);
  FMarginX = ui::MulDiv(FMarginX, M, D);
  FMarginY = ui::MulDiv(FMarginY, M, D);
  CountNewSize(true);
}

void TTextLabel::AdjustScaling(const int FontSize) {
  TRectangle::AdjustScaling(FontSize); // the font size, when one is given
  FMarginX = DefMarginX;
  FMarginY = DefMarginY;
  CountNewSize(true);
}

void TTextLabel::AdjustAfterScaling() { CountNewSize(true); }

void TTextLabel::Paint() {
  // Measured first: the measure takes the canvas font to its size at 100 %.
  CountNewSize(false);
  ui::TCanvas* c = CanvasWithOwnTextTools();
  const int W = Width(), H = Height();
  c->Rectangle(0, 0, W - 1, H - 1);
  if (!Zoomed()) {
    c->TextOut(FMarginX, FMarginY, FCaption);
    return;
  }
  // Zoomed, the caption stays a pixel off the frame (which lies one pixel inside the bounds),
  // in a font in which it fits; when it does not fit even in the smallest it is left out.
  const int x = std::max(FMarginX, kTextInset), y = std::max(FMarginY, kTextInset);
  if (FitFont(c, [&] {
        return x + c->TextWidth(FCaption) <= W - 1 - kTextInset &&
               y + c->TextHeight(FCaption) <= H - 1 - kTextInset;
      }))
    c->TextOut(x, y, FCaption);
}

void TTextLabel::PaintSelfToPrintCanvas(const int MulX, const int MulY, const int DivX, const int DivY,
                                        const int X, const int Y, ui::TCanvas* Canvas) {
  if (!Canvas) return;
  const int x0 = X * MulX / DivX, y0 = Y * MulY / DivY;
  const int w = Width() * MulX / DivX, h = Height() * MulY / DivY;
  SetPrintTextTools(Canvas, MulY, DivY);
  Canvas->Rectangle(x0, y0, x0 + w - 1, y0 + h - 1);
  Canvas->TextOut(x0 + ui::MulDiv(FMarginX, MulX, DivX), y0 + ui::MulDiv(FMarginY, MulY, DivY), FCaption);
}

void TTextLabel::Notification(ui::TComponent* AComponent, ui::TOperation Operation) {
  TRectangle::Notification(AComponent, Operation);
  // Never keep pointing to a relation that is going away.
  if (Operation == ui::TOperation::opRemove && Tag() != 0 && Tag() == reinterpret_cast<intptr_t>(AComponent))
    SetTag(0);
}
