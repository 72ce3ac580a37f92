#pragma once

#include "results/ReportSources.h"
#include "results/charts/ResultChart.h"

namespace qx {

// Report pictures painted from the result chart off-screen: 768 x 300 pixels for one set,
// 1000 x 670 with all sets in one chart. Needs a QApplication (Qt Charts is widget-based).
class TChartPictures : public IChartPictures {
public:
  explicit TChartPictures(TResultChart& chart) : FChart(chart) {}

  QImage GenerateChartBitmap(int roomIdx, int cpIdx, TParameters parameter, const TZoneMath& zoneMath,
                             bool allInOne) override;

private:
  TResultChart& FChart;
};

}  // namespace qx
