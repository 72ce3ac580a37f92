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

// Every editing mode (the state its tool stands for) and the command that turns it on, in the
// order of the toolbar and the menu. A command without a button is a mode button itself:
// clicking it pressed releases it. The others are its variants in the button's drop-down
// and show the button pressed; the button turns the mode of its first variant on.
struct TModeCommand {
  const char* name;
  const char* button;  // nullptr: a button of its own
  QString caption;
  TModeIcon icon;
  TState state;
  QString toolTip = {};
  QKeySequence shortcut = {};
};

const TModeCommand kModeCommands[] = {
    {"TBnonoper",
     nullptr,
     QStringLiteral("Нет операции"),
     TModeIcon::None,
     stDraw,
     {},
     QKeySequence(Qt::Key_Escape)},
    {"TBXMove", nullptr, QStringLiteral("Перемещать объект"), TModeIcon::Move, stEditPosition},
    {"TBAddRoom", nullptr, QStringLiteral("Помещение"), TModeIcon::Room, stAddNewRoomRect},
    {cmd::kDrawRectRoom, "TBAddRoom", QStringLiteral("Прямоугольное помещение"), TModeIcon::Room,
     stAddNewRoomRect},
    {cmd::kDrawPolygonRoom, "TBAddRoom", QStringLiteral("Непрямоугольное помещение"), TModeIcon::RoomPolygon,
     stAddNewRoom},
    {"TBAddDoor", nullptr, QStringLiteral("Дверной проем"), TModeIcon::Door, stAddNewDoorRect},
    {cmd::kDrawRectDoor, "TBAddDoor", QStringLiteral("Прямоугольный дверной дверной проем"), TModeIcon::Door,
     stAddNewDoorRect},
    {cmd::kDrawPolygonDoor, "TBAddDoor", QStringLiteral("Дверной проем неправильной формы"),
     TModeIcon::DoorPolygon, stAddNewDoor},
    {"TBAddWindow", nullptr, QStringLiteral("Оконный проем"), TModeIcon::Window, stAddNewWindowRect},
    {cmd::kDrawRectWindow, "TBAddWindow", QStringLiteral("Прямоугольный оконный проем"), TModeIcon::Window,
     stAddNewWindowRect},
    {cmd::kDrawPolygonWindow, "TBAddWindow", QStringLiteral("Оконный проем неправильной формы"),
     TModeIcon::WindowPolygon, stAddNewWindow, QStringLiteral("Дверной проем неправильной формы")},
    // Its button and drop-down are the background commands'; entered by "Редактировать
    // положение подложки".
    {"TBLoadShem", nullptr, {}, TModeIcon::None, stBkg},
    {"TBAddCalcPoint", nullptr, QStringLiteral("Расчетная точка"), TModeIcon::CalcPoint, stAddNewCalcPoint},
    {"TBSetScale", nullptr, QStringLiteral("Масштаб схемы"), TModeIcon::Scale, stSetScale,
     QStringLiteral("Установить масштаб схемы")},
};

}  // namespace

void Tf_main::CreateOperationCommands() {
  FModes = new QActionGroup(this);
  // Clicking the pressed button of a mode releases it, which returns to "Нет операции".
  FModes->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  for (const TModeCommand& entry : kModeCommands) {
    if (entry.state == stBkg) {
      CreateBackgroundCommands();
      continue;
    }
    const QString name = QString::fromLatin1(entry.name);
    const TState state = entry.state;
    if (entry.button) {
      QAction* button = Action(QString::fromLatin1(entry.button));
      if (!button->menu()) button->setMenu(new QMenu(this));
      button->menu()->addAction(AddCommand({name, entry.caption, entry.shortcut,
                                            [this, state] {
                                              Plan().Setstate(state);
                                              ShowMode(Plan().state());
                                            },
                                            ModeIcon(entry.icon), entry.toolTip}));
      continue;
    }
    QAction* action = AddCommand({name, entry.caption, entry.shortcut,
                                  [this, name, state] {
                                    Plan().Setstate(Action(name)->isChecked() ? state : stDraw);
                                    ShowMode(Plan().state());
                                  },
                                  ModeIcon(entry.icon), entry.toolTip});
    action->setCheckable(true);
    FModes->addAction(action);
  }
}

// "Подложка": in the group of modes, only to show the placing mode pressed.
void Tf_main::CreateBackgroundCommands() {
  QAction* background = AddCommand({QStringLiteral("TBLoadShem"), QStringLiteral("Подложка"), QKeySequence(),
                                    [this] { FPlanCommands->LoadBackground(); }, PictureIcon()});
  background->setCheckable(true);
  FModes->addAction(background);
  background->setMenu(new QMenu(this));
  background->menu()->addAction(
      AddCommand({cmd::kEditBackgroundPlace, QStringLiteral("Редактировать положение подложки"), {}, [this] {
                    Plan().startEditRBLayer();
                    ShowMode(Plan().state());
                  }}));
  background->menu()->addAction(
      AddCommand({QStringLiteral("TBDelShem"), QStringLiteral("Удалить подложку"), {}, [this] {
                    FPlanCommands->DeleteBackground();
                  }}));
  background->menu()->addAction(
      AddCommand({QStringLiteral("TBImportDrawing"), QStringLiteral("Импорт чертежа..."), {}, [this] {
                    FPlanCommands->ImportDrawing();
                  }}));
}

void Tf_main::ShowMode(TState state) {
  for (const TModeCommand& entry : kModeCommands) {
    if (entry.state != state) continue;
    Action(QString::fromLatin1(entry.button ? entry.button : entry.name))->setChecked(true);
    return;
  }
}

}  // namespace qx
