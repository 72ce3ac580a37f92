// The window's evacuation commands on the open plan: the project's settings and the people
// filled in by area.

#include "app/EvacDialogs.h"
#include "app/PlanCommands.h"
#include "app/ProjectCommands.h"
#include "app/UserPrompts.h"
#include "plan/GraphicQX.h"

namespace qx {

void TPlanCommands::EditEvacParams(QWidget* parent) {
  Tf_EvacParams dialog(parent, FPrompts);
  if (const std::optional<TEvacParams> params = dialog.Edit(Plan().EvacParams)) Plan().SetEvacParams(*params);
}

void TPlanCommands::FillPeopleByArea(QWidget* parent) {
  if (Plan().Rooms.empty()) {
    FPrompts.Inform(QStringLiteral("В проекте нет помещений!"));
    return;
  }
  Tf_PeopleByArea dialog(parent, FPrompts);
  const std::optional<double> areaPerPerson = dialog.Ask();
  if (!areaPerPerson) return;
  const TPeopleFill filled = Plan().FillPeopleByArea(*areaPerPerson);
  FPrompts.Inform(
      QStringLiteral("Заполнено помещений: %1, всего людей: %2.").arg(filled.Rooms).arg(filled.People));
}

}  // namespace qx
