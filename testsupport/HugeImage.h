#pragma once

#include <QByteArray>
#include <QtEndian>

// Picture files of a few hundred bytes whose header states a huge size: a decoder that believed
// it would allocate width x height pixels before finding the pixel data short.
namespace qx::test {

namespace huge_image_detail {

inline quint32 Crc32(const QByteArray& bytes) {
  quint32 crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    crc ^= quint8(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

inline QByteArray BigEndian(quint32 value) {
  QByteArray bytes(4, '\0');
  qToBigEndian(value, bytes.data());
  return bytes;
}

// One chunk as the format frames it: length, type, data and the CRC of type and data.
inline QByteArray Chunk(const char* type, const QByteArray& data) {
  const QByteArray typed = QByteArray(type) + data;
  return BigEndian(quint32(data.size())) + typed + BigEndian(Crc32(typed));
}

}  // namespace huge_image_detail

// A well-formed PNG of width x height RGB pixels whose only data is its first row (all black):
// every chunk and CRC is right, only the pixels are missing.
inline QByteArray PngStatingSize(quint32 width, quint32 height) {
  using namespace huge_image_detail;
  const QByteArray header = BigEndian(width) + BigEndian(height) + QByteArray("\x08\x02\x00\x00\x00", 5);
  const QByteArray firstRow(qsizetype(1 + 3 * qsizetype(width)), '\0');  // filter byte and pixels
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) +
         Chunk("IDAT", qCompress(firstRow).mid(4)) + Chunk("IEND", {});
}

}  // namespace qx::test
