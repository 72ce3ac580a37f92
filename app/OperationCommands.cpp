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

// One mode button or one variant of a mode.
struct TMode {
  QString name;
  QString caption;
  TModeIcon icon;
  TState state;  // the mode its click turns on
  QString toolTip = {};
  QKeySequence shortcut = {};
};

}  // namespace

void Tf_main::CreateOperationCommands() {
  FModes = new QActionGroup(this);
  // Clicking the pressed button of a mode releases it, which returns to "Нет операции".
  FModes->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  const auto mode = [this](const TMode& entry) {
    const QString name = entry.name;
    const TState state = entry.state;
    QAction* action = AddCommand({name, entry.caption, entry.shortcut,
                                  [this, name, state] {
                                    Plan().Setstate(Action(name)->isChecked() ? state : stDraw);
                                    ShowMode(Plan().state());
                                  },
                                  ModeIcon(entry.icon), entry.toolTip});
    action->setCheckable(true);
    FModes->addAction(action);
    return action;
  };
  // A mode with variants: its button turns the first variant on, its drop-down any of them.
  const auto modeWithVariants = [this, &mode](const QString& name, const QString& caption,
                                              std::initializer_list<TMode> variants) {
    QAction* owner = mode({name, caption, variants.begin()->icon, variants.begin()->state});
    owner->setMenu(new QMenu(this));
    for (const TMode& variant : variants)
      owner->menu()->addAction(AddCommand({variant.name, variant.caption, QKeySequence(),
                                           [this, state = variant.state] {
                                             Plan().Setstate(state);
                                             ShowMode(Plan().state());
                                           },
                                           ModeIcon(variant.icon), variant.toolTip}));
  };

  mode({.name = QStringLiteral("TBnonoper"),
        .caption = QStringLiteral("Нет операции"),
        .icon = TModeIcon::None,
        .state = stDraw,
        .shortcut = QKeySequence(Qt::Key_Escape)});
  mode({QStringLiteral("TBXMove"), QStringLiteral("Перемещать объект"), TModeIcon::Move, stEditPosition});
  modeWithVariants(
      QStringLiteral("TBAddRoom"), QStringLiteral("Помещение"),
      {{cmd::kDrawRectRoom, QStringLiteral("Прямоугольное помещение"), TModeIcon::Room, stAddNewRoomRect},
       {cmd::kDrawPolygonRoom, QStringLiteral("Непрямоугольное помещение"), TModeIcon::RoomPolygon,
        stAddNewRoom}});
  modeWithVariants(QStringLiteral("TBAddDoor"), QStringLiteral("Дверной проем"),
                   {{cmd::kDrawRectDoor, QStringLiteral("Прямоугольный дверной дверной проем"),
                     TModeIcon::Door, stAddNewDoorRect},
                    {cmd::kDrawPolygonDoor, QStringLiteral("Дверной проем неправильной формы"),
                     TModeIcon::DoorPolygon, stAddNewDoor}});
  modeWithVariants(
      QStringLiteral("TBAddWindow"), QStringLiteral("Оконный проем"),
      {{cmd::kDrawRectWindow, QStringLiteral("Прямоугольный оконный проем"), TModeIcon::Window,
        stAddNewWindowRect},
       {cmd::kDrawPolygonWindow, QStringLiteral("Оконный проем неправильной формы"), TModeIcon::WindowPolygon,
        stAddNewWindow, QStringLiteral("Дверной проем неправильной формы")}});
  CreateBackgroundCommands();
  mode({QStringLiteral("TBAddCalcPoint"), QStringLiteral("Расчетная точка"), TModeIcon::CalcPoint,
        stAddNewCalcPoint});
  mode({QStringLiteral("TBSetScale"), QStringLiteral("Масштаб схемы"), TModeIcon::Scale, stSetScale,
        QStringLiteral("Установить масштаб схемы")});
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
}

void Tf_main::ShowMode(TState state) {
  for (const TModeButton& button : kModeButtons) {
    if (button.state != state && button.state != stDraw) continue;
    Action(QString::fromLatin1(button.name))->setChecked(true);
    return;
  }
}

}  // namespace qx
