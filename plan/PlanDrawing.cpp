#include "plan/PlanDrawing.h"

#include <stdexcept>

#include "engine/ModelParams.h"
#include "plan/Scale.h"
#include "plan/UserMessages.h"

namespace qx {

namespace {

// The rectangle tools keep vertex 0 as the first corner and move the other three with P.
void SetOppositeCorner(QPolygon& bounds, QPoint p) {
  if (bounds.size() < 4) return;
  bounds[2] = p;
  bounds[1].setX(p.x());
  bounds[3].setY(p.y());
}

}  // namespace

void TPlanDrawing::StartRoom(TGraphicQX* parent, QImage* overlay, const TModelParams& params,
                             const QString& name, int floor) {
  EditRoom = NewRoom(parent, overlay, params, name, floor);
}

std::unique_ptr<TGraphicRoom> TPlanDrawing::NewRoom(TGraphicQX* parent, QImage* surface,
                                                    const TModelParams& params, const QString& name,
                                                    int floor) {
  auto room = std::make_unique<TGraphicRoom>(surface, parent);
  room->StartLux = params.DefaultRoomStartLux;
  room->Height = params.DefaultRoomHeight;
  room->Gd = params.DefaultRoomGd;
  room->hr = params.DefaultRoomHr;
  room->SetName(name);
  room->SetFloor(floor);
  room->activeFloorCount = 1;
  return room;
}

void TPlanDrawing::StartOpening(TGraphicQX* parent, QImage* overlay, const TModelParams& params,
                                TProemType proemType, int floor) {
  auto door = std::make_unique<TGraphicDoor>(overlay, parent, proemType);
  door->opened_percent = 100;
  door->Height = params.DefaultDoorHeight;
  door->Width = params.DefaultDoorWidth;
  if (proemType == ptDoor) {
    door->Bottom = 0;
    door->Tv = 0;
    door->tz = params.Defaulttz;
  } else {
    door->Bottom = params.DefaultWindowBottom;
    door->Tv = params.DefaultTv;
    door->tz = 0;
  }
  door->SetFloor(floor);
  EditDoor = std::move(door);
}

bool TPlanDrawing::CheckSquare(const TQxPolygonObject& object) const {
  QString message;
  if (dynamic_cast<const TGraphicRoom*>(&object))
    message = QStringLiteral("Очень маленький размер комнаты. Комната не создана.");
  else if (const auto* door = dynamic_cast<const TGraphicDoor*>(&object))
    message = door->ProemType == ptWindow ? QStringLiteral("Очень маленький размер окна. Окно не создано.")
                                          : QStringLiteral("Очень маленький размер двери. Дверь не создана.");
  else
    throw std::logic_error("Unknown object type in CheckGraphicObjectSquare");
  if (object.CalcSquareWithPoints() >= kMinObjectSquare) return true;
  if (FMessages) FMessages->ShowMessage(message);
  return false;
}

bool TPlanDrawing::IsDegenerateOutline(const TQxPolygonObject& object) {
  const QPolygon& b = object.Bounds;
  if (b.size() < 4) return true;
  for (qsizetype i = 0; i + 1 < b.size(); ++i)
    if (b[i] != b[i + 1]) return false;
  return true;
}

bool TPlanDrawing::AddVertex(TQxPolygonObject& pending, QPoint p, bool endsAtFourth) {
  pending.AddPoint(p);
  if (endsAtFourth && pending.AddPointNum() == 4) return true;
  pending.Bounds.append(p);
  return false;
}

void TPlanDrawing::TrackVertex(TQxPolygonObject& pending, QPoint p) {
  if (pending.AddPointNum() > 1) pending.Bounds.last() = p;
}

bool TPlanDrawing::PlaceCorner(TQxPolygonObject& pending, QPoint p) {
  if (pending.AddPointNum() == 0) {
    for (int i = 0; i < 4; ++i) pending.AddPoint(p);
    return false;
  }
  SetOppositeCorner(pending.Bounds, p);
  return true;
}

void TPlanDrawing::TrackCorner(TQxPolygonObject& pending, QPoint p) {
  if (pending.AddPointNum() > 0) SetOppositeCorner(pending.Bounds, p);
}

void TPlanDrawing::PlaceScalePoint(TScale& scale, QPoint p) {
  if (!scale.inPoint1 || scale.inSet) {
    scale.Point1 = p;
    scale.Point2 = p;
    scale.inPoint1 = true;
    scale.inSet = false;
  } else {
    scale.Point2 = p;
    scale.inSet = true;
  }
}

void TPlanDrawing::TrackScalePoint(TScale& scale, QPoint p) {
  if (!scale.inPoint1)
    scale.Point1 = p;
  else if (!scale.inSet)
    scale.Point2 = p;
}

}  // namespace qx
