// Floor pictures: the part of the canvas an export covers, rendering it, and saving it.

#include "plan/FloorExport.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "common/AtomicFile.h"
#include "plan/GraphicQX.h"
#include "plan/PlanView.h"

namespace qx {

namespace {

int roundHalfEven(float value) { return int(std::nearbyint(double(value))); }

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

QRect TGraphicQX::GetFloorContentRect() const {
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
  for (const auto& room : Rooms)
    if (room->InFloor(FActiveFloor) && !room->Bounds.isEmpty()) {
      const QRect b = room->BoundsRect();
      include(b.left(), b.top(), b.right(), b.bottom());
    }
  for (const auto& door : Doors)
    if (door->InFloor(FActiveFloor) && !door->Bounds.isEmpty()) {
      const QRect b = door->BoundsRect();
      include(b.left(), b.top(), b.right(), b.bottom());
    }
  const TFloor& floor = GetActiveFloorObj();
  if (floor.IsBackgImgExists()) {
    const TFloatRect& l = floor.Location;
    include(roundHalfEven(l.Left), roundHalfEven(l.Top), roundHalfEven(l.Right), roundHalfEven(l.Bottom));
  }
  constexpr int margin = 15;
  left = std::max(left - margin, 0);
  top = std::max(top - margin, 0);
  right = std::min(right + margin, LayerMain.width());
  bottom = std::min(bottom + margin, LayerMain.height());
  return QRect(left, top, std::max(right - left, 0), std::max(bottom - top, 0));
}

void TGraphicQX::ExportCurrentFloor(QImage& exportBtm) const {
  const QRect r = GetFloorContentRect();
  exportBtm = QImage(r.size(), QImage::Format_ARGB32_Premultiplied);
  exportBtm.fill(Qt::white);
  QPainter p(&exportBtm);
  if (BackgLayer) {
    const TFloatRect& l = BackgLayer->Location;
    const int x1 = roundHalfEven(l.Left - float(r.left())), y1 = roundHalfEven(l.Top - float(r.top()));
    const int x2 = roundHalfEven(l.Right - float(r.left())), y2 = roundHalfEven(l.Bottom - float(r.top()));
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(QRect(x1, y1, x2 - x1, y2 - y1), BackgLayer->Image);
  }
  p.drawImage(QPoint(-r.left(), -r.top()), LayerMain);
}

QImage TGraphicQX::ExportCurrentFloor() const {
  QImage raster;
  ExportCurrentFloor(raster);
  return raster.convertToFormat(QImage::Format_RGB32);
}

void TGraphicQX::ExportCurrentFloor(const QString& fileName) const {
  QImage raster;
  ExportCurrentFloor(raster);
  SaveFloorPicture(raster, fileName);
}

QImage TGraphicQX::ExportFloor(int floorIndex, bool isShowFireSite) {
  if (floorIndex < 0 || floorIndex >= FFloorCount)
    throw std::out_of_range("plan/FloorExport: ExportFloor: no floor " + std::to_string(floorIndex));
  const int previousFloor = FActiveFloor;
  const int previousFireRoom = FFireRoom;
  auto restore = [&] {
    SetFireRoom(previousFireRoom);
    SetActiveFloor(previousFloor);
  };
  QImage picture;
  try {
    if (!isShowFireSite) SetFireRoom(-1);
    SetActiveFloor(floorIndex);  // redraws
    picture = ExportCurrentFloor();
  } catch (...) {
    restore();
    throw;
  }
  restore();
  return picture;
}

void TGraphicQX::ExportAll(const QString& fileName) {
  FloorPictureFormat(fileName);  // an unusable extension fails before any floor is switched
  const int previousFloor = FActiveFloor;
  try {
    for (int i = 0; i < FFloorCount; ++i) {
      SetActiveFloor(i);
      ExportCurrentFloor(FloorPictureFileName(fileName, i));
    }
  } catch (...) {
    SetActiveFloor(previousFloor);
    throw;
  }
  SetActiveFloor(previousFloor);
}

}  // namespace qx
