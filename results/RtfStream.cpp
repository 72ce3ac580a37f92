#include "results/RtfStream.h"

#include "common/CodePage.h"

namespace qx {

void RtfStream::Write(const QString& text) {
  FBytes.reserve(FBytes.size() + text.size());
  for (const QChar c : text) {
    const int byte = Cp1251Byte(c);
    if (byte >= 0) {
      FBytes.append(static_cast<char>(byte));
    } else {
      // \uN takes a signed 16-bit value; surrogate halves are written one by one.
      const int code = static_cast<qint16>(c.unicode());
      FBytes.append("\\u").append(QByteArray::number(code)).append("\\'3f");
    }
  }
}

QString RtfStream::Text() const { return FromCp1251(FBytes); }

QString RtfEscape(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    if (c == '\\' || c == '{' || c == '}') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace qx
