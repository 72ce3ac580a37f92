#pragma once

#include <QObject>
#include <QPoint>
#include <memory>

#include "app/tools/PlanTool.h"

class QMouseEvent;
class QWidget;
class QWheelEvent;

namespace qx {

class IUserPrompts;
class TFSetScale;
class Tf_DoorParams;
class Tf_main;
class Tf_RoomParams;
class Tf_WindowParams;
class TPlanScen;
class TPlanTools;

// The plan view under the mouse: presses, moves and releases go to the tool of the current
// editing mode; the wheel zooms, the middle button scrolls, and a double click opens the
// dialog of the element under the mouse.
class TPlanMouse : public QObject, private IPlanToolHost {
  Q_OBJECT

 public:
  TPlanMouse(Tf_main& window, TPlanScen& scen, IUserPrompts& prompts);
  ~TPlanMouse() override;

  Tf_RoomParams& RoomDialog() { return *FRoomDialog; }
  TPlanTools& Tools() { return *FTools; }

  QPoint MouseDownPos;  // view pixels of the last press
  QPoint MouseCurrPos;  // view pixels of the last move; also where double click and wheel act

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ScenMouseDown(const QMouseEvent& event);
  void ScenMouseMove(const QMouseEvent& event);
  void ScenMouseUp(const QMouseEvent& event);
  void ScenDblClick();
  void MouseWheel(const QWheelEvent& event);

  // ---- what the tools reach ----
  TGraphicQX& Plan() override;
  IUserPrompts& Prompts() override { return FPrompts; }
  IScaleLengthDialog& ScaleDialog() override;
  void ShowSelectionFrame(const QRect& frame) override;
  QRectF CanvasToView(const QRectF& canvas) const override;
  double Zoom() const override;
  void ShowEditMenu(QPoint pos) override;
  bool SnapsToRooms() const override;

  Tf_main& FWindow;
  TPlanScen& FScen;
  IUserPrompts& FPrompts;
  std::unique_ptr<Tf_RoomParams> FRoomDialog;
  std::unique_ptr<Tf_DoorParams> FDoorDialog;
  std::unique_ptr<Tf_WindowParams> FWindowDialog;
  std::unique_ptr<TFSetScale> FScaleDialog;
  std::unique_ptr<TPlanTools> FTools;
  QWidget* FViewport;
};

}  // namespace qx
