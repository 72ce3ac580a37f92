#include "settings/Color.h"

#include <array>

namespace qx {

namespace {

// The classic desktop scheme, by system colour index.
constexpr std::array<QRgb, kSystemColorCount> kClassicSystemColors = {
    qRgb(212, 208, 200),  // 0 scroll bar
    qRgb(58, 110, 165),   // 1 desktop background
    qRgb(10, 36, 106),    // 2 active caption
    qRgb(128, 128, 128),  // 3 inactive caption
    qRgb(212, 208, 200),  // 4 menu
    qRgb(255, 255, 255),  // 5 window
    qRgb(0, 0, 0),        // 6 window frame
    qRgb(0, 0, 0),        // 7 menu text
    qRgb(0, 0, 0),        // 8 window text
    qRgb(255, 255, 255),  // 9 caption text
    qRgb(212, 208, 200),  // 10 active border
    qRgb(212, 208, 200),  // 11 inactive border
    qRgb(128, 128, 128),  // 12 application workspace
    qRgb(10, 36, 106),    // 13 highlight
    qRgb(255, 255, 255),  // 14 highlight text
    qRgb(212, 208, 200),  // 15 button face
    qRgb(128, 128, 128),  // 16 button shadow
    qRgb(128, 128, 128),  // 17 grey text
    qRgb(0, 0, 0),        // 18 button text
    qRgb(212, 208, 200),  // 19 inactive caption text
    qRgb(255, 255, 255),  // 20 button highlight
    qRgb(64, 64, 64),     // 21 3D dark shadow
    qRgb(212, 208, 200),  // 22 3D light
    qRgb(0, 0, 0),        // 23 tooltip text
    qRgb(255, 255, 225),  // 24 tooltip background
    qRgb(0, 0, 0),        // 25 unused index
    qRgb(0, 0, 128),      // 26 hot-tracked item
    qRgb(166, 202, 240),  // 27 active caption gradient
    qRgb(192, 192, 192),  // 28 inactive caption gradient
    qRgb(10, 36, 106),    // 29 highlighted menu item
    qRgb(212, 208, 200),  // 30 menu bar
};

}  // namespace

bool IsValidColor(TColor color) {
  if (IsSystemColor(color)) return (color & 0x00FFFFFFu) < static_cast<TColor>(kSystemColorCount);
  return (color & 0xFF000000u) == 0;
}

QColor ColorToQColor(TColor color) {
  if (IsSystemColor(color)) {
    const TColor index = color & 0x00FFFFFFu;
    return index < static_cast<TColor>(kSystemColorCount) ? QColor(kClassicSystemColors[index])
                                                          : QColor(Qt::black);
  }
  return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

TColor QColorToColor(const QColor& color) {
  const QRgb rgb = color.rgb();
  return TColor(qRed(rgb)) | (TColor(qGreen(rgb)) << 8) | (TColor(qBlue(rgb)) << 16);
}

}  // namespace qx
