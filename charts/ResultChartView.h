#pragma once

#include <QChartView>

namespace qx {

class TResultChart;

// The viewer's chart under the mouse: the value under it as a tool tip, the wheel zooms the
// time axis around the mouse, dragging with the left button moves it, a double click brings
// back the range the chart was drawn with. The chart stays the TResultChart's.
class TResultChartView : public QChartView {
 public:
  explicit TResultChartView(TResultChart& chart);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // The time at a view position.
  double TimeAt(QPointF viewPos) const;

  TResultChart& FChart;
  bool FDragging = false;
  double FDragTime = 0;  // the time under the mouse when the drag began
};

}  // namespace qx
