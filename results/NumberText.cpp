#include "results/NumberText.h"

#include <cmath>
#include <cstdio>

#include "common/FloatUtils.h"

namespace qx {

namespace {

void dropTrailingZeros(QString& text) {
  if (!text.contains('.')) return;
  while (text.endsWith('0')) text.chop(1);
  if (text.endsWith('.')) text.chop(1);
}

// Rounds to the given number of decimals with halves to even; false when it cannot.
bool roundTo(double value, int decimals, double* out) {
  const double scale = std::pow(10.0, decimals);
  const double scaled = value * scale;
  if (!std::isfinite(scaled)) return false;
  *out = std::nearbyint(scaled) / scale;
  return std::isfinite(*out);
}

}  // namespace

QString FormatGeneral(double value) {
  if (value == 0 || !std::isfinite(value)) return value == 0 ? QStringLiteral("0") : QString::number(value);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", value);
  const QString sci = QString::fromLatin1(buf);
  const qsizetype ePos = sci.indexOf('e');
  const int exponent = sci.mid(ePos + 1).toInt();
  QString text;
  if (exponent >= -5 && exponent < 15) {
    std::snprintf(buf, sizeof buf, "%.*f", std::max(0, 14 - exponent), value);
    text = QString::fromLatin1(buf);
    dropTrailingZeros(text);
  } else {
    QString mantissa = sci.left(ePos);
    dropTrailingZeros(mantissa);
    text = mantissa + 'E' + QString::number(exponent);
  }
  if (text == QLatin1String("-0")) text = QStringLiteral("0");
  text.replace('.', DecimalSeparator());
  return text;
}

QString FormatRounded(double value, int decimals) {
  double rounded = value;
  if (!roundTo(value, decimals, &rounded)) rounded = value;
  return FormatGeneral(rounded);
}

QString FormatTableValue(double value) {
  long long m = 10;
  int k = 1;
  double y = 10 * value;
  while (y < 1 && m < 100000000000LL) {
    m *= 10;
    ++k;
    y = double(m) * value;
  }
  if (!(y >= 1)) return QStringLiteral("0");  // also NaN
  if (m < 10000) return FormatRounded(value, 3);
  return FormatRounded(y, 3) + QStringLiteral("{\\u1468\\'3f}10{\\super -") + QString::number(k) + '}';
}

}  // namespace qx
