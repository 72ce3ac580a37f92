#pragma once

#include <QMainWindow>
#include <QUrl>
#include <functional>
#include <memory>

#include "app/CommandTable.h"
#include "plan/PlanNotifier.h"
#include "plan/UserMessages.h"

class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;
class QToolBar;

namespace qx {

class IUserPrompts;
class TGlobalState;
class TGraphicQX;
class TPlanMouse;
class TPlanScen;
class TF_ShowResult;
class Tf_progress;
class TZoneMath;
class TUpdateService;
class Tf_settings;
class TRecoveryStore;
struct TRecoveryCopy;
enum class TRecoveryAnswer;

// The main window: menus, the five toolbars, the floor tool window, the status bar and the plan
// view. It owns the settings store and exactly one plan document at a time.
class Tf_main : public QMainWindow, public IPlanNotifier, public IUserMessages {
  Q_OBJECT

 public:
  // `iniFileName`: the settings file. `projectArg`: the first command-line argument (may be
  // empty). `prompts`: answers questions and file dialogs; nullptr shows the real dialogs.
  Tf_main(const QString& iniFileName, const QString& projectArg, IUserPrompts* prompts = nullptr);
  ~Tf_main() override;

  TGraphicQX& Plan() const { return *FPlan; }
  TGlobalState& GState() const { return *FGState; }
  TPlanScen& Scen() const { return *FScen; }
  // A command by its internal name (the settings file's shortcut key), nullptr when absent.
  QAction* Action(const QString& name) const { return FCommands.Find(name); }
  const TCommandTable& Commands() const { return FCommands; }
  QComboBox& FloorSelector() const { return *FcbxFloorCount; }
  // The "Правка" menu, also the plan view's right-button menu.
  QMenu* EditMenu() const { return FEditMenu; }
  TPlanMouse& Mouse() const { return *FMouse; }
  QStringList StatusPanelTexts() const;
  QList<QToolBar*> Toolbars() const;
  // The recent projects drop-down, rebuilt each time it opens.
  QMenu& ReopenMenu() const { return *FReopenMenu; }
  // How the help file is handed to the desktop; tests replace it.
  void SetUrlOpener(std::function<bool(const QUrl&)> opener) { FOpenUrl = std::move(opener); }
  // The user guide; the program's "help.pdf" (ProgramFile) unless a test points elsewhere.
  void SetHelpFile(const QString& path) { FHelpFile = path; }

  // Offers the recovery copies that programs which did not end cleanly left behind; `ask`
  // answers for each copy instead of the dialog (tests).
  void OfferRecovery(const std::function<TRecoveryAnswer(const TRecoveryCopy&)>& ask = {});
  TRecoveryStore& Recovery() const { return *FRecovery; }

  // True when the work may be dropped: nothing unsaved, saved now, or "No".
  bool QuerySaveProject();

  // ---- commands ----
  void NewProject();
  // 0: the open dialog; n > 0: entry n of the recent projects.
  void OpenProject(int itemNumber);
  bool SaveProject();
  bool SaveProjectAs();
  // Replaces the plan by the first of the files when it is a project (asks to save first).
  void OpenDroppedFiles(const QList<QUrl>& urls);
  void Undo();
  void Redo();
  // "Подложка": leaves the placing mode, or loads a picture for the active floor.
  void LoadBackground();
  void DeleteBackground();
  void ExportFloors(bool allFloors);
  void ZoomIn();
  void ZoomOut();
  void ZoomOriginal();
  void SelectFloor(int index);
  void AddFloor();
  void EditFloor();
  void DeleteFloor();
  void NumberRooms();
  void DeleteAllCalcPoints();
  void ShowHelp();
  void ShowAbout();
  bool ShowModelParams();  // "Параметры расчета": true when the user accepted
  // "Выполнить расчет": checks, fills an engine from the plan, runs it with the progress
  // window, then shows the results viewer; the engine is gone when this returns.
  void RunCalculation();
  // "Экспорт размеров помещений и проемов для построения общего отчета".
  void ExportSizesToCommonReport();
  // The windows of a calculation, made on first use and kept for the program's life.
  Tf_progress& ProgressWindow();
  TF_ShowResult& ResultsViewer();
  // Tests: stand-ins for the parameters dialog of the run command and a look at the filled
  // engine just before it runs (on this thread).
  struct TRunHooks {
    std::function<bool()> modelParams;
    std::function<void(TZoneMath&)> beforeRun;
  };
  void SetRunHooks(TRunHooks hooks) { FRunHooks = std::move(hooks); }
  // "Параметры программы...": the settings dialog; accepted settings reach the view at once.
  void ShowSettings();
  // "Проверить обновления": the update dialog without the check box for declining.
  void CheckUpdate();
  // Asks the update service in the background; offers a newer version the user has not declined.
  void CheckForUpdateAtStart();
  Tf_settings& Settings() const { return *FSettings; }
  TUpdateService& UpdateService() const { return *FUpdateService; }

