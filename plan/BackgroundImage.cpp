// Background pictures: decoding and where a new one goes.

#include "plan/BackgroundImage.h"

#include <QBuffer>
#include <QImageReader>

namespace qx {

QImage DecodeBackgImage(const QByteArray& fileBytes) {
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
