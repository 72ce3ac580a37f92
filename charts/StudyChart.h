#pragma once

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <memory>
#include <optional>
#include <vector>

#include "results/StudyStats.h"

QT_BEGIN_NAMESPACE
class QChart;
class QLineSeries;
class QValueAxis;
QT_END_NAMESPACE

namespace qx {

class TChartTitle;
class TPointMark;

// The empirical distribution function of a place's blocking time over the done samples
// (`sorted` from SortedPlaceTimes): a step line from (0, 0) up by 1/n at every time, two points
// per distinct time, then flat to the modelled time. Samples where the place was not blocked
// keep its end below 1. Empty without samples.
QList<QPointF> StudyCdfPoints(const std::vector<std::optional<double>>& sorted, double tmodel);

// The steps of that function as a UTF-8 CSV file with a byte-order mark: per distinct time the
// fraction of samples blocked by then.
QByteArray StudyCdfCsv(const std::vector<std::optional<double>>& sorted);

// The chart of one place of a study: the distribution function of its blocking time with the
// 5, 50 and 95 % percentiles marked.
class TStudyChart {
 public:
  TStudyChart();
  ~TStudyChart();
  TStudyChart(const TStudyChart&) = delete;
  TStudyChart& operator=(const TStudyChart&) = delete;

  QChart* Chart() const { return FChart.get(); }
  QString Title() const;
  const QLineSeries& Line() const { return *FLine; }
  const std::vector<std::unique_ptr<TPointMark>>& Marks() const { return FMarks; }

  void Draw(const TStudyPlaceSummary& place, const std::vector<std::optional<double>>& sorted, double tmodel);

 private:
  std::unique_ptr<QChart> FChart;
  TChartTitle* FTitle = nullptr;  // child items of the chart
  QLineSeries* FLine = nullptr;
  std::vector<std::unique_ptr<TPointMark>> FMarks;
  QValueAxis* FAxisX = nullptr;
  QValueAxis* FAxisY = nullptr;
};

}  // namespace qx
