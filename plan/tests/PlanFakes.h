#pragma once

// Stand-ins for the program's side of the document's seams: they record what the document
// tells them and answer with scripted values.

#include <QRegion>
#include <deque>

#include "plan/GraphicQX.h"
#include "plan/PlanNotifier.h"
#include "plan/PlanView.h"
#include "plan/ScaleLengthDialog.h"
#include "plan/UserMessages.h"

namespace qx::test {

// Canvas = control / zoom + scroll offset, like a scrolled and zoomed view.
class FakePlanView : public IPlanView {
 public:
  double zoom = 1;
  QPoint scroll;  // canvas point at the control's top-left corner
  QPoint centredOn{-1, -1};
  bool overlayVisible = false;
  int overlayToFront = 0;
  int layersChanged = 0;
  const QImage* attachedMain = nullptr;

  void AttachLayers(const QImage* layerMain, const QImage*) override { attachedMain = layerMain; }
  double Zoom() const override { return zoom; }
  void SetZoom(double z) override { zoom = z; }
  QPoint ControlToCanvas(QPoint p) const override {
    return QPoint(int(p.x() / zoom) + scroll.x(), int(p.y() / zoom) + scroll.y());
  }
  QPoint VisibleCentre() const override { return scroll; }
  void CentreOn(QPoint p) override { centredOn = p; }
  void SetOverlayVisible(bool v) override { overlayVisible = v; }
  void BringOverlayToFront() override { ++overlayToFront; }
  void LayersChanged() override {
    ++layersChanged;
    changedArea = QRegion(0, 0, 1 << 20, 1 << 20);
  }
  void LayersChangedIn(const QRegion& canvasArea) override {
    ++layersChanged;
    changedArea = canvasArea;
  }
  QRegion changedArea;  // what the last change asked to show again
};

class FakeNotifier : public IPlanNotifier {
 public:
  QStringList status;
  QStringList floorNames;
  int floorSelectorActive = -1;
  TState lastState = stDraw;

  void StatusTextsChanged(const QStringList& panels) override { status = panels; }
  void FloorListChanged(const QStringList& names, int active) override {
    floorNames = names;
    floorSelectorActive = active;
  }
  void UndoStateChanged(bool, bool) override {}
  void StateChanged(TState s) override { lastState = s; }
};

class RecordingMessages : public IUserMessages {
 public:
  QStringList shown;
  void ShowMessage(const QString& text) override { shown << text; }
};

// Answers the length dialog from a queue; an empty optional is "Отменить".
class ScriptedScaleDialog : public IScaleLengthDialog {
 public:
  std::deque<std::optional<QString>> answers;
  QStringList asked;  // the texts the field was opened with
  std::optional<QString> AskLength(const QString& current) override {
    asked << current;
    if (answers.empty()) return std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

// A document wired to all fakes.
struct FakeSeams {
  FakePlanView view;
  FakeNotifier notifier;
  RecordingMessages messages;
  ScriptedScaleDialog scaleDialog;
  TPlanSeams seams() { return {&view, &notifier, &messages, &scaleDialog}; }
};

// 20 pixels per metre: a 10 m scale segment of 200 pixels.
inline void SetTwentyPixelsPerMetre(TScale& s) {
  s.Point1 = QPoint(100, 40);
  s.Point2 = QPoint(300, 40);
  s.Length = 10;
  s.inPoint1 = s.inSet = true;
  s.CalcScale();
}

// Appends a committed rectangular room (corners in the rectangle tool's order).
inline TGraphicRoom& AddRectRoom(TGraphicQX& doc, QRect r, int floor = 0, int floorCount = 1) {
  auto room = std::make_unique<TGraphicRoom>(&doc.LayerMain, &doc);
  room->Bounds =
      QPolygon({r.topLeft(), QPoint(r.right(), r.top()), r.bottomRight(), QPoint(r.left(), r.bottom())});
  room->SetFloor(floor);
  room->activeFloorCount = floorCount;
  room->Height = 3;
  room->StartLux = 50;
  room->hr = 1.7;
  doc.Rooms.push_back(std::move(room));
  return *doc.Rooms.back();
}

inline TGraphicDoor& AddRectDoor(TGraphicQX& doc, QRect r, int floor = 0, TProemType type = ptDoor) {
  auto door = std::make_unique<TGraphicDoor>(&doc.LayerMain, &doc, type);
  door->Bounds =
      QPolygon({r.topLeft(), QPoint(r.right(), r.top()), r.bottomRight(), QPoint(r.left(), r.bottom())});
  door->SetFloor(floor);
  door->Height = 2;
  door->Width = 0.8;
  door->opened_percent = 100;
  doc.Doors.push_back(std::move(door));
  return *doc.Doors.back();
}

}  // namespace qx::test
