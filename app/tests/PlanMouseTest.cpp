// The plan view under synthetic mouse events on the real main window: each case drives the
// view like a user and checks what the document holds afterwards.

#include <QCheckBox>
#include <QMenu>
#include <QTest>

#include "app/CommandIds.h"
#include "app/PlanMouse.h"
#include "app/PlanScen.h"
#include "app/tests/AppTestSupport.h"
#include "plan/UndoRendo.h"
#include "settings/GlobalState.h"

namespace qx::test {
namespace {

class PlanMouseTest : public MainWindowTest {
 protected:
  Tf_main& StartPlan(const QString& project = QString()) { return StartSized(project, QSize(1000, 800)); }
  QWidget* View() const { return window->Scen().viewport(); }
  TGraphicQX& Plan() const { return window->Plan(); }
  void Mode(const char* command) { window->Action(QString::fromLatin1(command))->trigger(); }

  void Click(QPoint pos, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {}) {
    QTest::mousePress(View(), button, mods, pos);
    QTest::mouseRelease(View(), button, mods, pos);
  }
  // A move with the buttons now held (QTest keeps track of presses and releases).
  void Move(QPoint pos, Qt::KeyboardModifiers mods = {}) {
    QMouseEvent event(QEvent::MouseMove, pos, View()->mapToGlobal(pos), Qt::NoButton,
                      QTestPrivate::qtestMouseButtons, mods);
    QApplication::sendEvent(View(), &event);
  }
  void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = {}) {
    QTest::mousePress(View(), Qt::LeftButton, mods, from);
    Move(to, mods);
    QTest::mouseRelease(View(), Qt::LeftButton, mods, to);
  }
  void DoubleClick(QPoint pos) {
    Move(pos);
    QTest::mousePress(View(), Qt::LeftButton, {}, pos);
    QTest::mouseRelease(View(), Qt::LeftButton, {}, pos);
    QTest::mouseDClick(View(), Qt::LeftButton, {}, pos);
    QTest::mouseRelease(View(), Qt::LeftButton, {}, pos);
  }
  void Wheel(int delta) {
    QWheelEvent event(QPointF(window->Mouse().MouseCurrPos),
                      View()->mapToGlobal(QPointF(window->Mouse().MouseCurrPos)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(View(), &event);
  }
};

TEST_F(PlanMouseTest, RectangularRoomTakesTwoPressesWithAPreviewAndIsOneUndoStep) {
  StartPlan();
  Mode("TBAddRoom");
  QTest::mousePress(View(), Qt::LeftButton, {}, QPoint(100, 120));
  QTest::mouseRelease(View(), Qt::LeftButton, {}, QPoint(100, 120));
  Move(QPoint(260, 200));
  ASSERT_TRUE(Plan().Drawing().EditRoom);
  EXPECT_EQ(Plan().Drawing().EditRoom->Bounds, RectOutline(100, 120, 260, 200));
  Click(QPoint(300, 250));
  ASSERT_EQ(Plan().Rooms.size(), 1u);
  EXPECT_EQ(Plan().Rooms[0]->Bounds, RectOutline(100, 120, 300, 250));
  EXPECT_EQ(Plan().state(), stAddNewRoomRect);  // the next room may follow at once
  EXPECT_EQ(Plan().Drawing().EditRoom->AddPointNum(), 0);
  EXPECT_TRUE(Plan().NeedSave());

  window->Action(QStringLiteral("NUndo"))->trigger();
  EXPECT_TRUE(Plan().Rooms.empty());
  window->Action(QStringLiteral("NRendo"))->trigger();
  ASSERT_EQ(Plan().Rooms.size(), 1u);
  EXPECT_EQ(Plan().Rooms[0]->Bounds, RectOutline(100, 120, 300, 250));
}

TEST_F(PlanMouseTest, PolygonEndsWithTheRightButtonAndItsTrailingPointCountsInTheSizeCheck) {
  StartPlan();
  Mode(cmd::kDrawPolygonRoom);
  // Three presses on one line: only the point following the mouse gives the outline an area.
  for (QPoint p : {QPoint(100, 100), QPoint(200, 100), QPoint(300, 100)}) Click(p);
  Move(QPoint(200, 100));
  Click(QPoint(200, 100), Qt::RightButton);
  EXPECT_EQ(prompts.informed,
            QStringList{QStringLiteral("Очень маленький размер комнаты. Комната не создана.")});
  EXPECT_TRUE(Plan().Rooms.empty());
  EXPECT_EQ(Plan().Drawing().EditRoom->AddPointNum(), 3);  // kept: the polygon may go on

  Move(QPoint(200, 300));
  Click(QPoint(200, 300), Qt::RightButton);
  ASSERT_EQ(Plan().Rooms.size(), 1u);
  EXPECT_EQ(Plan().Rooms[0]->Bounds, QPolygon({QPoint(100, 100), QPoint(200, 100), QPoint(300, 100)}));
  EXPECT_EQ(Plan().state(), stAddNewRoom);
  EXPECT_EQ(prompts.informed.size(), 1);
}

TEST_F(PlanMouseTest, ZeroWidthRectangleIsRefusedAndTheNextPressSetsANewCorner) {
  StartPlan();
  Mode("TBAddRoom");
  Click(QPoint(100, 100));
  Click(QPoint(100, 300));
  EXPECT_EQ(prompts.informed,
            QStringList{QStringLiteral("Очень маленький размер комнаты. Комната не создана.")});
  EXPECT_TRUE(Plan().Rooms.empty());
  EXPECT_FALSE(Plan().NeedSave());
  Click(QPoint(250, 300));
  ASSERT_EQ(Plan().Rooms.size(), 1u);
  EXPECT_EQ(Plan().Rooms[0]->Bounds, RectOutline(100, 100, 250, 300));

  // The openings say it in their own words.
  Mode("TBAddWindow");
  Click(QPoint(400, 100));
  Click(QPoint(400, 150));
  Mode("TBAddDoor");
  Click(QPoint(400, 100));
  Click(QPoint(400, 100));
  EXPECT_EQ(prompts.informed.mid(1),
            (QStringList{QStringLiteral("Очень маленький размер окна. Окно не создано."),
                         QStringLiteral("Очень маленький размер двери. Дверь не создана.")}));
  EXPECT_TRUE(Plan().Doors.empty());
}

TEST_F(PlanMouseTest, FourPointDoorEndsByItselfAndTheNextDoorStarts) {
  StartPlan();
  Mode(cmd::kDrawPolygonDoor);
  Click(QPoint(100, 100));
  Click(QPoint(130, 102));
  Move(QPoint(131, 110));
  EXPECT_EQ(Plan().Drawing().EditDoor->Bounds.last(), QPoint(131, 110));
  Click(QPoint(131, 110));
  EXPECT_TRUE(Plan().Doors.empty());
  Click(QPoint(99, 108));
  ASSERT_EQ(Plan().Doors.size(), 1u);
  EXPECT_EQ(Plan().Doors[0]->Bounds,
            QPolygon({QPoint(100, 100), QPoint(130, 102), QPoint(131, 110), QPoint(99, 108)}));
  EXPECT_EQ(Plan().Doors[0]->ProemType, ptDoor);
  EXPECT_EQ(Plan().state(), stAddNewDoor);
  EXPECT_EQ(Plan().Drawing().EditDoor->AddPointNum(), 0);
}

TEST_F(PlanMouseTest, CalculationPointsOnlyInsideRoomsAndAWarningInRoomsOfSeveralFloors) {
  StartPlan(MakeProject(QStringLiteral("p.qxt"), 2, 2));
  Plan().Rooms[1]->activeFloorCount = 2;
  Mode("TBAddCalcPoint");
  Click(QPoint(700, 600));
  EXPECT_EQ(Plan().CalcPointCount(), 0);
  EXPECT_FALSE(Plan().NeedSave());
  EXPECT_TRUE(prompts.asked.empty());
  EXPECT_TRUE(prompts.informed.empty());

  Click(QPoint(150, 150));
  EXPECT_EQ(Plan().Rooms[0]->CalcPointList().Count(), 1);
  EXPECT_TRUE(prompts.asked.empty());
  prompts.answers.push_back(QMessageBox::Ok);
  Click(QPoint(400, 150));
  EXPECT_EQ(Plan().Rooms[1]->CalcPointList().Count(), 1);
  ASSERT_EQ(prompts.asked.size(), 1u);
  EXPECT_EQ(prompts.asked[0].caption, QStringLiteral("Установка расчетной точки"));
  EXPECT_EQ(prompts.asked[0].icon, QMessageBox::Warning);
  EXPECT_EQ(prompts.asked[0].text,
            QStringLiteral("Внимание! Высота рабочей зоны в расчетной точке принимается равной "
                           "относительного нулевого уровня помещения."));
}

TEST_F(PlanMouseTest, RubberBandSelectsOnlyWhatItCatchesOrAddsToTheSelectionWithCtrl) {
  StartPlan(MakeProject(QStringLiteral("p.qxt"), 2));
  Click(QPoint(150, 150));
  ASSERT_TRUE(Plan().Rooms[0]->Selected());

  QTest::mousePress(View(), Qt::LeftButton, {}, QPoint(600, 300));
  Move(QPoint(310, 90));
  EXPECT_EQ(window->Scen().SelectionFrame(), QRect(QPoint(310, 90), QPoint(600, 300)));
  EXPECT_FALSE(Plan().Rooms[0]->Selected());
  EXPECT_TRUE(Plan().Rooms[1]->Selected());
  QTest::mouseRelease(View(), Qt::LeftButton, {}, QPoint(310, 90));
  EXPECT_TRUE(window->Scen().SelectionFrame().isEmpty());

  Click(QPoint(150, 150));
  Drag(QPoint(600, 300), QPoint(310, 90), Qt::ControlModifier);
  EXPECT_TRUE(Plan().Rooms[0]->Selected());
  EXPECT_TRUE(Plan().Rooms[1]->Selected());

  // A click on empty space clears the selection.
  Click(QPoint(900, 700));
  EXPECT_FALSE(Plan().Rooms[0]->Selected());
  EXPECT_FALSE(Plan().Rooms[1]->Selected());
}

TEST_F(PlanMouseTest, DraggingMovesTheSelectionWithItsPointsAsOneUndoStep) {
  StartPlan(MakeProject(QStringLiteral("p.qxt"), 2, 1, 1));
  Mode("TBXMove");
  const QPolygon before = Plan().Rooms[0]->Bounds;
  const QPoint pointBefore = Plan().Rooms[0]->CalcPointList()[0]->Pos();
  QTest::mousePress(View(), Qt::LeftButton, {}, QPoint(200, 200));
  Move(QPoint(210, 205));
  Move(QPoint(220, 210));
  QTest::mouseRelease(View(), Qt::LeftButton, {}, QPoint(220, 210));
  EXPECT_EQ(Plan().Rooms[0]->Bounds, before.translated(20, 10));
  EXPECT_EQ(Plan().Rooms[0]->CalcPointList()[0]->Pos(), pointBefore + QPoint(20, 10));
  EXPECT_EQ(Plan().Rooms[1]->Bounds, RectOutline(320, 100, 519, 249));
  EXPECT_TRUE(Plan().NeedSave());
  EXPECT_EQ(Plan().UndoRendo().Position(), 2);

  window->Undo();
  EXPECT_EQ(Plan().Rooms[0]->Bounds, before);
  EXPECT_EQ(Plan().Rooms[0]->CalcPointList()[0]->Pos(), pointBefore);

  // A press on empty space clears the selection: dragging from there moves nothing, and a
  // click that moved nothing is no change.
  Drag(QPoint(900, 700), QPoint(950, 720));
  EXPECT_EQ(Plan().Rooms[0]->Bounds, before);
  EXPECT_EQ(Plan().UndoRendo().Position(), 1);
}

TEST_F(PlanMouseTest, OnePixelStepsAtAZoomAboveTwoMoveNothing) {
  StartPlan(MakeProject(QStringLiteral("p.qxt"), 1));
  for (int i = 0; i < 8; ++i) window->Action(cmd::kZoomIn)->trigger();
  ASSERT_NEAR(window->Scen().Zoom(), 2.1436, 1e-3);
  window->Scen().CentreOn(QPoint(200, 175));
  const QPoint onRoom = window->Scen().CanvasToControl(QRectF(200, 175, 0, 0)).topLeft().toPoint();
  Mode("TBXMove");
  const QPolygon before = Plan().Rooms[0]->Bounds;
  QTest::mousePress(View(), Qt::LeftButton, {}, onRoom);
  ASSERT_TRUE(Plan().Rooms[0]->Selected());
  for (int i = 1; i <= 5; ++i) Move(onRoom + QPoint(i, i));
  QTest::mouseRelease(View(), Qt::LeftButton, {}, onRoom + QPoint(5, 5));
  EXPECT_EQ(Plan().Rooms[0]->Bounds, before);
  EXPECT_FALSE(Plan().NeedSave());

  // A step of three view pixels is 1.4 canvas pixels: one pixel.
  Drag(onRoom, onRoom + QPoint(3, 0));
  EXPECT_EQ(Plan().Rooms[0]->Bounds, before.translated(1, 0));
}

TEST_F(PlanMouseTest, WheelZoomStopsAtItsLimitsKeepsThePointUnderTheMouseWhenAskedAndTheMiddleButtonPans) {
  StartPlan();
  TPlanScen& scen = window->Scen();
  struct Case {
    double start;
    int delta;
    bool invert;
    double first;
  };
  for (const Case& c : {Case{1.98, 120, false, 1.98 * 1.05}, Case{0.31, -120, false, 0.31 * 0.95},
                        Case{1.98, -120, true, 1.98 * 1.05}}) {
    window->GState().SetInvertMouseWheel(c.invert);
    scen.SetZoom(c.start);
    Move(QPoint(300, 200));
    Wheel(c.delta);
    EXPECT_DOUBLE_EQ(scen.Zoom(), c.first);
    Wheel(c.delta);
    EXPECT_DOUBLE_EQ(scen.Zoom(), c.first) << "past the limit the wheel does nothing";
  }
  window->GState().SetInvertMouseWheel(false);

  for (bool toMouse : {true, false}) {
    SCOPED_TRACE(toMouse);
    window->GState().SetZoomToMouse(toMouse);
    scen.SetZoom(1);
    scen.CentreOn(QPoint(1500, 1200));
    const QPoint mouse(150, 120);
    Move(mouse);
    const QPoint underMouse = scen.ControlToCanvas(mouse);
    const QPoint centre = scen.VisibleCentre();
    for (int i = 0; i < 4; ++i) Wheel(120);
    EXPECT_NEAR(scen.Zoom(), std::pow(1.05, 4), 1e-9);
    if (toMouse) {
      EXPECT_NEAR(scen.ControlToCanvas(mouse).x(), underMouse.x(), 2);
      EXPECT_NEAR(scen.ControlToCanvas(mouse).y(), underMouse.y(), 2);
    } else {
      EXPECT_NEAR(scen.VisibleCentre().x(), centre.x(), 2);
      EXPECT_NEAR(scen.VisibleCentre().y(), centre.y(), 2);
      EXPECT_GT(std::abs(scen.ControlToCanvas(mouse).x() - underMouse.x()), 10);
    }
  }

  // The middle button drags the plan along with the mouse.
  scen.SetZoom(1);
  scen.CentreOn(QPoint(1500, 1200));
  const QPoint before = scen.VisibleCentre();
  Move(QPoint(500, 400));
  QTest::mousePress(View(), Qt::MiddleButton, {}, QPoint(500, 400));
  Move(QPoint(450, 380));
  QTest::mouseRelease(View(), Qt::MiddleButton, {}, QPoint(450, 380));
  EXPECT_EQ(scen.VisibleCentre(), before + QPoint(50, 20));
}

TEST_F(PlanMouseTest, ScaleFromTwoClicksAndALengthOrClearedByCancel) {
  StartPlan(MakeProject(QStringLiteral("p.qxt"), 1));
  Plan().Rooms[0]->SetS(40);
  Mode("TBSetScale");
  Click(QPoint(100, 100));
  Move(QPoint(300, 300));
  EXPECT_EQ(Plan().Scale().Point2, QPoint(300, 300));
  QString caption;
  auto shown = OnNextModal([&](QDialog& dialog) {
    caption = dialog.windowTitle();
    SetField(dialog, "EditLength", QStringLiteral("5 м"));  // refused: the dialog stays
    Press(dialog, "btnAccept");
    SetField(dialog, "EditLength", QStringLiteral("5"));
    Press(dialog, "btnAccept");
  });
  Click(QPoint(400, 500));
  ASSERT_TRUE(*shown);
  EXPECT_EQ(caption, QStringLiteral("Установка масштаба"));
  EXPECT_EQ(prompts.informed.size(), 1);
  EXPECT_DOUBLE_EQ(Plan().Scale().Scale, 5.0 / 500);
  EXPECT_EQ(Plan().state(), stDraw);
  EXPECT_TRUE(Plan().Rooms[0]->AutoS());
  EXPECT_EQ(window->StatusPanelTexts().value(0),
            QStringLiteral(" Масштаб: 0.01 м/пикс").replace('.', QLocale().decimalPoint()));
  window->Undo();
  EXPECT_EQ(Plan().Scale().Scale, 0);

  // With a scale set, entering the mode asks at once; cancelling clears the scale and waits
  // for two new points.
  window->Redo();
  auto cancelled = OnNextModal([](QDialog& dialog) { Press(dialog, "btnCancel"); });
  Mode("TBSetScale");
  ASSERT_TRUE(*cancelled);
  EXPECT_EQ(Plan().Scale().Scale, 0);
  EXPECT_FALSE(Plan().Scale().inSet);
  EXPECT_FALSE(Plan().Scale().inPoint1);
  EXPECT_EQ(Plan().state(), stSetScale);
}

TEST_F(PlanMouseTest, DoubleClickOpensTheDialogOfTheSmallerObjectAndItsChangeIsOneUndoStep) {
  StartPlan(MakeProject(QStringLiteral("p.qxt"), 1));
  AddRectDoor(Plan(), QRect(180, 240, 40, 20));  // across the lower wall of the room
  Plan().Scale().Scale = 0.05;
  Plan().ReDraw();
  Plan().SetNeedSave(false);  // the door and the scale are where undo starts
  QString caption;
  auto shown = OnNextModal([&](QDialog& dialog) {
    caption = dialog.windowTitle();
    SetField(dialog, "EditHeight", QStringLiteral("2,25"));
    SetField(dialog, "Edit_tz", QStringLiteral("30"));
    Press(dialog, "btnAccept");
  });
  DoubleClick(QPoint(200, 245));
  ASSERT_TRUE(*shown);
  EXPECT_EQ(caption, QStringLiteral("Параметры дверного проема"));
  EXPECT_DOUBLE_EQ(Plan().Doors[0]->Height, 2.25);
  EXPECT_DOUBLE_EQ(Plan().Doors[0]->tz, 30);
  EXPECT_TRUE(Plan().NeedSave());
  window->Undo();
  EXPECT_DOUBLE_EQ(Plan().Doors[0]->Height, 2);

  // Inside the room away from the door: the room dialog.
  shown = OnNextModal([&](QDialog& dialog) {
    caption = dialog.windowTitle();
    SetField(dialog, "EditName", QStringLiteral("Холл"));
    dialog.findChild<QCheckBox*>(QStringLiteral("CBFireRoom"))->setChecked(true);
    Press(dialog, "btnAccept");
  });
  DoubleClick(QPoint(150, 150));
  ASSERT_TRUE(*shown);
  EXPECT_EQ(caption, QStringLiteral("Параметры помещения"));
  EXPECT_EQ(Plan().Rooms[0]->GetName(), QStringLiteral("Холл"));
  EXPECT_EQ(Plan().FireRoom(), 0);
  window->Undo();
  EXPECT_EQ(Plan().FireRoom(), -1);
  EXPECT_EQ(Plan().Rooms[0]->GetName(), QStringLiteral("Комната 1"));
}

TEST_F(PlanMouseTest, BackgroundFrameIsDraggedAndResizedAndAClickOutsideEndsItsEditing) {
  StartPlan();
  const QString picture = Path(QStringLiteral("plan.png"));
  QImage image(400, 300, QImage::Format_RGB32);
  image.fill(Qt::gray);
  ASSERT_TRUE(image.save(picture));
  prompts.openNames.push_back(picture);
  Mode("TBLoadShem");
  Plan().SetNeedSave(false);
  Mode(cmd::kEditBackgroundPlace);
  ASSERT_EQ(Plan().state(), stBkg);
  const TFloatRect placed = Plan().GetActiveFloorObj().Location;
  auto toView = [&](float x, float y) {
    return window->Scen().CanvasToControl(QRectF(x, y, 0, 0)).topLeft().toPoint();
  };

  const QPoint middle = toView((placed.Left + placed.Right) / 2, (placed.Top + placed.Bottom) / 2);
  Drag(middle, middle + QPoint(50, 20));
  const TFloatRect moved = Plan().Background().Picture->Location;
  EXPECT_FLOAT_EQ(moved.Left, placed.Left + 50);
  EXPECT_FLOAT_EQ(moved.Bottom, placed.Bottom + 20);
  EXPECT_EQ(Plan().state(), stBkg);

  // The lower right handle: the upper left corner stays and the proportions are kept.
  const QPoint handle = toView(moved.Right, moved.Bottom);
  Drag(handle, handle + QPoint(40, 0));
  const TFloatRect resized = Plan().Background().Picture->Location;
  EXPECT_FLOAT_EQ(resized.Left, moved.Left);
  EXPECT_FLOAT_EQ(resized.Top, moved.Top);
  EXPECT_NEAR(resized.Right - resized.Left, 440, 0.01);
  EXPECT_NEAR(resized.Bottom - resized.Top, 330, 0.01);
  EXPECT_TRUE(Plan().GetActiveFloorObj().Location == placed) << "placed for good only when the editing ends";

  Click(toView(resized.Right + 30, resized.Bottom + 30));
  EXPECT_EQ(Plan().state(), stDraw);
  EXPECT_TRUE(Plan().GetActiveFloorObj().Location == resized);
  EXPECT_TRUE(window->Action(QStringLiteral("TBnonoper"))->isChecked());
  EXPECT_TRUE(Plan().NeedSave());
  window->Undo();
  EXPECT_TRUE(Plan().Background().Picture->Location == placed);
}

TEST_F(PlanMouseTest, RightButtonSelectsAndOpensTheEditMenuOnlyWhereNothingIsDrawn) {
  StartPlan(MakeProject(QStringLiteral("p.qxt"), 2));
  QMenu* edit = window->EditMenu();
  Click(QPoint(150, 150), Qt::RightButton);
  EXPECT_TRUE(Plan().Rooms[0]->Selected());
  EXPECT_TRUE(edit->isVisible());
  edit->hide();

  Mode("TBAddRoom");
  Click(QPoint(150, 150), Qt::RightButton);
  EXPECT_FALSE(edit->isVisible());
}

}  // namespace
}  // namespace qx::test
