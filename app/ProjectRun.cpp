// The calculations on the open project: "Выполнить расчет" from the plan to the results viewer,
// with the progress window while the engine runs on its own thread, and the sweep over all rooms.

#include <QCoreApplication>
#include <QWidget>
#include <new>

#include "app/BusyCursor.h"
#include "app/ProjectCommands.h"
#include "app/SweepDialogs.h"
#include "app/UserPrompts.h"
#include "engine/CalcErrors.h"
#include "engine/CalcThread.h"
#include "engine/ui/ProgressWindow.h"
#include "results/XmlReport.h"
#include "results/ui/ShowResult.h"
#include "settings/GlobalState.h"

namespace qx {

namespace {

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

void TProjectCommands::ShowRunProblem(const TRunProblem& problem) {
  switch (problem.Source) {
    case TRunProblemSource::NoCompleteness:
      // Nothing runs, even when the user now enters a value.
      ShowMessage(problem.Text);
      if (FRunHooks.modelParams)
        FRunHooks.modelParams();
      else
        FWindow.ShowModelParams();
      return;
    case TRunProblemSource::PlanCheck:
    case TRunProblemSource::Evacuation:
      if (problem.Object) FPlan->LocateAndSelectGraphicObject(problem.Object);
      ShowMessage(problem.Text);
      return;
    case TRunProblemSource::SetUp:
      ShowRunError(problem.Text);
      return;
  }
}

void TProjectCommands::ShowRunError(const QString& text) {
  FPrompts.Ask(QStringLiteral("Ошибка"), text, QMessageBox::Critical, QMessageBox::Ok);
}

bool TProjectCommands::RefusedWithoutNu() {
  const std::optional<TRunProblem> problem = CompletenessProblem(FPlan->ModelParams);
  if (problem) ShowRunProblem(*problem);
  return problem.has_value();
}

std::optional<TEngineInput> TProjectCommands::PreparedRun(const TRunFireRooms& fireRooms) {
  TRunPreparation prepared = PrepareRun(*FPlan, fireRooms);
  if (prepared.Ready()) return std::move(prepared.Input());
  ShowRunProblem(prepared.Problem());
  return std::nullopt;
}

std::optional<TEngineResult> TProjectCommands::RunWithProgress(TEngineInput input, TRunOptions options) {
  QWidget& owner = FWindow.Owner();
  Tf_progress& progress = ProgressWindow();
  // However the run ends: no progress window, a usable main window.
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

  if (FRunHooks.beforeRun) FRunHooks.beforeRun(input, options);
  TEngineResult result;
  try {
    TQueuedProgress queued(progress);
    result = RunOnWorkerThread(input, options, queued);
  } catch (const std::bad_alloc& error) {
    ShowRunError(SetUpFailureText(error) + QStringLiteral(".\r\nПроект остался открытым."));
    return std::nullopt;
  } catch (const std::exception& error) {
    ShowRunError(SetUpFailureText(error));
    return std::nullopt;
  }
  if (!result.ok()) {
    ShowRunError(RunFailureText(result.Currstep, result.Error));
    return std::nullopt;
  }
  // The last progress texts are delivered before the window goes.
  QCoreApplication::processEvents();
  return result;
}

QString TProjectCommands::RunFailureText(int step, const QString& error) {
  if (error == QLatin1String(kOutOfMemoryError))
    return OutOfMemoryRunText(step) + QStringLiteral(".\r\nПроект остался открытым.");
  return RunFailedAtStepText(step, error);
}

void TProjectCommands::Calculate() {
  std::optional<TEngineInput> input = PreparedRun(TRunFireRooms::One(FPlan->FireRoom()));
  if (!input) return;
  ForgetLastResults();  // this calculation is the last one now, whatever it gives
  std::optional<TEngineResult> result = RunWithProgress(std::move(*input));
  if (!result) return;
  FLastResult = std::make_unique<TEngineResult>(std::move(*result));
  FLastResultRevision = FPlan->Revision();
  FWindow.LastResultsChanged();
  ShowResults(*FLastResult);
}

void TProjectCommands::ShowResults(TEngineResult& result) {
  TGraphicQX& document = *FPlan;
  QWidget& owner = FWindow.Owner();
  TF_ShowResult& viewer = ResultsViewer();
  // However the viewer ends: a usable main window, no result in the viewer.
  struct TRestore {
    QWidget& owner;
    TF_ShowResult& viewer;
    ~TRestore() {
      viewer.Release();
      owner.setEnabled(true);
    }
  } restore{owner, viewer};
  owner.setEnabled(false);  // the results still need the window and its plan
  try {
    viewer.SetDocument(&document);
    viewer.InitForm(&result);
    CentreOn(viewer, owner);
    viewer.setWindowModality(Qt::ApplicationModal);
    const bool mapAsked = viewer.exec() == TF_ShowResult::kShowBlockingMap;
    FWindow.BlockingMapReady(BlockingTimelineOf(result), mapAsked, {});
  } catch (const std::exception& error) {
    ShowRunError(RunFailureText(result.Currstep, QString::fromUtf8(error.what())));
  }
}

void TProjectCommands::Sweep() {
  std::optional<TEngineInput> project = PreparedRun(TRunFireRooms::EveryRoom());
  if (!project) return;
  FLastSweep.reset();
  std::optional<TSweepResult> sweep = RunSweepWithProgress(&FWindow.Owner(), std::move(*project), FPrompts);
  if (!sweep) return;
  // The routes do not depend on the fire: computed once, checked against every scenario.
  TSweepEvacSummary evacuation = SweepEvacuationOf(*FPlan, *sweep);
  FLastSweep = std::make_shared<const TShownSweep>(TShownSweep{std::move(*sweep), std::move(evacuation)});
  ReopenSweepResults();
}

void TProjectCommands::ReopenSweepResults() {
  if (!FLastSweep) return;
  const std::shared_ptr<const TShownSweep> shown = FLastSweep;  // kept while its window is open
  ShowSweepResults(
      &FWindow.Owner(), *FPlan, shown->Sweep, shown->Evacuation, FPrompts, FState.IniFileName(),
      [this] { Calculate(); }, [this](int fireRoom) { ShowScenarioOnMap(fireRoom); }, [this] { Evacuate(); });
}

void TProjectCommands::ExportSizesToCommonReport() {
  const QString file =
      FPrompts.SaveFileName(QStringLiteral("Qalvex result files (*.qxrepsrc)"), QStringLiteral("qxrepsrc"));
  if (file.isEmpty()) return;
  const TBusyCursor busy;
  WriteXmlSourceReport(*FPlan, file);
}

}  // namespace qx
