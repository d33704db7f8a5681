/*
 * Lays out, paints and prints the nine-row title block, and turns its two stamps into text. Each
 * setter goes through Store to MyResizeAndInvalidate, which measures Rows with MeasureRows and
 * then either repaints or calls SetBounds. SetBounds itself replaces any proposed size by the
 * computed one through CanResize. Measuring needs a parent, so SetParent re-measures on arrival.
 * Zoom steps scale the font, margin and extra height; AdjustScaling restores the 100 % values and
 * re-measures.
 */
#include "diagram/ProjectInfo.h"

#include <QLocale>

#include <algorithm>
#include <array>

namespace {

const QString kRowSample = QStringLiteral("XyŠ");
// Zoomed, texts keep this far from the block's edges: off the border and the bevel by a pixel.
constexpr int kTextInset = 3;

// Length of the run of Letter (either case) at Pos.
int RunLength(const QString& Format, int Pos, QChar Letter) {
  // Each character is lowered before it is compared, so callers pass Letter in lower case; the run
  // stops at the end of Format.
  int n = 0;
  while (Pos + n < Format.size() && Format[Pos + n].toLower() == Letter) ++n;
  return n;
}

// Zero-padded to at least Width digits, and a longer number is kept whole: Padded(7, 2) is "07",
// Padded(123, 2) is "123".
QString Padded(int Value, int Width) { return QStringLiteral("%1").arg(Value, Width, 10, QLatin1Char('0')); }

} // namespace

QString FormatDateTime(const QString& Format, const QDateTime& Value) {
  const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
  const QDate d = Value.date();
  const QTime t = Value.time();
  QString out;
  bool afterHour = false; // m or mm right after an hour means minutes
  int i = 0;
  // One or two letters: the value as it stands or in two digits.
  auto oneOrTwoDigits = [&](QLatin1Char Letter, int Number) {
    // Only two letters of a longer run are used and the rest starts a new run: "hhh" at hour 9
    // gives "09" and then "9".
    const int n = std::min(RunLength(Format, i, Letter), 2);
    out += n == 1 ? QString::number(Number) : Padded(Number, 2);
    i += n;
  };
  // One to four letters (more count as four): the number as it stands, in two digits, the
  // short name, the long name (Name gives a name in the Czech locale's format).
  auto numberOrName = [&](int Letters, int Number, auto Name) {
    // Letters past four start a new run: "ddddd" on day 5 gives the long day name followed by "5".
    const int use = std::min(Letters, 4);
    if (use == 1)
      out += QString::number(Number);
    else if (use == 2)
      out += Padded(Number, 2);
    else
      out += Name(use == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
    i += use;
  };
  while (i < Format.size()) {
    const QChar c = Format[i];
    const QChar lc = c.toLower();
    // Quoted text is copied without its quote marks. An unclosed quote copies the rest of Format,
    // and two adjacent quotes write nothing.
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      const int end = Format.indexOf(c, i + 1);
      const int stop = end < 0 ? Format.size() : end;
      out += Format.mid(i + 1, stop - i - 1);
      i = stop + 1;
      continue;
    }
    if (lc == QLatin1Char('d')) {
      numberOrName(RunLength(Format, i, QLatin1Char('d')), d.day(),
                   [&](QLocale::FormatType Type) { return czech.dayName(d.dayOfWeek(), Type); });
      afterHour = false;
      continue;
    }
    if (lc == QLatin1Char('m')) {
      const int n = RunLength(Format, i, QLatin1Char('m'));
      // Three or more m are a month name even after an hour.
      if (afterHour && n <= 2) {
        oneOrTwoDigits(QLatin1Char('m'), t.minute());
      } else {
        numberOrName(n, d.month(),
                     [&](QLocale::FormatType Type) { return czech.monthName(d.month(), Type); });
      }
      afterHour = false;
      continue;
    }
    if (lc == QLatin1Char('y')) {
      const int n = RunLength(Format, i, QLatin1Char('y'));
      // The whole run is used: "y" and "yy" both give the year modulo 100 in two digits, and any
      // longer run gives at least four digits.
      out += n <= 2 ? Padded(d.year() % 100, 2) : Padded(d.year(), 4);
      i += n;
      afterHour = false;
      continue;
    }
    if (lc == QLatin1Char('h')) {
      oneOrTwoDigits(QLatin1Char('h'), t.hour());
      afterHour = true;
      continue;
    }
    if (lc == QLatin1Char('n')) {
      oneOrTwoDigits(QLatin1Char('n'), t.minute());
      afterHour = false;
      continue;
    }
    if (lc == QLatin1Char('s')) {
      oneOrTwoDigits(QLatin1Char('s'), t.second());
      afterHour = false;
      continue;
    }
    if (lc == QLatin1Char('z')) {
      const int n = RunLength(Format, i, QLatin1Char('z'));
      // Only one or three z are used per pass. At 7 ms, "zz" gives "77", and "zzzz" gives "007"
      // and then "7".
      const int use = n >= 3 ? 3 : 1;
      out += use == 1 ? QString::number(t.msec()) : Padded(t.msec(), 3);
      i += use;
      afterHour = false;
      continue;
    }
    // Kept characters leave afterHour as it is, so in "hh:mm" the mm is minutes. In "hh d mm" the
    // d resets afterHour and mm is the month.
    out += c;
    ++i;
  }
  return out;
}

