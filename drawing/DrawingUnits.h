#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace qx {

// The length unit a drawing's coordinates are in.
enum class TDrawingUnit { Millimetre, Centimetre, Metre, Decimetre, Inch, Foot };

// Metres in one unit.
double MetresPerUnit(TDrawingUnit unit);
// "mm", "cm", "m", ... as the command line and the dialog name them.
QString UnitName(TDrawingUnit unit);
// The unit a person names ("mm", "cm" or "m"); nothing for another text.
std::optional<TDrawingUnit> UnitFromName(const QString& name);

// The unit the HEADER section of a text DXF states in $INSUNITS; nothing when the file states
// none, states "unitless" or a unit the program does not use. Only the header is looked at: the
// drawing itself is read through OGR.
std::optional<TDrawingUnit> DxfHeaderUnit(const QByteArray& dxfBytes);

// The value of a variable ("$ACADVER") of a text DXF's HEADER section; empty when not there.
QByteArray DxfHeaderValue(const QByteArray& dxfBytes, const QByteArray& variable);

}  // namespace qx
