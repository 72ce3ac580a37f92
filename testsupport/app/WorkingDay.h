#pragma once

// A day of work in the program window, one cycle at a time, as the user does it: draw a room
// with the mouse, drag it, undo and redo the move, save, delete the room and save again,
// calculate, look at the results viewer and close it. Every cycle leaves the plan as it found
// it, so whatever grows from cycle to cycle is kept by the program, not by the work.

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <string>

#include "app/MainWindow.h"
#include "app/PlanScen.h"
#include "app/ProjectCommands.h"
#include "engine/EngineRun.h"
#include "results/ui/ShowResult.h"

namespace qx::test {

class TWorkingDay {
 public:
  // `window` shows a saved project with a fire room; the room drawn each cycle goes into a
  // free corner of the view (its top left at `corner`, in view pixels).
  explicit TWorkingDay(Tf_main& window, QPoint corner = QPoint(40, 40)) : FWindow(window), FCorner(corner) {
    // A short model time keeps a cycle short; the viewer still gets every room's histories.
    FWindow.Project().SetRunHooks({{}, [](TEngineInput& input, TRunOptions&) {
                                     input.ModelParams.Tmodel = 1;
                                     input.ModelParams.step = 0.01;
                                   }});
  }

  int ViewersClosed() const { return FViewersClosed; }

  // One cycle; what went otherwise than a user would expect first, empty when nothing did.
  std::string Cycle() {
    TGraphicQX& plan = FWindow.Plan();
    const std::size_t rooms = plan.Rooms.size();
    Command("TBAddRoom");
    Click(FCorner);
    Click(FCorner + QPoint(60, 40));
    if (plan.Rooms.size() != rooms + 1) return "the rectangle drew no room";
    const QPolygon drawn = plan.Rooms.back()->Bounds;

    Command("TBXMove");
    Drag(FCorner + QPoint(30, 20), FCorner + QPoint(40, 30));
    const QPolygon moved = plan.Rooms.back()->Bounds;
    if (moved == drawn) return "the drag moved nothing";
    FWindow.Undo();
    if (plan.Rooms.back()->Bounds != drawn) return "undo did not take the move back";
    FWindow.Redo();
    if (plan.Rooms.back()->Bounds != moved) return "redo did not move the room again";
    if (!FWindow.Project().Save() || plan.NeedSave()) return "the project was not saved";

    // Saving starts a new undo history: the room goes as the user deletes it.
    Click(FCorner + QPoint(40, 30));  // the middle of the moved room
    if (!plan.Rooms.back()->Selected()) return "a click did not select the room";
    Command("TBXDelete");
    if (plan.Rooms.size() != rooms) return "the room was not deleted";
    if (!FWindow.Project().Save()) return "the project was not saved after the deletion";

    const int closedBefore = FViewersClosed;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &poll, [this] {
      TF_ShowResult& viewer = FWindow.Project().ResultsViewer();
      if (!viewer.isVisible()) return;
      viewer.reject();
      ++FViewersClosed;
    });
    poll.start();
    FWindow.Project().Calculate();
    poll.stop();
    QApplication::processEvents();
    return FViewersClosed == closedBefore + 1 ? std::string() : "the calculation showed no results";
  }

 private:
  Tf_main& FWindow;
  QPoint FCorner;
  int FViewersClosed = 0;

  QWidget* View() const { return FWindow.Scen().viewport(); }
  void Command(const char* name) { FWindow.Action(QString::fromLatin1(name))->trigger(); }
  void Send(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, pos, View()->mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(View(), &event);
  }
  void Click(QPoint pos) {
    Send(QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton);
    Send(QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
  }
  void Drag(QPoint from, QPoint to) {
    Send(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    Send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  }
};

}  // namespace qx::test