TProjectInfo::TProjectInfo(ui::TComponent* Owner) : TRectangle(Owner) {
  FCreatedAt = QDateTime::currentDateTime();
  FUpdatedAt = FCreatedAt;
  Brush()->SetColor(ui::clOlive);
  Font()->SetColor(ui::clYellow);
}

template <typename T>
void TProjectInfo::Store(T& Field, const T& Value) {
  // An equal value does nothing, so setting a field to its current value neither re-measures nor
  // repaints.
  if (Field == Value) return;
  Field = Value;
  MyResizeAndInvalidate();
}

void TProjectInfo::SetProject(const QString& Value) { Store(FProject, Value); }
void TProjectInfo::SetModel(const QString& Value) { Store(FModel, Value); }
void TProjectInfo::SetSubModel(const QString& Value) { Store(FSubModel, Value); }
void TProjectInfo::SetVersion(const QString& Value) { Store(FVersion, Value); }
void TProjectInfo::SetDBServer(const QString& Value) { Store(FDBServer, Value); }
void TProjectInfo::SetAuthor(const QString& Value) { Store(FAuthor, Value); }
void TProjectInfo::SetFirm(const QString& Value) { Store(FFirm, Value); }
void TProjectInfo::SetCreatedAt(const QDateTime& Value) { Store(FCreatedAt, Value); }
void TProjectInfo::SetUpdatedAt(const QDateTime& Value) { Store(FUpdatedAt, Value); }
void TProjectInfo::SetFormatStr(const QString& Value) { Store(FFormatStr, Value); }

// Both stamps are formatted with FFormatStr on each call, so a new format changes both rows at
// once.
std::array<TProjectInfo::TRow, 9> TProjectInfo::Rows() const {
  return {{{QStringLiteral("Projekt: "), FProject},
           {QStringLiteral("Verze: "), FVersion},
           {QStringLiteral("Model: "), FModel},
           {QStringLiteral("Podmodel: "), FSubModel},
           {QStringLiteral("Autor: "), FAuthor},
           {QStringLiteral("Firma: "), FFirm},
           {QStringLiteral("DB Server: "), FDBServer},
           {QStringLiteral("Vytvořeno: "), FormatDateTime(FFormatStr, FCreatedAt)},
           {QStringLiteral("Upraveno: "), FormatDateTime(FFormatStr, FUpdatedAt)}}};
}

