// "Привязка к помещениям": where a new vertex lands near the rooms of the floor, and the room
// drawn beside another sharing its wall, so that a door across the wall joins both.

#include "app/tests/PlanToolFixture.h"
#include "app/tools/RoomSnap.h"

namespace qx::test {
namespace {

class RoomSnapTest : public PlanToolTest {
 protected:
  RoomSnapTest() {
    doc.SetFloorCount(2);
    AddRectRoom(doc, QRect(QPoint(100, 100), QPoint(200, 200)));
    AddRoom(doc, QPolygon({QPoint(400, 0), QPoint(500, 50), QPoint(400, 50)}));  // a slanting edge
    AddRectRoom(doc, QRect(QPoint(600, 600), QPoint(700, 700)), 1);              // the floor above
  }
};

TEST_F(RoomSnapTest, AVertexNearbyWinsOverAnEdgeAndAnEdgeGivesItsNearestPixel) {
  struct Case {
    const char* what;
    QPoint p;
    QPoint lands;
  };
  const Case cases[] = {
      {"a corner within reach", QPoint(105, 95), QPoint(100, 100)},
      {"a corner farther than an edge but within reach", QPoint(106, 103), QPoint(100, 100)},
      {"an edge alone", QPoint(150, 194), QPoint(150, 200)},
      {"an edge from outside the room", QPoint(207, 150), QPoint(200, 150)},
      {"the rounded nearest point of a slanting edge", QPoint(451, 30), QPoint(453, 26)},
      {"out of reach", QPoint(150, 191), QPoint(150, 191)},
      {"exactly at the reach", QPoint(150, 208), QPoint(150, 200)},
      {"another floor's room is not there", QPoint(602, 601), QPoint(602, 601)},
  };
  for (const Case& c : cases) EXPECT_EQ(SnapToRooms(doc, c.p, 8), c.lands) << c.what;
  doc.SetActiveFloor(1);
  EXPECT_EQ(SnapToRooms(doc, QPoint(602, 601), 8), QPoint(600, 600)) << "on its own floor";
}

TEST_F(RoomSnapTest, ARoomDrawnBesideAnotherSharesItsWallAndADoorAcrossItJoinsBoth) {
  fakes.view.zoom = 2;  // eight view pixels are four canvas pixels
  host.snap = true;
  doc.Setstate(stAddNewRoomRect);
  // The opposite corner pressed 2 canvas pixels right of the room's lower right corner.
  Click(QPoint(2 * 300, 2 * 100));
  Move(QPoint(2 * 202, 2 * 199));
  EXPECT_TRUE(doc.Drawing().EditRoom->Bounds.contains(QPoint(200, 200))) << "the corner follows onto it";
  Click(QPoint(2 * 202, 2 * 199));
  ASSERT_EQ(doc.Rooms.size(), 4u);
  const QPolygon& beside = doc.Rooms.back()->Bounds;
  EXPECT_EQ(beside.boundingRect(), QRect(QPoint(200, 100), QPoint(300, 200)));
  EXPECT_TRUE(beside.contains(QPoint(200, 100)) && beside.contains(QPoint(200, 200))) << "the wall is shared";

  // The door's corners are where they are pressed, across the shared wall.
  doc.Setstate(stAddNewDoorRect);
  Click(QPoint(2 * 197, 2 * 140));
  Click(QPoint(2 * 203, 2 * 160));
  ASSERT_EQ(doc.Doors.size(), 1u);
  EXPECT_EQ(doc.Doors.back()->Bounds, RectOutline(197, 140, 203, 160));
  EXPECT_EQ(doc.GetConnectingRooms(*doc.Doors.back()), (TConnectingRooms{0, 3}));

  // Five canvas pixels from a wall are out of reach at this zoom; without snapping nothing
  // moves at all.
  doc.Setstate(stAddNewRoomRect);
  Click(QPoint(2 * 305, 2 * 150));
  Click(QPoint(2 * 360, 2 * 250));
  EXPECT_EQ(doc.Rooms.back()->Bounds, RectOutline(305, 150, 360, 250));
  host.snap = false;
  Click(QPoint(2 * 203, 2 * 102));
  Click(QPoint(2 * 300, 2 * 150));
  EXPECT_EQ(doc.Rooms.back()->Bounds, RectOutline(203, 102, 300, 150));
}

TEST_F(RoomSnapTest, APolygonsVerticesSnapOneByOne) {
  host.snap = true;
  doc.Setstate(stAddNewRoom);
  for (QPoint p : {QPoint(198, 103), QPoint(260, 100), QPoint(260, 160), QPoint(205, 197)}) Click(p);
  Click(QPoint(205, 197), Qt::RightButton);
  ASSERT_EQ(doc.Rooms.size(), 4u);
  EXPECT_EQ(doc.Rooms.back()->Bounds,
            QPolygon({QPoint(200, 100), QPoint(260, 100), QPoint(260, 160), QPoint(200, 200)}));
}

}  // namespace
}  // namespace qx::test
