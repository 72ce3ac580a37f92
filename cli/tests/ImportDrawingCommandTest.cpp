// qalvex-cli import-drawing: a drawing on a floor of a project written to another file; the
// project named first stays as it is, and a refused drawing writes nothing.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "cli/tests/CliRunner.h"
#include "drawing/tests/DxfText.h"
#include "plan/GraphicQX.h"
#include "plan/PointInPolygon.h"
#include "plan/ProjectFile.h"

namespace {

using namespace qx;
using test::TDxfText;

// Each test gets its own temporary folder with a freshly saved project in it. `before` holds the
// bytes of that file as saved, so comparing them after a command shows whether the project named
// as input was touched.
class ImportDrawingCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    TGraphicQX doc;
    // The tests rely on this making two floors in all: floor 2 can be named, floor 3 is refused.
    doc.addFloor();
    project = dir.filePath("house.qxt");
    SaveProject2File(doc, project);
    before = readAll(project);
  }

  QTemporaryDir dir;
  QString project;
  QByteArray before;
};

TEST_F(ImportDrawingCommand, RoomsOfALayerOnTheNamedFloorInTheUnitsGiven) {
  // Centimetres, which the drawing does not state.
  const QString drawing = TDxfText()
                              .Rect("Комнаты", 0, 0, 400, 300)
                              .Rect("Комнаты", 400, 0, 800, 300)
                              .Text("Номера", {100, 100}, 30, QStringLiteral("101"))
                              .Line("Стены", {0, 0}, {800, 0})
                              .Save(dir, "storey.dxf");
  const QString out = dir.filePath("out.qxt");
  // `--floor` counts from 1 and the floor list from 0, so floor 2 is looked up below as index 1.
  const CliRun r = runCli({"import-drawing", project, drawing, "--floor", "2", "--units", "cm",
                           "--rooms-layer", "Комнаты", "--text-layer", "Номера", "-o", out});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("scale 0.01 m/px")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("units cm, rooms 2")) << r.out.toStdString();
  EXPECT_EQ(readAll(project), before);
  TGraphicQX doc;
  LoadProject2File(doc, out);
  // Two rectangles on the rooms layer give two rooms; the line on the other layer gives none.
  ASSERT_EQ(doc.Rooms.size(), 2u);
  EXPECT_EQ(doc.Rooms[0]->Floor(), 1);
  // The text stands at (100, 100), inside the first rectangle (0..400 by 0..300), so its words
  // name that room.
  EXPECT_EQ(doc.Rooms[0]->GetName(), QStringLiteral("101"));
  EXPECT_TRUE(doc.FloorList()[1]->IsBackgImgExists());
  EXPECT_FALSE(doc.FloorList()[0]->IsBackgImgExists());
  EXPECT_DOUBLE_EQ(doc.FloorList()[1]->Scale().Scale, 0.01);
  const double scale = doc.FloorList()[1]->Scale().Scale;
  // Bounds are in pixels, so the area takes the scale twice: 400 x 300 px at 0.01 m/px is 4 m x 3
  // m, 12 square metres.
  EXPECT_NEAR(PolygonArea(doc.Rooms[1]->Bounds) * scale * scale, 12, 1e-9);
}

TEST_F(ImportDrawingCommand, RefusalsWriteNothing) {
  // A coordinate has to be a number, and `xx` after group code 10 is not one.
  const QString damaged =
      TDxfText::SaveBytes(dir, "bad.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nA\n10\nxx\n");
  const QString good = TDxfText(6).Rect("A", 0, 0, 4, 3).Save(dir, "good.dxf");
  const QString out = dir.filePath("out.qxt");
  struct Case {
    QStringList args;
    const char* says;
  };
  // One thing is wrong in each case, so the message can be tied to it.
  const Case cases[] = {
      {{project, damaged, "--floor", "1", "-o", out}, "bad.dxf"},
      {{project, good, "--floor", "3", "-o", out}, "no floor 3"},
      {{project, good, "--floor", "1", "--rooms-layer", "B", "-o", out}, "\"B\""},
      {{project, good, "--floor", "1", "--units", "km", "-o", out}, "--units"},
      {{project, good, "--floor", "1"}, "-o OUT.qxt"},
  };
  for (const Case& c : cases) {
    const CliRun r = runCli(QStringList{"import-drawing"} + c.args);
    EXPECT_EQ(r.exitCode, 2) << c.says;
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
    // The cases share one output path, so a file left by one of them would fail the later ones
    // too.
    EXPECT_FALSE(QFileInfo::exists(out)) << c.says;
  }
  EXPECT_EQ(readAll(project), before);
}

}  // namespace
