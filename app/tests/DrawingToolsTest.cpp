// The drawing tools alone: rectangles and polygons of rooms, doors and windows on a real
// document, each finished object one undo step and the next one started at once.

#include "app/tests/PlanToolFixture.h"

namespace qx::test {
namespace {

// One row for each kind of object, so that the same test body runs for all of them. `room` tells
// which of the document's lists to look in, and `type` matters only when it is false.
struct TKindCase {
  const char* name;
  TState rect;
  TState polygon;
  bool room;
  TProemType type;
  const char* tooSmall;
};

// Doors and windows differ by their ProemType alone as far as storage goes. The room's row needs
// some value there too, but its ptDoor is not compared with anything.
const TKindCase kKinds[] = {
    {"room", stAddNewRoomRect, stAddNewRoom, true, ptDoor,
     "Очень маленький размер комнаты. Комната не создана."},
    {"door", stAddNewDoorRect, stAddNewDoor, false, ptDoor,
     "Очень маленький размер двери. Дверь не создана."},
    {"window", stAddNewWindowRect, stAddNewWindow, false, ptWindow,
     "Очень маленький размер окна. Окно не создано."},
};

class DrawingToolTest : public PlanToolTest {
 protected:
  // The outlines stored so far of what the case draws.
  std::vector<QPolygon> Stored(const TKindCase& c) const {
    // Copies the outlines, so the result stays valid whatever the document does next.
    std::vector<QPolygon> outlines;
    if (c.room)
      for (const auto& room : doc.Rooms) outlines.push_back(room->Bounds);
    else
      for (const auto& door : doc.Doors) {
        // Doors and windows share doc.Doors, so the kind is checked on the way. This holds because
        // the tests undo each case's object before the next kind is drawn.
        EXPECT_EQ(door->ProemType, c.type);
        outlines.push_back(door->Bounds);
      }
    return outlines;
  }
  // The object being drawn, still owned by the document's drawing state. The tests ask for it anew
  // at each check instead of keeping the pointer across clicks.
  const TQxPolygonObject* Pending(const TKindCase& c) const {
    return c.room ? static_cast<const TQxPolygonObject*>(doc.Drawing().EditRoom.get())
                  : doc.Drawing().EditDoor.get();
  }
};

TEST_F(DrawingToolTest, RectangleFollowsTheMouseAfterItsFirstCornerAndTheSecondStoresItAsOneUndoStep) {
  // A canvas point here is the mouse position divided by the zoom plus the scroll: (100, 100)
  // becomes (50 + 10, 50 + 20) = (60, 70), and (200, 160) becomes (110, 100).
  fakes.view.zoom = 2;
  fakes.view.scroll = QPoint(10, 20);
  for (const TKindCase& c : kKinds) {
    SCOPED_TRACE(c.name);
    doc.Setstate(c.rect);
    ASSERT_EQ(Active().State(), c.rect);
    const int steps = UndoSteps();
    Move(QPoint(50, 50));
    EXPECT_TRUE(Pending(c)->Bounds.isEmpty()) << "nothing follows before the first corner";
    Press(QPoint(100, 100), Qt::RightButton);
    EXPECT_EQ(Pending(c)->AddPointNum(), 0) << "the right button places nothing";
    Click(QPoint(100, 100));
    Move(QPoint(200, 160));
    EXPECT_EQ(Pending(c)->Bounds, RectOutline(60, 70, 110, 100)) << "canvas pixels through the view";
    // The outline that follows the mouse is not part of the document's history yet; just the
    // second corner adds a step.
    EXPECT_EQ(UndoSteps(), steps);
    // The corner is taken from the press itself and not from the last move: (300, 260) gives (150
    // + 10, 130 + 20) = (160, 150).
    Click(QPoint(300, 260));
    ASSERT_EQ(Stored(c).size(), 1u);
    EXPECT_EQ(Stored(c).back(), RectOutline(60, 70, 160, 150));
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_EQ(Mode(), c.rect) << "the next one may follow at once";
    EXPECT_EQ(Pending(c)->AddPointNum(), 0);
    // Besides checking that one undo removes the object, this empties the list for the next kind.
    doc.UndoRendo().DoUndo();
    EXPECT_TRUE(Stored(c).empty());
  }
  EXPECT_TRUE(fakes.messages.shown.isEmpty());
}

TEST_F(DrawingToolTest, TooSmallRectangleIsRefusedInItsKindsWordsAndKeepsItsFirstCorner) {
  for (const TKindCase& c : kKinds) {
    SCOPED_TRACE(c.name);
    doc.Setstate(c.rect);
    const int steps = UndoSteps();
    Click(QPoint(100, 100));
    // Same x as the first corner, so the rectangle has no width and is refused.
    Click(QPoint(100, 300));
    // Messages pile up over the three kinds, so only the last one is compared. value() gives an
    // empty string when there is none, so a missing message fails the check without an invalid
    // access.
    EXPECT_EQ(fakes.messages.shown.value(fakes.messages.shown.size() - 1), QString::fromUtf8(c.tooSmall));
    EXPECT_TRUE(Stored(c).empty());
    EXPECT_EQ(UndoSteps(), steps) << "a refusal is no change";
    // A single click is enough here: the corner at (100, 100) survived the refusal, so this one
    // completes the rectangle.
    Click(QPoint(250, 300));
    ASSERT_EQ(Stored(c).size(), 1u);
    EXPECT_EQ(Stored(c).back(), RectOutline(100, 100, 250, 300));
    doc.UndoRendo().DoUndo();
  }
}

TEST_F(DrawingToolTest, PolygonEndsWithTheRightButtonCountingItsTrailingVertexAndAnOpeningAtItsFourth) {
  for (const TKindCase& c : kKinds) {
    SCOPED_TRACE(c.name);
    doc.Setstate(c.polygon);
    ASSERT_EQ(Active().State(), c.polygon);
    const int steps = UndoSteps();
    // Three presses on one line: only the vertex following the mouse gives the outline an area.
    for (QPoint p : {QPoint(100, 100), QPoint(200, 100), QPoint(300, 100)}) Click(p);
    // Puts the trailing vertex back on the line y = 100, so the outline has no area and the right
    // button is refused.
    Move(QPoint(200, 100));
    Click(QPoint(200, 100), Qt::RightButton);
    EXPECT_EQ(fakes.messages.shown.value(fakes.messages.shown.size() - 1), QString::fromUtf8(c.tooSmall));
    EXPECT_TRUE(Stored(c).empty());
    EXPECT_EQ(Pending(c)->AddPointNum(), 3) << "kept: the outline may go on";

    Move(QPoint(200, 300));
    EXPECT_EQ(Pending(c)->Bounds.last(), QPoint(200, 300));
    // The kinds end differently. For a room, the trailing vertex at (200, 300) counts when the
    // size is judged, so the right button is accepted, but only the three placed vertices are
    // stored. For a door or window no right button is needed: the fourth placed vertex closes the
    // outline and is stored with the others.
    if (c.room) {
      Click(QPoint(200, 300), Qt::RightButton);
      ASSERT_EQ(Stored(c).size(), 1u);
      EXPECT_EQ(Stored(c).back(), QPolygon({QPoint(100, 100), QPoint(200, 100), QPoint(300, 100)}))
          << "stored without the trailing vertex";
    } else {
      Click(QPoint(200, 300));
      ASSERT_EQ(Stored(c).size(), 1u) << "the fourth vertex ends an opening";
      EXPECT_EQ(Stored(c).back(),
                QPolygon({QPoint(100, 100), QPoint(200, 100), QPoint(300, 100), QPoint(200, 300)}));
    }
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_EQ(Mode(), c.polygon);
    EXPECT_EQ(Pending(c)->AddPointNum(), 0) << "the next one starts";
    doc.UndoRendo().DoUndo();
    EXPECT_TRUE(Stored(c).empty());
  }
}

TEST_F(DrawingToolTest, LeavingTheModeDropsTheUnfinishedOutline) {
  doc.Setstate(stAddNewRoom);
  Click(QPoint(10, 10));
  Click(QPoint(90, 10));
  // Leaving the mode gives up the two placed vertices, so coming back to it starts from none.
  doc.Setstate(stDraw);
  EXPECT_EQ(Active().State(), stDraw);
  doc.Setstate(stAddNewRoom);
  EXPECT_EQ(doc.Drawing().EditRoom->AddPointNum(), 0);
  // With no vertex placed, the right button has nothing to finish: no room is stored and no undo
  // step is made.
  Click(QPoint(10, 10), Qt::RightButton);
  EXPECT_TRUE(doc.Rooms.empty());
  EXPECT_EQ(UndoSteps(), 0);
}

}  // namespace
}  // namespace qx::test
