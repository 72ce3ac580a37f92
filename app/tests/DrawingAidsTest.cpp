// The drawing aids of the main window: the cursor's position in metres, "Привязка к
// помещениям" through the real mouse, "Показать весь план", and the view a project opens in.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>

#include "app/DrawingAids.h"
#include "app/MainWindow.h"
#include "app/PlanScen.h"
#include "app/tests/AppTestSupport.h"
#include "plan/GraphicQX.h"
#include "settings/GlobalState.h"
#include "testsupport/plan/PlanFakes.h"

namespace qx::test {
namespace {

// The event goes straight to the viewport through sendEvent, which returns once it is handled, so
// a test may check the result on its next line. Just a press reports a button as held; moves and
// releases report none, so a move sent here counts as hovering, not as dragging.
void SendMouse(QWidget* viewport, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::NoButton) {
  QMouseEvent event(type, pos, viewport->mapToGlobal(pos), button,
                    type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::MouseButtons(), {});
  QApplication::sendEvent(viewport, &event);
}

// The move to the same point comes before the press, so whatever follows the cursor already knows
// the position when the button goes down.
void ClickAt(QWidget* viewport, QPoint pos) {
  SendMouse(viewport, QEvent::MouseMove, pos);
  SendMouse(viewport, QEvent::MouseButtonPress, pos, Qt::LeftButton);
  SendMouse(viewport, QEvent::MouseButtonRelease, pos, Qt::LeftButton);
}

TEST(DrawingAids, CursorPositionIsInMetresWithTheLocalesSeparatorOrSaysThereIsNoScale) {
  // A default-constructed QLocale copies the current default. That default belongs to the whole
  // process, so it is put back at the end, or later tests would format numbers the Russian way.
  // The EXPECT macros don't leave the function, so the restoring line is reached even when a check
  // fails.
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::Russian));
  // The second argument is metres per pixel: 150 * 0.05 = 7.5 and 41 * 0.05 = 2.05, both written
  // with two decimals and the locale's comma.
  EXPECT_EQ(CursorPositionText(QPoint(150, 41), 0.05), QStringLiteral(" X: 7,50 м  Y: 2,05 м"));
  EXPECT_EQ(CursorPositionText(QPoint(0, 0), 0.05), QStringLiteral(" X: 0,00 м  Y: 0,00 м"));
  // A scale of 0 means that none was set, so the text says so instead of showing zeros.
  EXPECT_EQ(CursorPositionText(QPoint(150, 41), 0), QStringLiteral(" X, Y: масштаб не задан"));
  QLocale::setDefault(before);
}

TEST(DrawingAids, TheFitZoomLeavesTheMarginAndStaysWithinTheViewsLimits) {
  // The margin takes 40 pixels from each dimension: 500 / 1000 = 0.5 across and 500 / 500 = 1
  // down. The smaller ratio is taken so that both dimensions fit.
  EXPECT_DOUBLE_EQ(ZoomToFit(QSize(1000, 500), QSize(540, 540)), 0.5);  // the width decides
  EXPECT_DOUBLE_EQ(ZoomToFit(QSize(100, 400), QSize(540, 840)), 2);     // no closer than zoom 2
  // The width alone would ask for 500 / 100000 = 0.005, which is raised to the lowest zoom, 0.05.
  EXPECT_DOUBLE_EQ(ZoomToFit(QSize(100000, 10), QSize(540, 540)), 0.05);
}

TEST_F(MainWindowTest, TheStatusBarFollowsTheCursorInMetresOnTheActiveFloorsScale) {
  Tf_main& w = StartSized();
  QWidget* view = w.Scen().viewport();
  // Sent before the plan has a scale, so the text can't give metres yet.
  SendMouse(view, QEvent::MouseMove, QPoint(150, 60));
  EXPECT_EQ(w.CursorPositionShown(), QStringLiteral(" X, Y: масштаб не задан"));
  SetTwentyPixelsPerMetre(w.Plan().Scale());
  w.Scen().SetZoom(2);
  w.Scen().horizontalScrollBar()->setValue(100);
  w.Scen().verticalScrollBar()->setValue(0);
  // The text is checked after a fresh move, on the new view. The scroll bars count zoomed pixels,
  // so the canvas point is ((150 + 100) / 2, (60 + 0) / 2) = (125, 30), which is 6.25 m and 1.5 m.
  SendMouse(view, QEvent::MouseMove, QPoint(150, 60));
  // Canvas (125, 30) at 20 pixels per metre.
  EXPECT_EQ(w.CursorPositionShown(), CursorPositionText(QPoint(125, 30), 0.05));
  // Leaving the viewport must clear the position, or the status bar would go on showing a point
  // the mouse is no longer at.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(view, &leave);
  EXPECT_EQ(w.CursorPositionShown(), QString());
  EXPECT_EQ(w.StatusPanelTexts().size(), 5) << "the document's five panels stay as they were";
}

