#pragma once

#include <QByteArray>
#include <QString>
#include <cmath>

namespace qx {

// Appends JSON values to `out`; numbers carry 17 significant digits so that they read back
// exactly.
class TJsonWriter {
 public:
  QByteArray out;

  void Number(double value) {
    if (std::isfinite(value))
      out += QByteArray::number(value, 'g', 17);
    else
      out += "null";  // JSON has no infinities; only a failed step can hold one
  }
  void Integer(long long value) { out += QByteArray::number(value); }
  void Bool(bool value) { out += value ? "true" : "false"; }
  void String(const QString& text) {
    out += '"';
    for (const char c : text.toUtf8()) {
      switch (c) {
        case '"':
          out += "\\\"";
          break;
        case '\\':
          out += "\\\\";
          break;
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\t':
          out += "\\t";
          break;
        default:
          if (static_cast<unsigned char>(c) < 0x20)
            out += "\\u00" + QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0');
          else
            out += c;
      }
    }
    out += '"';
  }
  void Key(const char* key) {
    out += '"';
    out += key;
    out += "\":";
  }
};

}  // namespace qx
