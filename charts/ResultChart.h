#pragma once

#include <QPointF>
#include <QString>
#include <memory>
#include <vector>

#include "engine/RoomData.h"

QT_BEGIN_NAMESPACE
class QChart;
class QLineSeries;
class QValueAxis;
QT_END_NAMESPACE

namespace qx {

class TChartTitle;
class TPointMark;
class TEngineResult;

// The one result chart: a value line, the critical-value marker line and the critical point
// (the three template series), or one such group per result set in the report when all sets
// share one chart. The viewer shows Chart() in a view; the reports paint it into pictures.
class TResultChart {
 public:
  TResultChart();
  ~TResultChart();
  TResultChart(const TResultChart&) = delete;
  TResultChart& operator=(const TResultChart&) = delete;

  QChart* Chart() const { return FChart.get(); }
  // The chart's title, drawn at the top left and wrapped rather than cut (TChartTitle).
  QString Title() const;
  const TChartTitle& TitleItem() const { return *FTitle; }
  // The marks of the critical points, one per point drawn.
  const std::vector<std::unique_ptr<TPointMark>>& Marks() const { return FMarks; }

  // Draws one quantity of the set (roomIdx, cpIdx), or of every set with in_report set when
  // allInOne: each set's value line then in a colour of its own and in the legend. Throws
  // std::invalid_argument("Unknown param") for a selector outside the fifteen.
  // With pixelColumns > 0 each value line is reduced to what that many columns can show
  // (ReduceToColumns); the markers and the axis ranges stay exact.
  // With wholeRun every line runs from 0 to Tmodel (BuildChartLine).
  void Draw(const TEngineResult& result, int roomIdx, int cpIdx, TParameters parameter, bool allInOne,
            int pixelColumns = 0, bool wholeRun = false);

  // ---- the time axis under the mouse (TResultChartView) ----
  // The time range Draw chose; zooming and panning stay within it.
  double UsualTimeFrom() const { return FUsualFrom; }
  double UsualTimeTo() const { return FUsualTo; }
  // The time span shrunk (factor < 1) or widened by `factor` around `atTime`, which keeps its
  // place on the axis.
  void ZoomTime(double factor, double atTime);
  // The shown times moved later by `seconds` (earlier when negative).
  void PanTime(double seconds);
  // Back to the range Draw chose.
  void ShowUsualTime();
  // "t = 30 с" and the value with its unit of the value line's point nearest (in pixels) to
  // `scenePos` among the points at the time under it; with several lines, the set's name
  // first. Empty outside the plot area or with nothing drawn.
  QString ToolTipAt(QPointF scenePos) const;

 private:
  void AddSet(const TEngineResult& result, int roomIdx, int cpIdx, TParameters parameter, bool allInOne,
              int pixelColumns, bool wholeRun);

  std::unique_ptr<QChart> FChart;
  TChartTitle* FTitle = nullptr;                    // a child item of the chart
  std::vector<std::unique_ptr<TPointMark>> FMarks;  // child items too, gone before the chart
  // Kept for the chart's life: axes removed and re-created between drawings leave their
  // old labels behind until the event loop deletes them.
  QValueAxis* FAxisX = nullptr;
  QValueAxis* FAxisY = nullptr;
  struct TValueLine {
    QLineSeries* Series;  // owned by the chart
    QString Name;
  };
  std::vector<TValueLine> FValueLines;
  QString FValueAxisTitle;
  double FUsualFrom = 0;
  double FUsualTo = 1;
};

}  // namespace qx
