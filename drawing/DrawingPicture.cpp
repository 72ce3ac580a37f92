#include "drawing/DrawingPicture.h"

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QPolygonF>

namespace qx {

namespace {

// Texts lower than this on the picture could not be read there; they are left out.
constexpr double kMinTextPixels = 4;
// A text whose drawing gives no height is drawn this high.
constexpr double kUnsizedTextPixels = 12;

}  // namespace

QImage DrawVectorDrawing(const TVectorDrawing& drawing, const std::vector<bool>& layers,
                         const TDrawingPlacement& placement) {
  const auto taken = [&](int layer) {
    return layers.empty() || (layer < int(layers.size()) && layers[std::size_t(layer)]);
  };
  QImage picture(placement.Picture.size(), QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(Qt::black, 0));  // cosmetic: one pixel
  painter.translate(-placement.Picture.topLeft());
  QPolygonF line;
  for (const TDrawingPath& path : drawing.Paths) {
    if (!taken(path.Layer)) continue;
    line.resize(qsizetype(path.Points.size()));
    for (std::size_t i = 0; i < path.Points.size(); ++i)
      line[qsizetype(i)] = placement.ToCanvas(path.Points[i]);
    painter.drawPolyline(line);
  }
  const double pixelsPerUnit = placement.MetresPerUnit / placement.MetresPerPixel;
  QFont font;
  for (const TDrawingText& text : drawing.Texts) {
    if (!taken(text.Layer)) continue;
    const double height = text.Height > 0 ? text.Height * pixelsPerUnit : kUnsizedTextPixels;
    if (height < kMinTextPixels) continue;
    font.setPixelSize(int(height));
    painter.setFont(font);
    // A text's point is its baseline's start.
    painter.drawText(placement.ToCanvas(text.At), text.Text);
  }
  painter.end();
  return picture;
}

QByteArray PngBytes(const QImage& picture) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.convertToFormat(QImage::Format_Grayscale8).save(&buffer, "PNG");
  return bytes;
}

}  // namespace qx
