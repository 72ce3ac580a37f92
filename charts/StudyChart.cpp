#include "charts/StudyChart.h"

#include <QChart>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include "charts/ChartItems.h"

namespace qx {

namespace {

const QColor kLineColour(1, 73, 116);

QString TimeText(double t) { return QString::number(t, 'g', 6); }

}  // namespace

QList<QPointF> StudyCdfPoints(const std::vector<std::optional<double>>& sorted, double tmodel) {
  QList<QPointF> points;
  if (sorted.empty()) return points;
  const double n = double(sorted.size());
  points << QPointF(0, 0);
  double below = 0;  // the fraction blocked before the current time
  for (std::size_t i = 0; i < sorted.size() && sorted[i]; ++i) {
    const double t = *sorted[i];
    if (i + 1 < sorted.size() && sorted[i + 1] == t) continue;  // the last of equal times steps
    const double fraction = double(i + 1) / n;
    points << QPointF(t, below) << QPointF(t, fraction);
    below = fraction;
  }
  points << QPointF(tmodel, below);
  return points;
}

QByteArray StudyCdfCsv(const std::vector<std::optional<double>>& sorted) {
  QByteArray text = "\xEF\xBB\xBF\"Время, с\",\"Доля расчетов с блокированием к этому времени\"\n";
  const QList<QPointF> points = StudyCdfPoints(sorted, 0);
  for (qsizetype i = 2; i + 1 < points.size(); i += 2)
    text +=
        QByteArray::number(points[i].x(), 'g', 12) + ',' + QByteArray::number(points[i].y(), 'g', 12) + '\n';
  return text;
}

TStudyChart::TStudyChart() : FChart(std::make_unique<QChart>()) {
  QChart& chart = *FChart;
  FTitle = new TChartTitle(chart);
  chart.setBackgroundBrush(Qt::white);
  chart.setBackgroundRoundness(0);
  chart.setAnimationOptions(QChart::NoAnimation);
  chart.legend()->hide();
  FAxisX = new QValueAxis;
  FAxisY = new QValueAxis;
  FAxisX->setTitleText(QStringLiteral("Время блокирования, с"));
  FAxisY->setTitleText(QStringLiteral("Доля расчетов"));
  FAxisY->setRange(0, 1);
  FAxisY->setLabelFormat(QStringLiteral("%.2f"));
  chart.addAxis(FAxisX, Qt::AlignBottom);
  chart.addAxis(FAxisY, Qt::AlignLeft);
  FLine = new QLineSeries;
  FLine->setPen(QPen(kLineColour, 2));
  chart.addSeries(FLine);
  FLine->attachAxis(FAxisX);
  FLine->attachAxis(FAxisY);
  const auto place = [this] {
    for (const auto& mark : FMarks) mark->Place();
  };
  QObject::connect(&chart, &QChart::plotAreaChanged, &chart, place);
  QObject::connect(FAxisX, &QValueAxis::rangeChanged, &chart, place);
}

TStudyChart::~TStudyChart() {
  FMarks.clear();  // child items of the chart: gone before it
}

QString TStudyChart::Title() const { return FTitle->Text(); }

void TStudyChart::Draw(const TStudyPlaceSummary& place, const std::vector<std::optional<double>>& sorted,
                       double tmodel) {
  FMarks.clear();
  for (QAbstractSeries* s : FChart->series())
    if (s != FLine) {
      FChart->removeSeries(s);
      delete s;
    }
  FLine->replace(StudyCdfPoints(sorted, tmodel));
  FAxisX->setRange(0, tmodel);
  QString title = QStringLiteral("Распределение времени блокирования: %1").arg(place.Place.Name);
  title += place.Samples > 0 ? QStringLiteral("\nЗаблокировано в %1 из %2 расчетов за %3 с")
                                   .arg(place.Blocked)
                                   .arg(place.Samples)
                                   .arg(tmodel)
                             : QStringLiteral("\nНет выполненных расчетов");
  FTitle->SetText(title);

  auto* dots = new QScatterSeries;
  dots->setMarkerSize(8);
  dots->setColor(Qt::red);
  dots->setBorderColor(Qt::red);
  FChart->addSeries(dots);
  dots->attachAxis(FAxisX);
  dots->attachAxis(FAxisY);
  for (const TStudyPercentile& pc : place.Percentiles) {
    if (!pc.Time) continue;
    const QPointF at(*pc.Time, double(pc.Rank) / place.Samples);
    dots->append(at);
    FMarks.push_back(std::make_unique<TPointMark>(
        *FChart, FLine, at, QStringLiteral("%1 %: %2 с").arg(pc.Percent).arg(TimeText(*pc.Time))));
  }
}

}  // namespace qx
