#include "results/charts/ResultChart.h"

#include <QChart>
#include <QFont>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>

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
}

TResultChart::~TResultChart() = default;

void TResultChart::Clear() {
  FChart->removeAllSeries();
  for (QAbstractAxis* axis : FChart->axes()) {
    FChart->removeAxis(axis);
    delete axis;
  }
}

void TResultChart::AddSet(const TZoneMath& zoneMath, int roomIdx, int cpIdx, TParameters parameter, bool allInOne) {
  QChart& chart = *FChart;
  const TChartLine line = BuildChartLine(zoneMath, roomIdx, cpIdx, parameter, allInOne);

  auto* values = new QLineSeries;
  values->append(line.Values);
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

void TResultChart::Draw(const TZoneMath& zoneMath, int roomIdx, int cpIdx, TParameters parameter, bool allInOne) {
  const TChartTitles titles = ChartTitles(parameter);  // rejects an unknown selector first
  Clear();
  QChart& chart = *FChart;
  chart.setTitle(titles.Chart);
  chart.legend()->setVisible(allInOne);
  if (allInOne) {
    for (int r = 0; r < zoneMath.RoomCount(); ++r)
      for (int k = 0; k < zoneMath.Room[std::size_t(r)]->DataListCount(); ++k)
        if (zoneMath.Room[std::size_t(r)]->GetItem(k).in_report) AddSet(zoneMath, r, k, parameter, true);
  } else {
    AddSet(zoneMath, roomIdx, cpIdx, parameter, false);
  }

  auto* x = new QValueAxis;
  auto* y = new QValueAxis;
  x->setTitleText(QStringLiteral("t, с."));
  y->setTitleText(titles.LeftAxis);
  chart.addAxis(x, Qt::AlignBottom);
  chart.addAxis(y, Qt::AlignLeft);
  QRectF bounds;
  bool any = false;
  for (QAbstractSeries* series : chart.series()) {
    series->attachAxis(x);
    series->attachAxis(y);
    for (const QPointF& p : static_cast<QXYSeries*>(series)->points()) {
      bounds = any ? bounds.united(QRectF(p, QSizeF(0, 0))) : QRectF(p, QSizeF(0, 0));
      any = true;
    }
  }
  if (any) {
    const double pad = bounds.height() > 0 ? bounds.height() * 0.05 : std::max(1.0, std::abs(bounds.top()) * 0.05);
    x->setRange(bounds.left(), bounds.right() > bounds.left() ? bounds.right() : bounds.left() + 1);
    y->setRange(bounds.top() - pad, bounds.bottom() + pad);
    x->applyNiceNumbers();
    y->applyNiceNumbers();
  }
}

}  // namespace qx
