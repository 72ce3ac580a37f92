// Plan editing on a big plan: 500 rooms and 1,500 openings on one floor, in the real main
// window offscreen. Measures one mouse move while 50 selected rooms are dragged and one
// rubber-band move, each with the repaint of the visible part the view asks for, and, for
// comparison, a redraw of the whole plan layer.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <memory>

#include "app/MainWindow.h"
#include "app/PlanScen.h"
#include "plan/GraphicQX.h"
#include "testsupport/app/SilentPrompts.h"
#include "testsupport/plan/PlanFakes.h"

namespace {

using namespace qx;

constexpr int kColumns = 25;
constexpr int kRows = 20;
constexpr int kCellWidth = 140;
constexpr int kCellHeight = 125;
constexpr int kGap = 5;

using test::RectOutline;

// A door (or window) 2 m high and 1 m wide.
void AddOpening(TGraphicQX& plan, TProemType type, const QPolygon& outline) {
  test::AddOpening(plan, outline, type).Width = 1;
}

// A 25 x 20 grid of rooms, doors between neighbours, a window in every room's upper wall and
// in the outer walls of the last row and column: 500 rooms and 1,500 openings.
void FillBigPlan(TGraphicQX& plan) {
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      const int left = column * kCellWidth + kGap;
      const int top = row * kCellHeight + kGap;
      TGraphicRoom& room = test::AddRoom(
          plan, RectOutline(left, top, left + kCellWidth - 2 * kGap, top + kCellHeight - 2 * kGap));
      room.SetName(QStringLiteral("Помещение %1").arg(row * kColumns + column + 1));
      if (column % 5 == 0) {
        TCalcPoint* point = room.CalcPointList().Add();
        point->X = left + 20;
        point->Y = top + 20;
        point->Hr = 1.7;
        point->Name = QStringLiteral("Т%1").arg(row * kColumns + column + 1);
      }
      const int midY = top + kCellHeight / 2 - kGap;
      const int midX = left + kCellWidth / 2 - kGap;
      if (column + 1 < kColumns)
        AddOpening(plan, ptDoor,
                   RectOutline(left + kCellWidth - 3 * kGap, midY - 10, left + kCellWidth + kGap, midY + 10));
      if (row + 1 < kRows)
        AddOpening(plan, ptDoor,
                   RectOutline(midX - 10, top + kCellHeight - 3 * kGap, midX + 10, top + kCellHeight + kGap));
      AddOpening(plan, ptWindow, RectOutline(midX - 15, top - 3, midX + 15, top + 3));
      if (row + 1 == kRows)
        AddOpening(plan, ptWindow,
                   RectOutline(midX - 15, top + kCellHeight - 2 * kGap - 3, midX + 15,
                               top + kCellHeight - 2 * kGap + 3));
      if (column + 1 == kColumns)
        AddOpening(plan, ptWindow,
                   RectOutline(left + kCellWidth - 2 * kGap - 3, midY - 15, left + kCellWidth - 2 * kGap + 3,
                               midY + 15));
    }
  plan.GetActiveFloorObj().Scale().Scale = 0.05;
}

struct BigPlanWindow {
  QTemporaryDir dir;
  test::SilentPrompts prompts{QMessageBox::No};
  std::unique_ptr<Tf_main> window;

  BigPlanWindow() {
    window = std::make_unique<Tf_main>(dir.filePath(QStringLiteral("bench.ini")), QString(), &prompts);
    window->resize(1200, 900);
    window->show();
    FillBigPlan(window->Plan());
    window->Plan().ReDraw();
    QApplication::processEvents();
  }
  ~BigPlanWindow() {
    window->Plan().SetNeedSave(false);
    window.reset();
  }
  QWidget* View() const { return window->Scen().viewport(); }
  // Paints now what the view has queued for painting, as the event loop would next.
  static void PaintQueued() { QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest); }
  void Send(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, pos, View()->mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(View(), &event);
  }
};

QApplication& App() {
  static int argc = 1;
  static char name[] = "plan_edit_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

void CountPlan(benchmark::State& state, const TGraphicQX& plan) {
  state.counters["rooms"] = double(plan.Rooms.size());
  state.counters["openings"] = double(plan.Doors.size());
}

// One mouse move of a drag of 50 selected rooms (a block of 10 x 5) at zoom 1.
void BM_DragFiftyRooms(benchmark::State& state) {
  App();
  BigPlanWindow big;
  TGraphicQX& plan = big.window->Plan();
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 10; ++column)
      plan.Rooms[std::size_t(row * kColumns + column)]->SetSelected(true);
  big.window->Action(QStringLiteral("TBXMove"))->trigger();
  const QPoint start(kCellWidth + 60, kCellHeight + 60);  // inside a selected room
  big.Send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
  int step = 0;
  for (auto _ : state) {
    // Back and forth by a pixel, so the rooms stay where they are.
    big.Send(QEvent::MouseMove, start + QPoint(step % 2 ? 0 : 1, 0), Qt::NoButton, Qt::LeftButton);
    big.PaintQueued();
    ++step;
  }
  big.Send(QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
  CountPlan(state, plan);
}

// One move of a rubber-band frame; at zoom 1 it spans the visible part, at 0.3 the whole floor.
void BM_RubberBand(benchmark::State& state) {
  App();
  BigPlanWindow big;
  TPlanScen& scen = big.window->Scen();
  scen.SetZoom(state.range(0) / 100.0);
  scen.CentreOn(QPoint(1750, 1250));
  big.window->Action(QStringLiteral("TBnonoper"))->trigger();
  // The frame starts on empty floor: in the gap between the rooms nearest the top left corner.
  const QPoint seen = scen.ControlToCanvas(QPoint(0, 0));
  const QPoint gap((seen.x() / kCellWidth + 1) * kCellWidth, (seen.y() / kCellHeight + 1) * kCellHeight);
  const QPoint corner = scen.CanvasToControl(QRectF(gap, QSizeF(0, 0))).topLeft().toPoint();
  const QPoint far(big.View()->width() - 3, big.View()->height() - 3);
  big.Send(QEvent::MouseButtonPress, corner, Qt::LeftButton, Qt::LeftButton);
  big.Send(QEvent::MouseMove, far, Qt::NoButton, Qt::LeftButton);
  if (scen.SelectionFrame().isEmpty()) state.SkipWithError("the press did not start a rubber band");
  int step = 0;
  for (auto _ : state) {
    big.Send(QEvent::MouseMove, far - QPoint(step % 2, step % 2), Qt::NoButton, Qt::LeftButton);
    big.PaintQueued();
    ++step;
  }
  big.Send(QEvent::MouseButtonRelease, far, Qt::LeftButton, Qt::NoButton);
  CountPlan(state, big.window->Plan());
}

// The whole plan layer drawn again, as every edit other than a drag does.
void BM_FullRedraw(benchmark::State& state) {
  App();
  BigPlanWindow big;
  for (auto _ : state) {
    big.window->Plan().ReDraw();
    big.PaintQueued();
  }
  CountPlan(state, big.window->Plan());
}

BENCHMARK(BM_DragFiftyRooms)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RubberBand)
    ->Arg(100)
    ->Arg(30)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
