#pragma once
// Measurements of text in the fonts that a group of canvases draws with: each font's metrics
// and the widths of the texts measured in it, per device resolution. The canvases of one
// desktop share one set, so that thousands of controls in the same font hold its metrics once
// and measure a text that many of them show (a data type, a column name) once.

#include "ui/Graphics.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

class QPaintDevice;

namespace ui {

class TTextMeasures {
public:
  // What tells one font's measurements from another's.
  struct TFontKey {
    QString Name;
    int Height;
    TFontStyles Style;
    int DpiX;
    int DpiY;
    bool operator==(const TFontKey&) const = default;
  };
  // One font at one resolution.
  class TEntry {
  public:
    TEntry(const QFont& Font, QPaintDevice* Device);
    const QFont& Font() const { return FFont; }
    const QFontMetrics& Metrics() const { return FMetrics; }
    int TextWidth(const QString& Text);
    int TextHeight();

  private:
    // A measured text as the key of its width.
    struct TText {
      // A text looked up is only viewed, not copied: a zoom looks up the texts of every box.
      // A key in the table views the characters that Held owns, which every copy of Held
      // shares, so that the table's own copies of the key view them too.
      QStringView Text;
      QString Held;
      bool operator==(const TText& Other) const { return Text == Other.Text; }
      friend size_t qHash(const TText& Key, size_t Seed) noexcept { return qHash(Key.Text, Seed); }
    };
    QFont FFont;
    QFontMetrics FMetrics;
    QHash<TText, int> FWidths;
    int FHeight = -1;
  };

  TTextMeasures() = default;
  TTextMeasures(const TTextMeasures&) = delete;
  TTextMeasures& operator=(const TTextMeasures&) = delete;

  // The entry of Font at Device's resolution (null device: the screen's). An entry stays
  // where it is until Generation changes; a caller that keeps one compares the generation.
  TEntry& Find(const TFont& Font, QPaintDevice* Device);
  unsigned Generation() const { return FGeneration; }

private:
  std::vector<std::pair<TFontKey, std::unique_ptr<TEntry>>> FEntries;
  unsigned FGeneration = 0;
};

} // namespace ui
