#include "ui/TextMeasures.h"

#include <QPaintDevice>
#include <utility>

namespace ui {

namespace {
// Beyond these the measurements start again, so that no set grows without end: a desktop
// rarely shows more than a few fonts, and its controls' texts are measured again cheaply.
constexpr std::size_t MaxFonts = 32;
constexpr qsizetype MaxWidths = 65536;
} // namespace

TTextMeasures::TEntry::TEntry(const QFont& Font, QPaintDevice* Device)
    : FFont(Font), FMetrics(Device ? QFontMetrics(Font, Device) : QFontMetrics(Font)) {}

int TTextMeasures::TEntry::TextWidth(const QString& Text) {
  auto it = FWidths.constFind(TText{Text, {}});
  if (it != FWidths.constEnd()) return it.value();
  if (FWidths.size() >= MaxWidths) FWidths.clear();
  const int w = FMetrics.horizontalAdvance(Text);
  // The table's key keeps characters of its own, whatever the caller's string shares.
  TText key{{}, QString(Text.constData(), Text.size())};
  key.Text = key.Held;
  FWidths.insert(std::move(key), w);
  return w;
}

int TTextMeasures::TEntry::TextHeight() {
  if (FHeight < 0) FHeight = FMetrics.height();
  return FHeight;
}

TTextMeasures::TEntry& TTextMeasures::Find(const TFont& Font, QPaintDevice* Device) {
  const TFontKey key{Font.Name(), Font.Height(), Font.Style(), Device ? Device->logicalDpiX() : 0,
                     Device ? Device->logicalDpiY() : 0};
  for (auto& e : FEntries)
    if (e.first == key) return *e.second;
  if (FEntries.size() >= MaxFonts) {
    FEntries.clear();
    ++FGeneration;
  }
  FEntries.emplace_back(key, std::make_unique<TEntry>(Font.ToQFont(), Device));
  return *FEntries.back().second;
}

} // namespace ui
