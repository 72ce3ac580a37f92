#pragma once

#include <QFont>
#include <QGraphicsTextItem>

QT_BEGIN_NAMESPACE
class QAbstractSeries;
class QChart;
QT_END_NAMESPACE

namespace qx {

// Bold text of the given pixel size: the chart's title and marks.
QFont BoldPixelFont(int pixels);

// The chart's title at its top left, grey, bold, 13 px. Qt Charts would centre its own title
// on one line and cut a long one with "...": this one wraps onto further lines instead, and
// the chart's top margin keeps the plot below it. A child item of the chart.
class TChartTitle : public QGraphicsTextItem {
 public:
  explicit TChartTitle(QChart& chart);

  void SetText(const QString& text);
  QString Text() const { return toPlainText(); }
  // Wraps the title to the chart's width; the chart calls it whenever its size changes.
  void Fit();

 private:
  QChart& FChart;
};

// The mark of one point: its text in bold 13 px on white, above the point, joined to it by a
// callout line of kCallout pixels. A child item of the chart; follows the point when the chart's
// layout or axes change (Place).
class TPointMark : public QGraphicsItem {
 public:
  static constexpr int kCallout = 8;

  TPointMark(QChart& chart, QAbstractSeries* series, QPointF value, const QString& text);

  QString Text() const { return FText; }
  QFont Font() const { return FFont; }
  void Place();

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 private:
  QRectF Box() const;  // the framed text, relative to the point

  QChart& FChart;
  QAbstractSeries* FSeries;
  QPointF FValue;
  QString FText;
  QFont FFont;
};

}  // namespace qx
