#pragma once

#include <QString>

// Number texts of the RTF report and its tables, with the user's decimal separator.
namespace qx {

// General number format: up to 15 significant digits, no rounding beyond that, exponent form
// ("1.5E20", "9.9E-6") below 0.00001 or from 10^15 on.
QString FormatGeneral(double value);

// The value rounded to `decimals` places (halves to even), then in general format.
QString FormatRounded(double value, int decimals);

// One cell of a report table: "0" below 10^-11, the value to 3 decimals from 0.001 on,
// otherwise a 3-decimal mantissa with "x10" and a superscript negative exponent.
QString FormatTableValue(double value);

}  // namespace qx
