#pragma once

#include <QColor>
#include <cstdint>

// Colours as the settings file stores them: 0x00BBGGRR (red in the low byte), or a system
// colour 0xFF0000nn naming entry nn of the classic system colour table.

namespace qx {

using TColor = std::uint32_t;

inline constexpr TColor kSystemColorFlag = 0xFF000000u;
inline constexpr int kSystemColorCount = 31;  // window scroll bar (0) to menu bar (30)

inline constexpr TColor SystemColor(int index) { return kSystemColorFlag | static_cast<TColor>(index); }
inline constexpr bool IsSystemColor(TColor color) { return (color & 0xFF000000u) == kSystemColorFlag; }

// A plain 24-bit colour or a system colour with a known index; anything else read from the
// settings file is treated as damaged.
bool IsValidColor(TColor color);

// The colour to draw with. System colours come from a fixed table of the classic desktop
// scheme (window white, window text black, button face 212/208/200, ...) so that drawings look
// the same on every desktop; an unknown index draws black. The alpha is always opaque.
QColor ColorToQColor(TColor color);

// The stored form of an opaque colour (alpha is dropped).
TColor QColorToColor(const QColor& color);

}  // namespace qx
