// Floor pictures: the exported part of the canvas, what is drawn into it, and the files.

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

#include "PlanRendererFixture.h"
#include "common/AtomicFile.h"
#include "plan/FloorExport.h"
#include "testsupport/FileSizeLimit.h"

namespace qx::test {
namespace {

bool AllPixels(const QImage& image, QRgb rgb) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != rgb) return false;
  return true;
}

class FloorExportTest : public PlanRenderTest {};

TEST_F(FloorExportTest, EmptyFloorIsAWhiteSquareOfTheMargin) {
  const QImage picture = doc.ExportCurrentFloor();
  EXPECT_EQ(picture.size(), QSize(15, 15));
  EXPECT_TRUE(AllPixels(picture, qRgb(255, 255, 255)));
}

TEST_F(FloorExportTest, RoomIsExportedWithAFifteenPixelMargin) {
  SetRoomLook(0x000000, 255);
  AddRectRoom(doc, Corners(100, 100, 400, 300));
  doc.ReDraw();
  EXPECT_EQ(doc.GetFloorContentRect(), QRect(85, 85, 330, 230));
  const QImage picture = doc.ExportCurrentFloor();
  ASSERT_EQ(picture.size(), QSize(330, 230));
  EXPECT_EQ(picture.pixel(15, 115), qRgb(0, 0, 0)) << "the room's left edge is 15 pixels in";
  EXPECT_EQ(picture.pixel(115, 15), qRgb(0, 0, 0)) << "the room's upper edge is 15 pixels in";
  EXPECT_EQ(picture.pixel(12, 115), qRgb(255, 255, 255));
  EXPECT_EQ(picture.pixel(315 + 2, 115), qRgb(255, 255, 255));
}

TEST_F(FloorExportTest, ContentRectCoversOpeningsAndTheRoundedBackgroundAndStopsAtTheCanvas) {
  AddRectDoor(doc, Corners(3490, 2480, 3499, 2499));
  TFloor& floor = doc.GetActiveFloorObj();
  floor.SetSourceBackgImg("bytes");
  floor.SourceBackgImgFileName = "scan.png";
  floor.Location = {1000.5f, 1200.5f, 1100.5f, 1301.5f};  // rounds to 1000, 1200, 1100, 1302
  EXPECT_EQ(doc.GetFloorContentRect(), QRect(985, 1185, 3500 - 985, 2500 - 1185));
  doc.Doors.clear();
  EXPECT_EQ(doc.GetFloorContentRect(), QRect(985, 1185, 1115 - 985, 1317 - 1185));
  floor.SourceBackgImgFileName = "scan";  // no extension: no background
  EXPECT_EQ(doc.GetFloorContentRect(), QRect(0, 0, 15, 15));
}

TEST_F(FloorExportTest, BackgroundPictureLiesUnderThePlan) {
  SetRoomLook(0x000000, 255);
  AddRectRoom(doc, Corners(150, 150, 160, 160));
  TFloor& floor = doc.GetActiveFloorObj();
  QImage red(10, 10, QImage::Format_RGB32);
  red.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  red.save(&buffer, "PNG");
  floor.SetSourceBackgImg(bytes);
  floor.SourceBackgImgFileName = "red.png";
  floor.Location = {100, 100, 200, 200};  // stretched ten times
  ASSERT_TRUE(doc.Background().LoadActiveFloor());
  doc.ReDraw();
  const QImage picture = doc.ExportCurrentFloor();
  ASSERT_EQ(picture.size(), QSize(130, 130));
  EXPECT_EQ(picture.pixel(15 + 20, 15 + 20), qRgb(255, 0, 0));
  EXPECT_EQ(picture.pixel(15 + 55, 15 + 55), qRgb(0, 0, 0)) << "the room is drawn over the picture";
  EXPECT_EQ(picture.pixel(5, 5), qRgb(255, 255, 255));
}

TEST_F(FloorExportTest, FireSeatCanBeHiddenForReportsAndIsKept) {
  SetRoomLook(0x00FF00, 255);
  doc.addFloor();
  AddRectRoom(doc, Corners(100, 100, 400, 300), 0);
  doc.SetFireRoom(0);
  doc.SetActiveFloor(1);
  const QImage shown = doc.ExportFloor(0, true);
  const QImage hidden = doc.ExportFloor(0, false);
  ASSERT_EQ(hidden.size(), QSize(330, 230));
  EXPECT_EQ(hidden.pixel(150, 100), qRgb(0, 255, 0)) << "hidden fire seat in the room colour";
  const QColor red = shown.pixelColor(150, 100);
  EXPECT_EQ(red.red(), 255);
  EXPECT_LT(red.green(), 200) << "fire seat not red";
  EXPECT_EQ(doc.FireRoom(), 0);
  EXPECT_TRUE(doc.Rooms[0]->Fire);
  EXPECT_EQ(doc.ActiveFloor(), 1);
  EXPECT_THROW(doc.ExportFloor(2, true), std::out_of_range);
}

