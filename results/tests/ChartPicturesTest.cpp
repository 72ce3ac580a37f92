#include <gtest/gtest.h>

#include <QChart>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QLocale>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QXYSeries>
#include <algorithm>
#include <cmath>
#include <vector>

#include "charts/ChartItems.h"
#include "charts/ChartPictures.h"
#include "results/ChartData.h"
#include "results/tests/ResultsFixture.h"

using namespace qx;
using qx::test::HandMadeRun;

namespace {

// Counts pixels close to a colour (antialiasing blurs the edges of lines).
int pixelsNear(const QImage& image, QColor colour, int tolerance = 40) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
              std::abs(c.blue() - colour.blue()) <
          tolerance)
        ++count;
    }
  return count;
}

// A curve drawn through every point and the same curve reduced to the picture's pixel columns
// differ in the antialiased edges of the line only, where many overlapping segments shade a
// pixel darker than a few do: all but one pixel in a thousand of one picture have a pixel
// within one pixel of them in the other whose colour channels differ by at most this much.
constexpr int kEdgeTolerance = 48;

bool close(QColor a, QColor b, int tolerance) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

bool isRed(QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }

// Pixels of `a` with nothing alike (per `alike`) within one pixel in `b`.
template <typename Alike>
int unmatchedPixels(const QImage& a, const QImage& b, Alike alike) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx)
          found = b.valid(x + dx, y + dy) && alike(a.pixelColor(x, y), b.pixelColor(x + dx, y + dy));
      count += !found;
    }
  return count;
}

struct HeatingRooms : HandMadeRun {
  HeatingRooms() : HandMadeRun(1, 101, 100) {
    QLocale::setDefault(QLocale::c());
    AddRoom("A");
    AddRoom("B");
    zm->ModelParams.T_pred = 343;
    Data(0).t_OFP_T = 60;
    Data(0).t_OFP_max = 60;
    for (int r = 0; r < 2; ++r)
      Fill(r, 0, [r](double t, TiParams& p) {
        p.OFP_T = 293 + t * (r + 1) * 0.9;
        p.T2 = 300 + t;
      });
  }
};

}  // namespace

TEST(ChartPictures, PictureSizesAndTheCriticalMarkerAppearOnlyWhenReached) {
  HeatingRooms run;
  TResultChart chart;
  TChartPictures pictures(chart);
  const QImage single = pictures.GenerateChartBitmap(0, 0, prOFP_T, *run.zm, false);
  EXPECT_EQ(single.size(), QSize(768, 300));
  EXPECT_GT(pixelsNear(single, QColor(1, 73, 116)), 200) << "the value line";
  EXPECT_GT(pixelsNear(single, QColor(255, 0, 0)), 20) << "marker line and critical point";

  const QImage neverCritical = pictures.GenerateChartBitmap(1, 0, prOFP_T, *run.zm, false);
  EXPECT_GT(pixelsNear(neverCritical, QColor(1, 73, 116)), 200);
  EXPECT_EQ(pixelsNear(neverCritical, QColor(255, 0, 0)), 0);

  const QImage all = pictures.GenerateChartBitmap(0, 0, prT2, *run.zm, true);
  EXPECT_EQ(all.size(), QSize(1000, 670));
  ASSERT_NE(chart.Chart(), nullptr);
  EXPECT_EQ(chart.Chart()->series().size(), 2) << "one line per set in the report";
  EXPECT_TRUE(chart.Chart()->legend()->isVisible());
}

