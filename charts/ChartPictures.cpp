#include "charts/ChartPictures.h"

#include <QApplication>
#include <QChart>
#include <QGraphicsScene>
#include <QPainter>

namespace qx {

QImage TChartPictures::GenerateChartBitmap(int roomIdx, int cpIdx, TParameters parameter,
                                           const TEngineResult& result, bool allInOne) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    throw EReportError(
        QStringLiteral("Графики отчета строятся только в программе с окнами (нужен QApplication)"));
  const QSize size = allInOne ? QSize(1000, 670) : QSize(768, 300);
  QChart* chart = FChart.Chart();
  // The chart may be shown in the viewer: borrow it for the picture and give it back as it
  // was, also when drawing fails (the scene would otherwise delete it).
  struct Borrowed {
    QChart* chart;
    QGraphicsScene& scene;
    QGraphicsScene* home = chart->scene();
    QRectF geometry = chart->geometry();
    Borrowed(QChart* c, QGraphicsScene& s) : chart(c), scene(s) {
      if (home) home->removeItem(chart);
      scene.addItem(chart);
    }
    ~Borrowed() {
      scene.removeItem(chart);
      if (home) {
        home->addItem(chart);
        chart->setGeometry(geometry);
      }
    }
  } borrowed(chart, FScene);
  // Sized first: the title wraps to the picture's width, and the layout sees that width only.
  chart->setGeometry(QRectF(QPointF(0, 0), size));
  // Two columns per pixel of the picture: the plot area is narrower, so every column of the
  // reduction is narrower than half a pixel.
  FChart.Draw(result, roomIdx, cpIdx, parameter, allInOne, FEveryPoint ? 0 : 2 * size.width());
  FScene.setSceneRect(QRectF(QPointF(0, 0), size));
  // The chart lays out its titles and axes on posted events; without an event loop between
  // drawing and painting, the picture would show the layout of the previous drawing.
  QCoreApplication::sendPostedEvents();

  QImage picture(size, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  FScene.render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
  painter.end();
  return picture;
}

}  // namespace qx
