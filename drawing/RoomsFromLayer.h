#pragma once

#include <vector>

#include "drawing/DrawingPlacement.h"
#include "drawing/VectorDrawing.h"
#include "plan/FloorDrawing.h"

namespace qx {

// Vertices of neighbouring rooms this close (canvas pixels) become one point.
inline constexpr double kRoomVertexJoin = 2;

struct TRoomsFromLayer {
  std::vector<TImportedRoom> Rooms;
  int NotClosed = 0;  // polylines of the layer that do not return to their start
  int TooSmall = 0;   // fewer than three vertices left, or less area than a room may have
};

// Every closed polyline of `roomsLayer` as a room on the plan: its vertices mapped to canvas
// pixels and rounded half to even, those of neighbouring rooms within kRoomVertexJoin of each
// other joined, repeated and collinear ones dropped. A room is named by the first text of
// `textLayer` that stands inside it, else left to be numbered. Outlines of fewer than three
// vertices or less than `minArea` square pixels are skipped, as are open polylines; both counted.
TRoomsFromLayer RoomsFromLayer(const TVectorDrawing& drawing, int roomsLayer, int textLayer,
                               const TDrawingPlacement& placement, double minArea);

}  // namespace qx
