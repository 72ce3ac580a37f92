// The main window's settings dialog, stored shortcuts and update check.

#include <QMenuBar>

#include "app/MainWindow.h"
#include "app/PlanScen.h"
#include "app/SettingsDialog.h"
#include "app/UpdateDialog.h"
#include "app/UpdateService.h"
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
  FPlan->CalcPointSize = FGState->CalcPointParams().Size;
  FPlan->Setstate(stDraw);
  FPlan->ReDraw();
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
        ShowMessage(error.message());
      }
    }
    emit UpdateCheckAtStartDone();
  });
}

}  // namespace qx
