#include "plan/GraphicQX.h"

#include <cstdlib>

#include "common/FloatUtils.h"
#include "plan/GraphicCopy.h"
#include "plan/PlanNotifier.h"
#include "plan/PlanView.h"
#include "plan/UndoRendo.h"
#include "plan/UserMessages.h"

namespace qx {

namespace {

// A canvas-sized raster that starts fully transparent. Zeroed memory from calloc is
// transparent in premultiplied ARGB and costs nothing until drawn on, which keeps creating
// documents cheap.
QImage TransparentLayer(QSize size) {
  const qsizetype bytesPerLine = qsizetype(size.width()) * 4;
  void* pixels = std::calloc(std::size_t(bytesPerLine) * std::size_t(size.height()), 1);
  if (!pixels) throw std::bad_alloc();
  return QImage(
      static_cast<uchar*>(pixels), size.width(), size.height(), bytesPerLine,
      QImage::Format_ARGB32_Premultiplied, [](void* p) { std::free(p); }, pixels);
}

}  // namespace

TGraphicQX::TGraphicQX(TGlobalState* AGState, const TPlanSeams& seams)
    : ModelParams(TModelParams::NewDocumentDefaults()), GState(AGState), FSeams(seams) {
  LayerNewObj = TransparentLayer(ScenSize);
  LayerMain = TransparentLayer(ScenSize);
  if (FSeams.View) FSeams.View->AttachLayers(&LayerMain, &LayerNewObj);
  FFloorList.Add(&LayerNewObj);
  SetFloorCount(1);
  FActiveFloor = 0;
  SetNeedSave(false);
  RoomCounter = 1;
  CalcPointCounter = 1;
  initRBLayers();
  Setstate(stDraw);
}

TGraphicQX::~TGraphicQX() = default;

void TGraphicQX::SetFireRoom(int value) {
  if (FFireRoom >= 0 && FFireRoom < int(Rooms.size())) Rooms[std::size_t(FFireRoom)]->Fire = false;
  if (value >= 0 && value < int(Rooms.size())) {
    Rooms[std::size_t(value)]->Fire = true;
    FFireRoom = value;
  } else {
    FFireRoom = -1;
  }
}

void TGraphicQX::Setstate(TState value) {
  SetOverlayVisible(false);
  Fstate = value;
  switch (value) {
    case stAddNewRoom:
    case stAddNewRoomRect:
      SetOverlayVisible(true);
      addRoom(value == stAddNewRoomRect);
      break;
    case stAddNewDoor:
    case stAddNewDoorRect:
      SetOverlayVisible(true);
      addDoor(value == stAddNewDoorRect, ptDoor);
      break;
    case stAddNewWindow:
    case stAddNewWindowRect:
      SetOverlayVisible(true);
      addDoor(value == stAddNewWindowRect, ptWindow);
      break;
    case stSetScale:
      if (FSeams.View) FSeams.View->SetZoom(1);
      SetOverlayVisible(true);
      BringOverlayToFront();
      break;
    default:
      break;
  }
  if (FSeams.Notifier) FSeams.Notifier->StateChanged(value);
  ReDraw();
}

void TGraphicQX::SetNeedSave(bool value) {
  FNeedSave = value;
  recordUndoSnapshot(!value);
  NotifyStatus();
}

void TGraphicQX::recordUndoSnapshot(bool startNewHistory) {
  if (!FUndoRendo) FUndoRendo = std::make_unique<TUndoRendo>(this);
  if (startNewHistory) FUndoRendo->Clear();
  FUndoRendo->AddInUndoRendo();
  if (FSeams.Notifier)
    FSeams.Notifier->UndoStateChanged(FUndoRendo->AvailableUndo(), FUndoRendo->AvailableRendo());
}

QStringList TGraphicQX::StatusTexts() const {
  // "0.######": at most six decimals, no trailing zeros, the locale's separator.
  QString scale = QString::number(Scale().Scale, 'f', 6);
  while (scale.endsWith('0')) scale.chop(1);
  if (scale.endsWith('.')) scale.chop(1);
  if (scale == QLatin1String("-0")) scale = QStringLiteral("0");
  scale.replace('.', DecimalSeparator());
  return {QStringLiteral(" Масштаб: ") + scale + QStringLiteral(" м/пикс"),
          QStringLiteral(" Помещений: ") + QString::number(Rooms.size()),
          QStringLiteral(" Проемов: ") + QString::number(Doors.size()),
          FNeedSave ? QStringLiteral(" Изменен") : QString(), SavedFileName};
}

void TGraphicQX::NotifyStatus() const {
  if (FSeams.Notifier) FSeams.Notifier->StatusTextsChanged(StatusTexts());
}

void TGraphicQX::ShowMessage(const QString& text) const {
  if (FSeams.Messages) FSeams.Messages->ShowMessage(text);
}

void TGraphicQX::SetOverlayVisible(bool visible) const {
  if (FSeams.View) FSeams.View->SetOverlayVisible(visible);
}

void TGraphicQX::BringOverlayToFront() const {
  if (FSeams.View) FSeams.View->BringOverlayToFront();
}

QPoint TGraphicQX::ToCanvas(QPoint mousePos) const {
  return FSeams.View ? FSeams.View->ControlToCanvas(mousePos) : mousePos;
}

// ReDraw lives with the drawing code (PlanRendererDocument.cpp).

void TGraphicQX::RedrawAndRestoreState(TState state) {
  Fstate = stDraw;
  ReDraw();
  Setstate(state);
}

// ---- drawing new objects ----

void TGraphicQX::addRoom(bool /*rect*/) {
  auto room = std::make_unique<TGraphicRoom>(&LayerNewObj, this);
  room->StartLux = ModelParams.DefaultRoomStartLux;
  room->Height = ModelParams.DefaultRoomHeight;
  room->Gd = ModelParams.DefaultRoomGd;
  room->hr = ModelParams.DefaultRoomHr;
  room->SetName(GetNewRoomName());
  room->SetFloor(FActiveFloor);
  room->activeFloorCount = 1;
  EditRoom = std::move(room);
}

bool TGraphicQX::IsDegenerateOutline(const TQxPolygonObject& object) const {
  const QPolygon& b = object.Bounds;
  if (b.size() < 4) return true;
  for (qsizetype i = 0; i + 1 < b.size(); ++i)
    if (b[i] != b[i + 1]) return false;
  return true;
}

void TGraphicQX::SaveRoom() {
  if (EditRoom && !IsDegenerateOutline(*EditRoom)) {
    ++RoomCounter;
    EditRoom->scen = &LayerMain;
    // Drops the vertex that followed the mouse. Outlines set without AddPoint keep theirs.
    if (EditRoom->AddPointNum() > 0 && EditRoom->AddPointNum() < EditRoom->Bounds.size())
      EditRoom->Bounds.resize(EditRoom->AddPointNum());
    Rooms.push_back(std::move(EditRoom));
    RedrawAndRestoreState(Fstate);
  }
  SetNeedSave(true);
}

void TGraphicQX::CancelRoom() { EditRoom.reset(); }

void TGraphicQX::addDoor(bool /*rect*/, TProemType proemType) {
  auto door = std::make_unique<TGraphicDoor>(&LayerNewObj, this, proemType);
  door->opened_percent = 100;
  door->Height = ModelParams.DefaultDoorHeight;
  door->Width = ModelParams.DefaultDoorWidth;
  if (proemType == ptDoor) {
    door->Bottom = 0;
    door->Tv = 0;
    door->tz = ModelParams.Defaulttz;
  } else {
    door->Bottom = ModelParams.DefaultWindowBottom;
    door->Tv = ModelParams.DefaultTv;
    door->tz = 0;
  }
  door->SetFloor(FActiveFloor);
  EditDoor = std::move(door);
  BringOverlayToFront();
}

void TGraphicQX::SaveDoor() {
  if (EditDoor && !IsDegenerateOutline(*EditDoor)) {
    EditDoor->scen = &LayerMain;
    Doors.push_back(std::move(EditDoor));
    RedrawAndRestoreState(Fstate);
  }
  SetNeedSave(true);
}

void TGraphicQX::CancelDoor() { EditDoor.reset(); }

TCalcPoint* TGraphicQX::AddCalcPoint(QPoint mousePos) {
  TGraphicRoom* room = MouseInRoom(mousePos);
  if (!room) return nullptr;
  const QString name = GetNewCalcPointName();
  TCalcPoint* point = room->CalcPointList().Add();
  point->SetPos(ToCanvas(mousePos));
  point->Hr = ModelParams.DefaultRoomHr;
  point->Name = name;
  room->NormalizeCalcPointPos(*point, CalcPointSize);
  SetNeedSave(true);
  return point;
}

// ---- names ----

bool TGraphicQX::IsRoomExists(const TGraphicRoom* ignore, const QString& name) const {
  for (const auto& room : Rooms)
    if (room.get() != ignore && room->GetName().compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

QString TGraphicQX::GetNewRoomName() {
  if (RoomCounter <= 0) RoomCounter = 1;
  while (IsRoomExists(nullptr, QString::number(RoomCounter))) ++RoomCounter;
  return QString::number(RoomCounter);
}

bool TGraphicQX::IsCalcPointExists(const TCalcPoint* ignore, const QString& name) const {
  for (const auto& room : Rooms)
    for (const auto& point : room->CalcPointList())
      if (point.get() != ignore && point->Name.compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

QString TGraphicQX::GetNewCalcPointName() {
  if (CalcPointCounter <= 0) CalcPointCounter = 1;
  while (IsCalcPointExists(nullptr, QString::number(CalcPointCounter))) ++CalcPointCounter;
  return QString::number(CalcPointCounter);
}

QString TGraphicQX::GetRoomName(int roomnum) const {
  if (roomnum >= 0 && roomnum < int(Rooms.size())) {
    const QString name = Rooms[std::size_t(roomnum)]->GetName();
    if (!name.isEmpty()) return name;
  }
  return QString::number(roomnum);
}

QString TGraphicQX::GetRoomNameWithFloor(int roomnum) const {
  QString text = GetRoomName(roomnum);
  if (roomnum < 0 || roomnum >= int(Rooms.size())) return text;
  const TGraphicRoom& room = *Rooms[std::size_t(roomnum)];
  text += QStringLiteral(" (этаж ") + QString::number(room.Floor());
  if (room.activeFloorCount > 1) text += '-' + QString::number(room.GetTopFloor());
  return text + ')';
}

int TGraphicQX::CalcPointCount() const {
  int count = 0;
  for (const auto& room : Rooms) count += room->CalcPointList().Count();
  return count;
}

int TGraphicQX::IndexOfRoom(const TGraphicRoom* room) const {
  for (std::size_t i = 0; i < Rooms.size(); ++i)
    if (Rooms[i].get() == room) return int(i);
  return -1;
}

int TGraphicQX::IndexOfDoor(const TGraphicDoor* door) const {
  for (std::size_t i = 0; i < Doors.size(); ++i)
    if (Doors[i].get() == door) return int(i);
  return -1;
}

}  // namespace qx
