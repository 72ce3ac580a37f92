#pragma once

// Stand-ins for the program's side of the plan document's seams, which record what the document
// tells them and answer with scripted values, and builders of small plans: for the tests and
// benchmarks of every layer from the plan up.

#include <QPolygon>
#include <QRegion>
#include <deque>
#include <memory>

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
    // Taken apart rather than copied whole: GCC's -O3 warns of an optional text copied out of
    // a deque as maybe uninitialised.
    const bool given = answers.front().has_value();
    const QString text = answers.front().value_or(QString());
    answers.pop_front();
    if (!given) return std::nullopt;
    return text;
  }
};

// A document wired to all fakes; the length dialog is for the scale tool, which asks it.
struct FakeSeams {
  FakePlanView view;
  FakeNotifier notifier;
  RecordingMessages messages;
  ScriptedScaleDialog scaleDialog;
  TPlanSeams seams() { return {&view, &notifier, &messages}; }
};

// 20 pixels per metre: a 10 m scale segment of 200 pixels.
inline void SetTwentyPixelsPerMetre(TScale& s) {
  s.Point1 = QPoint(100, 40);
  s.Point2 = QPoint(300, 40);
  s.Length = 10;
  s.inPoint1 = s.inSet = true;
  s.CalcScale();
}

// The outline of a rectangle, corners in the rectangle tool's order.
inline QPolygon RectOutline(int left, int top, int right, int bottom) {
  return QPolygon({QPoint(left, top), QPoint(right, top), QPoint(right, bottom), QPoint(left, bottom)});
}
inline QPolygon RectOutline(QRect r) { return RectOutline(r.left(), r.top(), r.right(), r.bottom()); }

// Appends a committed room with the outline and the defaults of a new room.
inline TGraphicRoom& AddRoom(TGraphicQX& doc, const QPolygon& outline, int floor = 0, int floorCount = 1) {
  auto room = std::make_unique<TGraphicRoom>(&doc.Layers().Main, &doc);
  room->Bounds = outline;
  room->SetFloor(floor);
  room->activeFloorCount = floorCount;
  room->Height = 3;
  room->StartLux = 50;
  room->hr = 1.7;
  doc.Rooms.push_back(std::move(room));
  return *doc.Rooms.back();
}

inline TGraphicRoom& AddRectRoom(TGraphicQX& doc, QRect r, int floor = 0, int floorCount = 1) {
  return AddRoom(doc, RectOutline(r), floor, floorCount);
}

// Appends an open door (or window) with the outline and the defaults of a new door.
inline TGraphicDoor& AddOpening(TGraphicQX& doc, const QPolygon& outline, TProemType type = ptDoor,
                                int floor = 0) {
  auto door = std::make_unique<TGraphicDoor>(&doc.Layers().Main, &doc, type);
  door->Bounds = outline;
  door->SetFloor(floor);
  door->Height = 2;
  door->Width = 0.8;
  door->opened_percent = 100;
  doc.Doors.push_back(std::move(door));
  return *doc.Doors.back();
}

inline TGraphicDoor& AddRectDoor(TGraphicQX& doc, QRect r, int floor = 0, TProemType type = ptDoor) {
  return AddOpening(doc, RectOutline(r), type, floor);
}

}  // namespace qx::test