void TProjectInfo::CountNewWidthAndHeight(int& AWidth, int& AHeight) {
  // Without a parent the arguments come back unchanged, so a caller that passes the current size
  // keeps it.
  if (!Parent()) return;
  ui::TCanvas* c = CanvasWithNaturalFont();
  MeasureRows(c, Rows(), FRowHeight, FLabelWidth, FValueWidth);
  if (!Zoomed()) {
    // With margin 10, widest caption 60 and widest value 120, the width is 120 + 60 + 20 + 5 =
    // 205; the height is nine rows plus the extra height.
    AWidth = FValueWidth + FLabelWidth + 2 * FMargin + FMargin / 2;
    AHeight = 9 * FRowHeight + FExtraHeight;
    return;
  }
  // Zoomed, the block is its size at 100 % scaled; Paint fits the rows into it.
  AWidth = std::max(1, AtZoom(FValueWidth + FLabelWidth + 2 * DefMargin + DefMargin / 2));
  AHeight = std::max(1, AtZoom(9 * FRowHeight + DefExtraHeight));
}

void TProjectInfo::MeasureRows(ui::TCanvas* C, const std::array<TRow, 9>& Rows, int& ARowHeight,
                               int& ALabelWidth, int& AValueWidth) {
  // Each row is one pixel taller than the sample text.
  ARowHeight = C->TextHeight(kRowSample) + 1;
  ALabelWidth = 0;
  AValueWidth = 0;
  for (const TRow& row : Rows) {
    ALabelWidth = std::max(ALabelWidth, C->TextWidth(row.Caption));
    AValueWidth = std::max(AValueWidth, C->TextWidth(row.Value));
  }
}

bool TProjectInfo::CanResize(int& NewWidth, int& NewHeight) {
  // Always accepts, but only after overwriting the proposed size with the computed one.
  CountNewWidthAndHeight(NewWidth, NewHeight);
  return true;
}

void TProjectInfo::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // Every bounds change passes through here, moves included, so on a desktop the given width and
  // height are ignored.
  CanResize(AWidth, AHeight);
  TRectangle::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TProjectInfo::SetParent(ui::TDesktop* Value) {
  TRectangle::SetParent(Value);
  // Measuring needs a parent, so the block takes its size on arrival; a null parent leaves the
  // size as it was.
  if (Value) MyResizeAndInvalidate();
}

void TProjectInfo::MyResizeAndInvalidate() {
  // Starting from the current size means that off a desktop the size stays and only a repaint
  // follows.
  int w = Width(), h = Height();
  CountNewWidthAndHeight(w, h);
  if (w == Width() && h == Height()) {
    Invalidate();
    return;
  }
  SetBounds(Left(), Top(), w, h);
}

void TProjectInfo::FontChanged(ui::TObject* Sender) { MyResizeAndInvalidate(); }

void TProjectInfo::ChangeScale(int M, int D) {
  // Margin and extra height go through MulDiv at each step, so rounding can build up until
  // AdjustScaling resets them.
  ScaleFont(M, D);
  FMargin = ui::MulDiv(FMargin, M, D);
  FExtraHeight = ui::MulDiv(FExtraHeight, M, D);
  TRectangle::ChangeScale(M, D);
}

void TProjectInfo::AdjustScaling(const int FontSize) {
  TRectangle::AdjustScaling(FontSize); // the font size, when one is given
  FExtraHeight = DefExtraHeight;
  FMargin = DefMargin;
  // Re-measured because the font size and margins may have just changed.
  MyResizeAndInvalidate();
}

