#include <gtest/gtest.h>

#include "plan/PointInPolygon.h"

namespace qx {
namespace {

const QPolygon kSquare({QPoint(10, 10), QPoint(20, 10), QPoint(20, 20), QPoint(10, 20)});

struct PointCase {
  QPoint p;
  bool inside;
  const char* what;
};

TEST(PointInPolygon, AxisAlignedEdgesCountOnlyLeftAndTop) {
  const PointCase cases[] = {
      {{15, 15}, true, "centre"},
      {{10, 15}, true, "left edge"},
      {{15, 10}, true, "upper edge"},
      {{10, 10}, true, "top-left corner"},
      {{20, 15}, false, "right edge"},
      {{15, 20}, false, "lower edge"},
      {{20, 20}, false, "bottom-right corner"},
      {{9, 15}, false, "left of the square"},
      {{15, 9}, false, "above the square"},
  };
  for (const auto& c : cases) EXPECT_EQ(PointInPolygon(c.p, kSquare), c.inside) << c.what;
}

TEST(PointInPolygon, DegenerateOutlinesContainNothing) {
  EXPECT_FALSE(PointInPolygon(QPoint(0, 0), QPolygon()));
  EXPECT_FALSE(PointInPolygon(QPoint(5, 5), QPolygon({QPoint(5, 5)})));
  EXPECT_FALSE(PointInPolygon(QPoint(5, 5), QPolygon({QPoint(5, 5), QPoint(5, 5), QPoint(5, 5)})));
  // A horizontal segment has no crossing edge at all.
  EXPECT_FALSE(PointInPolygon(QPoint(5, 0), QPolygon({QPoint(0, 0), QPoint(10, 0)})));
}

TEST(PointInPolygon, ConcaveOutlineUsesEvenOddCrossings) {
  // An L shape: the notch at the top right is outside.
  const QPolygon l(
      {QPoint(0, 0), QPoint(10, 0), QPoint(10, 10), QPoint(20, 10), QPoint(20, 20), QPoint(0, 20)});
  EXPECT_TRUE(PointInPolygon(QPoint(5, 5), l));
  EXPECT_FALSE(PointInPolygon(QPoint(15, 5), l));
  EXPECT_TRUE(PointInPolygon(QPoint(15, 15), l));
}

TEST(PolygonArea, TriangleIsFiftyWhateverItsOrientation) {
  EXPECT_DOUBLE_EQ(PolygonArea(QPolygon({QPoint(0, 0), QPoint(10, 0), QPoint(0, 10)})), 50);
  EXPECT_DOUBLE_EQ(PolygonArea(QPolygon({QPoint(0, 0), QPoint(0, 10), QPoint(10, 0)})), 50);
}

TEST(PolygonArea, FewerThanThreeDistinctVerticesGiveZero) {
  EXPECT_EQ(PolygonArea(QPolygon()), 0);
  EXPECT_EQ(PolygonArea(QPolygon({QPoint(3, 4)})), 0);
  EXPECT_EQ(PolygonArea(QPolygon({QPoint(3, 4), QPoint(9, 9), QPoint(3, 4), QPoint(9, 9)})), 0);
}

TEST(PolygonPerimeter, ClosesTheOutlineAndCountsATwoPointOutlineTwice) {
  EXPECT_DOUBLE_EQ(PolygonPerimeter(QPolygon({QPoint(0, 0), QPoint(3, 0), QPoint(3, 4)})), 12);
  EXPECT_DOUBLE_EQ(PolygonPerimeter(QPolygon({QPoint(0, 0), QPoint(3, 4)})), 10);
  EXPECT_EQ(PolygonPerimeter(QPolygon({QPoint(7, 7)})), 0);
}

}  // namespace
}  // namespace qx
