#pragma once
// A schema's desktop size and the one set of its limits and defaults: the schema file's keys,
// the design settings, the schema window and the places of its elements all hold a desktop
// (and what stands on it) to these.

#include <algorithm>

struct TSchemaDesktop {
  static constexpr int MaxPages = 100;
  // The largest desktop, in pixels at 100 %: pixels times any zoom stay in range.
  static constexpr int MaxPixels = 100000;
  // The least desktop: the client area of the smallest schema window, so that the desktop
  // fills the view and holds the usual boxes, many times over those of the least size.
  static constexpr int MinWidthPix = 300;
  static constexpr int MinHeightPix = 200;
  // A desktop given in pixels when nothing says otherwise (a file without the keys, a setting
  // that is no number, the factory settings).
  static constexpr int DefaultWidthPix = 4000;
  static constexpr int DefaultHeightPix = 2000;
  // The factory settings' size in printer pages.
  static constexpr int DefaultWidthPag = 4;
  static constexpr int DefaultHeightPag = 2;
  // The page count of a setting that is no number.
  static constexpr int FallbackPages = 1;

  // One direction of a desktop: pages (0 when given in pixels) and pixels at 100 %.
  struct TAxis {
    int Pages = 0;
    int Pixels = 0;
    bool operator==(const TAxis&) const = default;
  };

  // Pixels held to MinPix ... MaxPixels.
  static constexpr int HeldPixels(long long Pixels, int MinPix) {
    return static_cast<int>(std::clamp<long long>(Pixels, MinPix, MaxPixels));
  }

  // A count of pages of PageSize pixels (both positive) held to the counts whose pixels lie
  // within MinPix ... MaxPixels, at most MaxPages: a count beyond takes the nearest, and the
  // pixels are the pages times the page size. A page too small or too large for any count to
  // fit keeps the count within 1 ... MaxPages and its pixels held on their own.
  static constexpr TAxis InPages(long long Pages, int PageSize, int MinPix) {
    const long long size = std::max(PageSize, 1);
    const long long least = std::max<long long>(1, (MinPix + size - 1) / size);
    const long long most = std::min<long long>(MaxPages, MaxPixels / size);
    if (least > most) {
      const int pages = static_cast<int>(std::clamp<long long>(Pages, 1, MaxPages));
      return TAxis{pages, HeldPixels(pages * size, MinPix)};
    }
    const long long pages = std::clamp(Pages, least, most);
    return TAxis{static_cast<int>(pages), static_cast<int>(pages * size)};
  }

  // A view origin of a desktop of DesktopPix pixels: one on the desktop is taken as it is (a
  // smaller view scrolls further than this one); one beyond it takes the nearest place the
  // view can scroll to, 0 ... Reach, as a scroll box holds its position.
  static constexpr int HeldOrigin(long long Origin, int DesktopPix, int Reach) {
    if (Origin >= 0 && Origin <= DesktopPix) return static_cast<int>(Origin);
    return static_cast<int>(std::clamp<long long>(Origin, 0, std::max(Reach, 0)));
  }

  int WidthPag = 0;
  int HeightPag = 0;
  int WidthPix = DefaultWidthPix;
  int HeightPix = DefaultHeightPix;
};
