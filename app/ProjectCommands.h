#pragma once

#include <QList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "app/ProjectFileIdentity.h"
#include "engine/EngineResult.h"
#include "engine/EngineRun.h"
#include "plan/GraphicQX.h"
#include "plan/RunPreparation.h"
#include "results/BlockingMap.h"

class QWidget;

namespace qx {

class IUserPrompts;
class TF_ShowResult;
class TGlobalState;
class TRecoveryStore;
class Tf_progress;
struct TEngineInput;
struct TRecoveryCopy;
struct TShownSweep;
struct TEvacuationRun;
enum class TRecoveryAnswer;

// What the project commands need from the window that shows the project.
class IProjectWindow {
 public:
  virtual ~IProjectWindow() = default;
  // The document is about to go: nothing may draw it any more.
  virtual void DocumentLeaving() = 0;
  // A fresh document is in place: the view takes it with the current settings.
  virtual void DocumentReplaced(TGraphicQX& plan) = 0;
  // "Параметры расчета": true when the user accepted.
  virtual bool ShowModelParams() = 0;
  // The owner of the calculation windows, disabled while a calculation runs.
  virtual QWidget& Owner() = 0;
  // A full run left its blocking map; `show`: the user asked to see it on the plan now;
  // `back`: reopens the window the map was asked from (the sweep's results), or nothing.
  virtual void BlockingMapReady(TBlockingTimeline&& /*timeline*/, bool /*show*/,
                                const std::function<void()>& /*back*/) {}
  // The last calculation's results came or went ("Результаты последнего расчета").
  virtual void LastResultsChanged() {}
  // "Расчет эвакуации" checked the routes against a fire: the panel shows them.
  virtual void EvacuationReady(const std::shared_ptr<const TEvacuationRun>& /*run*/) {}
};

// The life of the one open project: a new, opened, saved or recovered document, and the
// calculations run on it. Questions and file dialogs go through the prompts, messages and
// status through the document's seams, and the window is told when the document changes.
class TProjectCommands {
 public:
  // `seams`: what every document of the window is made with (its Messages also carry the
  // commands' own messages). Starts with an empty plan.
  TProjectCommands(TGlobalState& state, IUserPrompts& prompts, TPlanSeams seams, IProjectWindow& window);
  ~TProjectCommands();

  TGraphicQX& Plan() const { return *FPlan; }
  TRecoveryStore& Recovery() const { return *FRecovery; }

  // The project named on the command line, when it is one.
  void OpenAtStart(const QString& fileName);
  // True when the work may be dropped: nothing unsaved, saved now, or "No".
  bool QuerySave();
  void New();
  // 0: the open dialog; n > 0: entry n of the recent projects.
  void Open(int itemNumber);
  bool Save();
  bool SaveAs();
  // Replaces the plan by the first of the files when it is a project (asks to save first).
  void OpenDropped(const QList<QUrl>& urls);
  // Offers the recovery copies that programs which did not end cleanly left behind; `ask`
  // answers for each copy instead of the dialog (tests).
  void OfferRecovery(const std::function<TRecoveryAnswer(const TRecoveryCopy&)>& ask = {});

