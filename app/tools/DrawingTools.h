#pragma once

#include "app/tools/PlanTool.h"

namespace qx {

class TQxPolygonObject;

// What a drawing tool draws; rooms and the two kinds of opening share the tools of a shape.
enum class TDrawnKind { Room, Door, Window };

// The drawing tools draw the document's pending object (started when their mode is entered)
// and hand it to the plan when it is finished; the mode then starts the next one.
class TDrawingTool : public IPlanTool {
 protected:
  TDrawingTool(IPlanToolHost& host, TDrawnKind kind) : FHost(host), FKind(kind) {}

  // The room or opening being drawn; nullptr when there is none.
  TQxPolygonObject* Pending() const;
  // Stores the pending object in the plan when its outline is no degenerate one.
  void Store() const;
  // The canvas point of a new vertex at a view position; a room's with the host's snapping on
  // lands on the outline of a room near it (SnapToRooms).
  QPoint VertexAt(QPoint viewPos) const;

  IPlanToolHost& FHost;
  const TDrawnKind FKind;
};

// A polygon vertex by vertex: each press adds one, a trailing one follows the mouse, the right
// button ends the outline. An opening ends by itself with its fourth vertex.
class TPolygonTool : public TDrawingTool {
 public:
  TPolygonTool(IPlanToolHost& host, TDrawnKind kind) : TDrawingTool(host, kind) {}

  TState State() const override;
  void Press(const TToolEvent& event) override;
  void Move(const TToolEvent& event) override;
};

// A rectangle from two presses: the first corner, then the opposite one, which ends it; the
// rectangle follows the mouse in between.
class TRectangleTool : public TDrawingTool {
 public:
  TRectangleTool(IPlanToolHost& host, TDrawnKind kind) : TDrawingTool(host, kind) {}

  TState State() const override;
  void Press(const TToolEvent& event) override;
  void Move(const TToolEvent& event) override;
};

}  // namespace qx
