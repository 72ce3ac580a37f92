#pragma once

#include <QMainWindow>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "app/CommandTable.h"
#include "app/PlanCommands.h"
#include "app/ProjectCommands.h"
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
class TPlanMouse;
class TPlanScen;
class TUpdateService;
class TBlockingMapPanel;
class TEvacPanel;
class Tf_settings;

// The main window: menus, the five toolbars, the floor tool window, the status bar and the plan
// view. It owns the settings store and the project commands, which hold the one plan document.
class Tf_main : public QMainWindow, public IPlanNotifier, public IUserMessages, public IProjectWindow {
  Q_OBJECT

 public:
  // `iniFileName`: the settings file. `projectArg`: the first command-line argument (may be
  // empty). `prompts`: answers questions and file dialogs; nullptr shows the real dialogs.
  Tf_main(const QString& iniFileName, const QString& projectArg, IUserPrompts* prompts = nullptr);
  ~Tf_main() override;

  TGraphicQX& Plan() const { return FProject->Plan(); }
  // New, open, save, recovery and the calculations of the open project.
  TProjectCommands& Project() const { return *FProject; }
  // The commands on the plan that ask the user: pictures, floors, rooms, calculation points.
  TPlanCommands& PlanCommands() const { return *FPlanCommands; }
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

  // ---- commands ----
  void Undo();
  void Redo();
  void ZoomIn();
  void ZoomOut();
  void ZoomOriginal();
  // "Показать весь план": the active floor's rooms fill the view; nothing without rooms.
  void ShowWholePlan();
  // The view as the program starts: zoom 1, scrolled to the top left.
  void ShowPlanStart();
  // The status bar's cursor position for the view position, none when the mouse left the view.
  void ShowCursorPosition(std::optional<QPoint> viewPos);
  QString CursorPositionShown() const;
  void SelectFloor(int index);
  void ShowHelp();
  void ShowAbout();
  bool ShowModelParams() override;  // "Параметры расчета": true when the user accepted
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
  // ---- IProjectWindow ----
  void DocumentLeaving() override;
  void DocumentReplaced(TGraphicQX& plan) override;
  QWidget& Owner() override { return *this; }
  void BlockingMapReady(TBlockingTimeline&& timeline, bool show, const std::function<void()>& back) override;
  void LastResultsChanged() override { UpdateLastResultsCommand(); }
  // The blocking map mode: its panel under the plan.
  TBlockingMapPanel& BlockingMap() const { return *FBlockingMap; }
  void EvacuationReady(const std::shared_ptr<const TEvacuationRun>& run) override;
  // The evacuation's panel under the plan.
  TEvacPanel& Evacuation() const { return *FEvacPanel; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  QMenu* createPopupMenu() override;

 private:
  // The commands by menu (MainWindowCommands.cpp).
  void CreateActions();
  void AddCommands(std::initializer_list<TCommand> commands);
  QAction* AddCommand(const TCommand& command) { return FCommands.Add(this, command); }
  void CreateFileCommands();
  void CreateEditCommands();
  void CreateCalcCommands();
  void CreateHelpAndFloorCommands();
  // The editing modes and the background commands (OperationCommands.cpp).
  void CreateOperationCommands();
  void CreateBackgroundCommands();
  // "Привязка к помещениям" and "Показать весь план"; the cursor's panel (DrawingAids.cpp).
  void CreateDrawingAidCommands();
  void CreateCursorPanel();
  // Presses the mode button that shows this state.
  void ShowMode(TState state);
  void CreateMenus();
  void CreateToolbars();
  void CreateFloorWindow();
  void CreateStatusBar();
  // The settings dialog (which applies the stored shortcuts to the menu) and the update service.
  void CreateSettingsAndUpdate();
  void FillReopenMenu();
  void RestoreWindowPlacement();
  void SaveWindowLayout();

  void ApplyGlobalParams();
  // "Результаты последнего расчета" enabled while the plan is as it was calculated; the hint
  // says why not.
  void UpdateLastResultsCommand();

  TCommandTable FCommands;
  std::unique_ptr<TGlobalState> FGState;
  std::unique_ptr<IUserPrompts> FOwnPrompts;
  IUserPrompts* FPrompts = nullptr;
  TPlanScen* FScen = nullptr;
  std::unique_ptr<TProjectCommands> FProject;
  std::unique_ptr<TPlanCommands> FPlanCommands;
  std::function<bool(const QUrl&)> FOpenUrl;
  QString FHelpFile;

  QActionGroup* FModes = nullptr;
  QMenu* FEditMenu = nullptr;
  TPlanMouse* FMouse = nullptr;
  QMenu* FReopenMenu = nullptr;
  QMenu* FPanelsMenu = nullptr;
  QComboBox* FcbxFloorCount = nullptr;
  QList<QLabel*> FStatusPanels;
  QLabel* FCursorPanel = nullptr;
  QToolBar* FTBXToolbarFile = nullptr;
  QToolBar* FTBXToolbarEdit = nullptr;
  QToolBar* FTBXToolbarOperations = nullptr;
  QToolBar* FTBXToolbarCalc = nullptr;
  QToolBar* FTBXToolbarZoom = nullptr;
  QToolBar* FTBXToolWindow1 = nullptr;
  TUpdateService* FUpdateService = nullptr;
  TBlockingMapPanel* FBlockingMap = nullptr;
  TEvacPanel* FEvacPanel = nullptr;
  Tf_settings* FSettings = nullptr;
  bool FFirstShow = true;
  bool FRestoreMaximized = false;
};

}  // namespace qx
