// A sweep scenario on the blocking map: the sweep keeps only blocking times, so the fire room
// is calculated once more in full for the smoke's way through the rooms.

#include <QCoreApplication>
#include <QWidget>

#include "app/ProjectCommands.h"
#include "app/UserPrompts.h"
#include "engine/CalcThread.h"
#include "engine/ui/ProgressWindow.h"
#include "plan/CalculationSetup.h"

namespace qx {

void TProjectCommands::ShowScenarioOnMap(int fireRoom) {
  TGraphicQX& document = *FPlan;
  if (fireRoom < 0 || fireRoom >= int(document.Rooms.size()) || RefusedWithoutNu()) return;
  TEngineInput input;
  {
    // The scenario's fire room only while the plan is checked and handed over.
    const int projectFireRoom = document.FireRoom();
    document.SetFireRoom(fireRoom);
    bool ready = false;
    try {
      ready = document.CheckErrors();
      if (ready) input = EngineInputFromDocument(document, fireRoom);
    } catch (const std::exception& error) {
      document.SetFireRoom(projectFireRoom);
      FPrompts.Ask(QStringLiteral("Ошибка"),
                   QStringLiteral("Ошибка при инициализации расчета: \r\n") + QString::fromUtf8(error.what()),
                   QMessageBox::Critical, QMessageBox::Ok);
      return;
    }
    document.SetFireRoom(projectFireRoom);
    if (!ready) return;
  }

  QWidget& owner = FWindow.Owner();
  Tf_progress& progress = ProgressWindow();
  struct TRestore {
    QWidget& owner;
    Tf_progress& progress;
    ~TRestore() {
      if (progress.isVisible()) progress.hide();
      owner.setEnabled(true);
    }
  } restore{owner, progress};
  progress.ShowCentredOn(&owner);
  owner.setEnabled(false);
  TEngineResult result;
  try {
    TQueuedProgress queued(progress);
    result = RunOnWorkerThread(input, {}, queued);
  } catch (const std::exception& error) {
    FPrompts.Ask(QStringLiteral("Ошибка"),
                 QStringLiteral("Ошибка при инициализации расчета: \r\n") + QString::fromUtf8(error.what()),
                 QMessageBox::Critical, QMessageBox::Ok);
    return;
  }
  if (!result.ok()) {
    FPrompts.Ask(QStringLiteral("Ошибка"),
                 QStringLiteral("Ошибка при выполнении расчета \r\nна итерации №") +
                     QString::number(result.Currstep) + QStringLiteral("\r\n") + result.Error,
                 QMessageBox::Critical, QMessageBox::Ok);
    return;
  }
  QCoreApplication::processEvents();
  FWindow.BlockingMapReady(BlockingTimelineOf(result), true);
}

}  // namespace qx
