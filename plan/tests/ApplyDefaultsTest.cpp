#include <gtest/gtest.h>

#include <vector>

#include "plan/GraphicQX.h"
#include "plan/UndoRendo.h"
#include "testsupport/QtPrinters.h"
#include "testsupport/plan/PlanFakes.h"

namespace qx {
namespace {

using test::AddRectDoor;
using test::AddRectRoom;

using TRoomProperty = double TGraphicRoom::*;
using TDoorProperty = double TGraphicDoor::*;
const TRoomProperty kRoomProperties[] = {&TGraphicRoom::Height, &TGraphicRoom::StartLux, &TGraphicRoom::Gd,
                                         &TGraphicRoom::hr};
const TDoorProperty kDoorProperties[] = {&TGraphicDoor::Width, &TGraphicDoor::Height, &TGraphicDoor::Bottom,
                                         &TGraphicDoor::tz, &TGraphicDoor::Tv};

struct DefaultCase {
  TElementDefault which;
  const char* name;
  TRoomProperty room;  // nullptr for an opening default
  TDoorProperty door;  // nullptr for a room default
};

const DefaultCase kCases[] = {
    {TElementDefault::RoomHeight, "RoomHeight", &TGraphicRoom::Height, nullptr},
    {TElementDefault::RoomStartLux, "RoomStartLux", &TGraphicRoom::StartLux, nullptr},
    {TElementDefault::RoomGd, "RoomGd", &TGraphicRoom::Gd, nullptr},
    {TElementDefault::RoomHr, "RoomHr", &TGraphicRoom::hr, nullptr},
    {TElementDefault::OpeningWidth, "OpeningWidth", nullptr, &TGraphicDoor::Width},
    {TElementDefault::OpeningHeight, "OpeningHeight", nullptr, &TGraphicDoor::Height},
    {TElementDefault::OpeningBottom, "OpeningBottom", nullptr, &TGraphicDoor::Bottom},
    {TElementDefault::OpeningTz, "OpeningTz", nullptr, &TGraphicDoor::tz},
    {TElementDefault::OpeningTv, "OpeningTv", nullptr, &TGraphicDoor::Tv},
};

// Two rooms on two floors, a door and a window; every property a default reaches has a value
// of its own, none of them the value applied.
class ApplyDefaults : public ::testing::Test {
 protected:
  static constexpr double kApplied = 42;
  test::FakeSeams fakes;
  TGraphicQX doc{nullptr, fakes.seams()};

  void SetUp() override {
    doc.SetFloorCount(2);
    double value = 1;
    for (int floor = 0; floor < 2; ++floor) {
      TGraphicRoom& room = AddRectRoom(doc, QRect(0, 0, 200, 150), floor);
      for (TRoomProperty p : kRoomProperties) room.*p = ++value;
    }
    for (TProemType type : {ptDoor, ptWindow}) {
      TGraphicDoor& door = AddRectDoor(doc, QRect(190, 50, 20, 30), 0, type);
      for (TDoorProperty p : kDoorProperties) door.*p = ++value;
    }
    doc.SetNeedSave(false);
  }

  // Every property of every element, rooms first; `applied` (if any) as it should be after
  // applying kApplied.
  std::vector<double> Properties(const DefaultCase* applied = nullptr) const {
    std::vector<double> values;
    for (const auto& room : doc.Rooms)
      for (TRoomProperty p : kRoomProperties)
        values.push_back(applied && applied->room == p ? kApplied : (*room).*p);
    for (const auto& door : doc.Doors)
      for (TDoorProperty p : kDoorProperties)
        values.push_back(applied && applied->door == p ? kApplied : (*door).*p);
    return values;
  }
};

TEST_F(ApplyDefaults, SetsItsPropertyOnEveryElementOfItsKindAsOneUndoStep) {
  const std::vector<double> original = Properties();
  for (const DefaultCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::vector<double> expected = Properties(&c);
    const int steps = doc.UndoRendo().Count();
    const int redraws = fakes.view.layersChanged;

    doc.ApplyDefaultToAll(c.which, kApplied);
    EXPECT_EQ(Properties(), expected) << "every room on both floors, or the door and the window alike";
    EXPECT_TRUE(doc.NeedSave());
    EXPECT_EQ(doc.UndoRendo().Count(), steps + 1);
    EXPECT_GT(fakes.view.layersChanged, redraws) << "the plan shows the new values";

    doc.UndoRendo().DoUndo();
    EXPECT_EQ(Properties(), original) << "one undo takes back every element";
    doc.SetNeedSave(false);
  }
}

TEST_F(ApplyDefaults, AValueEveryElementHasAlreadyIsNoChange) {
  doc.ApplyDefaultToAll(TElementDefault::OpeningWidth, kApplied);
  doc.SetNeedSave(false);
  const int steps = doc.UndoRendo().Count();

  doc.ApplyDefaultToAll(TElementDefault::OpeningWidth, kApplied);
  EXPECT_FALSE(doc.NeedSave());
  EXPECT_EQ(doc.UndoRendo().Count(), steps);
}

TEST_F(ApplyDefaults, APlanWithoutElementsOfTheKindStaysUnchanged) {
  doc.Doors.clear();
  doc.SetNeedSave(false);
  const std::vector<double> before = Properties();

  doc.ApplyDefaultToAll(TElementDefault::OpeningHeight, kApplied);
  EXPECT_EQ(Properties(), before) << "an opening default never reaches a room";
  EXPECT_FALSE(doc.NeedSave());
}

}  // namespace
}  // namespace qx
