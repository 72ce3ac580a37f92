/*
 * Converts text between UTF-16 and Windows-1251 one character at a time. Both directions use the
 * same table for bytes 0x80 to 0xBF and plain arithmetic for ASCII and the main Cyrillic range, so
 * a change to the table alters decoding and encoding together. The string encoder goes through the
 * single-character lookup and adds the '?' itself.
 */
#include "common/CodePage.h"

#include <array>

namespace qx {

namespace {

// Upper half of Windows-1251 (0x80..0xBF); 0xC0..0xFF are U+0410..U+044F in order.
constexpr std::array<char16_t, 64> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

char16_t decodeByte(unsigned char b) {
  if (b < 0x80) return b;
  // Byte 0xE0, for example, gives 0x0410 + 0x20 = U+0430.
  if (b >= 0xC0) return char16_t(0x0410 + (b - 0xC0));
  return kUpperHalf[b - 0x80];
}

}  // namespace

QString FromCp1251(const QByteArray& bytes) {
  QString text(bytes.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < bytes.size(); ++i)
    text[i] = QChar(decodeByte(static_cast<unsigned char>(bytes[i])));
  return text;
}

int Cp1251Byte(QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x80) return u;
  if (u >= 0x0410 && u <= 0x044F) return 0xC0 + (u - 0x0410);
  for (int i = 0; i < int(kUpperHalf.size()); ++i)
    if (kUpperHalf[i] == u) return 0x80 + i;
  return -1;
}

QByteArray ToCp1251(const QString& text) {
  QByteArray bytes;
  bytes.reserve(text.size());
  for (const QChar c : text) {
    const int b = Cp1251Byte(c);
    bytes.append(b < 0 ? '?' : char(b));
  }
  return bytes;
}

}  // namespace qx
