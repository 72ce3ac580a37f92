/*
 * Ties each drawing unit to its metres, short name and $INSUNITS code, and finds the unit a text
 * DXF states. DxfHeaderUnit has DxfHeaderValue scan the header for the variable, then turns the
 * number found into a unit.
 */
#include "drawing/DrawingUnits.h"

#include <QList>

namespace qx {

double MetresPerUnit(TDrawingUnit unit) {
  switch (unit) {
    case TDrawingUnit::Millimetre:
      return 0.001;
    case TDrawingUnit::Centimetre:
      return 0.01;
    case TDrawingUnit::Decimetre:
      return 0.1;
    case TDrawingUnit::Metre:
      return 1;
    case TDrawingUnit::Inch:
      return 0.0254;
    case TDrawingUnit::Foot:
      return 0.3048;
  }
  // Reached only by a value outside the enumerators.
  return 1;
}

QString UnitName(TDrawingUnit unit) {
  switch (unit) {
    case TDrawingUnit::Millimetre:
      return QStringLiteral("mm");
    case TDrawingUnit::Centimetre:
      return QStringLiteral("cm");
    case TDrawingUnit::Decimetre:
      return QStringLiteral("dm");
    case TDrawingUnit::Metre:
      return QStringLiteral("m");
    case TDrawingUnit::Inch:
      return QStringLiteral("in");
    case TDrawingUnit::Foot:
      return QStringLiteral("ft");
  }
  return {};
}

// Matches exactly, case included, and accepts fewer names than UnitName gives: "dm", "in" and "ft"
// yield nothing.
std::optional<TDrawingUnit> UnitFromName(const QString& name) {
  if (name == QLatin1String("mm")) return TDrawingUnit::Millimetre;
  if (name == QLatin1String("cm")) return TDrawingUnit::Centimetre;
  if (name == QLatin1String("m")) return TDrawingUnit::Metre;
  return std::nullopt;
}

namespace {

// The $INSUNITS codes of the units above.
std::optional<TDrawingUnit> UnitOfInsUnitsCode(int code) {
  switch (code) {
    case 1:
      return TDrawingUnit::Inch;
    case 2:
      return TDrawingUnit::Foot;
    case 4:
      return TDrawingUnit::Millimetre;
    case 5:
      return TDrawingUnit::Centimetre;
    case 6:
      return TDrawingUnit::Metre;
    case 14:
      return TDrawingUnit::Decimetre;
    default:
      return std::nullopt;
  }
}

}  // namespace

QByteArray DxfHeaderValue(const QByteArray& dxfBytes, const QByteArray& variable) {
  // A text DXF is pairs of lines: a group code, then its value. The header comes first; it is
  // small, so the search stops at its end (or after the first megabyte).
  const QList<QByteArray> lines = dxfBytes.left(1 << 20).split('\n');
  bool inHeader = false;
  // Steps by whole pairs, so a value that happens to be "9" or "0" is not taken for a group code.
  for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
    // Trimming drops the carriage return left by the split and the spaces that pad group codes.
    const QByteArray code = lines[i].trimmed();
    const QByteArray value = lines[i + 1].trimmed();
    if (code == "2" && value == "HEADER") inHeader = true;
    if (!inHeader) continue;
    if (code == "0" && value == "ENDSEC") return {};
    if (code == "9" && value == variable && i + 3 < lines.size()) return lines[i + 3].trimmed();
  }
  return {};
}

std::optional<TDrawingUnit> DxfHeaderUnit(const QByteArray& dxfBytes) {
  bool ok = false;
  // A missing variable comes back empty and fails to parse, leaving ok false; a 0 parses but has
  // no unit, so both give nothing.
  const int code = DxfHeaderValue(dxfBytes, "$INSUNITS").toInt(&ok);
  return ok ? UnitOfInsUnitsCode(code) : std::nullopt;
}

}  // namespace qx
