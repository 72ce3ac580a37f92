// The calculations on the open project: "Выполнить расчет" from the plan to the results viewer,
// with the progress window while the engine runs on its own thread, and the sweep over all rooms.

#include <QCoreApplication>
#include <QWidget>

#include "app/BusyCursor.h"
#include "app/ProjectCommands.h"
#include "app/SweepDialogs.h"
#include "app/UserPrompts.h"
#include "engine/CalcThread.h"
#include "engine/ui/ProgressWindow.h"
#include "plan/CalculationSetup.h"
#include "results/XmlReport.h"
#include "results/ui/ShowResult.h"

namespace qx {

namespace {

const QString kNuMissing =
    QStringLiteral("Не указан коэффициент полноты сгорания.\r\nУкажите коэффициент в настройках");

void CentreOn(QWidget& window, const QWidget& owner) {
  QRect frame = window.frameGeometry();
  frame.moveCenter(owner.frameGeometry().center());
  window.move(frame.topLeft());
}

}  // namespace

Tf_progress& TProjectCommands::ProgressWindow() {
  if (!FProgress) FProgress = std::make_unique<Tf_progress>(FPrompts);
  return *FProgress;
}

TF_ShowResult& TProjectCommands::ResultsViewer() {
  if (!FShowResult) FShowResult = std::make_unique<TF_ShowResult>(FState, FPrompts);
  return *FShowResult;
}

bool TProjectCommands::RefusedWithoutNu() {
  if (FPlan->ModelParams.Nu != 0) return false;
  // Nothing runs, even when the user now enters a value.
  ShowMessage(kNuMissing);
  if (FRunHooks.modelParams)
    FRunHooks.modelParams();
  else
    FWindow.ShowModelParams();
  return true;
}

void TProjectCommands::Calculate() {
  if (RefusedWithoutNu()) return;
  TGraphicQX& document = *FPlan;
  if (!document.CheckErrors()) return;

  QWidget& owner = FWindow.Owner();
  Tf_progress& progress = ProgressWindow();
  TF_ShowResult& viewer = ResultsViewer();
  TEngineResult result;
  // However the command ends: no progress window, a usable main window, no result in the viewer.
  struct TRestore {
    QWidget& owner;
    Tf_progress& progress;
    TF_ShowResult& viewer;
    ~TRestore() {
      if (progress.isVisible()) progress.hide();
      viewer.Release();
      owner.setEnabled(true);
    }
  } restore{owner, progress, viewer};
  progress.ShowCentredOn(&owner);
  owner.setEnabled(false);

  TEngineInput input = EngineInputFromDocument(document, document.FireRoom());
  TRunOptions options;
  if (FRunHooks.beforeRun) FRunHooks.beforeRun(input, options);
  try {
    TQueuedProgress queued(progress);
    result = RunOnWorkerThread(input, options, queued);
  } catch (const std::exception& error) {
    FPrompts.Ask(QStringLiteral("Ошибка"),
                 QStringLiteral("Ошибка при инициализации расчета: \r\n") + QString::fromUtf8(error.what()),
                 QMessageBox::Critical, QMessageBox::Ok);
    return;
  }
  const auto showRunError = [&](const QString& text) {
    FPrompts.Ask(QStringLiteral("Ошибка"),
                 QStringLiteral("Ошибка при выполнении расчета \r\nна итерации №") +
                     QString::number(result.Currstep) + QStringLiteral("\r\n") + text,
                 QMessageBox::Critical, QMessageBox::Ok);
  };
  if (!result.ok()) return showRunError(result.Error);

  try {
    // The last progress texts are delivered before the window goes.
    QCoreApplication::processEvents();
    progress.hide();
    viewer.SetDocument(&document);
    viewer.InitForm(&result);
    CentreOn(viewer, owner);
    viewer.setWindowModality(Qt::ApplicationModal);
    const bool mapAsked = viewer.exec() == TF_ShowResult::kShowBlockingMap;
    FWindow.BlockingMapReady(BlockingTimelineOf(result), mapAsked);
  } catch (const std::exception& error) {
    showRunError(QString::fromUtf8(error.what()));
  }
}

void TProjectCommands::Sweep() {
  if (!RefusedWithoutNu())
    RunSweepCommand(
        &FWindow.Owner(), *FPlan, FPrompts, [this] { Calculate(); },
        [this](int fireRoom) { ShowScenarioOnMap(fireRoom); });
}

void TProjectCommands::ExportSizesToCommonReport() {
  const QString file =
      FPrompts.SaveFileName(QStringLiteral("Qalvex result files (*.qxrepsrc)"), QStringLiteral("qxrepsrc"));
  if (file.isEmpty()) return;
  const TBusyCursor busy;
  WriteXmlSourceReport(*FPlan, file);
}

}  // namespace qx
