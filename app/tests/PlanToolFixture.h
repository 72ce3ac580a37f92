#pragma once

// The plan tools on a real document with fake seams, without the main window: the document's
// mode changes reach the tools as the window passes them on, and the host records what the
// tools show in the view.

#include <QRectF>
#include <vector>

#include "app/tests/AppTestSupport.h"
#include "app/tools/PlanTools.h"
#include "plan/UndoRendo.h"

namespace qx::test {

// The view's own marks and mapping, consistent with FakePlanView's.
class FakeToolHost : public IPlanToolHost {
 public:
  FakeToolHost(FakeSeams& fakes, ScriptedPrompts& prompts) : FFakes(fakes), FPrompts(prompts) {}

  TGraphicQX* plan = nullptr;
  std::vector<QRect> frames;  // every rubber band shown; an empty one hid it
  std::vector<QPoint> editMenus;

  TGraphicQX& Plan() override { return *plan; }
  IUserPrompts& Prompts() override { return FPrompts; }
  IScaleLengthDialog& ScaleDialog() override { return FFakes.scaleDialog; }
  void ShowSelectionFrame(const QRect& frame) override { frames.push_back(frame); }
  QRectF CanvasToView(const QRectF& canvas) const override {
    const double zoom = FFakes.view.zoom;
    return QRectF((canvas.topLeft() - QPointF(FFakes.view.scroll)) * zoom, canvas.size() * zoom);
  }
  double Zoom() const override { return FFakes.view.zoom; }
  void ShowEditMenu(QPoint pos) override { editMenus.push_back(pos); }
  bool SnapsToRooms() const override { return snap; }
  bool snap = false;

 private:
  FakeSeams& FFakes;
  ScriptedPrompts& FPrompts;
};

// Tells the tools every mode the document enters, as the window does.
class ToolsNotifier : public FakeNotifier {
 public:
  TPlanTools* tools = nullptr;
  void StateChanged(TState s) override {
    FakeNotifier::StateChanged(s);
    if (tools) tools->Enter(s);
  }
};

class PlanToolTest : public ::testing::Test {
 protected:
  PlanToolTest() {
    EnsureApplication();
    host.plan = &doc;
    notifier.tools = &tools;
  }

  TState Mode() const { return doc.state(); }
  IPlanTool& Active() const { return tools.Active(); }
  int UndoSteps() { return doc.UndoRendo().Position() - 1; }

  void Press(QPoint pos, Qt::MouseButton button = Qt::LeftButton, bool ctrl = false) {
    FLast = pos;
    Active().Press({pos, pos, button, button, ctrl});
  }
  void Move(QPoint pos, Qt::MouseButtons held = Qt::NoButton, bool ctrl = false) {
    Active().Move({pos, FLast, Qt::NoButton, held, ctrl});
    FLast = pos;
  }
  void Release(QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
    Active().Release({pos, FLast, button, Qt::NoButton, false});
  }
  void Click(QPoint pos, Qt::MouseButton button = Qt::LeftButton, bool ctrl = false) {
    Press(pos, button, ctrl);
    Release(pos, button);
  }
  void Drag(QPoint from, QPoint to, bool ctrl = false) {
    Press(from, Qt::LeftButton, ctrl);
    Move(to, Qt::LeftButton, ctrl);
    Release(to);
  }

  FakeSeams fakes;
  ScriptedPrompts prompts;
  FakeToolHost host{fakes, prompts};
  TPlanTools tools{host};
  ToolsNotifier notifier;
  TGraphicQX doc{nullptr, TPlanSeams{&fakes.view, &notifier, &fakes.messages}};

 private:
  QPoint FLast;
};

}  // namespace qx::test
