/*
 * These tests build a project file in memory, load it into a document and compare the evacuation
 * values that arrive with the bytes put in. A shared fixture project carries values in its second
 * room, its second door and its tail block, while the first room and door keep untouched blocks as
 * a control. Three kinds of outcome are covered: values load and are written back identically,
 * defaults leave the blocks zero, and bad values make the whole load fail. The file version
 * decides whether the blocks are read at all.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <limits>

#include "plan/GraphicQX.h"
#include "plan/ProjectFile.h"
#include "plan/tests/ProjectFileFixture.h"
#include "testsupport/QtPrinters.h"
#include "testsupport/plan/PlanFakes.h"

// The evacuation values in the project file's reserved blocks, checked against blocks built
// byte by byte at their offsets rather than against the program's own writer.

namespace qx {
namespace {

using test::BuildProjectFile;
using test::FixtureHeader;
using test::FixtureProject;
using test::PokeDouble;
using test::PokeInt32;
using test::SignedBlock;

// Makes two rooms with one outline and two doors with one outline, so the objects at index 0 and 1
// differ only in the second room's name until a test fills their blocks. The name "Stair" does not
// make the room a stair for evacuation; the kind byte in its block does.
FixtureProject TwoRoomsAndADoor() {
  FixtureProject project;
  test::FixtureRoom room;
  room.bounds = {QPoint(0, 0), QPoint(100, 0), QPoint(100, 40), QPoint(0, 40)};
  project.rooms = {room, room};
  project.rooms[1].name = "Stair";
  test::FixtureDoor door;
  door.bounds = {QPoint(95, 10), QPoint(105, 10), QPoint(105, 20), QPoint(95, 20)};
  project.doors = {door, door};
  return project;
}

// Room 2: 40 people, a stair room, width 1.5, flight 4.25; door 2 not used for evacuation;
// the project: f 0.125, start 45 s, k 0.7, congestion 240 s.
FixtureProject WithEvacuationValues() {
  FixtureProject project = TwoRoomsAndADoor();
  QByteArray& room = project.rooms[1].reserved;
  // The signed block replaces whatever the fixture had, so it must come before the pokes. The
  // values start at offset 4, behind the signature.
  room = SignedBlock(996);
  PokeInt32(room, 4, 40);
  // The room kind is a single byte, unlike the 32-bit people count before it; 1 loads as ekStair
  // and 2 is refused below.
  room[8] = 1;
  PokeDouble(room, 16, 1.5);
  PokeDouble(room, 24, 4.25);
  project.doors[1].reserved = SignedBlock(1001);
  project.doors[1].reserved[4] = 1;
  QByteArray& tail = project.tailReserved;
  tail = SignedBlock(1021);
  // The tail's doubles are packed at 4, 12, 20 and 28, so they are not aligned to eight bytes as
  // the room's doubles at 16 and 24 are.
  PokeDouble(tail, 4, 0.125);
  PokeDouble(tail, 12, 45);
  PokeDouble(tail, 20, 0.7);
  PokeDouble(tail, 28, 240);
  return project;
}

class EvacFile : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  test::FakeSeams fakes;

  // The bytes are handed over directly; the path only gives the document a file name in the
  // temporary folder, and this helper writes nothing there.
  void load(TGraphicQX& doc, const QByteArray& bytes) const {
    LoadProjectFromBytes(doc, bytes, dir.filePath("evac.qxt"));
  }
};

TEST_F(EvacFile, SignedBlocksLoadAtTheirOffsetsAndAreWrittenBackByteForByte) {
  const QByteArray bytes = BuildProjectFile(WithEvacuationValues(), 10, FixtureHeader::Long);
  TGraphicQX doc{nullptr, fakes.seams()};
  load(doc, bytes);
  ASSERT_EQ(doc.Rooms.size(), 2u);
  // Room 1 of the plan has no signed block, so it must get the defaults and not the values of its
  // neighbour.
  EXPECT_EQ(doc.Rooms[0]->People, 0);
  EXPECT_EQ(doc.Rooms[0]->EvacKind, ekRoom);
  EXPECT_EQ(doc.Rooms[1]->People, 40);
  EXPECT_EQ(doc.Rooms[1]->EvacKind, ekStair);
  EXPECT_EQ(doc.Rooms[1]->PathWidth, 1.5);
  EXPECT_EQ(doc.Rooms[1]->FlightLength, 4.25);
  EXPECT_FALSE(doc.Doors[0]->NoEvac);
  EXPECT_TRUE(doc.Doors[1]->NoEvac);
  EXPECT_EQ(
      doc.EvacParams,
      (TEvacParams{.PersonArea = 0.125, .StartDelay = 45, .BlockingFactor = 0.7, .MaxCongestion = 240}));
  // Exact equality also covers the first room's and door's blocks: writing must not sign a block
  // that has no values to hold.
  EXPECT_EQ(ProjectFileBytes(doc), bytes);
}

TEST_F(EvacFile, DefaultValuesLeaveEveryBlockZeros) {
  const QByteArray plain = BuildProjectFile(TwoRoomsAndADoor(), 10, FixtureHeader::Long);
  TGraphicQX doc{nullptr, fakes.seams()};
  load(doc, plain);
  EXPECT_EQ(doc.EvacParams, TEvacParams{});
  EXPECT_EQ(ProjectFileBytes(doc), plain);

  // Values set and taken back to their defaults leave nothing behind either.
  doc.Rooms[0]->People = 3;
  doc.Doors[0]->NoEvac = true;
  doc.EvacParams.StartDelay = 10;
  // Shows that the three values do reach the written bytes; without this the last comparison would
  // also pass for a writer that ignores them.
  EXPECT_NE(ProjectFileBytes(doc), plain);
  doc.Rooms[0]->People = 0;
  doc.Doors[0]->NoEvac = false;
  doc.EvacParams.StartDelay = 0;
  EXPECT_EQ(ProjectFileBytes(doc), plain);
}

TEST_F(EvacFile, FilesBeforeVersionTenKeepTheirReservedBytesUnread) {
  // The same signed blocks as in the version 10 tests, so only the version number passed to the
  // builder can explain why 40 people load as 0.
  FixtureProject project = WithEvacuationValues();
  TGraphicQX doc{nullptr, fakes.seams()};
  load(doc, BuildProjectFile(project, 9, FixtureHeader::Long));
  EXPECT_EQ(doc.Rooms[1]->People, 0);
  EXPECT_FALSE(doc.Doors[1]->NoEvac);
  EXPECT_EQ(doc.EvacParams, TEvacParams{});
}

TEST_F(EvacFile, ValuesOutOfRangeAreRefusedNamingTheObjectAndTheValue) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // One row damages one thing in an otherwise valid project, so the refusal can only come from
  // that. Messages count objects from 1: rooms[1] is expected as "помещение 2".
  struct Case {
    const char* name;
    std::function<void(FixtureProject&)> damage;
    const char* object;  // empty: the project's values
    const char* reason;
  };
  // The makers capture offset and value by copy, because the returned function runs long after the
  // maker's arguments are gone.
  auto roomInt = [](int offset, qint32 v) {
    return [=](FixtureProject& p) { PokeInt32(p.rooms[1].reserved, offset, v); };
  };
  auto roomDouble = [](int offset, double v) {
    return [=](FixtureProject& p) { PokeDouble(p.rooms[1].reserved, offset, v); };
  };
  auto tail = [](int offset, double v) {
    return [=](FixtureProject& p) { PokeDouble(p.tailReserved, offset, v); };
  };
  // Numeric rows lie outside the accepted range on either side, such as -1 and 100001 people. NaN
  // has its own row because it compares false with every bound, so a check of the form "below
  // minimum or above maximum" would let it through.
  const std::vector<Case> cases = {
      {"negative people", roomInt(4, -1), "помещение 2", "число людей = -1"},
      {"too many people", roomInt(4, 100001), "помещение 2", "число людей = 100001"},
      {"room kind 2", [](FixtureProject& p) { p.rooms[1].reserved[8] = 2; }, "помещение 2",
       "вид помещения для эвакуации = 2"},
      {"negative width", roomDouble(16, -0.5), "помещение 2", "ширина пути = -0.5"},
      {"width over 1000", roomDouble(16, 1000.5), "помещение 2", "ширина пути = 1000.5"},
      {"flight NaN", roomDouble(24, nan), "помещение 2", "длина марша = nan"},
      {"door flag 7", [](FixtureProject& p) { p.doors[1].reserved[4] = 7; }, "проем 2",
       "не использовать для эвакуации = 7"},
      {"person area 0", tail(4, 0), "", "площадь проекции человека = 0"},
      {"person area 1.5", tail(4, 1.5), "", "площадь проекции человека = 1.5"},
      {"start delay -1", tail(12, -1), "", "время начала эвакуации = -1"},
      {"start delay 3601", tail(12, 3601), "", "время начала эвакуации = 3601"},
      {"factor 0", tail(20, 0), "", "доля времени блокирования = 0"},
      {"factor 1.25", tail(20, 1.25), "", "доля времени блокирования = 1.25"},
      {"congestion 0", tail(28, 0), "", "наибольшее время скопления = 0"},
      {"congestion infinite", tail(28, inf), "", "наибольшее время скопления = inf"},
      {"unsigned room block", [](FixtureProject& p) { p.rooms[0].reserved[100] = 1; }, "помещение 1",
       "неизвестные данные в резервном блоке"},
      {"unsigned door block",
       [](FixtureProject& p) { p.doors[0].reserved = QByteArray("QXE2").leftJustified(1001, '\0'); },
       "проем 1", "неизвестные данные в резервном блоке"},
      {"unsigned tail",
       [](FixtureProject& p) {
         p.tailReserved.fill('\0');
         // A single non-zero byte at the very end, index 1020 of 1021, must be noticed in a block
         // without a signature.
         p.tailReserved[1020] = 'x';
       },
       "параметры расчета", "неизвестные данные в резервном блоке"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixtureProject project = WithEvacuationValues();
    c.damage(project);
    TGraphicQX doc{nullptr, fakes.seams()};
    try {
      load(doc, BuildProjectFile(project, 10, FixtureHeader::Long));
      // Reached only when no exception came; the failure is not fatal, so the remaining rows still
      // run.
      ADD_FAILURE() << "accepted";
    } catch (const EProjectFileError& e) {
      EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.reason))) << e.what();
      EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.object))) << e.what();
    }
    // Holds for the tail rows too: rooms that are valid in themselves must not stay in the
    // document when another block is refused.
    EXPECT_TRUE(doc.Rooms.empty()) << "nothing of a refused file is taken";
    EXPECT_EQ(doc.EvacParams, TEvacParams{});
  }
}

}  // namespace
}  // namespace qx
