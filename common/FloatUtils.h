#pragma once

#include <QChar>
#include <QString>
#include <stdexcept>

// Number-text helpers shared by the engine's display names, the plan check, the dialogs and
// the reports. "The decimal separator" is always that of the current default QLocale, which
// is the user's system locale unless a test sets another.

namespace qx {

// Raised by TextToFloat; what() is "'<text>' is not a valid floating point value".
class EConvertError : public std::runtime_error {
 public:
  explicit EConvertError(const QString& text);
  QString message() const { return QString::fromUtf8(what()); }
};

// The locale's decimal separator as one character.
QChar DecimalSeparator();

// Shortest of the pattern "0.###############" and the 15-digit general form.
QString FloatToShortText(double value);

// General form with 15 significant digits, or 16 or 17 when fewer would not read back as the
// very same number; the locale's separator.
QString FloatToText(double value);

// Trimmed, empty gives 0, "." and "," both read as the decimal separator.
double TextToFloat(const QString& text);
bool IsFloatText(const QString& text);
double TextToFloatDef(const QString& text, double fallback);

// Keystroke filter of number fields: returns the key when it passes, QChar() when swallowed.
// `caret` is the zero-based caret position in `fieldText`.
inline constexpr QChar kBackspace = QChar(8);
QChar FilterFloatKey(QChar key, const QString& fieldText, int allowedDecimals, int caret);

// Prepares a typed number for conversion with the locale's rules; anything that is not a
// sign, digit, exponent letter or separator makes the whole text "0".
QString NormalizeNumberText(const QString& text);

}  // namespace qx
