// The "Операции" commands: the eight exclusive mode buttons, their variants and the settings
// names they are registered under.

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "app/CommandIds.h"
#include "app/tests/AppTestSupport.h"

namespace qx::test {
namespace {

TEST_F(MainWindowTest, ModeCommandsSetTheDocumentStateAndPressOnlyTheirButton) {
  Tf_main& w = Start();
  const QStringList modeButtons = {QStringLiteral("TBnonoper"),      QStringLiteral("TBXMove"),
                                   QStringLiteral("TBAddRoom"),      QStringLiteral("TBAddDoor"),
                                   QStringLiteral("TBAddWindow"),    QStringLiteral("TBLoadShem"),
                                   QStringLiteral("TBAddCalcPoint"), QStringLiteral("TBSetScale")};
  struct Case {
    const char* command;
    TState state;
    const char* pressed;
  };
  const Case cases[] = {
      {"TBXMove", stEditPosition, "TBXMove"},
      {"TBAddRoom", stAddNewRoomRect, "TBAddRoom"},
      {cmd::kDrawPolygonRoom, stAddNewRoom, "TBAddRoom"},
      {cmd::kDrawRectRoom, stAddNewRoomRect, "TBAddRoom"},
      {"TBAddDoor", stAddNewDoorRect, "TBAddDoor"},
      {cmd::kDrawPolygonDoor, stAddNewDoor, "TBAddDoor"},
      {cmd::kDrawRectDoor, stAddNewDoorRect, "TBAddDoor"},
      {"TBAddWindow", stAddNewWindowRect, "TBAddWindow"},
      {cmd::kDrawPolygonWindow, stAddNewWindow, "TBAddWindow"},
      {cmd::kDrawRectWindow, stAddNewWindowRect, "TBAddWindow"},
      {"TBAddCalcPoint", stAddNewCalcPoint, "TBAddCalcPoint"},
      {"TBSetScale", stSetScale, "TBSetScale"},
      {"TBnonoper", stDraw, "TBnonoper"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    w.Action(QString::fromLatin1(c.command))->trigger();
    EXPECT_EQ(w.Plan().state(), c.state);
    for (const QString& button : modeButtons)
      EXPECT_EQ(w.Action(button)->isChecked(), button == QLatin1String(c.pressed)) << button.toStdString();
  }

  // A pressed mode button clicked again releases it: back to no operation.
  for (const char* toggle : {"TBAddRoom", "TBXMove", "TBAddCalcPoint", "TBSetScale"}) {
    SCOPED_TRACE(toggle);
    QAction* action = w.Action(QString::fromLatin1(toggle));
    action->trigger();
    ASSERT_NE(w.Plan().state(), stDraw);
    action->trigger();
    EXPECT_EQ(w.Plan().state(), stDraw);
    EXPECT_TRUE(w.Action(QStringLiteral("TBnonoper"))->isChecked());
  }
  // The room variants always turn their mode on, also from the same mode.
  w.Action(cmd::kDrawPolygonRoom)->trigger();
  w.Action(cmd::kDrawPolygonRoom)->trigger();
  EXPECT_EQ(w.Plan().state(), stAddNewRoom);
  EXPECT_EQ(w.Action(QStringLiteral("TBnonoper"))->shortcut(), QKeySequence(Qt::Key_Escape));
}

TEST_F(MainWindowTest, OperationsToolbarShowsTheEightModesAndTheMenuTheirVariants) {
  Tf_main& w = Start();
  QStringList onToolbar;
  for (QAction* action : w.findChild<QToolBar*>(QStringLiteral("TBXToolbarOperatinos"))->actions())
    onToolbar << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
  // The modes, then the snapping toggle after a separator.
  EXPECT_EQ(onToolbar, (QStringList{QStringLiteral("TBnonoper"), QStringLiteral("TBXMove"),
                                    QStringLiteral("TBAddRoom"), QStringLiteral("TBAddDoor"),
                                    QStringLiteral("TBAddWindow"), QStringLiteral("TBLoadShem"),
                                    QStringLiteral("TBAddCalcPoint"), QStringLiteral("TBSetScale"),
                                    QStringLiteral("-"), QStringLiteral("tbxiSnapToRooms")}));
  for (QAction* action : w.findChild<QToolBar*>(QStringLiteral("TBXToolbarOperatinos"))->actions())
    if (!action->isSeparator()) {
      EXPECT_FALSE(action->icon().isNull()) << action->objectName().toStdString();
    }

  auto submenu = [&](const char* owner) {
    QStringList names;
    for (QAction* action : w.Action(QString::fromLatin1(owner))->menu()->actions())
      names << action->objectName();
    return names;
  };
  EXPECT_EQ(submenu("TBAddRoom"), (QStringList{cmd::kDrawRectRoom, cmd::kDrawPolygonRoom}));
  EXPECT_EQ(submenu("TBAddDoor"), (QStringList{cmd::kDrawRectDoor, cmd::kDrawPolygonDoor}));
  EXPECT_EQ(submenu("TBAddWindow"), (QStringList{cmd::kDrawRectWindow, cmd::kDrawPolygonWindow}));
  EXPECT_EQ(submenu("TBLoadShem"), (QStringList{cmd::kEditBackgroundPlace, QStringLiteral("TBDelShem"),
                                                QStringLiteral("TBImportDrawing")}));

  QStringList inMenu;
  for (QAction* action : w.menuBar()->findChild<QMenu*>(QStringLiteral("OperationsMenu"))->actions())
    if (!action->isSeparator()) inMenu << action->objectName();
  EXPECT_EQ(inMenu.mid(0, 8), onToolbar.mid(0, 8));
  EXPECT_EQ(inMenu.mid(8), (QStringList{QStringLiteral("tbxiSnapToRooms"), cmd::kNumberRooms,
                                        QStringLiteral("TBDeleteAllCalcPoint")}));
}

TEST_F(MainWindowTest, BackgroundPlacingIsAModeThatTheButtonLeaves) {
  Tf_main& w = Start();
  const QString picture = Path(QStringLiteral("plan.png"));
  QImage image(300, 200, QImage::Format_RGB32);
  image.fill(Qt::gray);
  ASSERT_TRUE(image.save(picture));
  // Without a picture, editing its position does nothing.
  w.Action(cmd::kEditBackgroundPlace)->trigger();
  EXPECT_EQ(w.Plan().state(), stDraw);
  EXPECT_TRUE(w.Action(QStringLiteral("TBnonoper"))->isChecked());

  prompts.openNames.push_back(picture);
  w.Action(QStringLiteral("TBAddRoom"))->trigger();
  w.Action(QStringLiteral("TBLoadShem"))->trigger();
  EXPECT_EQ(w.Plan().state(), stAddNewRoomRect);  // loading a picture keeps the mode
  EXPECT_TRUE(w.Action(QStringLiteral("TBAddRoom"))->isChecked());
  EXPECT_FALSE(w.Action(QStringLiteral("TBLoadShem"))->isChecked());

  w.Action(cmd::kEditBackgroundPlace)->trigger();
  EXPECT_EQ(w.Plan().state(), stBkg);
  EXPECT_TRUE(w.Action(QStringLiteral("TBLoadShem"))->isChecked());
  w.Action(QStringLiteral("TBLoadShem"))->trigger();
  EXPECT_EQ(w.Plan().state(), stDraw);
  EXPECT_TRUE(w.Action(QStringLiteral("TBnonoper"))->isChecked());
  EXPECT_EQ(prompts.openDialogs, 1);
}

TEST_F(MainWindowTest, EveryNamedCommandIsInTheCommandTableUnderItsName) {
  Tf_main& w = Start();
  int named = 0;
  for (QAction* action : w.findChildren<QAction*>()) {
    if (action->objectName().isEmpty()) continue;
    ++named;
    EXPECT_EQ(w.Action(action->objectName()), action) << action->objectName().toStdString();
  }
  EXPECT_EQ(int(w.Commands().All().size()), named);
  EXPECT_EQ(w.Action(QStringLiteral("NoSuchCommand")), nullptr);
}

}  // namespace
}  // namespace qx::test
