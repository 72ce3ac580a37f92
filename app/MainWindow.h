#pragma once

#include "app/CommandTable.h"
#include "plan/PlanNotifier.h"
#include "plan/UserMessages.h"

#include <QMainWindow>
#include <QUrl>
#include <functional>
#include <memory>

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
  // The user guide; "help.pdf" beside the program unless a test points elsewhere.
  void SetHelpFile(const QString& path) { FHelpFile = path; }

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
  void CreateActions();
  // The editing modes and the background commands (OperationCommands.cpp).
  void CreateOperationCommands();
  // Presses the mode button that shows this state.
  void ShowMode(TState state);
  void CreateMenus();
  void CreateToolbars();
  void CreateFloorWindow();
  void CreateStatusBar();
  QAction* AddAction(const QString& name, const QString& caption, const QKeySequence& shortcut,
                     const std::function<void()>& handler);
  void FillReopenMenu();
  void RestoreWindowPlacement();
  void SaveWindowLayout();

  // A fresh empty document in place of the current one.
  void ReplacePlan();
  void ApplyGlobalParams();
  // Loads a project into a fresh document; on failure says why and keeps an empty plan.
  bool LoadProject(const QString& fileName);
  bool SaveProjectTo(const QString& fileName);

  TCommandTable FCommands;
  std::unique_ptr<TGlobalState> FGState;
  std::unique_ptr<IUserPrompts> FOwnPrompts;
  IUserPrompts* FPrompts = nullptr;
  TPlanScen* FScen = nullptr;
  std::unique_ptr<TGraphicQX> FPlan;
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
  QToolBar* FTBXToolbarOperatinos = nullptr;
  QToolBar* FTBXToolbarCalc = nullptr;
  QToolBar* FTBXToolbarZoom = nullptr;
  QToolBar* FTBXToolWindow1 = nullptr;
  bool FFirstShow = true;
  bool FRestoreMaximized = false;
};

}  // namespace qx
