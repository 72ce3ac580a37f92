#include "plan/PlanBackground.h"

#include <QDir>
#include <QFileInfo>

#include "common/RegularFile.h"
#include "plan/PlanData.h"
#include "plan/PlanView.h"
#include "plan/UserMessages.h"

namespace qx {

void TPlanBackground::ShowMessage(const QString& text) const {
  if (FMessages) FMessages->ShowMessage(text);
}

void TPlanBackground::Show() const {
  if (FView) FView->LayersChanged();
}

void TPlanBackground::InitFrames() { Frames.resize(std::size_t(FData.FloorCount())); }

void TPlanBackground::ShowFrame() {
  TRubberBandFrame& frame = Frames[std::size_t(FData.ActiveFloor())];
  frame.Location = Picture->Location;
  frame.Visible = true;
  frame.AcceptsMouse = true;
  Show();
}

bool TPlanBackground::EndEdit() {
  for (TRubberBandFrame& frame : Frames) {
    frame.Visible = false;
    frame.AcceptsMouse = false;
  }
  TFloor& floor = FData.GetActiveFloorObj();
  if (!Picture || floor.Location == Picture->Location) return false;
  floor.Location = Picture->Location;
  return true;
}

void TPlanBackground::PlaceFrame(const TFloatRect& location) {
  if (!Picture || FData.ActiveFloor() >= int(Frames.size())) return;
  Frames[std::size_t(FData.ActiveFloor())].Location = location;
  Picture->Location = location;
  Show();
}

bool TPlanBackground::CreateFromBytes(const QByteArray& fileBytes) {
  QImage image = DecodeBackgImage(fileBytes);
  if (image.isNull()) return false;
  const QSize canvas = FData.ScenSize;
  const QPointF centre =
      FView ? QPointF(FView->VisibleCentre()) : QPointF(canvas.width() / 2.0, canvas.height() / 2.0);
  const TFloatRect placement = PlaceNewBackgImage(image.size(), centre, canvas);
  Picture = TBackgPicture{std::move(image), placement};
  InitFrames();
  Frames[std::size_t(FData.ActiveFloor())].Location = Picture->Location;
  return true;
}

bool TPlanBackground::LoadFromFile(const QString& fileName) {
  const TFileReadResult file = ReadRegularFile(fileName, file_limits::kBackgroundImage);
  if (!file) {
    ShowMessage(file.error);
    return false;
  }
  const QByteArray& bytes = file.bytes;
  // A file that is no picture is refused instead of being stored as an invisible background.
  if (!CreateFromBytes(bytes)) {
    ShowMessage(QStringLiteral("Файл \"%1\" не является изображением BMP, PNG или JPEG или поврежден. "
                               "Подложка не загружена.")
                    .arg(QDir::toNativeSeparators(fileName)));
    return false;
  }
  TFloor& floor = FData.GetActiveFloorObj();
  floor.SetSourceBackgImg(bytes);
  QString name = QFileInfo(fileName).fileName();
  // The stored extension names the format; a file without one would not count as a background.
  if (QFileInfo(name).suffix().isEmpty()) name += '.' + QString::fromLatin1(BackgImageFormat(bytes));
  floor.SourceBackgImgFileName = name;
  floor.Location = Picture->Location;
  Show();
  return true;
}

bool TPlanBackground::LoadActiveFloor() {
  Picture.reset();
  const TFloor& floor = FData.GetActiveFloorObj();
  if (!floor.IsBackgImgExists()) return true;
  QImage image = DecodeBackgImage(floor.SourceBackgImg());
  if (image.isNull()) {
    // The bytes stay in the floor: saving the project keeps them as they came.
    ShowMessage(DamagedPictureText(FData.ActiveFloor()));
    return false;
  }
  Picture = TBackgPicture{std::move(image), floor.Location};
  InitFrames();
  Frames[std::size_t(FData.ActiveFloor())].Location = floor.Location;
  Show();
  return true;
}

QStringList TPlanBackground::DamagedFloorPictures() const {
  QStringList damaged;
  for (int i = 0; i < FData.FloorList().Count(); ++i) {
    const TFloor& floor = *FData.FloorList()[i];
    if (floor.IsBackgImgExists() && DecodeBackgImage(floor.SourceBackgImg()).isNull())
      damaged << DamagedPictureText(i);
  }
  return damaged;
}

QString TPlanBackground::DamagedPictureText(int floor) const {
  return QStringLiteral("Изображение подложки этажа \"%1\" (%2) повреждено и не показано.")
      .arg(FData.FloorList().GetFloorName(floor), FData.FloorList()[floor]->SourceBackgImgFileName);
}

void TPlanBackground::Release() {
  const int active = FData.ActiveFloor();
  if (active < int(Frames.size())) {
    Frames[std::size_t(active)].Visible = false;
    Frames[std::size_t(active)].AcceptsMouse = false;
  }
  Picture.reset();
}

void TPlanBackground::Delete() {
  TFloor& floor = FData.GetActiveFloorObj();
  floor.SourceBackgImgFileName.clear();
  floor.SetSourceBackgImg({});
  Release();
  Show();
}

void TPlanBackground::EraseFloor(int floor) {
  if (floor == FData.ActiveFloor()) Release();
  if (floor < int(Frames.size())) Frames.erase(Frames.begin() + floor);
}

}  // namespace qx