 signals:
  // The start-up update check is over (and its dialog closed, when it showed one).
  void UpdateCheckAtStartDone();

 public:
  // ---- IPlanNotifier ----
  void StatusTextsChanged(const QStringList& panels) override;
  void FloorListChanged(const QStringList& floorNames, int activeFloor) override;
  void UndoStateChanged(bool canUndo, bool canRedo) override;
  void StateChanged(TState state) override;
  // ---- IUserMessages ----
  void ShowMessage(const QString& text) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  QMenu* createPopupMenu() override;

 private:
  // Both calculation commands: without the completeness of combustion, says so, opens the
  // parameters dialog and tells the caller to stop.
  bool RefusedWithoutNu();
  void CreateActions();
  // The editing modes and the background commands (OperationCommands.cpp).
  void CreateOperationCommands();
  // Presses the mode button that shows this state.
  void ShowMode(TState state);
  void CreateMenus();
  void CreateToolbars();
  void CreateFloorWindow();
  void CreateStatusBar();
  // The settings dialog (which applies the stored shortcuts to the menu) and the update service.
  void CreateSettingsAndUpdate();
  QAction* AddAction(const QString& name, const QString& caption, const QKeySequence& shortcut,
                     const std::function<void()>& handler);
  void FillReopenMenu();
  void RestoreWindowPlacement();
  void SaveWindowLayout();

  // A fresh empty document in place of the current one.
  void ReplacePlan();
  void ApplyGlobalParams();
  // Whether fileName is a regular file small enough to be a project; if not, says why.
  bool AcceptsProjectFile(const QString& fileName);
  // Loads a project into a fresh document; on failure says why and keeps an empty plan. What
  // cannot be a project at all is refused first and leaves the open project as it is.
  bool LoadProject(const QString& fileName);
  bool SaveProjectTo(const QString& fileName);
  void CreateRecoveryStore();
  // A recovery copy as a modified project under its original file name.
  bool OpenRecoveredProject(const QByteArray& projectBytes, const QString& originalName);

  TCommandTable FCommands;
  std::unique_ptr<TGlobalState> FGState;
  std::unique_ptr<IUserPrompts> FOwnPrompts;
  IUserPrompts* FPrompts = nullptr;
  TPlanScen* FScen = nullptr;
  std::unique_ptr<TGraphicQX> FPlan;
  std::unique_ptr<TRecoveryStore> FRecovery;
  std::function<bool(const QUrl&)> FOpenUrl;
  QString FHelpFile;

  QActionGroup* FModes = nullptr;
  QMenu* FEditMenu = nullptr;
  TPlanMouse* FMouse = nullptr;
  QMenu* FReopenMenu = nullptr;
  QMenu* FPanelsMenu = nullptr;
  QComboBox* FcbxFloorCount = nullptr;
  QList<QLabel*> FStatusPanels;
  QToolBar* FTBXToolbarFile = nullptr;
  QToolBar* FTBXToolbarEdit = nullptr;
  QToolBar* FTBXToolbarOperations = nullptr;
  QToolBar* FTBXToolbarCalc = nullptr;
  QToolBar* FTBXToolbarZoom = nullptr;
  QToolBar* FTBXToolWindow1 = nullptr;
  std::unique_ptr<Tf_progress> FProgress;
  std::unique_ptr<TF_ShowResult> FShowResult;
  TRunHooks FRunHooks;
  TUpdateService* FUpdateService = nullptr;
  Tf_settings* FSettings = nullptr;
  bool FFirstShow = true;
  bool FRestoreMaximized = false;
};

}  // namespace qx
