// The "Операции" menu and toolbar: the eight exclusive editing modes with their variants, and
// the background picture commands.

#include <QActionGroup>
#include <QMenu>
#include <QToolBar>

#include "app/AppIcons.h"
#include "app/CommandIds.h"
#include "app/MainWindow.h"
#include "plan/GraphicQX.h"

namespace qx {

namespace {

struct TModeButton {
  const char* name;
  TState state;  // the mode its click turns on
};

// Which button shows which state as pressed; the last entry is the one for stDraw.
constexpr TModeButton kModeButtons[] = {
    {"TBXMove", stEditPosition},     {"TBAddRoom", stAddNewRoomRect}, {"TBAddRoom", stAddNewRoom},
    {"TBAddDoor", stAddNewDoorRect}, {"TBAddDoor", stAddNewDoor},     {"TBAddWindow", stAddNewWindowRect},
    {"TBAddWindow", stAddNewWindow}, {"TBLoadShem", stBkg},           {"TBAddCalcPoint", stAddNewCalcPoint},
    {"TBSetScale", stSetScale},      {"TBnonoper", stDraw},
};

}  // namespace

void Tf_main::CreateOperationCommands() {
  FModes = new QActionGroup(this);
  // Clicking the pressed button of a mode releases it, which returns to "Нет операции".
  FModes->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  auto mode = [this](const QString& name, const QString& caption, const QKeySequence& shortcut,
                     TModeIcon icon, TState state) {
    QAction* action = AddAction(name, caption, shortcut, [this, name, state] {
      Plan().Setstate(Action(name)->isChecked() ? state : stDraw);
      ShowMode(Plan().state());
    });
    action->setIcon(ModeIcon(icon));
    action->setCheckable(true);
    FModes->addAction(action);
    return action;
  };
  // A variant of a mode: always turns its mode on.
  auto variant = [this](QAction* owner, const QString& name, const QString& caption, TState state) {
    QAction* action = AddAction(name, caption, {}, [this, state] {
      Plan().Setstate(state);
      ShowMode(Plan().state());
    });
    owner->menu()->addAction(action);
    return action;
  };
  auto withMenu = [this](QAction* action) {
    action->setMenu(new QMenu(this));
    return action;
  };

  mode(QStringLiteral("TBnonoper"), QStringLiteral("Нет операции"), QKeySequence(Qt::Key_Escape),
       TModeIcon::None, stDraw);
  mode(QStringLiteral("TBXMove"), QStringLiteral("Перемещать объект"), {}, TModeIcon::Move, stEditPosition);
  QAction* room = withMenu(
      mode(QStringLiteral("TBAddRoom"), QStringLiteral("Помещение"), {}, TModeIcon::Room, stAddNewRoomRect));
  variant(room, cmd::kDrawRectRoom, QStringLiteral("Прямоугольное помещение"), stAddNewRoomRect)
      ->setIcon(ModeIcon(TModeIcon::Room));
  variant(room, cmd::kDrawPolygonRoom, QStringLiteral("Непрямоугольное помещение"), stAddNewRoom)
      ->setIcon(ModeIcon(TModeIcon::RoomPolygon));
  QAction* door = withMenu(mode(QStringLiteral("TBAddDoor"), QStringLiteral("Дверной проем"), {},
                                TModeIcon::Door, stAddNewDoorRect));
  variant(door, cmd::kDrawRectDoor, QStringLiteral("Прямоугольный дверной дверной проем"), stAddNewDoorRect)
      ->setIcon(ModeIcon(TModeIcon::Door));
  variant(door, cmd::kDrawPolygonDoor, QStringLiteral("Дверной проем неправильной формы"), stAddNewDoor)
      ->setIcon(ModeIcon(TModeIcon::DoorPolygon));
  QAction* window = withMenu(mode(QStringLiteral("TBAddWindow"), QStringLiteral("Оконный проем"), {},
                                  TModeIcon::Window, stAddNewWindowRect));
  variant(window, cmd::kDrawRectWindow, QStringLiteral("Прямоугольный оконный проем"), stAddNewWindowRect)
      ->setIcon(ModeIcon(TModeIcon::Window));
  variant(window, cmd::kDrawPolygonWindow, QStringLiteral("Оконный проем неправильной формы"), stAddNewWindow)
      ->setIcon(ModeIcon(TModeIcon::WindowPolygon));
  Action(cmd::kDrawPolygonWindow)->setToolTip(QStringLiteral("Дверной проем неправильной формы"));

  QAction* background = withMenu(
      AddAction(QStringLiteral("TBLoadShem"), QStringLiteral("Подложка"), {}, [this] { LoadBackground(); }));
  background->setIcon(PictureIcon());
  background->setCheckable(true);
  FModes->addAction(background);
  background->menu()->addAction(
      AddAction(cmd::kEditBackgroundPlace, QStringLiteral("Редактировать положение подложки"), {}, [this] {
        Plan().startEditRBLayer();
        ShowMode(Plan().state());
      }));
  background->menu()->addAction(AddAction(QStringLiteral("TBDelShem"), QStringLiteral("Удалить подложку"), {},
                                          [this] { DeleteBackground(); }));

  mode(QStringLiteral("TBAddCalcPoint"), QStringLiteral("Расчетная точка"), {}, TModeIcon::CalcPoint,
       stAddNewCalcPoint);
  mode(QStringLiteral("TBSetScale"), QStringLiteral("Масштаб схемы"), {}, TModeIcon::Scale, stSetScale)
      ->setToolTip(QStringLiteral("Установить масштаб схемы"));
}

void Tf_main::ShowMode(TState state) {
  for (const TModeButton& button : kModeButtons) {
    if (button.state != state && button.state != stDraw) continue;
    Action(QString::fromLatin1(button.name))->setChecked(true);
    return;
  }
}

}  // namespace qx
