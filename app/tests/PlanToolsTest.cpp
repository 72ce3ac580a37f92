// The selection, calculation point, scale and background tools alone, and how the tools follow
// the document's mode: presses, moves, releases, the right button, leaving the mode and the
// undo step each makes, on a real document without the main window.

#include <QBuffer>
#include <QImage>

#include "app/tests/PlanToolFixture.h"

namespace qx::test {
namespace {

TEST_F(PlanToolTest, EveryModeHasItsToolAndEnteringAnotherCancelsTheOneBefore) {
  for (int s = stDraw; s <= stEditPosition; ++s) EXPECT_EQ(tools.For(TState(s)).State(), TState(s));
  AddRectRoom(doc, QRect(0, 0, 100, 100));
  Press(QPoint(300, 300));  // a rubber band starts on empty space
  ASSERT_EQ(host.frames.size(), 1u);
  doc.Setstate(stAddNewCalcPoint);
  EXPECT_EQ(Active().State(), stAddNewCalcPoint);
  ASSERT_EQ(host.frames.size(), 2u);
  EXPECT_TRUE(host.frames.back().isEmpty()) << "the band went with its mode";
  doc.Setstate(stDraw);
  Move(QPoint(10, 10), Qt::LeftButton);
  Release(QPoint(10, 10));
  EXPECT_EQ(host.frames.size(), 2u) << "the cancelled band does not come back";
  EXPECT_FALSE(doc.Rooms[0]->Selected());
}

TEST_F(PlanToolTest, ClickSelectsCtrlAddsAndTheBandSelectsWhatItCatches) {
  TGraphicRoom& a = AddRectRoom(doc, QRect(100, 100, 200, 150));
  TGraphicRoom& b = AddRectRoom(doc, QRect(320, 100, 200, 150));
  const int layers = fakes.view.layersChanged;
  Click(QPoint(150, 150));
  EXPECT_TRUE(a.Selected());
  EXPECT_GT(fakes.view.layersChanged, layers) << "a hit redraws";
  Click(QPoint(400, 150), Qt::LeftButton, true);
  EXPECT_TRUE(a.Selected() && b.Selected());
  EXPECT_TRUE(host.frames.empty()) << "no band from a hit";

  Press(QPoint(600, 300));
  Move(QPoint(310, 90), Qt::LeftButton);
  EXPECT_EQ(host.frames.back(), QRect(QPoint(310, 90), QPoint(600, 300)));
  EXPECT_FALSE(a.Selected());
  EXPECT_TRUE(b.Selected());
  Release(QPoint(310, 90));
  EXPECT_TRUE(host.frames.back().isEmpty());

  Click(QPoint(150, 150));
  Drag(QPoint(600, 300), QPoint(310, 90), true);
  EXPECT_TRUE(a.Selected() && b.Selected()) << "with Ctrl the band adds";
  Click(QPoint(900, 700));
  EXPECT_FALSE(a.Selected() || b.Selected()) << "a click on empty space clears the selection";
  EXPECT_EQ(UndoSteps(), 0) << "selecting is no change";
}

TEST_F(PlanToolTest, RightButtonSelectsAndOpensTheEditMenuInBothSelectionModes) {
  TGraphicRoom& room = AddRectRoom(doc, QRect(100, 100, 200, 150));
  for (TState mode : {stDraw, stEditPosition}) {
    SCOPED_TRACE(mode);
    doc.Setstate(mode);
    room.SetSelected(false);
    host.editMenus.clear();
    Click(QPoint(150, 150), Qt::RightButton);
    EXPECT_TRUE(room.Selected());
    EXPECT_EQ(host.editMenus, std::vector<QPoint>{QPoint(150, 150)});
    Click(QPoint(900, 700), Qt::RightButton);
    EXPECT_EQ(host.editMenus.size(), 2u) << "also over empty space";
  }
  doc.Setstate(stAddNewRoomRect);
  Click(QPoint(150, 150), Qt::RightButton);
  EXPECT_EQ(host.editMenus.size(), 2u) << "not while drawing";
  EXPECT_TRUE(host.frames.empty());
}

TEST_F(PlanToolTest, DragInTheMoveModeMovesTheSelectionAsOneUndoStep) {
  TGraphicRoom& room = AddRectRoom(doc, QRect(100, 100, 200, 150));
  const QPolygon before = room.Bounds;
  doc.SetNeedSave(false);  // where undo starts
  fakes.view.zoom = 2;
  doc.Setstate(stEditPosition);
  Press(QPoint(300, 300));
  ASSERT_TRUE(room.Selected());
  Move(QPoint(320, 310), Qt::LeftButton);
  Move(QPoint(340, 320), Qt::LeftButton);
  Move(QPoint(380, 300));  // no button held: no drag
  EXPECT_EQ(UndoSteps(), 0) << "the step comes with the release";
  Release(QPoint(380, 300));
  EXPECT_EQ(room.Bounds, before.translated(20, 10)) << "view pixels at zoom 2";
  EXPECT_EQ(UndoSteps(), 1);
  EXPECT_TRUE(host.frames.empty()) << "no band in the move mode";

  Drag(QPoint(900, 900), QPoint(950, 950));
  EXPECT_EQ(room.Bounds, before.translated(20, 10)) << "a press on empty space unselects";
  Click(QPoint(300, 300));
  EXPECT_EQ(UndoSteps(), 1) << "a click that moves nothing is no change";
  doc.UndoRendo().DoUndo();
  EXPECT_EQ(doc.Rooms[0]->Bounds, before);
}

TEST_F(PlanToolTest, CalculationPointOnlyInsideARoomWithAWarningInARoomOfSeveralFloors) {
  AddRectRoom(doc, QRect(100, 100, 200, 150));
  AddRectRoom(doc, QRect(400, 100, 200, 150), 0, 2);
  doc.SetFloorCount(2);
  doc.Setstate(stAddNewCalcPoint);
  Click(QPoint(700, 600));
  Click(QPoint(150, 150), Qt::RightButton);
  EXPECT_EQ(doc.CalcPointCount(), 0);
  EXPECT_EQ(UndoSteps(), 0);

  Press(QPoint(150, 150));
  EXPECT_EQ(doc.Rooms[0]->CalcPointList().Count(), 1);
  EXPECT_EQ(UndoSteps(), 1);
  const int layers = fakes.view.layersChanged;
  Release(QPoint(150, 150));
  EXPECT_GT(fakes.view.layersChanged, layers) << "a release redraws";
  EXPECT_TRUE(prompts.asked.empty());

  prompts.answers.push_back(QMessageBox::Ok);
  Click(QPoint(450, 150));
  EXPECT_EQ(doc.Rooms[1]->CalcPointList().Count(), 1);
  ASSERT_EQ(prompts.asked.size(), 1u);
  EXPECT_EQ(prompts.asked[0].caption, QStringLiteral("Установка расчетной точки"));
  EXPECT_EQ(prompts.asked[0].icon, QMessageBox::Warning);
  EXPECT_EQ(UndoSteps(), 2);
}

TEST_F(PlanToolTest, ScaleFromTwoPressesAsksTheLengthOnceAndEndsTheMode) {
  TGraphicRoom& room = AddRectRoom(doc, QRect(0, 0, 100, 100));
  room.SetS(40);
  fakes.view.zoom = 1.5;
  doc.Setstate(stSetScale);
  EXPECT_EQ(fakes.view.zoom, 1);
  EXPECT_EQ(Active().State(), stSetScale);
  EXPECT_TRUE(fakes.scaleDialog.asked.isEmpty()) << "no scale yet: nothing to ask";
  EXPECT_TRUE(room.AutoS());
  const int steps = UndoSteps();

  Move(QPoint(50, 60));
  EXPECT_EQ(doc.Scale().Point1, QPoint(50, 60)) << "the first end follows the mouse";
  Press(QPoint(100, 100), Qt::RightButton);
  EXPECT_FALSE(doc.Scale().inPoint1) << "the right button places nothing";
  Click(QPoint(100, 100));
  Move(QPoint(300, 300));
  EXPECT_EQ(doc.Scale().Point2, QPoint(300, 300));
  EXPECT_TRUE(fakes.scaleDialog.asked.isEmpty());
  fakes.scaleDialog.answers.push_back(QStringLiteral("5"));
  Click(QPoint(400, 500));
  EXPECT_EQ(fakes.scaleDialog.asked.size(), 1);
  EXPECT_DOUBLE_EQ(doc.Scale().Scale, 5.0 / 500);
  EXPECT_EQ(Mode(), stDraw);
  EXPECT_EQ(Active().State(), stDraw);
  EXPECT_FALSE(fakes.view.overlayVisible);
  EXPECT_EQ(UndoSteps(), steps + 1);
  doc.UndoRendo().DoUndo();
  EXPECT_EQ(doc.Scale().Scale, 0);
}

TEST_F(PlanToolTest, EnteringTheScaleModeWithAScaleAsksAtOnceAndCancelClearsItAndWaitsForNewEnds) {
  SetTwentyPixelsPerMetre(doc.Scale());
  AddRectRoom(doc, QRect(0, 0, 10, 10)).SetS(99);
  fakes.scaleDialog.answers.push_back(std::nullopt);
  doc.Setstate(stSetScale);
  EXPECT_EQ(fakes.scaleDialog.asked, QStringList{QStringLiteral("10")});
  EXPECT_EQ(Mode(), stSetScale);
  EXPECT_EQ(doc.Scale().Scale, 0);
  EXPECT_FALSE(doc.Scale().inPoint1);
  EXPECT_TRUE(doc.Rooms[0]->AutoS()) << "also when cancelled";
  EXPECT_EQ(UndoSteps(), 1);

  Click(QPoint(100, 100));
  EXPECT_EQ(fakes.scaleDialog.asked.size(), 1) << "one end only: nothing asked";
  fakes.scaleDialog.answers.push_back(QStringLiteral("10"));
  Click(QPoint(400, 500));
  EXPECT_DOUBLE_EQ(doc.Scale().Scale, 0.02);
  EXPECT_EQ(Mode(), stDraw);
  EXPECT_EQ(UndoSteps(), 2);

  // Accepted at once: straight back to the default mode.
  fakes.scaleDialog.answers.push_back(QStringLiteral("8"));
  doc.Setstate(stSetScale);
  EXPECT_DOUBLE_EQ(doc.Scale().Scale, 8.0 / 500);
  EXPECT_EQ(Mode(), stDraw);
  EXPECT_EQ(Active().State(), stDraw);
  EXPECT_EQ(fakes.notifier.lastState, stDraw);
}

class BackgroundToolTest : public PlanToolTest {
 protected:
  BackgroundToolTest() {
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    fakes.view.scroll = QPoint(100, 100);  // the picture goes on the view's centre
    EXPECT_TRUE(doc.Background().CreateFromBytes(bytes));
    doc.SetNeedSave(false);
    doc.startEditRBLayer();
  }
  QRectF Frame() const {
    const TFloatRect& r = doc.Background().Frames[0].Location;
    return QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom));
  }
  QPoint ToView(QPointF canvas) const {
    return host.CanvasToView(QRectF(canvas, QSizeF())).topLeft().toPoint();
  }
};

