#include "app/SweepDialogs.h"

#include <QLabel>

#include "app/UserPrompts.h"
#include "plan/GraphicQX.h"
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

void RunSweepCommand(QWidget* parent, TGraphicQX& plan, IUserPrompts& prompts,
                     const std::function<void()>& calculate,
                     const std::function<void(int fireRoom)>& showOnMap) {
  if (plan.Rooms.empty()) {
    prompts.Inform(QStringLiteral("В плане нет помещений."));
    return;
  }
  // Only the fire room differs between the scenarios, and the plan check asks nothing of it
  // but that it exists: one check with any room marked stands for all of them.
  const int marked = plan.FireRoom();
  if (marked < 0) plan.SetFireRoom(0);
  const bool checked = plan.CheckErrors();
  plan.SetFireRoom(marked);
  if (!checked) return;

  std::unique_ptr<TSweepInput> input;
  try {
    input = std::make_unique<TSweepInput>(plan, std::vector<int>{});
  } catch (const std::exception& e) {
    prompts.Inform(QStringLiteral("Ошибка при инициализации расчета: \r\n") + QString::fromUtf8(e.what()));
    return;
  }
  TSweepProgressDialog progress(*input, DefaultSweepJobs(), parent);
  const TSweepResult sweep = progress.Run();
  progress.hide();
  TSweepResultDialog results(
      sweep, prompts,
      [&](int fireRoom) {
        MarkFireRoom(plan, fireRoom);
        calculate();
      },
      showOnMap, parent);
  results.exec();
}

}  // namespace qx
