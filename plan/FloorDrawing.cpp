// A drawing imported as a floor's background, its scale and its rooms: one change of the plan.

#include "plan/FloorDrawing.h"

#include "plan/GraphicQX.h"

namespace qx {

void TGraphicQX::ImportFloorDrawing(int floorIndex, const TFloorDrawing& drawing) {
  if (Fstate == stBkg) endEditBackgImg();
  TFloor& floor = *FloorList()[floorIndex];
  floor.SetSourceBackgImg(drawing.PictureBytes);
  floor.SourceBackgImgFileName = drawing.PictureFileName;
  floor.Location = drawing.Location;
  TScale& scale = floor.Scale();
  scale.Point1 = drawing.ScaleStart;
  scale.Point2 = drawing.ScaleEnd;
  scale.Length = drawing.ScaleLength;
  scale.inPoint1 = scale.inSet = true;
  scale.scen = &FLayers.DrawOnOverlay();
  scale.CalcScale();
  // As after the scale tool: every area follows the outlines at the new scale.
  MakeAreasAutomatic();
  for (const TImportedRoom& imported : drawing.Rooms) {
    QString name = imported.Name;
    if (name.isEmpty()) {
      name = GetNewRoomName();
      ++RoomCounter;
    }
    // Texts repeated in a drawing ("Коридор") get a number, as names are told apart.
    for (int n = 2; IsRoomExists(nullptr, name); ++n)
      name = QStringLiteral("%1 (%2)").arg(imported.Name).arg(n);
    auto room = TPlanDrawing::NewRoom(this, &FLayers.Main, ModelParams, name, floorIndex);
    room->Bounds = imported.Outline;
    Rooms.push_back(std::move(room));
  }
  if (floorIndex == ActiveFloor()) FBackground.LoadActiveFloor();
  RedrawAndRestoreState(Fstate);
  SetNeedSave(true);
}

}  // namespace qx
