#include <gtest/gtest.h>

#include <QChart>
#include <QGraphicsScene>
#include <QLocale>

#include "results/charts/ChartPictures.h"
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
      if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) + std::abs(c.blue() - colour.blue()) <
          tolerance)
        ++count;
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
