#pragma once

#include <QGraphicsScene>

#include "charts/ResultChart.h"
#include "results/ReportSources.h"

namespace qx {

// Report pictures painted from the result chart off-screen: 768 x 300 pixels for one set,
// 1000 x 670 with all sets in one chart. Needs a QApplication (Qt Charts is widget-based) and
// runs on its thread only: the chart is a graphics-scene item, which Qt allows nowhere else.
class TChartPictures : public IChartPictures {
 public:
  // everyPoint: draw every point of the curves instead of what the picture's pixel columns can
  // show; the same picture, slower (the reference for the reduced drawing).
  explicit TChartPictures(TResultChart& chart, bool everyPoint = false)
      : FChart(chart), FEveryPoint(everyPoint) {}

  QImage GenerateChartBitmap(int roomIdx, int cpIdx, TParameters parameter, const TEngineResult& result,
                             bool allInOne) override;

 private:
  TResultChart& FChart;
  bool FEveryPoint;
  QGraphicsScene FScene;  // one for all pictures; the chart is in it only while it is painted
};

}  // namespace qx
