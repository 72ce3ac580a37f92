// Background pictures: decoding and where a new one goes.

#include "plan/BackgroundImage.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>
#include <cstring>

#include "common/RegularFile.h"

namespace qx {

namespace {

// libpng allocates the length a text chunk states before it finds that the file ends there, so a
// few kilobytes could make it ask for gigabytes. A PNG whose chunk states more than the bytes
// after it is damaged: refused before any decoding.
bool PngChunksFitTheFile(const QByteArray& bytes) {
  static const QByteArray kSignature("\x89PNG\r\n\x1a\n", 8);
  if (!bytes.startsWith(kSignature)) return true;
  constexpr qsizetype kFrame = 12;  // length, type and CRC around a chunk's data
  qsizetype at = kSignature.size();
  while (bytes.size() - at >= 8) {
    const char* chunk = bytes.constData() + at;
    const quint32 length = qFromBigEndian<quint32>(chunk);
    if (qint64(length) > qint64(bytes.size() - at - kFrame)) return false;
    if (std::memcmp(chunk + 4, "IEND", 4) == 0) return true;
    at += kFrame + qsizetype(length);
  }
  return true;  // what is missing after the last whole chunk is the decoder's to judge
}

// Qt's allocation limit holds for every image reader of the process; set here, where every
// picture the program reads is decoded, so that it holds whichever program or test decodes.
void LimitDecodedImages() {
  static const bool limited = [] {
    QImageReader::setAllocationLimit(int(file_limits::kDecodedImage >> 20));
    return true;
  }();
  (void)limited;
}

}  // namespace

QImage DecodeBackgImage(const QByteArray& fileBytes) {
  LimitDecodedImages();
  if (!PngChunksFitTheFile(fileBytes)) return {};
  QBuffer buffer;
  buffer.setData(fileBytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  return reader.read();
}

QByteArray BackgImageFormat(const QByteArray& fileBytes) {
  QBuffer buffer;
  buffer.setData(fileBytes);
  buffer.open(QIODevice::ReadOnly);
  return QImageReader::imageFormat(&buffer).toLower();
}

TFloatRect PlaceNewBackgImage(QSize imageSize, QPointF centre, QSize canvasSize) {
  double w = imageSize.width() / 2.0;
  double h = imageSize.height() / 2.0;
  const int halfWidth = canvasSize.width() / 2;
  const int halfHeight = canvasSize.height() / 2;
  auto fitWidth = [&] {
    if (w > halfWidth) {
      const double factor = 0.9 * halfWidth / w;
      w = 0.9 * halfWidth;
      h *= factor;
    }
  };
  auto fitHeight = [&] {
    if (h > halfHeight) {
      const double factor = 0.9 * halfHeight / h;
      h = 0.9 * halfHeight;
      w *= factor;
    }
  };
  if (w > h) {
    fitWidth();
    fitHeight();
  } else {
    fitHeight();
    fitWidth();
  }
  return {float(centre.x() - w), float(centre.y() - h), float(centre.x() + w), float(centre.y() + h)};
}

}  // namespace qx
