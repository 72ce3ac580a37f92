#include "charts/ResultChart.h"

#include <QChart>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "charts/ChartItems.h"
#include "engine/EngineResult.h"
#include "results/ChartData.h"
#include "results/NumberText.h"

namespace qx {

namespace {

const QString kCriticalTitle = QStringLiteral("Время наступления критического значения ОФП");

const QColor kValueColour(1, 73, 116);

// Colours of the value lines when every set shares the chart: the single chart's colour first,
// none of them the red and green of the critical markers.
const QColor kLineColours[] = {kValueColour,         QColor(230, 126, 34), QColor(142, 68, 173),
                               QColor(22, 160, 133), QColor(139, 87, 42),  QColor(199, 21, 133),
                               QColor(128, 128, 0),  QColor(70, 130, 180), QColor(90, 90, 90),
                               QColor(212, 160, 23), QColor(75, 0, 130),   QColor(0, 139, 139)};

// The first line colour no series of the chart has yet; when all are taken, they come round again.
QColor nextFreeColour(const QChart& chart) {
  const QList<QAbstractSeries*> series = chart.series();
  for (const QColor& colour : kLineColours)
    if (std::none_of(series.begin(), series.end(),
                     [&](QAbstractSeries* s) { return static_cast<QXYSeries*>(s)->color() == colour; }))
      return colour;
  return kLineColours[std::size_t(series.size()) % std::size(kLineColours)];
}

void hideFromLegend(QChart& chart, QAbstractSeries* series) {
  for (QLegendMarker* marker : chart.legend()->markers(series)) marker->setVisible(false);
}

}  // namespace

TResultChart::TResultChart() : FChart(std::make_unique<QChart>()) {
  QChart& chart = *FChart;
  FTitle = new TChartTitle(chart);
  chart.setBackgroundBrush(Qt::white);
  chart.setBackgroundRoundness(0);
  chart.legend()->setAlignment(Qt::AlignBottom);
  chart.setAnimationOptions(QChart::NoAnimation);
  FAxisX = new QValueAxis;
  FAxisY = new QValueAxis;
  chart.addAxis(FAxisX, Qt::AlignBottom);
  chart.addAxis(FAxisY, Qt::AlignLeft);
  // The marks follow their points when the plot moves or the axes change.
  const auto place = [this] {
    for (const auto& mark : FMarks) mark->Place();
  };
  QObject::connect(&chart, &QChart::plotAreaChanged, &chart, place);
  for (QValueAxis* axis : {FAxisX, FAxisY}) QObject::connect(axis, &QValueAxis::rangeChanged, &chart, place);
}

TResultChart::~TResultChart() = default;

QString TResultChart::Title() const { return FTitle->Text(); }

void TResultChart::AddSet(const TEngineResult& result, int roomIdx, int cpIdx, TParameters parameter,
                          bool allInOne, int pixelColumns, bool wholeRun) {
  QChart& chart = *FChart;
  const TChartLine line = BuildChartLine(result, roomIdx, cpIdx, parameter, allInOne, wholeRun);

  auto* values = new QLineSeries;
  values->append(ReduceToColumns(line.Values, pixelColumns));
  values->setName(line.LegendTitle);
  const QColor colour = allInOne ? nextFreeColour(chart) : kValueColour;
  chart.addSeries(values);
  QPen pen = values->pen();
  pen.setColor(colour);
  pen.setWidth(2);
  values->setPen(pen);
  FValueLines.push_back({values, line.LegendTitle});
  if (!allInOne) hideFromLegend(chart, values);
  if (!IsHazardFactor(parameter) || line.Marker.isEmpty()) return;

  auto* marker = new QLineSeries;
  marker->setName(kCriticalTitle);
  marker->append(line.Marker);
  chart.addSeries(marker);
  marker->setPen(QPen(Qt::red, 1, Qt::DotLine));
  hideFromLegend(chart, marker);

  auto* critical = new QScatterSeries;
  critical->setName(kCriticalTitle);
  critical->append(*line.Critical);
  critical->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
  critical->setMarkerSize(9);
  critical->setBrush(Qt::red);
  critical->setPen(QPen(Qt::green));
  chart.addSeries(critical);
  hideFromLegend(chart, critical);
  FMarks.push_back(
      std::make_unique<TPointMark>(chart, critical, *line.Critical, FormatGeneral(line.Critical->x())));
}

void TResultChart::Draw(const TEngineResult& result, int roomIdx, int cpIdx, TParameters parameter,
                        bool allInOne, int pixelColumns, bool wholeRun) {
  const TChartTitles titles = ChartTitles(parameter);  // rejects an unknown selector first
  QChart& chart = *FChart;
  FMarks.clear();
  FValueLines.clear();
  chart.removeAllSeries();
  FTitle->SetText(titles.Chart);
  FValueAxisTitle = titles.LeftAxis;
  chart.legend()->setVisible(allInOne);
  if (allInOne) {
    for (int r = 0; r < result.RoomCount(); ++r)
      for (int k = 0; k < result.Room[std::size_t(r)]->DataListCount(); ++k)
        if (result.Room[std::size_t(r)]->GetItem(k).in_report)
          AddSet(result, r, k, parameter, true, pixelColumns, wholeRun);
  } else {
    AddSet(result, roomIdx, cpIdx, parameter, false, pixelColumns, wholeRun);
  }

  QValueAxis* x = FAxisX;
  QValueAxis* y = FAxisY;
  x->setTitleText(QStringLiteral("t, с."));
  y->setTitleText(titles.LeftAxis);
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  bool any = false;
  for (QAbstractSeries* series : chart.series()) {
    series->attachAxis(x);
    series->attachAxis(y);
    for (const QPointF& p : static_cast<QXYSeries*>(series)->points()) {
      minX = any ? std::min(minX, p.x()) : p.x();
      maxX = any ? std::max(maxX, p.x()) : p.x();
      minY = any ? std::min(minY, p.y()) : p.y();
      maxY = any ? std::max(maxY, p.y()) : p.y();
      any = true;
    }
  }
  if (any) {
    // The axis refuses a span it cannot tell from zero and would keep the previous chart's range,
    // so a series that only wobbles in its last bits (averaging does that) is drawn as flat.
    const bool flat = maxY - minY <= 1e-9 * std::max(1.0, std::max(std::abs(minY), std::abs(maxY)));
    const double pad = flat ? std::max(1.0, std::abs(minY) * 0.05) : (maxY - minY) * 0.05;
    x->setRange(minX, maxX > minX ? maxX : minX + 1);
    // A quantity that is never negative gets no negative axis from the padding.
    y->setRange(minY >= 0 ? std::max(0.0, minY - pad) : minY - pad, maxY + pad);
    x->applyNiceNumbers();
    y->applyNiceNumbers();
  } else {
    x->setRange(0, 1);  // no set in the report: an empty chart, not the last one's ranges
    y->setRange(0, 1);
  }
  FUsualFrom = x->min();
  FUsualTo = x->max();
  for (const auto& mark : FMarks) mark->Place();  // also when the ranges stayed as they were
}

// ---- the time axis under the mouse ----

void TResultChart::ZoomTime(double factor, double atTime) {
  const double from = FAxisX->min(), to = FAxisX->max();
  const double usual = FUsualTo - FUsualFrom;
  // Down to a thousandth of the usual span, up to all of it.
  const double span = std::clamp((to - from) * factor, usual * 1e-3, usual);
  const double share = to > from ? (atTime - from) / (to - from) : 0.5;
  const double start = std::clamp(atTime - share * span, FUsualFrom, FUsualTo - span);
  FAxisX->setRange(start, start + span);
}

void TResultChart::PanTime(double seconds) {
  const double span = FAxisX->max() - FAxisX->min();
  const double start = std::clamp(FAxisX->min() + seconds, FUsualFrom, std::max(FUsualFrom, FUsualTo - span));
  FAxisX->setRange(start, start + span);
}

void TResultChart::ShowUsualTime() { FAxisX->setRange(FUsualFrom, FUsualTo); }

QString TResultChart::ToolTipAt(QPointF scenePos) const {
  QChart& chart = *FChart;  // its mappings are not const
  if (!chart.plotArea().contains(scenePos) || FValueLines.empty()) return {};
  const double time = chart.mapToValue(scenePos).x();
  const TValueLine* nearestLine = nullptr;
  QPointF nearest;
  double nearestDistance = 0;
  for (const TValueLine& line : FValueLines) {
    const QList<QPointF> points = line.Series->points();
    if (points.isEmpty()) continue;
    // The points rise in time: the one at or after `time` and the one before it.
    const auto after = std::lower_bound(points.begin(), points.end(), time,
                                        [](const QPointF& p, double t) { return p.x() < t; });
    QPointF point = after == points.end() ? points.last() : *after;
    if (after != points.begin() && (after == points.end() || time - (after - 1)->x() < after->x() - time))
      point = *(after - 1);
    const double distance = QLineF(chart.mapToPosition(point, line.Series), scenePos).length();
    if (!nearestLine || distance < nearestDistance) {
      nearestLine = &line;
      nearest = point;
      nearestDistance = distance;
    }
  }
  if (!nearestLine) return {};
  // "T, °K." names the quantity and its unit.
  const qsizetype comma = FValueAxisTitle.indexOf(QStringLiteral(", "));
  const QString name = comma < 0 ? FValueAxisTitle : FValueAxisTitle.left(comma);
  QString unit = comma < 0 ? QString() : FValueAxisTitle.mid(comma + 2);
  if (unit.endsWith('.')) unit.chop(1);
  QString text =
      QStringLiteral("t = %1 с\n%2 = %3").arg(FormatGeneral(nearest.x()), name, FormatGeneral(nearest.y()));
  if (!unit.isEmpty()) text += ' ' + unit;
  if (FValueLines.size() > 1) text = nearestLine->Name + '\n' + text;
  return text;
}

}  // namespace qx
