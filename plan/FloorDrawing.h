#pragma once

#include <QByteArray>
#include <QPoint>
#include <QPolygon>
#include <QString>
#include <vector>

#include "plan/Floor.h"

namespace qx {

// A room taken from a drawing: its outline in canvas pixels and its name (empty: numbered as a
// drawn room is).
struct TImportedRoom {
  QPolygon Outline;
  QString Name;
};

// A drawing made ready for one floor: its picture, stored exactly as a loaded background
// picture is (the file's bytes, its name, its placement), the scale it was drawn at as a scale
// segment, and the rooms taken from it.
struct TFloorDrawing {
  QByteArray PictureBytes;  // a PNG file
  QString PictureFileName;  // without folder, with the extension of its format
  TFloatRect Location;      // canvas pixels, one picture pixel to a canvas pixel
  QPoint ScaleStart;
  QPoint ScaleEnd;
  double ScaleLength = 0;  // m between the segment's ends
  std::vector<TImportedRoom> Rooms;
};

}  // namespace qx
