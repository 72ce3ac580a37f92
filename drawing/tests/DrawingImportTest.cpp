// Rooms from a layer: outlines in plan pixels, names from texts, what is skipped.

#include <gtest/gtest.h>

#include "drawing/DrawingImport.h"
#include "drawing/tests/DxfText.h"
#include "plan/PlanData.h"
#include "plan/PointInPolygon.h"

namespace qx {
namespace {

using test::TDxfText;

const QSize kCanvas(TPlanData::kScenWidth, TPlanData::kScenHeight);

// A storey of three rooms sharing their walls, in metres times `unit` (1000 for millimetres):
// two rooms of 4 x 3 m under a corridor of 8 x 2 m, each with its name inside.
TDxfText ThreeRooms(std::optional<int> insUnits, double unit) {
  TDxfText dxf(insUnits);
  const auto rect = [&](double l, double b, double r, double t) {
    dxf.Rect("Помещения", l * unit, b * unit, r * unit, t * unit);
  };
  rect(0, 0, 4, 3);
  rect(4, 0, 8, 3);
  rect(0, 3, 8, 5);
  dxf.Text("Помещения", {1 * unit, 1.5 * unit}, 0.3 * unit, QStringLiteral("Кухня"));
  dxf.Text("Помещения", {5 * unit, 1.5 * unit}, 0.3 * unit, QStringLiteral("Спальня"));
  dxf.Text("Помещения", {3 * unit, 4 * unit}, 0.3 * unit, QStringLiteral("Коридор"));
  dxf.Line("Стены", {0, 0}, {8 * unit, 0});
  return dxf;
}

TDrawingImport ImportRooms(const QString& path, TDrawingImportOptions options = {}) {
  if (options.RoomsLayer.isEmpty()) options.RoomsLayer = QStringLiteral("Помещения");
  return PrepareDrawingImport(TDrawingFile::Open(path), options, kCanvas);
}

TEST(RoomsFromLayer, StoreyInMillimetresAndInMetresGivesTheSameRooms) {
  QTemporaryDir dir;
  const TDrawingImport mm = ImportRooms(ThreeRooms(4, 1000).Save(dir, "mm.dxf"));
  const TDrawingImport m = ImportRooms(ThreeRooms(6, 1).Save(dir, "m.dxf"));
  ASSERT_EQ(mm.Floor.Rooms.size(), 3u);
  ASSERT_EQ(m.Floor.Rooms.size(), 3u);
  EXPECT_DOUBLE_EQ(mm.Placement.MetresPerPixel, 0.01);
  EXPECT_DOUBLE_EQ(m.Placement.MetresPerPixel, 0.01);
  const QStringList names{QStringLiteral("Кухня"), QStringLiteral("Спальня"), QStringLiteral("Коридор")};
  const double areas[] = {12, 12, 16};  // m²
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(mm.Floor.Rooms[i].Outline, m.Floor.Rooms[i].Outline) << i;
    EXPECT_EQ(mm.Floor.Rooms[i].Name, names[qsizetype(i)]);
    EXPECT_EQ(m.Floor.Rooms[i].Name, names[qsizetype(i)]);
    EXPECT_NEAR(PolygonArea(m.Floor.Rooms[i].Outline) * 0.01 * 0.01, areas[i], 1e-9) << i;
  }
  // Shared walls are the same pixels: the kitchen's right side is the bedroom's left.
  EXPECT_EQ(m.Floor.Rooms[0].Outline[1], m.Floor.Rooms[1].Outline[0]);
  EXPECT_EQ(m.Floor.Rooms[0].Outline[2], m.Floor.Rooms[1].Outline[3]);
}

TEST(RoomsFromLayer, TextsOfAnotherLayerNameTheRoomsAndTheRestAreNumbered) {
  QTemporaryDir dir;
  TDxfText dxf(6);
  dxf.Rect("Помещения", 0, 0, 4, 3).Rect("Помещения", 4, 0, 8, 3);
  dxf.Text("Номера", {1, 1}, 0.3, QStringLiteral("101"));
  dxf.Text("Помещения", {5, 1}, 0.3, QStringLiteral("не имя"));
  dxf.Text("Номера", {20, 1}, 0.3, QStringLiteral("вне помещений"));
  TDrawingImportOptions options;
  options.TextLayer = QStringLiteral("Номера");
  const TDrawingImport import = ImportRooms(dxf.Save(dir, "names.dxf"), options);
  ASSERT_EQ(import.Floor.Rooms.size(), 2u);
  EXPECT_EQ(import.Floor.Rooms[0].Name, QStringLiteral("101"));
  EXPECT_EQ(import.Floor.Rooms[1].Name, QString());  // numbered by the plan
}

TEST(RoomsFromLayer, LShapedRoomKeepsItsCornersOnlyAndOpenOrTinyOutlinesAreCounted) {
  QTemporaryDir dir;
  TDxfText dxf(6);
  // An L of 6 corners, with a vertex repeated and one halfway along the bottom side.
  dxf.Polyline("Помещения", {{0, 0}, {3, 0}, {6, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 5}, {0, 5}});
  dxf.Polyline("Помещения", {{10, 0}, {14, 0}, {14, 3}}, false);                // not closed
  dxf.Polyline("Помещения", {{10, 5}, {10.02, 5}, {10.02, 5.02}, {10, 5.02}});  // 2 x 2 pixels
  dxf.Polyline("Помещения", {{20, 0}, {22, 0}, {24, 0}});                       // all on one line
  const TDrawingImport import = ImportRooms(dxf.Save(dir, "l.dxf"));
  ASSERT_EQ(import.Floor.Rooms.size(), 1u);
  const QPolygon& l = import.Floor.Rooms[0].Outline;
  EXPECT_EQ(l.size(), 6);
  EXPECT_NEAR(PolygonArea(l) * 1e-4, 6 * 2 + 2 * 3, 1e-9);
  EXPECT_EQ(import.NotClosed, 1);
  EXPECT_EQ(import.TooSmall, 2);
  EXPECT_TRUE(import.Notes().contains(QStringLiteral("Незамкнутых полилиний пропущено: 1")));
  EXPECT_TRUE(import.Notes().contains(QStringLiteral("Слишком малых контуров пропущено: 2")));
}

TEST(RoomsFromLayer, VerticesOfNeighboursWithinTwoPixelsBecomeOnePoint) {
  QTemporaryDir dir;
  TDxfText dxf(6);
  // At 0.01 m per pixel: the second room's left side 1.5 cm (1.5 pixels) right of the first's
  // right side, the third's 3 cm: only the first two share their wall.
  dxf.Rect("Помещения", 0, 0, 4, 3).Rect("Помещения", 4.015, 0, 8, 3).Rect("Помещения", 8.03, 0, 12, 3);
  const TDrawingImport import = ImportRooms(dxf.Save(dir, "walls.dxf"));
  ASSERT_EQ(import.Floor.Rooms.size(), 3u);
  const auto& rooms = import.Floor.Rooms;
  EXPECT_EQ(rooms[0].Outline[1], rooms[1].Outline[0]);
  EXPECT_EQ(rooms[0].Outline[2], rooms[1].Outline[3]);
  EXPECT_EQ(rooms[2].Outline[0].x() - rooms[1].Outline[1].x(), 3);
}

TEST(RoomsFromLayer, RoundedHalfToEven) {
  QTemporaryDir dir;
  TDxfText dxf(6);
  // 100 pixels a metre: sides at 412.5 and 537.5 pixels from the drawing's left edge (numbers
  // a double holds exactly) round to 412 and 538.
  dxf.Rect("Помещения", 0, 0, 4, 3).Rect("Помещения", 4.125, 0, 5.375, 3);
  const TDrawingImport import = ImportRooms(dxf.Save(dir, "half.dxf"));
  ASSERT_EQ(import.Floor.Rooms.size(), 2u);
  const int left = import.Floor.Rooms[0].Outline[0].x();
  EXPECT_EQ(import.Floor.Rooms[1].Outline[0].x() - left, 412);
  EXPECT_EQ(import.Floor.Rooms[1].Outline[1].x() - left, 538);
}

}  // namespace
}  // namespace qx
