#include "app/SweepDialogs.h"

#include <QLabel>

#include "app/UserPrompts.h"
#include "plan/GraphicQX.h"
#include "plan/RunPreparation.h"
#include "results/JobStatusText.h"
#include "results/SweepInput.h"

namespace qx {

TSweepProgressDialog::TSweepProgressDialog(const TSweepInput& input, int jobs, QWidget* parent)
    : TJobsProgressDialog(QStringLiteral("Расчет для всех помещений"), QStringLiteral("btnStopSweep"),
                          QStringLiteral("Расчет прерывается: дожидаемся сценариев, которые уже идут..."),
                          parent),
      FInput(input),
      FJobs(jobs) {
  FStatus->setMinimumHeight(FStatus->fontMetrics().lineSpacing() * 3);  // room for the running names
}

TSweepResult TSweepProgressDialog::Run() {
  TSweepResult result;
  RunShown([&](ISweepProgress& progress) { result = RunSweep(FInput, FJobs, &progress); });
  return result;
}

QString TSweepProgressDialog::StatusText(const TSweepStatus& status) const {
  return QStringLiteral("Сценарии: ") + SweepStatusText(FInput, status);
}

void MarkFireRoom(TGraphicQX& plan, int fireRoom) {
  if (plan.FireRoom() == fireRoom) return;
  plan.SetFireRoom(fireRoom);
  plan.ReDraw();
  plan.SetNeedSave(true);  // after the change, so that the undo step holds it
}

std::optional<TSweepResult> RunSweepWithProgress(QWidget* parent, TEngineInput project,
                                                 IUserPrompts& prompts) {
  std::unique_ptr<TSweepInput> input;
  try {
    input = std::make_unique<TSweepInput>(std::move(project), std::vector<int>{});
  } catch (const std::exception& e) {
    prompts.Inform(SetUpFailureText(e));
    return std::nullopt;
  }
  TSweepProgressDialog progress(*input, DefaultSweepJobs(), parent);
  try {
    return progress.Run();
  } catch (const std::exception& e) {
    prompts.Inform(SetUpFailureText(e));
    return std::nullopt;
  }
}

void ShowSweepResults(QWidget* parent, TGraphicQX& plan, const TSweepResult& sweep,
                      const TSweepEvacSummary& evacuation, IUserPrompts& prompts, const QString& iniFile,
                      const std::function<void()>& calculate,
                      const std::function<void(int fireRoom)>& showOnMap,
                      const std::function<void()>& evacuate) {
  TSweepResultDialog results(
      sweep, prompts,
      [&](int fireRoom) {
        MarkFireRoom(plan, fireRoom);
        calculate();
      },
      showOnMap, evacuation,
      [&](int fireRoom) {
        MarkFireRoom(plan, fireRoom);
        evacuate();
      },
      parent);
  results.KeepSizeIn(iniFile);
  results.exec();
}

}  // namespace qx