TEST_F(BackgroundToolTest, FrameIsDraggedByItsInsideAndResizedByACornerKeepingItsProportions) {
  ASSERT_EQ(Active().State(), stBkg);
  fakes.view.zoom = 2;
  const QRectF placed = Frame();
  const QPoint middle = ToView(placed.center());
  Drag(middle, middle + QPoint(100, 40));
  EXPECT_EQ(Frame(), placed.translated(50, 20)) << "view pixels at zoom 2";
  EXPECT_EQ(doc.Background().Picture->Location, doc.Background().Frames[0].Location) << "the picture follows";

  const QRectF moved = Frame();
  Press(ToView(moved.bottomRight()) + QPoint(-4, 5));  // within the corner's reach
  Move(ToView(moved.bottomRight()) + QPoint(76, 5), Qt::LeftButton);
  Release(QPoint());
  EXPECT_EQ(Frame().topLeft(), moved.topLeft());
  EXPECT_NEAR(Frame().width(), 440, 0.01);
  EXPECT_NEAR(Frame().height(), 330, 0.01);

  Press(ToView(QPointF(Frame().topLeft())) + QPoint(-1, -1));
  Move(ToView(QPointF(Frame().bottomRight())), Qt::LeftButton);
  EXPECT_NEAR(Frame().width(), TRubberBandFrame::kMinSize * 440 / 330, 0.01) << "never below the least size";
  EXPECT_NEAR(Frame().height(), TRubberBandFrame::kMinSize, 0.01);
  Release(QPoint());

  Move(middle + QPoint(300, 300));  // no button held
  EXPECT_NEAR(Frame().height(), TRubberBandFrame::kMinSize, 0.01);
  EXPECT_EQ(Mode(), stBkg);
  EXPECT_EQ(UndoSteps(), 0) << "placed for good only when the placing ends";
}

