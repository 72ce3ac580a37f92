#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "cli/tests/CliRunner.h"
#include "plan/ProjectFile.h"
#include "results/BlockingMap.h"
#include "results/tests/SweepFixture.h"

namespace {

using namespace qx;

// Rooms А, Б, В in a row from the fire in А, and Г shut off from them, saved as a project.
class MapCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    TGraphicQX doc;
    test::BuildRoomsInARow(doc);
    doc.ModelParams.step = 0.01;
    test::AddRectRoom(doc, QRect(0, 300, 100, 100)).SetName(QStringLiteral("Г"));
    doc.SetFireRoom(0);
    project = dir.filePath("row.qxt");
    SaveProject2File(doc, project);
    origin = doc.GetFloorContentRect().topLeft();
    fireRoomBox = doc.Rooms[0]->BoundsRect();
  }

  QTemporaryDir dir;
  QString project;
  QPoint origin;
  QRect fireRoomBox;
};

TEST_F(MapCommand, DrawsTheStatesAndTheBlockingTimesOverTheExportsPixels) {
  const QString exported = dir.filePath("export.png");
  ASSERT_EQ(runCli({"export", project, exported}).exitCode, 0);
  const QImage plan(exported);

  const QString atStart = dir.filePath("start.png");
  const CliRun start = runCli({"map", project, "--time", "0", "-o", atStart});
  ASSERT_EQ(start.exitCode, 0) << start.err.toStdString();
  const QImage startMap = QImage(atStart).convertToFormat(plan.format());
  ASSERT_EQ(startMap.width(), plan.width()) << "the same plan coordinates give the same pixels";
  ASSERT_GT(startMap.height(), plan.height()) << "the legend lies below the plan";
  // At the start only the fire room may have smoke: every other pixel is the export's.
  const QRect fireInk = fireRoomBox.translated(-origin).adjusted(-3, -3, 3, 3);
  int differing = 0;
  for (int y = 0; y < plan.height(); ++y)
    for (int x = 0; x < plan.width(); ++x)
      if (!fireInk.contains(x, y) && startMap.pixel(x, y) != plan.pixel(x, y)) ++differing;
  EXPECT_EQ(differing, 0);
  const QPoint insideFireRoom = fireRoomBox.topLeft() + QPoint(8, 8) - origin;
  EXPECT_NE(QColor(startMap.pixel(insideFireRoom)), TBlockingMap::kBlocked);

  const QString late = dir.filePath("late.png");
  ASSERT_EQ(runCli({"map", project, "--time", "59", "-o", late}).exitCode, 0);
  EXPECT_EQ(QColor(QImage(late).pixel(insideFireRoom)), TBlockingMap::kBlocked);

  const QString svg = dir.filePath("times.svg");
  const CliRun times = runCli({"map", project, "-o", svg});
  ASSERT_EQ(times.exitCode, 0) << times.err.toStdString();
  EXPECT_TRUE(readAll(svg).contains("<svg"));
  EXPECT_TRUE(QString::fromUtf8(readAll(svg)).contains(QStringLiteral("Время блокирования помещений")));
}

TEST_F(MapCommand, RefusesBadArgumentsSayingWhy) {
  const QString out = dir.filePath("map.png");
  struct Case {
    QStringList args;
    const char* says;
  };
  const Case cases[] = {
      {{"--floor", "2", "-o", out}, "there is no floor 2"},
      {{"--floor", "0", "-o", out}, "--floor takes a floor number from 1"},
      {{"--fire-room", "5", "-o", out}, "--fire-room needs one room number from 1 to 4"},
      {{"--fire-room", "x", "-o", out}, "--fire-room needs one room number from 1 to 4"},
      {{"-o", dir.filePath("map.jpg")}, "written as .png or .svg, not \"map.jpg\""},
      {{"--time", "61", "-o", out}, "--time takes a moment from 0 to the modelled 60 s"},
      {{"--time", "-1", "-o", out}, "--time takes a moment in seconds from 0"},
      {{}, "no output picture named"},
  };
  for (const Case& c : cases) {
    const CliRun r = runCli(QStringList{"map", project} + c.args);
    EXPECT_EQ(r.exitCode, 2) << c.says;
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(out)) << c.says;
  }
}

}  // namespace
