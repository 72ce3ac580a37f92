#pragma once

#include <QImage>
#include <QRegion>
#include <QSize>
#include <vector>

#include "plan/PlanRenderer.h"

namespace qx {

class IPlanView;
class TPlanData;
class TPlanHandOver;

// The document's two canvas-sized rasters and the drawing of the plan on them: the plan layer
// shows the active floor's rooms, openings and calculation points, the overlay the object
// being drawn and the scale segment. Each layer remembers whether it holds drawing since it was
// last cleared, so that clearing an empty one costs nothing.
class TPlanLayers {
 public:
  TPlanLayers(QSize canvas, const TPlanData& data, const TPlanHandOver& handOver, IPlanView* view);

  QImage Main;     // plan drawing of the active floor
  QImage Overlay;  // object being drawn and the scale segment

  void ClearOverlay();
  // The overlay to draw on, counted as holding drawing from now on.
  QImage& DrawOnOverlay();
  // The plan layer drawn anew, whole.
  void DrawPlan();
  // The plan layer drawn anew only where `area` (canvas pixels) and the objects touching it
  // lie, and the view told just that part; what a drag costs stays small on big plans.
  void DrawPlanArea(const QRegion& area);
  // Tells the view that the layers changed.
  void Show() const;
  // Paints of the rooms by their index in the plan (a shorter list leaves the rest as usual),
  // used by every drawing from now on; returns the indices whose paint changed.
  std::vector<int> SetRoomPaints(std::vector<TRoomPaint> paints);
  const std::vector<TRoomPaint>& RoomPaints() const { return FPaints; }

 private:
  const TPlanData& FData;
  const TPlanHandOver& FHandOver;
  IPlanView* FView;  // not owned, may be missing
  std::vector<TRoomPaint> FPaints;
  const TRoomPaint* PaintOf(std::size_t room) const {
    return room < FPaints.size() ? &FPaints[room] : nullptr;
  }
  bool FMainDirty = false;
  bool FOverlayDirty = false;
};

}  // namespace qx
