/*
 * Moves font descriptions between three forms: an ini section, a TFontSpec and a QFont. A missing
 * section and an empty slot stand for each other in both directions, while damaged keys fall back
 * one at a time and leave the rest of the font intact.
 */
#include "settings/FontSpec.h"

namespace qx {

namespace {

// The largest size the classic font dialog accepts; larger values are taken as damage.
constexpr int kMaxFontSize = 1638;
// The four bits together make 0xF.
constexpr int kAllStyleBits = fsBold | fsItalic | fsUnderline | fsStrikeOut;

}  // namespace

TFontSlot ReadIniFont(const TIniDocument& ini, const QString& section) {
  if (!ini.SectionExists(section)) return std::nullopt;
  TFontSpec font;
  font.Name = ini.ReadString(section, QStringLiteral("Name"), font.Name);

  const TColor color =
      static_cast<TColor>(ini.ReadInteger(section, QStringLiteral("Color"), int(font.Color)));
  if (IsValidColor(color)) font.Color = color;

  const int size = ini.ReadInteger(section, QStringLiteral("Size"), font.Size);
  if (size >= 1 && size <= kMaxFontSize) font.Size = size;

  // A stored 5 gives bold and underline. 16 has a bit outside the mask, so the whole value is
  // ignored and the style stays plain.
  const int style = ini.ReadInteger(section, QStringLiteral("Style"), 0);
  if ((style & ~kAllStyleBits) == 0) font.Style = TFontStyles(style);
  return font;
}

void WriteIniFont(TIniDocument& ini, const QString& section, const TFontSlot& font) {
  if (!font) {
    // Erasing matters: a section left behind would be read back as a font.
    ini.EraseSection(section);
    return;
  }
  ini.WriteString(section, QStringLiteral("Name"), font->Name);
  ini.WriteInteger(section, QStringLiteral("Color"), static_cast<int>(font->Color));
  ini.WriteInteger(section, QStringLiteral("Size"), font->Size);
  ini.WriteInteger(section, QStringLiteral("Style"), font->Style.toInt());
}

QFont ToQFont(const TFontSpec& font) {
  QFont result(font.Name);
  // QFont accepts only point sizes above 0.
  if (font.Size > 0) result.setPointSize(font.Size);
  result.setBold(font.Style.testFlag(fsBold));
  result.setItalic(font.Style.testFlag(fsItalic));
  result.setUnderline(font.Style.testFlag(fsUnderline));
  result.setStrikeOut(font.Style.testFlag(fsStrikeOut));
  return result;
}

TFontSpec FontSpecFromQFont(const QFont& font, TColor color) {
  TFontSpec fontSpec;
  fontSpec.Name = font.family();
  fontSpec.Color = color;
  // pointSize() is -1 for a font sized in pixels; the default of 12 then stays.
  if (font.pointSize() > 0) fontSpec.Size = font.pointSize();
  if (font.bold()) fontSpec.Style |= fsBold;
  if (font.italic()) fontSpec.Style |= fsItalic;
  if (font.underline()) fontSpec.Style |= fsUnderline;
  if (font.strikeOut()) fontSpec.Style |= fsStrikeOut;
  return fontSpec;
}

}  // namespace qx
