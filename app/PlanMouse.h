#pragma once

#include <QObject>
#include <QPoint>
#include <QRectF>
#include <memory>

#include "plan/PlanState.h"

class QMouseEvent;
class QWidget;
class QWheelEvent;

namespace qx {

class IScaleLengthDialog;
class IUserPrompts;
class TFSetScale;
class Tf_DoorParams;
class Tf_main;
class Tf_RoomParams;
class Tf_WindowParams;
class TGraphicQX;
class TPlanScen;

// The plan view under the mouse: which document operation each button, move, double click and
// wheel step calls in the current mode, and the element dialogs a double click opens. The
// document does the editing; this only translates events.
class TPlanMouse : public QObject {
  Q_OBJECT

 public:
  TPlanMouse(Tf_main& window, TPlanScen& scen, IUserPrompts& prompts);
  ~TPlanMouse() override;

  IScaleLengthDialog& ScaleDialog();
  Tf_RoomParams& RoomDialog() { return *FRoomDialog; }

  QPoint MouseDownPos;  // view pixels of the last press
  QPoint MouseCurrPos;  // view pixels of the last move; also where double click and wheel act

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class TFrameDrag { None, Move, TopLeft, TopRight, BottomRight, BottomLeft };

  void ScenMouseDown(const QMouseEvent& event);
  void ScenMouseMove(const QMouseEvent& event);
  void ScenMouseUp();
  void ScenDblClick();
  void MouseWheel(const QWheelEvent& event);
  void StartSelectionOrRedraw(bool hit);
  void AddCalcPoint(QPoint pos);
  TFrameDrag FrameHit(QPoint pos) const;
  void DragFrame(QPoint pos);
  TGraphicQX& Plan() const;

  Tf_main& FWindow;
  TPlanScen& FScen;
  IUserPrompts& FPrompts;
  std::unique_ptr<Tf_RoomParams> FRoomDialog;
  std::unique_ptr<Tf_DoorParams> FDoorDialog;
  std::unique_ptr<Tf_WindowParams> FWindowDialog;
  std::unique_ptr<TFSetScale> FScaleDialog;
  QWidget* FViewport;
  bool FSelecting = false;  // a rubber-band frame is shown
  bool FMoved = false;      // the selection moved since the press
  TFrameDrag FFrameDrag = TFrameDrag::None;
  QRectF FFrameAtPress;  // canvas pixels
};

}  // namespace qx
