#pragma once

#include <QPoint>
#include <QString>
#include <memory>

#include "plan/GraphicDoor.h"
#include "plan/GraphicRoom.h"

class QImage;

namespace qx {

class IUserMessages;
class TGraphicQX;
class TScale;
struct TModelParams;

// The room or opening being drawn with the mouse, before it becomes part of the plan, and the
// scale segment being marked. Positions are canvas pixels. Storing a finished object is the
// document's business.
class TPlanDrawing {
 public:
  static constexpr double kMinObjectSquare = 10;  // square canvas pixels of a room or opening

  explicit TPlanDrawing(IUserMessages* messages) : FMessages(messages) {}

  std::unique_ptr<TGraphicRoom> EditRoom;
  std::unique_ptr<TGraphicDoor> EditDoor;

  // A new room (opening) with the defaults of `params`, drawn on `overlay`, belonging to
  // `parent` and standing on `floor`.
  void StartRoom(TGraphicQX* parent, QImage* overlay, const TModelParams& params, const QString& name,
                 int floor);
  // A room with the defaults of `params` as a new drawn room gets them, drawn on `surface`.
  static std::unique_ptr<TGraphicRoom> NewRoom(TGraphicQX* parent, QImage* surface,
                                               const TModelParams& params, const QString& name, int floor);
  void StartOpening(TGraphicQX* parent, QImage* overlay, const TModelParams& params, TProemType proemType,
                    int floor);

  // A new room or opening must cover at least 10 square canvas pixels; says so when not.
  bool CheckSquare(const TQxPolygonObject& object) const;
  // An outline of fewer than four vertices, or of one point repeated, is no object.
  static bool IsDegenerateOutline(const TQxPolygonObject& object);

  // A press of the polygon tools: one more vertex and a trailing one that follows the mouse.
  // With `endsAtFourth` (the openings) the fourth vertex ends the outline instead: true then.
  static bool AddVertex(TQxPolygonObject& pending, QPoint p, bool endsAtFourth);
  // The trailing vertex follows the mouse; after the first vertex alone it does not yet.
  static void TrackVertex(TQxPolygonObject& pending, QPoint p);
  // A press of the rectangle tools on `pending`: the first corner (false), or the opposite
  // one (true), which ends it.
  static bool PlaceCorner(TQxPolygonObject& pending, QPoint p);
  // The opposite corner follows the mouse once the first one is placed.
  static void TrackCorner(TQxPolygonObject& pending, QPoint p);

  // The scale segment: a press places an end, a move drags the end not yet placed.
  static void PlaceScalePoint(TScale& scale, QPoint p);
  static void TrackScalePoint(TScale& scale, QPoint p);

 private:
  IUserMessages* FMessages;  // not owned, may be missing
};

}  // namespace qx
