#pragma once

#include <QFlags>
#include <QFont>
#include <QString>
#include <optional>

#include "settings/Color.h"
#include "settings/IniDocument.h"

namespace qx {

// Bit values as stored in the "Style" key of a font section.
enum TFontStyle : int { fsBold = 0x1, fsItalic = 0x2, fsUnderline = 0x4, fsStrikeOut = 0x8 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFontStyles)

// A font description; the values here are also what a font section without the key gives.
struct TFontSpec {
  QString Name = QStringLiteral("Arial");
  TColor Color = 0;
  int Size = 12;  // points
  TFontStyles Style;

  bool operator==(const TFontSpec&) const = default;
};

// A font slot of the settings: a description or none (the drawing code then uses its own).
using TFontSlot = std::optional<TFontSpec>;

// A section that exists gives a font (missing or unreadable keys take the defaults above, a
// size outside 1..1638 points gives 12); a missing section gives none.
TFontSlot ReadIniFont(const TIniDocument& ini, const QString& section);
// Writes "Name", "Color", "Size", "Style"; none erases the whole section.
void WriteIniFont(TIniDocument& ini, const QString& section, const TFontSlot& font);

QFont ToQFont(const TFontSpec& font);
// The colour is not part of a QFont and is given separately.
TFontSpec FontSpecFromQFont(const QFont& font, TColor color);

}  // namespace qx