TEST(ChartPictures, TitleWrapsAtTheTopLeftAndTheMarkFollowsItsPointWhenTheChartIsResized) {
  HeatingRooms run;
  TResultChart result;
  QChart& chart = *result.Chart();
  QGraphicsScene scene;
  scene.addItem(&chart);
  const TChartTitle& title = result.TitleItem();
  const QString text = ChartTitles(prOFP_T).Chart;
  for (const int width : {768, 300}) {
    chart.setGeometry(QRectF(0, 0, width, 300));
    result.Draw(*run.zm, 0, 0, prOFP_T, false);
    QCoreApplication::sendPostedEvents();
    const std::string at = std::to_string(width) + " px";
    EXPECT_TRUE(chart.title().isEmpty()) << "Qt Charts' own title is centred and cut";
    EXPECT_EQ(result.Title(), text);
    EXPECT_EQ(title.toPlainText(), text);
    EXPECT_EQ(title.document()->firstBlock().layout()->lineCount() > 1, width == 300) << at;
    EXPECT_EQ(title.pos().x(), chart.margins().left()) << at;
    EXPECT_LE(title.pos().x() + title.document()->size().width(), width) << at;
    EXPECT_LE(title.pos().y() + title.boundingRect().height(), chart.plotArea().top()) << at;

    ASSERT_EQ(result.Marks().size(), 1u);
    const TPointMark& mark = *result.Marks().front();
    EXPECT_EQ(mark.Text(), QStringLiteral("60"));
    EXPECT_EQ(mark.Font().pixelSize(), 13);
    EXPECT_TRUE(mark.Font().bold());
    EXPECT_EQ(mark.pos(), chart.mapToPosition(QPointF(60, 343), chart.series().at(2))) << at;
  }
  chart.setGeometry(QRectF(0, 0, 768, 300));  // wider again without drawing anew
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(title.document()->firstBlock().layout()->lineCount(), 1);
  EXPECT_EQ(result.Marks().front()->pos(), chart.mapToPosition(QPointF(60, 343), chart.series().at(2)));
  scene.removeItem(&chart);  // the chart belongs to TResultChart
}

TEST(ChartPictures, SetsOnOneChartGetColoursOfTheirOwnApartFromTheMarkers) {
  HandMadeRun run(1, 101, 100);
  for (int r = 0; r < 14; ++r) run.AddRoom(QString::number(r));
  TResultChart result;
  result.Draw(*run.zm, 0, 0, prT2, true);
  QList<QColor> colours;
  for (QAbstractSeries* series : result.Chart()->series())
    colours << static_cast<QXYSeries*>(series)->color();
  ASSERT_EQ(colours.size(), 14);
  EXPECT_EQ(colours[0], QColor(1, 73, 116)) << "the first set looks like a single chart";
  for (int i = 0; i < colours.size(); ++i) {
    EXPECT_FALSE(isRed(colours[i])) << i;
    EXPECT_NE(colours[i], QColor(Qt::green)) << i;
    // The palette comes round again only after all its colours are used.
    for (int j = 0; j < i; ++j) EXPECT_EQ(colours[i] == colours[j], i - j == 12) << i << " " << j;
  }
}

TEST(ChartPictures, PictureDoesNotDependOnWhatTheChartDrewBefore) {
  HeatingRooms run;
  TResultChart fresh;
  TChartPictures first(fresh);
  const QImage expected = first.GenerateChartBitmap(0, 0, prT2, *run.zm, false);

  TResultChart used;
  TChartPictures pictures(used);
  pictures.GenerateChartBitmap(1, 0, prOFP_T, *run.zm, false);
  pictures.GenerateChartBitmap(0, 0, prT2, *run.zm, true);
  EXPECT_EQ(pictures.GenerateChartBitmap(0, 0, prT2, *run.zm, false), expected);
}

TEST(ChartPictures, ChartShownElsewhereIsGivenBackAlsoAfterAnError) {
  HeatingRooms run;
  TResultChart chart;
  QGraphicsScene viewerScene;
  viewerScene.addItem(chart.Chart());
  chart.Chart()->setGeometry(QRectF(0, 0, 400, 200));
  TChartPictures pictures(chart);
  pictures.GenerateChartBitmap(0, 0, prOFP_T, *run.zm, false);
  EXPECT_EQ(chart.Chart()->scene(), &viewerScene);
  EXPECT_EQ(chart.Chart()->geometry(), QRectF(0, 0, 400, 200));
  EXPECT_THROW(pictures.GenerateChartBitmap(0, 0, static_cast<TParameters>(15), *run.zm, false),
               std::invalid_argument);
  EXPECT_EQ(chart.Chart()->scene(), &viewerScene);
  viewerScene.removeItem(chart.Chart());  // the chart belongs to TResultChart
}

