// The main window's dialogs of settings: the program settings (with the stored shortcuts), the
// calculation parameters and the update check.

#include <QMenuBar>

#include "app/MainWindow.h"
#include "app/PlanScen.h"
#include "app/SettingsDialog.h"
#include "app/UpdateDialog.h"
#include "app/UpdateService.h"
#include "params/DataModule_FireParams.h"
#include "params/ui/ModelParamsDialog.h"
#include "plan/GraphicQX.h"
#include "settings/GlobalState.h"

namespace qx {

void Tf_main::CreateSettingsAndUpdate() {
  FUpdateService = new TUpdateService(FGState->IniFileName(), this);
  // Made once the menu is complete: creating it gives the menu the user's shortcuts.
  FSettings = new Tf_settings(
      *FGState, *menuBar(), [this](const QString& text) { ShowMessage(text); }, this);
}

void Tf_main::ShowSettings() {
  if (FSettings->exec() != QDialog::Accepted) return;
  ApplyGlobalParams();
  Plan().CalcPointSize = FGState->CalcPointParams().Size;
  Plan().Setstate(stDraw);
  Plan().ReDraw();
}

bool Tf_main::ShowModelParams() {
  TGraphicQX& plan = Plan();
  // One dialog for the program's life, so it opens again on the page it was left on.
  auto* dialog = findChild<Tf_ModelParams*>();
  if (!dialog) dialog = new Tf_ModelParams(TDataModule_FireParams::Instance(), *FPrompts, this);
  // Without the completeness of combustion nothing can be calculated: open on that field.
  if (plan.ModelParams.Nu == 0) dialog->IsNuSelect = true;
  dialog->SetDocument(&plan);
  dialog->FillFields(plan.ModelParams, plan.GorNagruzkaId());
  const bool accepted = dialog->exec() == QDialog::Accepted;
  dialog->SetDocument(nullptr);
  if (!accepted) return false;

  TModelParams params = plan.ModelParams;
  dialog->ParamsToQalvex(params);
  plan.SetGorNagruzkaId(TDataModule_FireParams::Instance().CurrentTavrinId());
  if (params == plan.ModelParams) return true;
  plan.ModelParams = params;
  // Changed parameters are an edit of the project: undoable, and not lost without a prompt.
  plan.SetNeedSave(true);
  return true;
}

void Tf_main::CheckUpdate() { TfrmUpdate::ShowForm(*FUpdateService, this, true); }

void Tf_main::CheckForUpdateAtStart() {
  FUpdateService->GetNewVersion(this, [this](const QString& version) {
    if (!version.isEmpty() && version != FGState->DontUpdateForVersion()) {
      const TUpdateResult result = TfrmUpdate::ShowForm(*FUpdateService, this, false);
      try {
        // Closing without declining forgets an earlier refusal, so that version is offered again.
        FGState->SetDontUpdateForVersion(result == urDontShowForThisVersion ? version : QString());
      } catch (const EIniFileError& error) {
        FGState->ReportProblem(error.message());
      }
    }
    emit UpdateCheckAtStartDone();
  });
}

}  // namespace qx