  // "Выполнить расчет": checks, takes the engine input from the plan, runs it with the progress
  // window, then shows the results viewer. The result is kept as the last results until the
  // next calculation or another project; a run that fails leaves none.
  void Calculate();
  // "Результаты последнего расчета": the viewer on the last results again, without running
  // anything, as long as the plan has not changed since; nothing otherwise.
  void ShowLastResults();
  // Why the last results cannot be shown (no calculation yet, the plan changed since); empty
  // when they can.
  QString LastResultsRefusal() const;
  bool HasLastResults() const { return FLastResult != nullptr; }
  // The fire in plan room `fireRoom` (a sweep's scenario) calculated in full with the progress
  // window, without the viewer, and shown on the blocking map; the project is not changed.
  void ShowScenarioOnMap(int fireRoom);
  // The last sweep's window again, with its results as they were (from the blocking map).
  void ReopenSweepResults();
  // "Расчет для всех помещений"; its window may mark the design fire's room and Calculate.
  void Sweep();
  // "Вероятностный расчет": a project not saved (or changed) is saved first; the study file
  // beside it keeps the setup.
  void Study();
  // "Расчет эвакуации": the plan check and the evacuation's checks (a problem shown as for every
  // run), the fire in the project's fire room calculated with blocking times only, with the
  // progress window, then the routes checked against it and handed to the window.
  void Evacuate();
  // "Экспорт размеров помещений и проемов для построения общего отчета".
  void ExportSizesToCommonReport();
  // The windows of a calculation, made on first use and kept for the program's life.
  Tf_progress& ProgressWindow();
  TF_ShowResult& ResultsViewer();
  // Tests: stand-ins for the parameters dialog of the run commands and a look at the input and
  // the options of a run just before it starts (on this thread).
  struct TRunHooks {
    std::function<bool()> modelParams;
    std::function<void(TEngineInput&, TRunOptions&)> beforeRun;
  };
  void SetRunHooks(TRunHooks hooks) { FRunHooks = std::move(hooks); }

 private:
  void ShowMessage(const QString& text);
  void ShowStatus();
  // A fresh empty document in place of the current one.
  void ReplacePlan();
  // Whether fileName is a regular file small enough to be a project; if not, says why.
  bool AcceptsProjectFile(const QString& fileName);
  // Loads a project into a fresh document; on failure says why and keeps an empty plan. What
  // cannot be a project at all is refused first and leaves the open project as it is.
  bool LoadProject(const QString& fileName);
  bool SaveProjectTo(const QString& fileName);
  // Saving over the project's own file that another program changed since it was opened or
  // saved here: true when the user chose to overwrite it; "Сохранить как..." saves elsewhere
  // (its result goes to `saved`).
  bool OverwriteChangedFile(const QString& fileName, bool& saved);
  // A recovery copy as a modified project under its original file name.
  bool OpenRecoveredProject(const QByteArray& projectBytes, const QString& originalName);
  // Without the completeness of combustion: says so, opens the parameters dialog and tells
  // the caller to stop (the study asks it before it offers to save the project).
  bool RefusedWithoutNu();
  // PrepareRun on the plan; a problem is shown (ShowRunProblem) and nothing returned.
  std::optional<TEngineInput> PreparedRun(const TRunFireRooms& fireRooms);
  // Why a run is refused, as the window tells it: the completeness of combustion opens the
  // parameters dialog after its message, a plan problem shows its object first.
  void ShowRunProblem(const TRunProblem& problem);
  void ShowRunError(const QString& text);
  // Runs the input on the worker thread with the progress window while the main window is
  // disabled (and enabled again however the run ends); the run hook sees `options` last. A run
  // that failed has said so, with the step it stood at, and gives nothing.
  std::optional<TEngineResult> RunWithProgress(TEngineInput input, TRunOptions options = {});
  // The viewer on `result` of the plan; the blocking map of the run is made ready.
  void ShowResults(TEngineResult& result);
  void ForgetLastResults();
  // "Ошибка при выполнении расчета" with the step the run stood at.
  static QString RunFailureText(int step, const QString& error);

  TGlobalState& FState;
  IUserPrompts& FPrompts;
  const TPlanSeams FSeams;
  IProjectWindow& FWindow;
  TRunHooks FRunHooks;
  // The project's file as this program last read or wrote it; empty for a new or recovered plan.
  TProjectFileIdentity FFileOnDisk;
  // Declared so that the document goes first, the recovery store last.
  std::unique_ptr<TRecoveryStore> FRecovery;
  std::unique_ptr<Tf_progress> FProgress;
  std::unique_ptr<TF_ShowResult> FShowResult;
  // The last sweep's results, for its window to come back from the blocking map.
  std::shared_ptr<const TShownSweep> FLastSweep;
  // The last calculation's result and the plan's revision it was made at.
  std::unique_ptr<TEngineResult> FLastResult;
  std::uint64_t FLastResultRevision = 0;
  std::unique_ptr<TGraphicQX> FPlan;
};

}  // namespace qx
