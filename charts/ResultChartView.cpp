#include "charts/ResultChartView.h"

#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

#include "charts/ResultChart.h"

namespace qx {

namespace {

// One wheel notch narrows the shown time by a fifth.
constexpr double kZoomPerNotch = 0.8;

}  // namespace

TResultChartView::TResultChartView(TResultChart& chart) : QChartView(chart.Chart()), FChart(chart) {
  viewport()->setMouseTracking(true);  // moves without a button pressed carry the tool tip
}

double TResultChartView::TimeAt(QPointF viewPos) const {
  return chart()->mapToValue(mapToScene(viewPos.toPoint())).x();
}

void TResultChartView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QChartView::mousePressEvent(event);
  FDragging = true;
  FDragTime = TimeAt(event->position());
  setCursor(Qt::ClosedHandCursor);
  event->accept();
}

void TResultChartView::mouseMoveEvent(QMouseEvent* event) {
  if (FDragging) {
    // The time grabbed stays under the mouse.
    FChart.PanTime(FDragTime - TimeAt(event->position()));
    QToolTip::hideText();
    event->accept();
    return;
  }
  const QString text = FChart.ToolTipAt(mapToScene(event->position().toPoint()));
  if (text.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(event->globalPosition().toPoint(), text, this);
  QChartView::mouseMoveEvent(event);
}

void TResultChartView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !FDragging) return QChartView::mouseReleaseEvent(event);
  FDragging = false;
  unsetCursor();
  event->accept();
}

void TResultChartView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QChartView::mouseDoubleClickEvent(event);
  FChart.ShowUsualTime();
  event->accept();
}

void TResultChartView::wheelEvent(QWheelEvent* event) {
  const double notches = event->angleDelta().y() / 120.0;
  if (notches == 0) return QChartView::wheelEvent(event);
  FChart.ZoomTime(std::pow(kZoomPerNotch, notches), TimeAt(event->position()));
  event->accept();
}

}  // namespace qx
