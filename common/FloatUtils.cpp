#include "common/FloatUtils.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qx {

EConvertError::EConvertError(const QString& text)
    : std::runtime_error(QStringLiteral("'%1' is not a valid floating point value").arg(text).toStdString()) {
}

QChar DecimalSeparator() {
  const QString point = QLocale().decimalPoint();
  return point.isEmpty() ? QChar('.') : point.at(0);
}

namespace {

QString withLocaleSeparator(QString text) {
  const QChar sep = DecimalSeparator();
  for (QChar& c : text)
    if (c == '.' || c == ',') c = sep;
  return text;
}

// "0.###############": up to 15 decimals, trailing zeros dropped, never an exponent.
QString patternForm(double value) {
  QString text = QString::asprintf("%.15f", value);
  if (text.contains('.')) {
    while (text.endsWith('0')) text.chop(1);
    if (text.endsWith('.')) text.chop(1);
  }
  if (text == "-0") text = "0";
  return text;
}

// General form with `digits` significant digits: fixed notation for 1E-5 <= |v| < 1E15,
// otherwise mantissa and exponent ("1.5E20", "1E-6").
QString generalForm(double value, int digits = 15) {
  if (value == 0) return QStringLiteral("0");
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1, value);
  const QString sci = QString::fromLatin1(buf);
  const qsizetype ePos = sci.indexOf('e');
  QString mantissa = sci.left(ePos);
  const int exponent = sci.mid(ePos + 1).toInt();
  if (exponent >= -5 && exponent < 15) {
    std::snprintf(buf, sizeof buf, "%.*f", std::max(0, digits - 1 - exponent), value);
    QString fixed = QString::fromLatin1(buf);
    if (fixed.contains('.')) {
      while (fixed.endsWith('0')) fixed.chop(1);
      if (fixed.endsWith('.')) fixed.chop(1);
    }
    return fixed;
  }
  while (mantissa.endsWith('0')) mantissa.chop(1);
  if (mantissa.endsWith('.')) mantissa.chop(1);
  return mantissa + 'E' + QString::number(exponent);
}

// Strict number syntax after separator replacement: sign, digits, one separator, exponent.
bool parseNumber(const QString& text, double* out) {
  static const QRegularExpression syntax(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
  QString plain = text;
  plain.replace(DecimalSeparator(), QChar('.'));
  if (!syntax.match(plain).hasMatch()) return false;
  const QByteArray latin = plain.toLatin1();
  errno = 0;
  const double value = std::strtod(latin.constData(), nullptr);
  if (std::isinf(value)) return false;
  if (out) *out = value;
  return true;
}

}  // namespace

QString FloatToShortText(double value) {
  const QString pattern = patternForm(value);
  const QString general = generalForm(value);
  QString best = general.size() < pattern.size() ? general : pattern;
  best.replace('.', DecimalSeparator());
  return best;
}

QString FloatToText(double value) {
  // 17 significant digits always read back as the same double; fewer usually do and read better.
  QString text;
  for (int digits = 15; digits <= 17; ++digits) {
    text = generalForm(value, digits);
    double back = 0;
    if (parseNumber(text, &back) && back == value) break;
  }
  text.replace('.', DecimalSeparator());
  return text;
}

double TextToFloat(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return 0;
  double value = 0;
  if (!parseNumber(withLocaleSeparator(trimmed), &value)) throw EConvertError(withLocaleSeparator(trimmed));
  return value;
}

bool IsFloatText(const QString& text) {
  try {
    TextToFloat(text);
    return true;
  } catch (const EConvertError&) {
    return false;
  }
}

double TextToFloatDef(const QString& text, double fallback) {
  return IsFloatText(text) ? TextToFloat(text) : fallback;
}

QChar FilterFloatKey(QChar key, const QString& fieldText, int allowedDecimals, int caret) {
  const bool isSeparator = key == '.' || key == ',';
  const bool isDigit = key >= '0' && key <= '9';
  if (key == kBackspace) return key;
  if (!isSeparator && !isDigit) return QChar();
  if (fieldText.isEmpty()) return key;

  qsizetype separatorPos = fieldText.indexOf('.');
  if (separatorPos < 0) separatorPos = fieldText.indexOf(',');
  if (isSeparator && separatorPos >= 0) return QChar();
  if (separatorPos >= 0 && separatorPos < caret && fieldText.size() - separatorPos - 1 >= allowedDecimals)
    return QChar();
  return key;
}

QString NormalizeNumberText(const QString& text) {
  if (text.isEmpty()) return QStringLiteral("0");
  const QChar sep = DecimalSeparator();
  QString result;
  result.reserve(text.size());
  for (const QChar c : text) {
    if (c == '.' || c == ',')
      result += sep;
    else if (c == '+' || c == '-' || c == 'E' || c == 'e' || (c >= '0' && c <= '9'))
      result += c;
    else
      return QStringLiteral("0");
  }
  return result;
}

}  // namespace qx
