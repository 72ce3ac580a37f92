#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>

#include "results/ChartData.h"
#include "results/tests/ResultsFixture.h"
#include "testsupport/QtPrinters.h"

using namespace qx;
using qx::test::HandMadeRun;

TEST(ChartData, FirstChangeIndexSkipsSeventyPercentOfTheFlatStart) {
  struct Case {
    int changeAt;
    int n;
    int expected;
  };
  const Case cases[] = {
      {9, 30, 6},                 // 6.3
      {5, 30, 4},                 // 3.5 goes to the even neighbour
      {15, 30, 10},               // 10.5 likewise
      {0, 30, 0},   {-1, 30, 0},  // never changes
      {20, 15, 0},                // the change lies beyond the points shown
      {14, 15, 0},                // the pair (14, 15) reaches outside the points shown
      {13, 15, 9},
  };
  for (const Case& c : cases) {
    std::vector<double> v(30, 5.0);
    if (c.changeAt >= 0)
      for (std::size_t i = std::size_t(c.changeAt) + 1; i < v.size(); ++i) v[i] = 6;
    EXPECT_EQ(FirstChangeIndex(v, c.n), c.expected) << c.changeAt << " " << c.n;
  }
}

TEST(ChartData, UnknownSelectorIsAnError) {
  TRoomData data;
  data.iParams_res.resize(3);
  try {
    ExtractSeries(data, static_cast<TParameters>(15));
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Unknown param");
  }
  EXPECT_THROW(ChartTitles(static_cast<TParameters>(-1)), std::invalid_argument);
  data.iParams_res[2].OFP_Roi[1] = 7;
  EXPECT_EQ(ExtractSeries(data, prOFP_Roi2), (std::vector<double>{0, 0, 7}));
}

namespace {

// Points every 2 s up to 100 s; temperature flat at 293 up to 20 s, then rising by 1 K/s.
struct HeatingRun : HandMadeRun {
  HeatingRun(double blockedAt) : HandMadeRun(2, 51, 100) {
    QLocale::setDefault(QLocale::c());
    AddRoom("A");
    zm->ModelParams.T_pred = 343;
    Data(0).t_OFP_T = blockedAt;
    Data(0).t_OFP_max = blockedAt < 100 ? blockedAt : 0;
    Fill(0, 0, [](double t, TiParams& p) {
      p.OFP_T = t <= 20 ? 293 : 273 + t;
      p.T2 = 300 + t;
    });
  }
};

}  // namespace

TEST(ChartData, HazardCurveRunsFifteenPercentPastTheCriticalMomentWithMarker) {
  HeatingRun run(70);
  run.Data(0).t_OFP_max = 90;  // another factor blocks later
  // n = round(90 / 2 * 1.05) = 47 points; first change between points 10 and 11 -> s = 7.
  const TChartLine line = BuildChartLine(*run.zm, 0, 0, prOFP_T, false);
  ASSERT_FALSE(line.Values.isEmpty());
  EXPECT_EQ(line.Values.front(), QPointF(14, 293));
  // L = 70 + 0.15 * 46 * 2 = 83.8
  EXPECT_EQ(line.Values.back(), QPointF(82, 355));
  EXPECT_EQ(line.Marker, (QList<QPointF>{{14, 343}, {70, 343}, {70, 0}}));
  ASSERT_TRUE(line.Critical.has_value());
  EXPECT_EQ(*line.Critical, QPointF(70, 343));
  EXPECT_EQ(line.LegendTitle, run.Data(0).FullName());
  EXPECT_EQ(BuildChartLine(*run.zm, 0, 0, prOFP_T, true).LegendTitle, run.Data(0).FullName() + "-70");
}

TEST(ChartData, FactorThatNeverBecomesCriticalHasNoMarker) {
  HeatingRun run(100);  // blocking time equals the modelling time
  const TChartLine line = BuildChartLine(*run.zm, 0, 0, prOFP_T, true);
  EXPECT_TRUE(line.Marker.isEmpty());
  EXPECT_FALSE(line.Critical.has_value());
  EXPECT_EQ(line.LegendTitle, run.Data(0).FullName());
  EXPECT_EQ(line.Values.front().x(), 14);
  EXPECT_EQ(line.Values.back().x(), 98);  // all result points shown but the last entry
}

