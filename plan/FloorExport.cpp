// Floor pictures: the part of the canvas an export covers, rendering it, and saving it.

#include "plan/FloorExport.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>

#include "common/AtomicFile.h"
#include "common/Rounding.h"
#include "plan/BackgroundImage.h"
#include "plan/PlanData.h"

namespace qx {

namespace {

QString shownName(const QString& fileName) {
  return QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
}

}  // namespace

QStringList FloorPictureSuffixes() {
  QStringList suffixes;
  for (const QByteArray& format : QImageWriter::supportedImageFormats())
    suffixes << QString::fromLatin1(format).toLower();
  suffixes.removeDuplicates();
  suffixes.sort();
  return suffixes;
}

QByteArray FloorPictureFormat(const QString& fileName) {
  const QString ext = QFileInfo(fileName).suffix().toLower();
  const QStringList writable = FloorPictureSuffixes();
  if (ext.isEmpty() || !writable.contains(ext))
    throw EFloorExportError(
        QStringLiteral("Неизвестный формат изображения \"%1\": рисунок этажа сохраняется в файл "
                       "с расширением .%2.")
            .arg(QFileInfo(fileName).fileName(), writable.join(QStringLiteral(", ."))));
  return ext == QLatin1String("jpg") ? QByteArray("JPEG") : ext.toUpper().toLatin1();
}

void SaveFloorPicture(const QImage& picture, const QString& fileName) {
  const QByteArray format = FloorPictureFormat(fileName);
  // Encoded in memory first, so that an encoder failure never touches the file.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (!writer.write(picture.convertToFormat(QImage::Format_RGB32)))
    throw EFloorExportError(QStringLiteral("Не удалось сохранить рисунок этажа в файл \"%1\": %2.")
                                .arg(shownName(fileName), writer.errorString()));

  if (const TFileWriteResult written = WriteFileAtomically(fileName, bytes); !written)
    throw EFloorExportError(QStringLiteral("Не удалось сохранить рисунок этажа в файл \"%1\": %2.")
                                .arg(shownName(fileName), written.reason));
}

QString FloorPictureFileName(const QString& fileName, int floor) {
  const QFileInfo info(fileName);
  const QString folder = fileName.left(fileName.lastIndexOf('/') + 1);
  const QString suffix = info.suffix();
  return folder + info.completeBaseName() + QString::number(floor) +
         (suffix.isEmpty() ? QString() : '.' + suffix);
}

QRect FloorContentRect(const TPlanData& data, QSize canvasSize) {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool any = false;
  auto include = [&](int l, int t, int r, int b) {
    if (!any) {
      left = l, top = t, right = r, bottom = b;
      any = true;
      return;
    }
    left = std::min(left, l);
    top = std::min(top, t);
    right = std::max(right, r);
    bottom = std::max(bottom, b);
  };
  for (const auto& room : data.Rooms)
    if (room->InFloor(data.ActiveFloor()) && !room->Bounds.isEmpty()) {
      const QRect b = room->BoundsRect();
      include(b.left(), b.top(), b.right(), b.bottom());
    }
  for (const auto& door : data.Doors)
    if (door->InFloor(data.ActiveFloor()) && !door->Bounds.isEmpty()) {
      const QRect b = door->BoundsRect();
      include(b.left(), b.top(), b.right(), b.bottom());
    }
  const TFloor& floor = data.GetActiveFloorObj();
  if (floor.IsBackgImgExists()) {
    const TFloatRect& l = floor.Location;
    include(RoundHalfEven(l.Left), RoundHalfEven(l.Top), RoundHalfEven(l.Right), RoundHalfEven(l.Bottom));
  }
  constexpr int margin = 15;
  left = std::max(left - margin, 0);
  top = std::max(top - margin, 0);
  right = std::min(right + margin, canvasSize.width());
  bottom = std::min(bottom + margin, canvasSize.height());
  return QRect(left, top, std::max(right - left, 0), std::max(bottom - top, 0));
}

QImage RenderFloorPicture(const TPlanData& data, const QImage& planLayer, const TBackgPicture* background) {
  const QRect r = FloorContentRect(data, planLayer.size());
  QImage exportBtm(r.size(), QImage::Format_ARGB32_Premultiplied);
  exportBtm.fill(Qt::white);
  QPainter p(&exportBtm);
  if (background) {
    const TFloatRect& l = background->Location;
    const int x1 = RoundHalfEven(l.Left - float(r.left())), y1 = RoundHalfEven(l.Top - float(r.top()));
    const int x2 = RoundHalfEven(l.Right - float(r.left())), y2 = RoundHalfEven(l.Bottom - float(r.top()));
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(QRect(x1, y1, x2 - x1, y2 - y1), background->Image);
  }
  p.drawImage(QPoint(-r.left(), -r.top()), planLayer);
  p.end();
  return exportBtm;
}

}  // namespace qx
