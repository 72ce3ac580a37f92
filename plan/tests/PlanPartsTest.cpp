// The document's parts work on the plan's data alone, without a document, a view or a window.

#include <gtest/gtest.h>

#include "plan/PlanCheck.h"
#include "plan/PlanData.h"
#include "plan/PlanDrawing.h"
#include "plan/PlanHandOver.h"
#include "plan/PlanSelection.h"
#include "testsupport/QtPrinters.h"
#include "testsupport/plan/PlanFakes.h"

namespace qx {
namespace {

using test::RectOutline;

// A one-floor plan with a scale, rooms without a document behind them.
class BarePlan : public ::testing::Test {
 protected:
  TPlanData data{nullptr};
  TPlanHandOver handOver{data};

  void SetUp() override {
    data.FloorList().Add(nullptr);
    test::SetTwentyPixelsPerMetre(data.Scale());
  }

  TGraphicRoom& Room(QRect r, double area) {
    data.Rooms.push_back(std::make_unique<TGraphicRoom>());
    TGraphicRoom& room = *data.Rooms.back();
    room.Bounds = RectOutline(r);
    room.SetS(area);
    room.Height = 3;
    room.StartLux = 50;
    room.hr = 1.7;
    return room;
  }
};

TEST_F(BarePlan, SelectionFindsTheSmallestObjectAndTheRubberBandCatchesVertices) {
  TGraphicRoom& small = Room(QRect(20, 20, 20, 20), 1);
  TGraphicRoom& hall = Room(QRect(0, 0, 100, 100), 25);  // later, yet larger: not hit first
  TPlanSelection selection(data, nullptr);               // no view: mouse positions are canvas ones

  EXPECT_EQ(selection.MouseInRoom(QPoint(30, 30)), &small);
  EXPECT_EQ(selection.MouseInRoom(QPoint(80, 80)), &hall);
  EXPECT_EQ(selection.MouseInRoom(QPoint(300, 300)), nullptr);

  EXPECT_TRUE(selection.SelectOnlyRoomInRect(QRect(10, 10, 40, 40), false));
  EXPECT_TRUE(small.Selected());
  EXPECT_FALSE(hall.Selected()) << "no vertex of the hall lies in the band";
  EXPECT_FALSE(selection.SelectOnlyRoomInRect(QRect(10, 10, 40, 40), false)) << "nothing changed";
  selection.UnSelectAll();
  EXPECT_FALSE(small.Selected());
}

TEST_F(BarePlan, CheckNamesTheFirstProblemAndItsObjectWithoutTouchingThePlan) {
  Room(QRect(0, 0, 100, 100), 25);
  TGraphicRoom& low = Room(QRect(200, 0, 100, 100), 25);
  low.hr = 4;  // above its ceiling
  const TPlanCheck check(data, handOver);

  std::optional<TPlanProblem> problem = check.FirstProblem(-1);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->Object, nullptr) << "no fire seat: the plan's problem, no object's";
  EXPECT_EQ(problem->Text, QStringLiteral("Укажите помещение с очагом пожара!"));

  problem = check.FirstProblem(0);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->Object, &low);
  EXPECT_TRUE(problem->Text.contains(QStringLiteral("не может быть меньше высоты рабочей зоны")));
  EXPECT_FALSE(low.Selected()) << "showing the object is the document's business";

  EXPECT_EQ(data.FireRoom(), -1) << "the room to check with is no change of the plan";

  low.hr = 1.7;
  problem = check.FirstProblem(0);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->Object, nullptr) << "the rooms pass; a new plan has no fire load yet";
  EXPECT_EQ(problem->Text, QStringLiteral("Ошибка ввода одного из параметров горючей нагрузки!"));
}

TEST(PlanDrawingAlone, RectangleToolPlacesTwoCornersAndRefusesATinyObjectWithAMessage) {
  test::RecordingMessages messages;
  TPlanDrawing drawing(&messages);
  TModelParams params = TModelParams::NewDocumentDefaults();
  drawing.StartRoom(nullptr, nullptr, params, QStringLiteral("7"), 2);
  TGraphicRoom& room = *drawing.EditRoom;
  EXPECT_EQ(room.GetName(), QStringLiteral("7"));
  EXPECT_EQ(room.Floor(), 2);
  EXPECT_EQ(room.Height, params.DefaultRoomHeight);

  TPlanDrawing::TrackCorner(room, QPoint(30, 30));
  EXPECT_TRUE(room.Bounds.isEmpty()) << "nothing follows the mouse before the first corner";
  EXPECT_FALSE(TPlanDrawing::PlaceCorner(room, QPoint(10, 10))) << "the first corner does not end it";
  TPlanDrawing::TrackCorner(room, QPoint(12, 12));
  EXPECT_EQ(room.Bounds, RectOutline(10, 10, 12, 12));
  EXPECT_TRUE(TPlanDrawing::PlaceCorner(room, QPoint(12, 13)));
  EXPECT_EQ(room.Bounds, RectOutline(10, 10, 12, 13));
  EXPECT_FALSE(drawing.CheckSquare(room));
  EXPECT_EQ(messages.shown,
            QStringList{QStringLiteral("Очень маленький размер комнаты. Комната не создана.")});

  EXPECT_TRUE(TPlanDrawing::PlaceCorner(room, QPoint(40, 40)));
  EXPECT_TRUE(drawing.CheckSquare(room));
}

TEST(PlanDrawingAlone, PolygonVerticesTrailTheMouseAndAnOpeningEndsAtItsFourth) {
  TPlanDrawing drawing(nullptr);
  TModelParams params = TModelParams::NewDocumentDefaults();
  drawing.StartRoom(nullptr, nullptr, params, QStringLiteral("1"), 0);
  TGraphicRoom& room = *drawing.EditRoom;
  EXPECT_FALSE(TPlanDrawing::AddVertex(room, QPoint(0, 0), false));
  TPlanDrawing::TrackVertex(room, QPoint(5, 5));
  EXPECT_EQ(room.Bounds, QPolygon({QPoint(0, 0), QPoint(0, 0)})) << "one vertex alone: nothing follows yet";
  for (QPoint p : {QPoint(10, 0), QPoint(10, 10), QPoint(0, 10)})
    EXPECT_FALSE(TPlanDrawing::AddVertex(room, p, false)) << "a room takes any number of vertices";
  TPlanDrawing::TrackVertex(room, QPoint(-5, 5));
  EXPECT_EQ(room.Bounds,
            QPolygon({QPoint(0, 0), QPoint(10, 0), QPoint(10, 10), QPoint(0, 10), QPoint(-5, 5)}));

  drawing.StartOpening(nullptr, nullptr, params, ptDoor, 0);
  TGraphicDoor& door = *drawing.EditDoor;
  for (QPoint p : {QPoint(0, 0), QPoint(4, 0), QPoint(4, 2)})
    EXPECT_FALSE(TPlanDrawing::AddVertex(door, p, true));
  EXPECT_TRUE(TPlanDrawing::AddVertex(door, QPoint(0, 2), true));
  EXPECT_EQ(door.Bounds, QPolygon({QPoint(0, 0), QPoint(4, 0), QPoint(4, 2), QPoint(0, 2)}))
      << "no trailing vertex after the last";
}

}  // namespace
}  // namespace qx
