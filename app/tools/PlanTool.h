#pragma once

#include <QPoint>
#include <QRect>
#include <QRectF>
#include <Qt>

#include "plan/PlanState.h"

namespace qx {

class IScaleLengthDialog;
class IUserPrompts;
class TGraphicQX;

// A press, move or release of the mouse over the plan view; positions in view pixels.
struct TToolEvent {
  QPoint pos;
  QPoint last;                            // where the mouse was seen before; `pos` for a press
  Qt::MouseButton button = Qt::NoButton;  // pressed or released
  Qt::MouseButtons buttons = {};          // held
  bool ctrl = false;
};

// What the tools reach besides the document: the view's own marks and mapping, the window's
// edit menu and the questions a tool asks.
class IPlanToolHost {
 public:
  virtual ~IPlanToolHost() = default;
  virtual TGraphicQX& Plan() = 0;
  virtual IUserPrompts& Prompts() = 0;
  virtual IScaleLengthDialog& ScaleDialog() = 0;
  // The rubber band in view pixels; an empty rectangle hides it.
  virtual void ShowSelectionFrame(const QRect& frame) = 0;
  virtual QRectF CanvasToView(const QRectF& canvas) const = 0;
  virtual double Zoom() const = 0;
  virtual void ShowEditMenu(QPoint pos) = 0;
  // "Привязка к помещениям" is on: the drawing tools place new vertices on rooms' outlines.
  virtual bool SnapsToRooms() const { return false; }
};

// One way of editing the plan with the mouse. The document stores the mode's name (State());
// the tool of that mode gets the mouse's events and calls the document's operations.
class IPlanTool {
 public:
  virtual ~IPlanTool() = default;
  virtual TState State() const = 0;
  // The mode was entered, also again; the document has set itself up for it.
  virtual void Activate() {}
  virtual void Press(const TToolEvent& event) = 0;
  virtual void Move(const TToolEvent& event) { (void)event; }
  virtual void Release(const TToolEvent& event) { (void)event; }
  // The mode was left: whatever the tool was in the middle of is dropped.
  virtual void Cancel() {}
};

}  // namespace qx
