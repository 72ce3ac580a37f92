#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/AtomicFile.h"
#include "common/CodePage.h"
#include "plan/GraphicQX.h"
#include "plan/ProjectFile.h"
#include "plan/tests/ProjectFileFixture.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/ProcessRun.h"
#include "testsupport/QtPrinters.h"
#include "testsupport/plan/PlanFakes.h"

namespace qx {
namespace {

using test::AddRectDoor;
using test::AddRectRoom;
using test::BuildProjectFile;
using test::FixtureHeader;
using test::FixtureProject;

QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

class ProjectFile : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString path(const QString& name) const { return dir.filePath(name); }
};

// A plan that uses every field of the format with values that differ from the defaults.
void fillEveryField(TGraphicQX& doc) {
  doc.addFloor();
  doc.FloorList()[0]->Name = QStringLiteral("Первый");
  doc.FloorList()[1]->Name = QStringLiteral("  ");
  TScale& scale = doc.FloorList()[0]->Scale();
  scale.Point1 = QPoint(10, 20);
  scale.Point2 = QPoint(310, 420);
  scale.Length = 25;
  scale.inSet = scale.inPoint1 = true;
  scale.CalcScale();
  TFloor& second = *doc.FloorList()[1];
  second.SetSourceBackgImg(test::TinyPng());
  second.Location = {1.5f, 2.25f, 800.75f, 600};
  second.SourceBackgImgFileName = QStringLiteral("план 2.png");

  TGraphicRoom& corridor = AddRectRoom(doc, QRect(0, 0, 400, 100));
  corridor.SetName(QStringLiteral("Коридор"));
  corridor.Height = 3.25;
  corridor.StartLux = 75;
  corridor.Gd = 1200;
  corridor.hr = 1.55;
  corridor.AutoPAvl = true;
  corridor.People = 25;
  TCalcPoint* point = corridor.CalcPointList().Add();
  point->Hr = 1.25;
  point->SetPos(QPoint(30, 40));
  point->Name = QStringLiteral("Выход 1");
  corridor.CalcPointList().Add()->Name = QStringLiteral("2");

  TGraphicRoom& atrium = AddRectRoom(doc, QRect(0, 100, 200, 200), 0, 2);
  atrium.SetS(123.5);
  atrium.Height = 7;
  atrium.EvacKind = ekStair;
  atrium.PathWidth = 1.5;
  atrium.FlightLength = 4.75;
  AddRectRoom(doc, QRect(200, 100, 200, 200), 1).SetName(QStringLiteral("Офис"));

  TGraphicDoor& door = AddRectDoor(doc, QRect(50, 90, 20, 20));
  door.tz = 30;
  door.opened_percent = 40;
  door.NoEvac = true;
  TGraphicDoor& window = AddRectDoor(doc, QRect(390, 150, 20, 20), 1, ptWindow);
  window.Bottom = 0.9;
  window.Tv = 600;
  window.Height = 1.4;
  window.Width = 1.2;
  doc.SetFireRoom(1);
  doc.SetGorNagruzkaId(17);

  TModelParams& p = doc.ModelParams;
  p.Qn = 13.8e6;
  p.Vlin = 0.0108;
  p.PSIud_orig = 0.0145;
  p.D = 82;
  p.Lo2 = 1.437;
  p.Li = {0.0022, 0.203, 0.0014};
  p.Nu = 0.95;
  p.Ro0 = 1.2;
  p.RoJid = 800;
  p.FpMax = 12;
  p.GorNagruzka = gnAqua;
  p.sredneobyem_ofp = true;
  p.ProizvodKol = NFPA92B;
  p.GorNagruzkaText = QStringLiteral("Здания I-II ст. огнестойкости; мебель");
  p.Td = 5;
  p.L_pred = 20;
  doc.EvacParams = {.PersonArea = 0.125, .StartDelay = 60, .BlockingFactor = 0.7, .MaxCongestion = 240};
}

TEST_F(ProjectFile, SavedPlanLoadsWithEveryField) {
  TGraphicQX doc;
  fillEveryField(doc);
  const QString file = path("plan.qxt");
  SaveProject2File(doc, file);
  EXPECT_EQ(doc.SavedFileName, file);
  EXPECT_FALSE(doc.NeedSave());

  TGraphicQX loaded;
  LoadProject2File(loaded, file);
  EXPECT_EQ(loaded.SavedFileName, file);
  EXPECT_FALSE(loaded.NeedSave());
  EXPECT_EQ(loaded.RoomCounter, 3);
  ASSERT_EQ(loaded.FloorCount(), 2);
  ASSERT_EQ(loaded.FloorList().Count(), 2);
  for (int i = 0; i < 2; ++i) {
    const TFloor& a = *doc.FloorList()[i];
    const TFloor& b = *loaded.FloorList()[i];
    EXPECT_EQ(b.Name, a.Name);
    EXPECT_EQ(b.Scale().Point1, a.Scale().Point1);
    EXPECT_EQ(b.Scale().Point2, a.Scale().Point2);
    EXPECT_EQ(b.Scale().Length, a.Scale().Length);
    EXPECT_EQ(b.Scale().Scale, a.Scale().Scale);
    EXPECT_EQ(b.Scale().inSet, a.Scale().Length > 0);
    EXPECT_EQ(b.SourceBackgImg(), a.SourceBackgImg());
    EXPECT_EQ(b.Location, a.Location);
    EXPECT_EQ(b.SourceBackgImgFileName, a.SourceBackgImgFileName);
  }
  ASSERT_EQ(loaded.Rooms.size(), doc.Rooms.size());
  for (std::size_t i = 0; i < doc.Rooms.size(); ++i) {
    const TGraphicRoom& a = *doc.Rooms[i];
    const TGraphicRoom& b = *loaded.Rooms[i];
    EXPECT_EQ(b.GetName(), a.GetName());
    EXPECT_EQ(b.Bounds, a.Bounds);
    EXPECT_EQ(b.Height, a.Height);
    EXPECT_EQ(b.StartLux, a.StartLux);
    EXPECT_EQ(b.Gd, a.Gd);
    EXPECT_EQ(b.EnteredS(), a.EnteredS()) << "automatic areas are recomputed, entered ones kept";
    EXPECT_EQ(b.Floor(), a.Floor());
    EXPECT_EQ(b.activeFloorCount, a.activeFloorCount);
    EXPECT_EQ(b.AutoPAvl, a.AutoPAvl);
    EXPECT_EQ(b.hr, a.hr);
    EXPECT_EQ(b.Fire, a.Fire);
    EXPECT_EQ(b.People, a.People);
    EXPECT_EQ(b.EvacKind, a.EvacKind);
    EXPECT_EQ(b.PathWidth, a.PathWidth);
    EXPECT_EQ(b.FlightLength, a.FlightLength);
    EXPECT_EQ(b.ParentGraphicQX(), &loaded);
    EXPECT_EQ(b.scen, &loaded.Layers().Main);
    ASSERT_EQ(b.CalcPointList().Count(), a.CalcPointList().Count());
    for (int k = 0; k < a.CalcPointList().Count(); ++k) {
      EXPECT_EQ(b.CalcPointList()[k]->Name, a.CalcPointList()[k]->Name);
      EXPECT_EQ(b.CalcPointList()[k]->Hr, a.CalcPointList()[k]->Hr);
      EXPECT_EQ(b.CalcPointList()[k]->Pos(), a.CalcPointList()[k]->Pos());
    }
  }
  ASSERT_EQ(loaded.Doors.size(), doc.Doors.size());
  for (std::size_t i = 0; i < doc.Doors.size(); ++i) {
    const TGraphicDoor& a = *doc.Doors[i];
    const TGraphicDoor& b = *loaded.Doors[i];
    EXPECT_EQ(b.Bounds, a.Bounds);
    EXPECT_EQ(b.ProemType, a.ProemType);
    EXPECT_EQ(b.Height, a.Height);
    EXPECT_EQ(b.Width, a.Width);
    EXPECT_EQ(b.Bottom, a.Bottom);
    EXPECT_EQ(b.opened_percent, a.opened_percent);
    EXPECT_EQ(b.Tv, a.Tv);
    EXPECT_EQ(b.tz, a.tz);
    EXPECT_EQ(b.Floor(), a.Floor());
    EXPECT_EQ(b.NoEvac, a.NoEvac);
  }
  EXPECT_EQ(loaded.FireRoom(), 1);
  EXPECT_EQ(loaded.EvacParams, doc.EvacParams);
  EXPECT_EQ(loaded.GorNagruzkaId(), 17);
  EXPECT_TRUE(loaded.ModelParams == doc.ModelParams);
  EXPECT_EQ(ProjectFileBytes(loaded), readFile(file)) << "saving a loaded plan must reproduce the file";
}

TEST_F(ProjectFile, LayoutOfAnEmptyPlanAndOfARoomName) {
  TGraphicQX doc;
  QByteArray bytes = ProjectFileBytes(doc);
  // Header, one floor record, two empty counts, fire room, parameters, count, id, tail, image.
  EXPECT_EQ(bytes.size(), 7 + 4 + 28 + 4 + 4 + 8 + 544 + 4 + 4 + 1021 + 8);
  EXPECT_EQ(bytes.left(7), QByteArray("GQ0\x0a\0\0\0", 7));
  EXPECT_EQ(bytes.right(8), QByteArray(8, '\0')) << "a floor without image ends with an Int64 zero";

  AddRectRoom(doc, QRect(0, 0, 10, 10)).SetName(QStringLiteral("Зал"));
  bytes = ProjectFileBytes(doc);
  EXPECT_EQ(bytes.mid(7 + 4 + 28 + 4, 7), QByteArray("\x03\0\0\0\xC7\xE0\xEB", 7))
      << "room names are one Windows-1251 byte per letter";
}

TEST_F(ProjectFile, ParameterRecordFieldsSitAtTheirOffsets) {
  FixtureProject project;
  QByteArray& rec = project.modelParams;
  const std::vector<std::pair<int, double TModelParams::*>> doubles = {
      {0, &TModelParams::step},
      {16, &TModelParams::Qn},
      {24, &TModelParams::Vlin},
      {32, &TModelParams::PSIud_orig},
      {40, &TModelParams::D},
      {48, &TModelParams::Lo2},
      {80, &TModelParams::T0},
      {88, &TModelParams::Nu},
      {96, &TModelParams::Ro0},
      {104, &TModelParams::RoJid},
      {112, &TModelParams::Dist2Evak},
      {120, &TModelParams::DefaultRoomHr},
      {128, &TModelParams::FpMax},
      {144, &TModelParams::mf},
      {152, &TModelParams::Mu},
      {416, &TModelParams::DefaultRoomHeight},
      {424, &TModelParams::DefaultRoomStartLux},
      {432, &TModelParams::DefaultRoomGd},
      {440, &TModelParams::DefaultDoorHeight},
      {448, &TModelParams::DefaultDoorWidth},
      {456, &TModelParams::DefaultWindowBottom},
      {464, &TModelParams::DefaultTv},
      {472, &TModelParams::Defaulttz},
      {480, &TModelParams::Td},
      {488, &TModelParams::T_pred},
      {496, &TModelParams::RoO2_pred},
      {528, &TModelParams::q_pred},
      {536, &TModelParams::L_pred}};
  for (const auto& [offset, field] : doubles) test::PokeDouble(rec, offset, offset + 0.5);
  for (int i = 0; i < 3; ++i) {
    test::PokeDouble(rec, 56 + 8 * i, 1000 + i);
    test::PokeDouble(rec, 504 + 8 * i, 2000 + i);
  }
  test::PokeInt32(rec, 8, 321);
  rec[136] = 1;
  rec[137] = 1;
  rec[138] = 2;
  const QByteArray text = ToCp1251(QStringLiteral("Мебель"));
  rec[160] = char(text.size());
  rec.replace(161, text.size(), text);
  const QByteArray file = BuildProjectFile(project, 10, FixtureHeader::Long);

  TGraphicQX doc;
  LoadProjectFromBytes(doc, file, QStringLiteral("x.qxt"));
  const TModelParams& p = doc.ModelParams;
  for (const auto& [offset, field] : doubles) EXPECT_EQ(p.*field, offset + 0.5) << "offset " << offset;
  EXPECT_EQ(p.Li, (std::array<double, 3>{1000, 1001, 1002}));
  EXPECT_EQ(p.Roi_pred, (std::array<double, 3>{2000, 2001, 2002}));
  EXPECT_EQ(p.Tmodel, 321);
  EXPECT_EQ(p.GorNagruzka, gnAqua);
  EXPECT_TRUE(p.sredneobyem_ofp);
  EXPECT_EQ(p.ProizvodKol, NFPA92B);
  EXPECT_EQ(p.GorNagruzkaText, QStringLiteral("Мебель"));
  EXPECT_EQ(ProjectFileBytes(doc), file) << "the writer must put every field back where it was read";
}

// Older versions, each file assembled field by field with the values below; what a version
// lacks or ignores must come out as the version rules say.
TEST_F(ProjectFile, OlderVersionsLoadWithTheirVersionRules) {
  FixtureProject project;
  project.floors[0] = {10,
                       QPoint(0, 0),
                       QPoint(100, 0),
                       QStringLiteral("Подвал"),
                       test::TinyBmp(),
                       QRectF(1, 2, 30, 40),
                       QStringLiteral("ignored.png")};
  test::FixtureRoom room;
  room.name = ToCp1251(QStringLiteral("Склад"));
  room.bounds = {QPoint(0, 0), QPoint(50, 0), QPoint(50, 50), QPoint(0, 50)};
  room.areaMode = 'n';
  room.area = 42;
  room.floor = 1;
  room.floorCount = 1;
  room.autoPAvl = 0x101;  // only the lowest byte counts
  room.hr = 2.2;
  room.points = {{1.1, QPoint(5, 6), QStringLiteral("т1")}};
  project.rooms = {room};
  test::FixtureDoor door;
  door.bounds = {QPoint(45, 10), QPoint(55, 10), QPoint(55, 20), QPoint(45, 20)};
  door.floor = 1;
  project.doors = {door};
  project.fireRoom = 0;
  project.secondFloorCount = 2;
  project.gorNagruzkaId = 33;

  struct Case {
    qint32 version;
    FixtureHeader header;
    int floors;
    int roomFloor;
    bool autoPAvl;
    double hr;
    int points;
    QString pointName;
    QString floorName;
    int gorNagruzkaId;
    QString imageName;
  };
  const QString none;
  const std::vector<Case> cases = {
      {1, FixtureHeader::None, 1, 0, false, 1.7, 0, none, none, -1, "Low4Ver.bmp"},
      {2, FixtureHeader::ShortDigit, 2, 1, false, 1.7, 0, none, none, -1, "Low4Ver.bmp"},
      {3, FixtureHeader::ShortDigit, 2, 1, true, 1.7, 0, none, none, -1, "Low4Ver.bmp"},
      {5, FixtureHeader::ShortDigit, 2, 1, true, 2.2, 0, none, none, -1, "bmp.bmp"},
      {6, FixtureHeader::Long, 2, 1, true, 2.2, 1, none, none, -1, "bmp.bmp"},
      {7, FixtureHeader::ShortDigit, 2, 1, true, 2.2, 1, "т1", none, -1, "bmp.bmp"},
      {8, FixtureHeader::ShortDigit, 2, 1, true, 2.2, 1, "т1", none, 33, "bmp.bmp"},
      {9, FixtureHeader::Long, 2, 1, true, 2.2, 1, "т1", "Подвал", 33, "bmp.bmp"},
      {10, FixtureHeader::Long, 2, 1, true, 2.2, 1, "т1", "Подвал", 33, "ignored.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version);
    FixtureProject p = project;
    if (c.version >= 6) p.floors.append({10, QPoint(0, 0), QPoint(200, 0), {}, {}, {}, {}});
    TGraphicQX doc;
    ASSERT_NO_THROW(LoadProjectFromBytes(doc, BuildProjectFile(p, c.version, c.header), "old.qxt"));
    ASSERT_EQ(doc.FloorCount(), c.floors);
    ASSERT_EQ(doc.FloorList().Count(), c.floors);
    EXPECT_EQ(doc.FloorList()[0]->Name, c.floorName);
    EXPECT_EQ(doc.FloorList()[0]->Scale().Scale, 0.1);
    EXPECT_TRUE(doc.FloorList()[0]->Scale().inSet);
    if (c.floors > 1) {
      // Files before the floor list keep one scale that every floor takes.
      EXPECT_EQ(doc.FloorList()[1]->Scale().Scale, c.version >= 6 ? 0.05 : 0.1);
    }
    ASSERT_EQ(doc.Rooms.size(), 1u);
    const TGraphicRoom& r = *doc.Rooms[0];
    EXPECT_EQ(r.GetName(), QStringLiteral("Склад"));
    EXPECT_EQ(r.Floor(), c.roomFloor);
    EXPECT_EQ(r.activeFloorCount, 1);
    EXPECT_EQ(r.AutoPAvl, c.autoPAvl);
    EXPECT_EQ(r.hr, c.hr);
    EXPECT_EQ(r.EnteredS(), 42);
    EXPECT_TRUE(r.Fire);
    ASSERT_EQ(r.CalcPointList().Count(), c.points);
    if (c.points) {
      EXPECT_EQ(r.CalcPointList()[0]->Name, c.pointName);
      EXPECT_EQ(r.CalcPointList()[0]->Pos(), QPoint(5, 6));
      EXPECT_EQ(r.CalcPointList()[0]->Hr, 1.1);
    }
    ASSERT_EQ(doc.Doors.size(), 1u);
    EXPECT_EQ(doc.Doors[0]->Floor(), c.roomFloor);
    EXPECT_EQ(doc.GorNagruzkaId(), c.gorNagruzkaId);
    EXPECT_EQ(doc.FloorList()[0]->SourceBackgImg(), test::TinyBmp());
    EXPECT_EQ(doc.FloorList()[0]->SourceBackgImgFileName, c.imageName);
    EXPECT_EQ(doc.FloorList()[0]->Location, (TFloatRect{1, 2, 31, 42}));
  }
}

TEST_F(ProjectFile, HeaderWithoutDigitIsAHeaderlessVersion1File) {
  FixtureProject project;
  project.floors[0].length = 10;
  project.floors[0].point2 = QPoint(100, 0);
  QByteArray bytes = BuildProjectFile(project, 1, FixtureHeader::None);
  bytes.replace(0, 3, "GQx");  // the low bytes of the first scale's length
  TGraphicQX doc;
  LoadProjectFromBytes(doc, bytes, "x.qxt");
  EXPECT_EQ(doc.FloorCount(), 1);
  EXPECT_NEAR(doc.FloorList()[0]->Scale().Length, 10, 1e-6);
}

TEST_F(ProjectFile, StoredFireRoomOutsideTheRoomsAndAreaModeNWithZeroAreaLoadSafely) {
  FixtureProject project;
  test::FixtureRoom room;
  room.bounds = {QPoint(0, 0), QPoint(10, 0), QPoint(10, 10)};
  room.areaMode = 'n';
  room.area = 0;
  project.rooms = {room, room, room};
  project.fireRoom = 5;
  TGraphicQX doc;
  LoadProjectFromBytes(doc, BuildProjectFile(project, 10, FixtureHeader::Long), "x.qxt");
  EXPECT_EQ(doc.FireRoom(), -1);
  for (const auto& r : doc.Rooms) EXPECT_FALSE(r->Fire);
  EXPECT_TRUE(doc.Rooms[0]->AutoS());
}

TEST_F(ProjectFile, NewerVersionIsRefusedWithTheVersionText) {
  TGraphicQX doc;
  try {
    LoadProjectFromBytes(doc, BuildProjectFile({}, 11, FixtureHeader::Long), "new.qxt");
    FAIL() << "a version 11 file was accepted";
  } catch (const EProjectFileError& e) {
    EXPECT_EQ(e.message(),
              QStringLiteral("Версия программы (10) слишком старая для открытия этой версии файла (11).\r\n"
                             "Программа может открыть только файлы до 10 версии включительно."));
  }
}

// Every refused file names itself and what is wrong, and leaves the document a usable empty
// plan (nothing half-built).
TEST_F(ProjectFile, DamagedFilesAreRefusedAndLeaveAnEmptyPlan) {
  FixtureProject valid;
  test::FixtureRoom room;
  room.bounds = {QPoint(0, 0), QPoint(10, 0), QPoint(10, 10)};
  valid.rooms = {room};
  const QByteArray good = BuildProjectFile(valid, 10, FixtureHeader::Long);
  const int roomCountAt = 7 + 4 + 28;

  QByteArray hugeRoomCount = good;
  test::PokeInt32(hugeRoomCount, roomCountAt, 0x7fffffff);
  QByteArray hugeVertexCount = good;
  test::PokeInt32(hugeVertexCount, roomCountAt + 8, 100000000);
  QByteArray extraImage = good + QByteArray(8, '\0');
  QByteArray imageTooLong = good;
  imageTooLong.chop(8);
  imageTooLong += QByteArray("\x40\0\0\0\0\0\0\0", 8);
  QByteArray badDoorType = BuildProjectFile(
      [&] {
        FixtureProject p = valid;
        p.doors = {test::FixtureDoor{}};
        p.doors[0].type = 7;
        return p;
      }(),
      10, FixtureHeader::Long);
  QByteArray badFloorCount = good;
  test::PokeInt32(badFloorCount, good.size() - 8 - 1021 - 8, 0);

  struct Case {
    const char* name;
    QByteArray bytes;
    QString reason;
  };
  const std::vector<Case> cases = {
      {"empty", QByteArray(), "файл пуст"},
      {"truncated", good.left(good.size() / 2), "данные обрываются"},
      {"header only", QByteArray("GQ0\x0a", 4), "заголовок обрывается"},
      {"version 0", QByteArray("GQ0\0\0\0\0", 7), "неизвестная версия"},
      {"text", QByteArray("Hello, this is not a project at all.\n").repeated(40), ""},
      {"room count", hugeRoomCount, "число помещений"},
      {"vertex count", hugeVertexCount, "число вершин"},
      {"image entries", extraImage, "изображений больше, чем этажей"},
      {"image length", imageTooLong, "длина изображения"},
      {"door type", badDoorType, "вид проема"},
      {"floor count", badFloorCount, "число этажей"},
      {"old file, no picture", BuildProjectFile(valid, 3, FixtureHeader::ShortDigit) + "garbage!", "BMP"},
      {"old file, cut picture", BuildProjectFile(valid, 1, FixtureHeader::None) + test::TinyBmp().left(30),
       "длина изображения"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::FakeSeams fakes;
    TGraphicQX doc{nullptr, fakes.seams()};
    const QString file = path(QStringLiteral("bad %1.qxt").arg(c.name));
    writeFile(file, c.bytes);
    try {
      LoadProject2File(doc, file);
      ADD_FAILURE() << "accepted";
    } catch (const EProjectFileError& e) {
      EXPECT_TRUE(e.message().contains(file)) << e.what();
      EXPECT_TRUE(e.message().contains(c.reason)) << e.what();
    }
    EXPECT_TRUE(doc.Rooms.empty());
    EXPECT_TRUE(doc.Doors.empty());
    EXPECT_EQ(doc.FloorCount(), 1);
    EXPECT_EQ(doc.FloorList().Count(), 1);
    EXPECT_TRUE(doc.SavedFileName.isEmpty());
    EXPECT_FALSE(doc.NeedSave());
    AddRectRoom(doc, QRect(0, 0, 10, 10));
    EXPECT_NO_THROW(ProjectFileBytes(doc)) << "the plan stays usable";
  }
}

// *Permissions suites run again as an unprivileged user (scripts/test-unprivileged.sh).
using ProjectFilePermissions = ProjectFile;

TEST_F(ProjectFilePermissions, UnreadablePathsAreRefusedWithTheirName) {
  QStringList paths = {dir.path(), path("missing.qxt")};
  const QString locked = path("locked.qxt");
  writeFile(locked, BuildProjectFile({}, 10, FixtureHeader::Long));
  QFile::setPermissions(locked, QFileDevice::Permissions());
  if (geteuid() != 0) paths << locked;  // the superuser reads it anyway
  for (const QString& p : paths) {
    TGraphicQX doc;
    try {
      LoadProject2File(doc, p);
      ADD_FAILURE() << p.toStdString() << " accepted";
    } catch (const EProjectFileError& e) {
      EXPECT_TRUE(e.message().contains(QDir(p).absolutePath())) << e.what();
    }
  }
}

TEST_F(ProjectFilePermissions, SavingIntoAReadOnlyFolderFailsAndKeepsTheOldFile) {
  if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
  TGraphicQX doc;
  const QString file = path("kept.qxt");
  SaveProject2File(doc, file);
  const QByteArray before = readFile(file);
  AddRectRoom(doc, QRect(0, 0, 10, 10));
  const bool modified = doc.NeedSave();
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  try {
    SaveProject2File(doc, file);
    ADD_FAILURE() << "saved into a read-only folder";
  } catch (const EProjectFileError& e) {
    EXPECT_TRUE(e.message().contains(file)) << e.what();
  }
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_EQ(readFile(file), before) << "the old file stays as it was";
  EXPECT_EQ(doc.NeedSave(), modified) << "a failed save does not count as saved";
}

// A write that fails part-way (here: the file size limit, as on a full disk) must leave the
// previous file as it was, and the document still modified and named as before. A project
// without a background is smaller than the 16 KB a buffered writer holds back, so its only
// failing write is the last flush.
TEST_F(ProjectFile, FailedSaveKeepsThePreviousFile) {
  for (const int background : {0, 64 * 1024}) {
    SCOPED_TRACE(background);
    TGraphicQX doc;
    const QString file = path("keep.qxt");
    doc.FloorList()[0]->Name = QStringLiteral("old");
    SaveProject2File(doc, file);
    const QByteArray before = readFile(file);
    doc.FloorList()[0]->Name = QStringLiteral("a longer new name");
    if (background > 0) {
      doc.FloorList()[0]->SetSourceBackgImg(QByteArray(background, 'x'));
      doc.FloorList()[0]->SourceBackgImgFileName = QStringLiteral("big.bmp");
    }
    doc.SetNeedSave(true);
    try {
      test::TFileSizeLimit limit(std::min<qsizetype>(before.size() / 2, 16 * 1024));
      SaveProject2File(doc, file);
      ADD_FAILURE() << "saved on a full disk";
    } catch (const EProjectFileError& e) {
      EXPECT_TRUE(e.message().contains(DiskFullReason())) << e.what();
      EXPECT_TRUE(e.message().contains(file)) << e.what();
    }
    EXPECT_EQ(readFile(file), before);
    EXPECT_TRUE(doc.NeedSave());
    EXPECT_EQ(doc.SavedFileName, file) << "still named as it was";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.qxt"})
        << "no temporary left behind";
    EXPECT_THROW(SaveProject2File(doc, path("no such folder/x.qxt")), EProjectFileError);
    SaveProject2File(doc, path("elsewhere.qxt"));  // room again: the next save works
    EXPECT_FALSE(doc.NeedSave());
    QFile::remove(path("elsewhere.qxt"));
  }
}

// A save killed before its rename left its temporary file beside the project: opening the
// project removes it, and only it.
TEST_F(ProjectFile, OpeningAProjectRemovesWhatItsKilledSavesLeft) {
  TGraphicQX doc;
  SaveProject2File(doc, path("plan.qxt"));
  SaveProject2File(doc, path("other.qxt"));
  const QString ended = QString::fromLatin1(TemporaryFileWriter(test::EndedProcessId()));
  const QString own = ".plan.qxt." + ended + ".k1ll3d.tmp";
  const QString others = ".other.qxt." + ended + ".k1ll3d.tmp";
  const QString living = ".plan.qxt." + QString::fromLatin1(TemporaryFileWriter(::getpid())) + ".saving.tmp";
  for (const QString& name : {own, others, living}) writeFile(path(name), QByteArray(4096, 'x'));

  TGraphicQX loaded;
  LoadProject2File(loaded, path("plan.qxt"));
  EXPECT_FALSE(QFile::exists(path(own)));
  EXPECT_TRUE(QFile::exists(path(others))) << "another project's file went at opening this one";
  EXPECT_TRUE(QFile::exists(path(living))) << "a save in progress lost its file";
}

}  // namespace
}  // namespace qx