TEST_F(MainWindowTest, SnappingIsOffAtFirstRememberedAndPutsTheMousesCornersOnTheRoomBeside) {
  Tf_main& w = StartSized();
  QAction* snap = w.Action(QStringLiteral("tbxiSnapToRooms"));
  ASSERT_NE(snap, nullptr);
  EXPECT_TRUE(snap->isCheckable());
  EXPECT_FALSE(snap->isChecked());
  // The rectangles here are built from two corner points because QRect counts its last pixel as
  // inside: the corner (200, 200) stays (200, 200), as in the bounding rectangle of a room's
  // outline.
  AddRectRoom(w.Plan(), QRect(QPoint(100, 100), QPoint(200, 200)));
  w.Plan().SetNeedSave(true);  // an undo step of its own: undoing a drawn room keeps it
  QWidget* view = w.Scen().viewport();
  // Draws one room through the toolbar commands and real clicks and returns its bounding
  // rectangle. If nothing were stored, back() would be the room added above and the comparison
  // would fail.
  const auto drawRoom = [&](QPoint from, QPoint to) {
    w.Action(QStringLiteral("TBAddRoom"))->trigger();
    ClickAt(view, from);
    ClickAt(view, to);
    w.Action(QStringLiteral("TBnonoper"))->trigger();
    return w.Plan().Rooms.back()->Bounds.boundingRect();
  };
  // The first corner is 3 pixels from the wall at x = 200, closer than the points that snap
  // further down, so this shows that nothing is pulled while the option is off.
  EXPECT_EQ(drawRoom(QPoint(203, 102), QPoint(300, 150)), QRect(QPoint(203, 102), QPoint(300, 150)))
      << "clicks land where they always did";
  // Takes the drawn room away again, so that the next one has only the first room to snap to.
  w.Undo();

  snap->trigger();
  EXPECT_TRUE(w.GState().SnapToRooms());
  // (104, 205) lies 4 and 5 pixels from the corner (100, 200), so both coordinates move. (196,
  // 300) keeps its x, although 196 is near the wall's 200, because the point is 100 pixels below
  // the room.
  EXPECT_EQ(drawRoom(QPoint(104, 205), QPoint(196, 300)), QRect(QPoint(100, 200), QPoint(196, 300)))
      << "the first corner onto the room's corner, the second out of reach";
  w.Undo();
  // No corner is near x = 150, so just y moves, from 206 to 200, and x stays where the mouse was.
  EXPECT_EQ(drawRoom(QPoint(150, 206), QPoint(250, 300)), QRect(QPoint(150, 200), QPoint(250, 300)))
      << "onto the room's wall";

  // The choice has to outlive the window. From here on the test uses the new window, not `w`.
  CloseWindow();
  Tf_main& again = Start();
  EXPECT_TRUE(again.Action(QStringLiteral("tbxiSnapToRooms"))->isChecked());
}

TEST_F(MainWindowTest, ShowWholePlanFitsTheActiveFloorsRoomsAndAnOpenedProjectStartsAtTheTopLeft) {
  Tf_main& w = StartSized();
  QStringList view;
  for (QAction* item : w.menuBar()->actions().at(1)->menu()->actions()) view << item->objectName();
  EXPECT_TRUE(view.endsWith(QStringLiteral("tbxiShowWholePlan"))) << view.join(' ').toStdString();

  w.Plan().SetFloorCount(2);
  AddRectRoom(w.Plan(), QRect(QPoint(2000, 1500), QPoint(3000, 2200)));
  AddRectRoom(w.Plan(), QRect(QPoint(2400, 1400), QPoint(2500, 1450)));
  AddRectRoom(w.Plan(), QRect(QPoint(0, 0), QPoint(50, 50)), 1);  // not on this floor
  w.Action(QStringLiteral("tbxiShowWholePlan"))->trigger();
  // The two rooms of the active floor together span x 2000 to 3000 and y 1400 to 2200, ends
  // included, hence 1001 by 801. Counting the other floor's room would stretch this area back to
  // (0, 0).
  const QRectF shown = w.Scen().CanvasToControl(QRectF(QPoint(2000, 1400), QSize(1001, 801)));
  const QRect viewport = w.Scen().viewport()->rect();
  EXPECT_TRUE(QRectF(viewport).contains(shown)) << "every room of the floor in sight";
  EXPECT_LT(w.Scen().Zoom(), 1);
  // The dimension that decides the zoom keeps one margin on each side, so the smaller slack is
  // twice kFitMargin; the other dimension may have more. The tolerance leaves room for scroll bars
  // that hold whole pixels.
  const double slackX = viewport.width() - shown.width(), slackY = viewport.height() - shown.height();
  EXPECT_NEAR(std::min(slackX, slackY), 2 * kFitMargin, 2) << "as large as the margin lets it be";
  EXPECT_NEAR(shown.center().x(), QRectF(viewport).center().x(), 2);

  const QString project = MakeProject(QStringLiteral("other.qxt"));
  // Clears the mark left by the edits, so that opening the project doesn't meet unsaved changes.
  w.Plan().SetNeedSave(false);
  prompts.openNames.push_back(project);
  w.Project().Open(0);
  // The fitted zoom and scroll belonged to the previous plan and must not carry over to the opened
  // one.
  EXPECT_EQ(w.Scen().Zoom(), 1);
  EXPECT_EQ(w.Scen().horizontalScrollBar()->value(), 0);
  EXPECT_EQ(w.Scen().verticalScrollBar()->value(), 0);

  w.Action(QStringLiteral("tbxiShowWholePlan"))->trigger();  // its two small rooms: closer
  EXPECT_GT(w.Scen().Zoom(), 1);
  EXPECT_LE(w.Scen().Zoom(), 2);
  w.Project().New();
  EXPECT_EQ(w.Scen().Zoom(), 1);
  // A zoom that neither a new project nor a fit at the limit would give, so an untouched view can
  // be told from a reset one.
  w.Scen().SetZoom(1.5);
  w.Action(QStringLiteral("tbxiShowWholePlan"))->trigger();
  EXPECT_EQ(w.Scen().Zoom(), 1.5) << "a floor without rooms leaves the view alone";
}

}  // namespace
}  // namespace qx::test