TEST_F(BackgroundToolTest, APressOutsideTheFrameEndsThePlacingAndActsAsOneOfTheDefaultTool) {
  TGraphicRoom& room = AddRectRoom(doc, QRect(500, 500, 60, 60));
  const QPoint inside = ToView(Frame().center());
  Click(inside, Qt::RightButton);
  EXPECT_EQ(Mode(), stBkg) << "another button on the frame does nothing";
  EXPECT_TRUE(host.editMenus.empty());
  Drag(inside, inside + QPoint(30, 0));
  ASSERT_EQ(UndoSteps(), 0);

  const QPoint onRoom = ToView(QPointF(530, 530));
  ASSERT_FALSE(Frame().contains(QPointF(530, 530)));
  Press(onRoom);
  EXPECT_EQ(Mode(), stDraw);
  EXPECT_EQ(Active().State(), stDraw);
  EXPECT_TRUE(room.Selected()) << "the press selected what lies under it";
  EXPECT_EQ(UndoSteps(), 1) << "the new placement is one undo step";
  EXPECT_FLOAT_EQ(doc.GetActiveFloorObj().Location.Left, doc.Background().Picture->Location.Left);
  Release(onRoom);

  doc.startEditRBLayer();
  Click(ToView(QPointF(3000, 2000)), Qt::RightButton);
  EXPECT_EQ(Mode(), stDraw);
  EXPECT_EQ(host.editMenus.size(), 1u) << "the right button outside opens the edit menu";
  EXPECT_EQ(UndoSteps(), 1) << "nothing moved: no change";
}

}  // namespace
}  // namespace qx::test
