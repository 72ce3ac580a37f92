#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <optional>
#include <vector>

#include "engine/RoomData.h"

// What a result chart shows, computed without any chart library: the series of a quantity,
// the points of its curve, and for hazard factors the critical-value marker. The chart
// drawing of the viewer and of the report pictures both take their points from here.
namespace qx {

class TEngineResult;
struct TModelParams;

// One number per result point; a selector outside the fifteen quantities is an error
// ("Unknown param").
std::vector<double> ExtractSeries(const TRoomData& data, TParameters parameter);

// The smallest i with v[i] != v[i + 1] (pairs inside the first n values), times 0.7 rounded;
// 0 when the series never changes. Lets the curve skip most of its flat start.
int FirstChangeIndex(const std::vector<double>& series, int n);

bool IsHazardFactor(TParameters parameter);
double CriticalValue(const TModelParams& params, TParameters parameter);
double BlockingTime(const TRoomData& data, TParameters parameter);

struct TChartTitles {
  QString Chart;
  QString LeftAxis;
};
TChartTitles ChartTitles(TParameters parameter);

// The curve of one result set with its critical-value marker (hazard factors only).
struct TChartLine {
  QString LegendTitle;  // the set's full name; with "-" and the blocking time in the one-chart mode
  QList<QPointF> Values;
  QList<QPointF> Marker;  // empty unless the factor became critical within the modelling time
  std::optional<QPointF> Critical;
};

// Of a curve with rising x, split into `columns` equal columns between its first and last x,
// keeps each column's first, lowest, highest and last point in their order. Drawn into at
// most `columns` pixel columns, the line through them covers the pixels of the whole curve.
// A curve with no more than four points per column comes back unchanged.
QList<QPointF> ReduceToColumns(const QList<QPointF>& points, int columns);

// The curve of the set (roomIdx, cpIdx): from the factor's first change up to 15 % of the shown
// span past its blocking time (the window around it), or, with `wholeRun`, every history entry
// from 0 to Tmodel.
TChartLine BuildChartLine(const TEngineResult& result, int roomIdx, int cpIdx, TParameters parameter,
                          bool allInOne, bool wholeRun = false);

}  // namespace qx
