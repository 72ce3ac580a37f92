#pragma once

#include <functional>
#include <optional>

#include "app/JobsProgressDialog.h"
#include "app/SweepResultDialog.h"
#include "engine/EngineInput.h"
#include "results/Sweep.h"

namespace qx {

class IUserPrompts;
class TGraphicQX;
class TSweepInput;

// A finished sweep with the evacuation of the plan's people in it, as its window shows them.
struct TShownSweep {
  TSweepResult Sweep;
  TSweepEvacSummary Evacuation;
};

// Runs a sweep on worker threads while it shows how far it is.
class TSweepProgressDialog : public TJobsProgressDialog {
 public:
  TSweepProgressDialog(const TSweepInput& input, int jobs, QWidget* parent = nullptr);
  // Shows the dialog until the sweep has ended; the scenarios finished by then.
  TSweepResult Run();

 protected:
  QString StatusText(const TSweepStatus& status) const override;

 private:
  const TSweepInput& FInput;
  int FJobs;
};

// The command "Расчет для всех помещений" on the project's input, which the window prepared for
// every room (PrepareRun): runs every room as the fire room with the progress window; nothing
// when it could not be set up (said so).
std::optional<TSweepResult> RunSweepWithProgress(QWidget* parent, TEngineInput project,
                                                 IUserPrompts& prompts);
// The sweep's results window, at the size it had last (kept in `iniFile`). The project is not
// changed, unless the user asks there for the design fire: then its room becomes the project's
// fire room (one undo step) and `calculate` runs the full calculation on the project.
// `showOnMap` calculates a scenario in full and shows it on the blocking map of the plan.
// `evacuation`: the sweep's evacuation of the plan's people (SweepEvacuationOf); for the worst
// fire for it, its room becomes the fire room (one undo step) and `evacuate` checks the
// evacuation in the evacuation panel.
void ShowSweepResults(QWidget* parent, TGraphicQX& plan, const TSweepResult& sweep,
                      const TSweepEvacSummary& evacuation, IUserPrompts& prompts, const QString& iniFile,
                      const std::function<void()>& calculate,
                      const std::function<void(int fireRoom)>& showOnMap,
                      const std::function<void()>& evacuate);

// Marks `fireRoom` as the plan's fire room: an undo step and a project to save when it was
// another room.
void MarkFireRoom(TGraphicQX& plan, int fireRoom);

}  // namespace qx