TEST(ChartData, WholeRunGoesFromZeroToTheModellingTimeKeepingTheMarkerAndNoFurtherThanAStoppedRun) {
  HeatingRun run(70);
  run.Data(0).t_OFP_max = 90;
  const TChartLine line = BuildChartLine(*run.zm, 0, 0, prOFP_T, false, true);
  EXPECT_EQ(line.Values.size(), 51);
  EXPECT_EQ(line.Values.front(), QPointF(0, 293));
  EXPECT_EQ(line.Values.back(), QPointF(100, 373));
  EXPECT_EQ(line.Marker, (QList<QPointF>{{0, 343}, {70, 343}, {70, 0}}));
  EXPECT_EQ(line.Critical, QPointF(70, 343));
  const TChartLine parameter = BuildChartLine(*run.zm, 0, 0, prT2, false, true);
  EXPECT_EQ(parameter.Values.front(), QPointF(0, 300));
  EXPECT_EQ(parameter.Values.back(), QPointF(100, 400));

  // Stopped after step 59 of 0.5 s: entries of 4 steps are complete up to the one of 30 s.
  run.zm->History.StoppedEarly = true;
  run.zm->History.LastSampledStep = 59;
  EXPECT_EQ(BuildChartLine(*run.zm, 0, 0, prT2, false, true).Values.back(), QPointF(30, 330));
}

TEST(ChartData, ParameterCurveStartsAtZeroAndStopsAtTheModellingTime) {
  HeatingRun run(70);
  run.zm->ModelParams.Tmodel = 50;
  const TChartLine line = BuildChartLine(*run.zm, 0, 0, prT2, false);
  EXPECT_EQ(line.Values.front(), QPointF(0, 300));
  EXPECT_EQ(line.Values.back(), QPointF(50, 350));
  EXPECT_TRUE(line.Marker.isEmpty());
}

TEST(ChartData, ReductionKeepsEveryColumnsFirstLastLowestAndHighestPoint) {
  // A noisy curve with single-point spikes, 30 001 points over 300 s, as a long run gives.
  QList<QPointF> curve;
  for (int i = 0; i <= 30000; ++i) {
    double y = 300 + 50 * std::sin(i * 0.0007) + (i % 7) * 0.3;
    if (i % 4999 == 17) y += i % 2 ? 40 : -40;
    curve << QPointF(i * 0.01, y);
  }
  const int columns = 1536;
  const QList<QPointF> reduced = ReduceToColumns(curve, columns);
  ASSERT_LE(reduced.size(), 4 * columns);
  EXPECT_EQ(reduced.first(), curve.first());
  EXPECT_EQ(reduced.last(), curve.last());
  for (qsizetype i = 1; i < reduced.size(); ++i)
    ASSERT_LT(reduced[i - 1].x(), reduced[i].x()) << "order, no repeats";

  // Per column: the reduced points are points of the curve with the same first, last, lowest
  // and highest value.
  struct Extent {
    QPointF first, last;
    double low = 1e300, high = -1e300;
    bool any = false;
  };
  const auto extents = [&](const QList<QPointF>& points) {
    std::vector<Extent> e(static_cast<std::size_t>(columns));
    for (const QPointF& p : points) {
      Extent& c = e[std::size_t(std::min(columns - 1, int(p.x() / 300.0 * columns)))];
      if (!c.any) c.first = p;
      c.last = p;
      c.low = std::min(c.low, p.y());
      c.high = std::max(c.high, p.y());
      c.any = true;
    }
    return e;
  };
  const std::vector<Extent> all = extents(curve), kept = extents(reduced);
  for (std::size_t c = 0; c < all.size(); ++c) {
    ASSERT_TRUE(kept[c].any) << "column " << c;
    EXPECT_EQ(kept[c].first, all[c].first) << "column " << c;
    EXPECT_EQ(kept[c].last, all[c].last) << "column " << c;
    EXPECT_EQ(kept[c].low, all[c].low) << "column " << c;
    EXPECT_EQ(kept[c].high, all[c].high) << "column " << c;
  }
  for (const QPointF& p : reduced) EXPECT_TRUE(curve.contains(p));
}

TEST(ChartData, ReductionLeavesShortAndDegenerateCurvesAlone) {
  QList<QPointF> shortCurve;
  for (int i = 0; i < 40; ++i) shortCurve << QPointF(i, i % 3);
  const QList<QPointF> vertical(100, QPointF(5, 1));
  const struct {
    const char* name;
    QList<QPointF> curve;
    int columns;
  } cases[] = {
      {"four points per column or fewer", shortCurve, 10},
      {"no columns: every point", shortCurve, 0},
      {"no x span", vertical, 3},
      {"empty", {}, 10},
  };
  for (const auto& c : cases) EXPECT_EQ(ReduceToColumns(c.curve, c.columns), c.curve) << c.name;
}