void TProjectInfo::Paint() {
  ui::TCanvas* c = CanvasWithOwnTextTools();
  const int W = Width(), H = Height(), M = FMargin;
  c->Polygon({{0, 0}, {W - 1, 0}, {W - 1, H - 1}, {0, H - 1}});
  if (Effect3D()) {
    c->MoveTo(W - 2, 1);
    c->Pen()->SetColor(ui::clGray);
    c->LineTo(W - 2, H - 2);
    c->LineTo(1, H - 2);
    c->Pen()->SetColor(ui::clWhite);
    c->LineTo(1, 1);
    c->LineTo(W - 2, 1);
  }
  c->Pen()->SetColor(ui::clGray);
  const auto rows = Rows();
  // Unzoomed, the layout uses the stored measures with a fixed gap of 5 between columns and
  // separators 4 below a row.
  int x = M, top = M, rowHeight = FRowHeight, labelWidth = FLabelWidth, gap = 5, drop = 4;
  // Zoomed, the rows take the font in which they fit the block, a pixel off its frame; a text
  // that does not fit even in the smallest is left out.
  bool fit = true;
  if (Zoomed()) {
    x = top = std::max(M, kTextInset);
    gap = std::max(1, AtZoom(gap));
    drop = AtZoom(drop);
    fit = FitFont(c, [&] {
      int valueWidth = 0;
      MeasureRows(c, rows, rowHeight, labelWidth, valueWidth);
      return x + labelWidth + gap + valueWidth <= W - kTextInset &&
             top + 9 * rowHeight + 2 * M <= H - kTextInset;
    });
    // Measured again so that the row height and label width match the font FitFont leaves on the
    // canvas.
    int valueWidth = 0;
    MeasureRows(c, rows, rowHeight, labelWidth, valueWidth);
  }
  const auto textOut = [&](int X, int Y, const QString& Text) {
    // When no font fits, each text is drawn only if it lies wholly inside the inset. For example,
    // with W 100, a text from 60 that is 40 wide ends at 100, past 97, and is skipped.
    if (fit || (X + c->TextWidth(Text) <= W - kTextInset && Y + c->TextHeight(Text) <= H - kTextInset))
      c->TextOut(X, Y, Text);
  };
  int y = top;
  for (int i = 0; i < 9; ++i) {
    textOut(x, y, rows[i].Caption);
    textOut(x + labelWidth + gap, y, rows[i].Value);
    y += rowHeight;
    // Separators follow the project row and the firm row, and each adds a margin of space below
    // it.
    if (i == 0 || i == 5) {
      // A separator without room in the block is left out as a text is, off the frame.
      if (fit || y + drop <= H - kTextInset) {
        c->MoveTo(M, y + drop);
        c->LineTo(W - M, y + drop);
      }
      y += M;
    }
  }
}

void TProjectInfo::PaintSelfToPrintCanvas(const int MulX, const int MulY, const int DivX, const int DivY,
                                          const int X, const int Y, ui::TCanvas* Canvas) {
  if (!Canvas) return;
  auto sx = [&](int v) { return ui::MulDiv(v, MulX, DivX); };
  auto sy = [&](int v) { return ui::MulDiv(v, MulY, DivY); };
  // The origin and size use truncating division; offsets inside the block go through MulDiv.
  const int x0 = X * MulX / DivX, y0 = Y * MulY / DivY;
  const int w = Width() * MulX / DivX, h = Height() * MulY / DivY;
  SetPrintTextTools(Canvas, MulY, DivY);
  Canvas->Rectangle(x0, y0, x0 + w - 1, y0 + h - 1);

  const auto rows = Rows();
  int y = y0 + sy(FMargin);
  // The value column is scaled as one sum. With margin 10, label width 60 and a scale of 2, it
  // sits at x0 + 150.
  const int captionX = x0 + sx(FMargin), valueX = x0 + sx(FMargin + FLabelWidth + 5);
  for (int i = 0; i < 9; ++i) {
    Canvas->TextOut(captionX, y, rows[i].Caption);
    Canvas->TextOut(valueX, y, rows[i].Value);
    y += sy(FRowHeight);
    if (i == 0 || i == 5) {
      // A separator runs from the caption column to one margin short of the right edge.
      Canvas->MoveTo(captionX, y + sy(4));
      Canvas->LineTo(x0 + w - sx(FMargin), y + sy(4));
      y += sy(FMargin);
    }
  }
}