TEST(ChartPictures, ConsecutiveFactorsGetTheirOwnAxesAlsoWhenNearlyConstant) {
  // The report draws the factors of a set one after the other on the same chart.
  HeatingRooms run;
  // Set 0 changes; set 1 is a room the smoke never reaches, whose oxygen differs from the start
  // only in the last bit, as averaging leaves it.
  for (int r = 0; r < 2; ++r)
    run.Fill(r, 0, [r](double t, TiParams& p) {
      p.OFP_T = 293 + (r == 0 ? t : 0);
      p.OFP_L = 50 - (r == 0 ? t * 0.1 : 0);
      p.OFP_RoO2 = r == 0 ? 0.278 - t * 0.0001 : (t == 0 ? 0.27750230034129697 : 0.2775023003412969);
    });
  for (const int set : {0, 1})
    for (const TParameters factor : {prOFP_L, prOFP_RoO2}) {
      TResultChart fresh;
      const QImage expected = TChartPictures(fresh).GenerateChartBitmap(set, 0, factor, *run.zm, false);
      TResultChart used;
      TChartPictures pictures(used);
      pictures.GenerateChartBitmap(set, 0, prOFP_T, *run.zm, false);
      if (factor == prOFP_RoO2) pictures.GenerateChartBitmap(set, 0, prOFP_L, *run.zm, false);
      EXPECT_EQ(pictures.GenerateChartBitmap(set, 0, factor, *run.zm, false), expected)
          << "set " << set << ", factor " << int(factor);
    }
}

TEST(ChartPictures, LongCurveReducedToPixelColumnsDrawsTheSamePicture) {
  // 300 s at 100 points per second with flicker between neighbouring points and a few single
  // spikes: the curves of a long run that a picture cannot show point by point.
  HandMadeRun run(0.5, 30001, 300);
  run.zm->ModelParams.step = 0.01;
  run.zm->StepsInPoint = 1;
  QLocale::setDefault(QLocale::c());
  run.AddRoom("A");
  run.zm->ModelParams.T_pred = 343;
  run.Data(0).t_OFP_T = 187.25;
  run.Data(0).t_OFP_max = 187.25;
  run.Fill(0, 0, [](double t, TiParams& p) {
    const int i = int(std::lround(t * 100));
    p.OFP_T = 293 + 0.3 * t + 8 * std::sin(t * 0.2) + (i % 5) * 0.4 + (i % 7001 == 3000 ? 25 : 0);
    p.T2 = 300 + t * (i % 2 ? 1.02 : 0.98);
  });
  for (const bool allInOne : {false, true})
    for (const TParameters parameter : {prOFP_T, prT2}) {
      TResultChart reducedChart, fullChart;
      const QImage reduced =
          TChartPictures(reducedChart).GenerateChartBitmap(0, 0, parameter, *run.zm, allInOne);
      const QImage full =
          TChartPictures(fullChart, true).GenerateChartBitmap(0, 0, parameter, *run.zm, allInOne);
      ASSERT_EQ(reduced.size(), full.size());
      const std::string what =
          QStringLiteral("%1, %2").arg(int(parameter)).arg(allInOne ? "all in one" : "one set").toStdString();
      const auto edge = [](QColor a, QColor b) { return close(a, b, kEdgeTolerance); };
      const int perThousand = full.width() * full.height() / 1000;
      EXPECT_LE(unmatchedPixels(reduced, full, edge), perThousand) << what;
      EXPECT_LE(unmatchedPixels(full, reduced, edge), perThousand) << what;
      int differing = 0;
      for (int y = 0; y < full.height(); ++y)
        for (int x = 0; x < full.width(); ++x) differing += reduced.pixel(x, y) != full.pixel(x, y);
      EXPECT_LE(differing, full.width() * full.height() / 100) << what;
      if (parameter == prOFP_T) {
        // The marker is drawn from the same three points: its red pixels may differ only in
        // shade where the value line's edge crosses it (a pixel or two).
        const auto red = [](QColor a, QColor b) { return !isRed(a) || isRed(b); };
        EXPECT_LE(unmatchedPixels(full, reduced, red), 2) << "the critical marker, " << what;
        EXPECT_LE(unmatchedPixels(reduced, full, red), 2) << "the critical marker, " << what;
        EXPECT_GT(pixelsNear(full, QColor(255, 0, 0)), 20);
      }
    }
}
