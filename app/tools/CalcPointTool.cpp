/*
 * Hands a left press to the plan as a new calculation point, redrawing after one is added and on
 * each release.
 */
#include "app/tools/CalcPointTool.h"

#include "app/UserPrompts.h"
#include "plan/GraphicQX.h"

namespace qx {

void TCalcPointTool::Press(const TToolEvent& event) {
  if (event.button != Qt::LeftButton) return;
  TGraphicQX& plan = FHost.Plan();
  if (!plan.AddCalcPoint(event.pos)) return;  // outside every room: nothing, not even a word
  plan.ReDraw();
  // Asked only after the point was accepted; the result may be null, so it is tested before its
  // floor count.
  const TGraphicRoom* room = plan.Selection().MouseInRoom(event.pos);
  if (room && room->activeFloorCount > 1)
    FHost.Prompts().Ask(
        QStringLiteral("Установка расчетной точки"),
        QStringLiteral("Внимание! Высота рабочей зоны в расчетной точке принимается равной относительного "
                       "нулевого уровня помещения."),
        QMessageBox::Warning, QMessageBox::Ok);
}

void TCalcPointTool::Release(const TToolEvent&) { FHost.Plan().ReDraw(); }

}  // namespace qx
