// "Результаты последнего расчета": the last calculation's result kept while the plan stays as
// it was calculated, and shown again in the viewer without another run.

#include "app/ProjectCommands.h"

namespace qx {

QString TProjectCommands::LastResultsRefusal() const {
  if (!FLastResult) return QStringLiteral("Расчет для этого проекта еще не выполнялся");
  if (FPlan->Revision() != FLastResultRevision)
    return QStringLiteral("Проект изменен после последнего расчета: выполните расчет заново");
  return {};
}

void TProjectCommands::ShowLastResults() {
  if (LastResultsRefusal().isEmpty()) ShowResults(*FLastResult);
}

void TProjectCommands::ForgetLastResults() {
  if (!FLastResult) return;
  FLastResult.reset();
  FWindow.LastResultsChanged();
}

}  // namespace qx
