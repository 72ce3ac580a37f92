// The drawing aids of the main window: the cursor's position in metres, "Привязка к
// помещениям", "Показать весь план", and the view a project starts with.

#include "app/DrawingAids.h"

#include <QAction>
#include <QLabel>
#include <QScrollBar>
#include <QStatusBar>
#include <algorithm>

#include "app/AppIcons.h"
#include "app/MainWindow.h"
#include "app/PlanScen.h"
#include "common/FloatUtils.h"
#include "plan/GraphicQX.h"
#include "settings/GlobalState.h"

namespace qx {

namespace {

// The least zoom "Показать весь план" goes to (the canvas is 3500 pixels wide) and the most,
// that of "Увеличить масштаб".
constexpr double kLeastFitZoom = 0.05;
constexpr double kMostFitZoom = 2;

QString Metres(double value) {
  QString text = QString::number(value, 'f', 2);
  text.replace('.', DecimalSeparator());
  return text;
}

}  // namespace

QString CursorPositionText(QPoint p, double metresPerPixel) {
  if (!(metresPerPixel > 0)) return QStringLiteral(" X, Y: масштаб не задан");
  return QStringLiteral(" X: %1 м  Y: %2 м")
      .arg(Metres(p.x() * metresPerPixel), Metres(p.y() * metresPerPixel));
}

QRect ActiveFloorRoomsRect(const TPlanData& plan) {
  QRect united;
  for (const auto& room : plan.Rooms)
    if (room->InFloor(plan.ActiveFloor()) && !room->Bounds.isEmpty())
      united = united.isNull() ? room->Bounds.boundingRect() : united.united(room->Bounds.boundingRect());
  return united;
}

double ZoomToFit(QSize content, QSize viewport) {
  const double width = std::max(1, viewport.width() - 2 * kFitMargin);
  const double height = std::max(1, viewport.height() - 2 * kFitMargin);
  const double zoom = std::min(width / std::max(1, content.width()), height / std::max(1, content.height()));
  return std::clamp(zoom, kLeastFitZoom, kMostFitZoom);
}

// ---- the window's part ----

void Tf_main::CreateDrawingAidCommands() {
  QAction* snap =
      AddCommand({QStringLiteral("tbxiSnapToRooms"), QStringLiteral("Привязка к помещениям"), QKeySequence(),
                  [this] {
                    try {
                      GState().SetSnapToRooms(Action(QStringLiteral("tbxiSnapToRooms"))->isChecked());
                    } catch (const EIniFileError& error) {
                      GState().ReportProblem(error.message());  // it holds for this run
                    }
                  },
                  GlyphIcon(QStringLiteral("⊡"), QColor(40, 90, 170)),
                  QStringLiteral("Новые вершины в пределах 8 точек экрана от вершины или стены другого "
                                 "помещения этажа ставятся точно на нее")});
  snap->setCheckable(true);
  snap->setChecked(GState().SnapToRooms());
  AddCommand({QStringLiteral("tbxiShowWholePlan"), QStringLiteral("Показать весь план"), QKeySequence(),
              [this] { ShowWholePlan(); }, QIcon(),
              QStringLiteral("Подобрать масштаб и положение так, чтобы были видны все помещения этажа")});
}

void Tf_main::CreateCursorPanel() {
  FCursorPanel = new QLabel(this);
  FCursorPanel->setObjectName(QStringLiteral("CursorPosition"));
  FCursorPanel->setMinimumWidth(200);
  FCursorPanel->setFrameShape(QFrame::StyledPanel);
  statusBar()->addPermanentWidget(FCursorPanel);
}

void Tf_main::ShowCursorPosition(std::optional<QPoint> viewPos) {
  FCursorPanel->setText(
      viewPos ? CursorPositionText(Plan().Selection().ToCanvas(*viewPos), Plan().Scale().Scale) : QString());
}

QString Tf_main::CursorPositionShown() const { return FCursorPanel->text(); }

void Tf_main::ShowWholePlan() {
  const QRect rooms = ActiveFloorRoomsRect(Plan());
  if (rooms.isEmpty()) return;
  FScen->SetZoom(ZoomToFit(rooms.size(), FScen->viewport()->size()));
  FScen->CentreOn(rooms.center());
}

void Tf_main::ShowPlanStart() {
  FScen->SetZoom(1);
  FScen->horizontalScrollBar()->setValue(0);
  FScen->verticalScrollBar()->setValue(0);
}

}  // namespace qx
