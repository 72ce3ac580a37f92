#include "charts/ChartItems.h"

#include <QAbstractSeries>
#include <QChart>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextDocument>
#include <cmath>

namespace qx {

namespace {

constexpr int kTitleTop = 6;  // from the chart's top edge to the title
constexpr int kTitleGap = 4;  // from the title to what the chart lays out below it
constexpr int kPadding = 3;   // around a mark's text inside its frame

}  // namespace

QFont BoldPixelFont(int pixels) {
  QFont font;
  font.setPixelSize(pixels);
  font.setBold(true);
  return font;
}

TChartTitle::TChartTitle(QChart& chart) : QGraphicsTextItem(&chart), FChart(chart) {
  setFont(BoldPixelFont(13));
  setDefaultTextColor(Qt::gray);
  document()->setDocumentMargin(0);
  setZValue(1);  // over the background
  QObject::connect(&chart, &QChart::geometryChanged, document(), [this] { Fit(); });
}

void TChartTitle::SetText(const QString& text) {
  setPlainText(text);
  Fit();
}

void TChartTitle::Fit() {
  QMargins margins = FChart.margins();
  const double width = FChart.size().width() - margins.left() - margins.right();
  if (width <= 0) return;
  setTextWidth(width);
  setPos(margins.left(), kTitleTop);
  const int top = kTitleTop + int(std::ceil(boundingRect().height())) + kTitleGap;
  if (margins.top() != top) {
    margins.setTop(top);
    FChart.setMargins(margins);
  }
}

TPointMark::TPointMark(QChart& chart, QAbstractSeries* series, QPointF value, const QString& text)
    : QGraphicsItem(&chart),
      FChart(chart),
      FSeries(series),
      FValue(value),
      FText(text),
      FFont(BoldPixelFont(13)) {
  setZValue(10);  // over the series
  Place();
}

void TPointMark::Place() { setPos(FChart.mapToPosition(FValue, FSeries)); }

QRectF TPointMark::Box() const {
  const QSizeF text = QFontMetricsF(FFont).size(Qt::TextSingleLine, FText);
  const QSizeF box(std::ceil(text.width()) + 2 * kPadding, std::ceil(text.height()) + 2 * kPadding);
  return QRectF(QPointF(-box.width() / 2, -kCallout - box.height()), box);
}

QRectF TPointMark::boundingRect() const { return Box().adjusted(-1, -1, 1, kCallout + 1); }

void TPointMark::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  const QRectF box = Box();
  painter->setPen(QPen(Qt::black, 1));
  painter->drawLine(QPointF(0, 0), QPointF(0, -kCallout));
  painter->setBrush(Qt::white);
  painter->drawRect(box);
  painter->setFont(FFont);
  painter->drawText(box, Qt::AlignCenter, FText);
}

}  // namespace qx
