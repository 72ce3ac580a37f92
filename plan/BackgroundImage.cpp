// Background images of the floors: decoding, placing, the frames, removing.

#include "plan/BackgroundImage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "common/RegularFile.h"
#include "plan/GraphicQX.h"
#include "plan/PlanView.h"
#include "plan/UserMessages.h"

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

void TGraphicQX::initRBLayers() { RBLayer.resize(std::size_t(FFloorCount)); }

void TGraphicQX::updateRBLayer() {
  initRBLayers();
  endEditBackgImg();
  if (FSeams.View) FSeams.View->LayersChanged();
}

void TGraphicQX::startEditRBLayer() {
  if (!BackgLayer) return;
  Setstate(stBkg);
  TRubberBandFrame& frame = RBLayer[std::size_t(FActiveFloor)];
  frame.Location = BackgLayer->Location;
  frame.Visible = true;
  frame.AcceptsMouse = true;
  if (FSeams.View) FSeams.View->LayersChanged();
}

void TGraphicQX::endEditBackgImg() {
  // Only the placement mode is left here; other states are the caller's business.
  if (Fstate == stBkg) Setstate(stDraw);
  for (TRubberBandFrame& frame : RBLayer) {
    frame.Visible = false;
    frame.AcceptsMouse = false;
  }
  if (!BackgLayer || GetActiveFloorObj().Location == BackgLayer->Location) return;
  GetActiveFloorObj().Location = BackgLayer->Location;
  // The new placement is saved with the project: closing must not lose it without a question.
  SetNeedSave(true);
}

void TGraphicQX::PlaceBackgFrame(const TFloatRect& location) {
  if (!BackgLayer || FActiveFloor >= int(RBLayer.size())) return;
  RBLayer[std::size_t(FActiveFloor)].Location = location;
  BackgLayer->Location = location;
  if (FSeams.View) FSeams.View->LayersChanged();
}

bool TGraphicQX::CreateBackgLayerFromFile(const QByteArray& fileBytes) {
  QImage image = DecodeBackgImage(fileBytes);
  if (image.isNull()) return false;
  const QPointF centre = FSeams.View ? QPointF(FSeams.View->VisibleCentre())
                                     : QPointF(ScenSize.width() / 2.0, ScenSize.height() / 2.0);
  const TFloatRect placement = PlaceNewBackgImage(image.size(), centre, ScenSize);
  BackgLayer = TBackgPicture{std::move(image), placement};
  initRBLayers();
  RBLayer[std::size_t(FActiveFloor)].Location = BackgLayer->Location;
  return true;
}

bool TGraphicQX::LoadBackgFromFile(const QString& fileName) {
  const TFileReadResult file = ReadRegularFile(fileName, file_limits::kBackgroundImage);
  if (!file) {
    ShowMessage(file.error);
    return false;
  }
  const QByteArray& bytes = file.bytes;
  // A file that is no picture is refused instead of being stored as an invisible background.
  if (!CreateBackgLayerFromFile(bytes)) {
    ShowMessage(QStringLiteral("Файл \"%1\" не является изображением BMP, PNG или JPEG или поврежден. "
                               "Подложка не загружена.")
                    .arg(QDir::toNativeSeparators(fileName)));
    return false;
  }
  TFloor& floor = GetActiveFloorObj();
  floor.SetSourceBackgImg(bytes);
  QString name = QFileInfo(fileName).fileName();
  // The stored extension names the format; a file without one would not count as a background.
  if (QFileInfo(name).suffix().isEmpty()) name += '.' + QString::fromLatin1(BackgImageFormat(bytes));
  floor.SourceBackgImgFileName = name;
  floor.Location = BackgLayer->Location;
  if (FSeams.View) FSeams.View->LayersChanged();
  return true;
}

bool TGraphicQX::LoadActiveFloorBackg() {
  BackgLayer.reset();
  const TFloor& floor = GetActiveFloorObj();
  if (!floor.IsBackgImgExists()) return true;
  QImage image = DecodeBackgImage(floor.SourceBackgImg());
  if (image.isNull()) {
    // The bytes stay in the floor: saving the project keeps them as they came.
    ShowMessage(QStringLiteral("Изображение подложки этажа \"%1\" (%2) повреждено и не показано.")
                    .arg(FFloorList.GetFloorName(FActiveFloor), floor.SourceBackgImgFileName));
    return false;
  }
  BackgLayer = TBackgPicture{std::move(image), floor.Location};
  initRBLayers();
  RBLayer[std::size_t(FActiveFloor)].Location = floor.Location;
  if (FSeams.View) FSeams.View->LayersChanged();
  return true;
}

void TGraphicQX::ReleaseBackgLayer() {
  if (FActiveFloor < int(RBLayer.size())) {
    RBLayer[std::size_t(FActiveFloor)].Visible = false;
    RBLayer[std::size_t(FActiveFloor)].AcceptsMouse = false;
  }
  BackgLayer.reset();
}

void TGraphicQX::DelBackgImg() {
  TFloor& floor = GetActiveFloorObj();
  floor.SourceBackgImgFileName.clear();
  floor.SetSourceBackgImg({});
  ReleaseBackgLayer();
  if (FSeams.View) FSeams.View->LayersChanged();
  SetNeedSave(true);
}

bool TGraphicQX::ReplaceBackgImg(const QString& fileName) {
  // The old picture goes only when the new one is accepted.
  if (!LoadBackgFromFile(fileName)) return false;
  SetNeedSave(true);
  return true;
}

}  // namespace qx
