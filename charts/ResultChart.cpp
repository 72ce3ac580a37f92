#include "charts/ResultChart.h"

#include <QChart>
#include <QFont>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "engine/ZoneMath.h"
#include "results/ChartData.h"

namespace qx {

namespace {

const QString kCriticalTitle = QStringLiteral("Время наступления критического значения ОФП");

QFont pixelFont(int pixels, bool bold) {
  QFont font;
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

void hideFromLegend(QChart& chart, QAbstractSeries* series) {
  for (QLegendMarker* marker : chart.legend()->markers(series)) marker->setVisible(false);
}

}  // namespace

TResultChart::TResultChart() : FChart(std::make_unique<QChart>()) {
  QChart& chart = *FChart;
  chart.setTitleFont(pixelFont(13, true));
  chart.setTitleBrush(QBrush(Qt::gray));
  chart.setBackgroundBrush(Qt::white);
  chart.legend()->setAlignment(Qt::AlignBottom);
  chart.setAnimationOptions(QChart::NoAnimation);
  FAxisX = new QValueAxis;
  FAxisY = new QValueAxis;
  chart.addAxis(FAxisX, Qt::AlignBottom);
  chart.addAxis(FAxisY, Qt::AlignLeft);
}

TResultChart::~TResultChart() = default;

void TResultChart::AddSet(const TZoneMath& zoneMath, int roomIdx, int cpIdx, TParameters parameter,
                          bool allInOne, int pixelColumns) {
  QChart& chart = *FChart;
  const TChartLine line = BuildChartLine(zoneMath, roomIdx, cpIdx, parameter, allInOne);

  auto* values = new QLineSeries;
  values->append(ReduceToColumns(line.Values, pixelColumns));
  values->setName(line.LegendTitle);
  chart.addSeries(values);
  QPen pen = values->pen();
  if (!allInOne) pen.setColor(QColor(1, 73, 116));  // one-chart mode: the theme's next colour
  pen.setWidth(2);
  values->setPen(pen);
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
  critical->setPointLabelsVisible(true);
  critical->setPointLabelsFormat(QStringLiteral("@xPoint"));
  critical->setPointLabelsFont(pixelFont(13, true));
  critical->setPointLabelsColor(Qt::black);
  chart.addSeries(critical);
  hideFromLegend(chart, critical);
}

void TResultChart::Draw(const TZoneMath& zoneMath, int roomIdx, int cpIdx, TParameters parameter,
                        bool allInOne, int pixelColumns) {
  const TChartTitles titles = ChartTitles(parameter);  // rejects an unknown selector first
  QChart& chart = *FChart;
  chart.removeAllSeries();
  chart.setTitle(titles.Chart);
  chart.legend()->setVisible(allInOne);
  if (allInOne) {
    for (int r = 0; r < zoneMath.RoomCount(); ++r)
      for (int k = 0; k < zoneMath.Room[std::size_t(r)]->DataListCount(); ++k)
        if (zoneMath.Room[std::size_t(r)]->GetItem(k).in_report)
          AddSet(zoneMath, r, k, parameter, true, pixelColumns);
  } else {
    AddSet(zoneMath, roomIdx, cpIdx, parameter, false, pixelColumns);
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
}

}  // namespace qx