TEST_F(FloorExportTest, ExportAllWritesOneNumberedFilePerFloorAndKeepsTheActiveFloor) {
  doc.addFloor();
  doc.addFloor();
  for (int floor = 0; floor < 3; ++floor) AddRectRoom(doc, Corners(100, 100, 200 + 100 * floor, 200), floor);
  doc.SetActiveFloor(1);
  doc.ExportAll(dir.filePath("plan.bmp"));
  for (int floor = 0; floor < 3; ++floor) {
    QImageReader reader(dir.filePath(QStringLiteral("plan%1.bmp").arg(floor)));
    EXPECT_EQ(reader.format(), "bmp") << floor;
    EXPECT_EQ(reader.size(), QSize(130 + 100 * floor, 130)) << "file " << floor << " shows another floor";
  }
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("plan.bmp")));
  EXPECT_EQ(doc.ActiveFloor(), 1);
}

TEST_F(FloorExportTest, FileFormatFollowsTheExtension) {
  const struct {
    const char* name;
    const char* format;
  } cases[] = {{"a.png", "png"},   {"b.BMP", "bmp"},   {"c.jpg", "jpeg"},
               {"d.jpeg", "jpeg"}, {"e.tiff", "tiff"}, {"f.webp", "webp"}};
  AddRectRoom(doc, Corners(100, 100, 200, 200));
  doc.ReDraw();
  for (const auto& c : cases) {
    doc.ExportCurrentFloor(dir.filePath(c.name));
    QImageReader reader(dir.filePath(c.name));
    EXPECT_EQ(reader.format(), c.format) << c.name;
    EXPECT_EQ(reader.size(), QSize(130, 130)) << c.name;
  }
}

TEST_F(FloorExportTest, UnknownExtensionOrUnwritablePathIsAClearErrorAndTheFloorIsRestored) {
  doc.addFloor();
  doc.SetActiveFloor(1);
  for (const char* name : {"plan.gif", "plan.txt", "plan"}) {
    try {
      doc.ExportAll(dir.filePath(name));
      ADD_FAILURE() << name << " was accepted";
    } catch (const EFloorExportError& e) {
      EXPECT_TRUE(e.message().contains(".png")) << e.message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QString(name).replace("plan", "plan0")))) << name;
  }
  const QString unwritable = dir.filePath("no/such/folder/plan.png");
  try {
    doc.ExportAll(unwritable);
    ADD_FAILURE() << "saving into a missing folder succeeded";
  } catch (const EFloorExportError& e) {
    EXPECT_TRUE(e.message().contains("plan0.png")) << e.message().toStdString();
  }
  EXPECT_EQ(doc.ActiveFloor(), 1);
  EXPECT_THROW(doc.ExportCurrentFloor(dir.filePath("plan.gif")), EFloorExportError);
}

TEST_F(FloorExportTest, AFullDiskKeepsTheOldPictureAndSaysSo) {
  AddRectRoom(doc, Corners(100, 100, 400, 300));
  const QString file = dir.filePath("plan.png");
  const QByteArray old = "an older picture";
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(old);
  }
  try {
    TFileSizeLimit limit(100);
    doc.ExportCurrentFloor(file);
    ADD_FAILURE() << "exported to a full disk";
  } catch (const EFloorExportError& e) {
    EXPECT_TRUE(e.message().contains(DiskFullReason())) << e.message().toStdString();
  }
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), old);
  EXPECT_EQ(QDir(dir.path()).entryList({"*plan*"}, QDir::Files | QDir::Hidden), QStringList{"plan.png"})
      << "nothing partial beside it";
}

TEST(FloorPictureFileName, NumbersTheFileBeforeItsExtension) {
  const struct {
    const char* name;
    int floor;
    const char* expected;
  } cases[] = {{"house.png", 0, "house0.png"},
               {"/tmp/out/house.png", 2, "/tmp/out/house2.png"},
               {"dir.v1/house.plan.jpg", 1, "dir.v1/house.plan1.jpg"},
               {"house", 3, "house3"}};
  for (const auto& c : cases) EXPECT_EQ(FloorPictureFileName(c.name, c.floor), c.expected);
}

}  // namespace
}  // namespace qx::test
