#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cmath>
#include <functional>

namespace qx {

// Appends JSON values to `out`; numbers carry 17 significant digits so that they read back
// exactly. With `Drain`, a long output passes on in pieces (Flush) instead of growing whole.
class TJsonWriter {
 public:
  QByteArray out;
  std::function<void(QByteArrayView)> Drain;

  // Passes `out` on once it has grown to a piece's size (all of it with `always`).
  void Flush(bool always = false) {
    constexpr qsizetype kPiece = qsizetype{1} << 14;
    if (!Drain || out.isEmpty() || (!always && out.size() < kPiece)) return;
    Drain(out);
    out.resize(0);  // keeps its capacity for the next piece
  }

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
