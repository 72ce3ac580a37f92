// The main window's command "Параметры расчета".

#include "app/MainWindow.h"
#include "params/DataModule_FireParams.h"
#include "params/ui/ModelParamsDialog.h"
#include "plan/GraphicQX.h"

namespace qx {

bool Tf_main::ShowModelParams() {
  // One dialog for the program's life, so it opens again on the page it was left on.
  auto* dialog = findChild<Tf_ModelParams*>();
  if (!dialog) dialog = new Tf_ModelParams(TDataModule_FireParams::Instance(), *FPrompts, this);
  // Without the completeness of combustion nothing can be calculated: open on that field.
  if (FPlan->ModelParams.Nu == 0) dialog->IsNuSelect = true;
  dialog->SetDocument(FPlan.get());
  dialog->FillFields(FPlan->ModelParams, FPlan->GorNagruzkaId());
  const bool accepted = dialog->exec() == QDialog::Accepted;
  dialog->SetDocument(nullptr);
  if (!accepted) return false;

  TModelParams params = FPlan->ModelParams;
  dialog->ParamsToQalvex(params);
  FPlan->SetGorNagruzkaId(TDataModule_FireParams::Instance().CurrentTavrinId());
  if (params == FPlan->ModelParams) return true;
  FPlan->ModelParams = params;
  // Changed parameters are an edit of the project: undoable, and not lost without a prompt.
  FPlan->SetNeedSave(true);
  return true;
}

}  // namespace qx
