// The main window's frame: commands, menus, toolbars, the floor tool window, the status bar,
// and the window placement and toolbar layout kept in the settings file.

#include "app/MainWindow.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/AppIcons.h"
#include "app/BlockingMapPanel.h"
#include "app/CommandIds.h"
#include "app/EvacPanel.h"
#include "app/PlanMouse.h"
#include "app/PlanScen.h"
#include "app/RecoveryStore.h"
#include "app/ToolbarLayout.h"
#include "app/UserPrompts.h"
#include "app/tools/PlanTools.h"
#include "common/ProgramFiles.h"
#include "plan/GraphicQX.h"
#include "settings/Color.h"
#include "settings/GlobalState.h"

namespace qx {

namespace {

const QString kCaption = QStringLiteral("Qalvex: расчет времени блокировки");

QToolBar* MakeToolbar(QMainWindow* window, const QString& name, const QString& title) {
  auto* toolbar = new QToolBar(title, window);
  toolbar->setObjectName(name);
  toolbar->setMovable(true);
  toolbar->setFloatable(true);
  toolbar->setAllowedAreas(Qt::AllToolBarAreas);
  toolbar->setIconSize(QSize(24, 24));
  return toolbar;
}

}  // namespace

Tf_main::Tf_main(const QString& iniFileName, const QString& projectArg, IUserPrompts* prompts)
    : FGState(std::make_unique<TGlobalState>(iniFileName)),
      FOpenUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); }),
      FHelpFile(ProgramFile(QStringLiteral("help.pdf"))) {
  setObjectName(QStringLiteral("f_main"));
  setWindowTitle(kCaption);
  setWindowIcon(ProgramIcon());
  if (!prompts) {
    FOwnPrompts = std::make_unique<TWidgetPrompts>(this);
    prompts = FOwnPrompts.get();
  }
  FPrompts = prompts;
  setAcceptDrops(true);
  resize(1100, 760);
  // Before anything writes the settings file: a damaged one is kept aside first.
  FGState->ReportProblem(TIniFile(iniFileName).CheckAtStart());

  FScen = new TPlanScen(this);
  setCentralWidget(FScen);
  FMouse = new TPlanMouse(*this, *FScen, *FPrompts);
  CreateActions();
  CreateMenus();
  CreateToolbars();
  CreateFloorWindow();
  CreateStatusBar();
  FBlockingMap = new TBlockingMapPanel(
      this, [this]() -> TGraphicQX& { return Plan(); }, *FPrompts,
      *Action(QStringLiteral("tbxiBlockingMap")));
  addDockWidget(Qt::BottomDockWidgetArea, FBlockingMap);
  FEvacPanel = new TEvacPanel(
      this, [this]() -> TGraphicQX& { return Plan(); }, *FPrompts, *FScen);
  addDockWidget(Qt::BottomDockWidgetArea, FEvacPanel);
  // Under the map's controls, both as wide as the plan.
  splitDockWidget(FBlockingMap, FEvacPanel, Qt::Vertical);

  // The project named on the command line, else an empty plan.
  FProject = std::make_unique<TProjectCommands>(
      *FGState, *FPrompts, TPlanSeams{.View = FScen, .Notifier = this, .Messages = this}, *this);
  FPlanCommands = std::make_unique<TPlanCommands>(*FProject, *FPrompts, *this, *this);
  FProject->OpenAtStart(projectArg);

  QList<QToolBar*> toolbars = Toolbars();
  toolbars << FTBXToolWindow1;
  ReadToolbarLayout(*this, toolbars, TIniFile(FGState->IniFileName()).Load());
  FTBXToolWindow1->setVisible(true);  // it has no toggle, so it must never stay hidden
  RestoreWindowPlacement();
  CreateSettingsAndUpdate();
}

Tf_main::~Tf_main() {
  // The document draws into the view: let it go while the view still exists.
  DocumentLeaving();
  FProject.reset();
}

QList<QToolBar*> Tf_main::Toolbars() const {
  return {FTBXToolbarFile, FTBXToolbarEdit, FTBXToolbarOperations, FTBXToolbarCalc, FTBXToolbarZoom};
}

QStringList Tf_main::StatusPanelTexts() const {
  QStringList texts;
  for (const QLabel* panel : FStatusPanels) texts << panel->text();
  return texts;
}

void Tf_main::CreateMenus() {
  // The drop-down part of "Открыть...": a submenu under it in the menu, the arrow of its
  // toolbar button.
  FReopenMenu = new QMenu(QStringLiteral("Недавние проекты"), this);
  FReopenMenu->setObjectName(QStringLiteral("ReopenMenu"));
  FReopenMenu->menuAction()->setObjectName(QStringLiteral("NReopenMenu"));
  FCommands.Register(FReopenMenu->menuAction());
  connect(FReopenMenu, &QMenu::aboutToShow, this, &Tf_main::FillReopenMenu);

  // Commands by name into a menu; "-" is a separator.
  const auto add = [this](QMenu* menu, std::initializer_list<const char*> names) {
    for (const char* name : names) {
      if (qstrcmp(name, "-") == 0)
        menu->addSeparator();
      else
        menu->addAction(Action(name));
    }
  };

  QMenu* file = menuBar()->addMenu(QStringLiteral("Файл"));
  add(file, {"TBXNewProject", "NOpenProject"});
  file->addMenu(FReopenMenu);
  add(file,
      {cmd::kSave, "TBXSaveProjectAs", "-", "tbxiExportCurrent", "tbxiExportAll", "NParams", "-", "TBXExit"});

  QMenu* view = menuBar()->addMenu(QStringLiteral("Вид"));
  FPanelsMenu = view->addMenu(QStringLiteral("Панели управления"));
  FPanelsMenu->menuAction()->setObjectName(QStringLiteral("NPanels"));
  FCommands.Register(FPanelsMenu->menuAction());
  add(view, {cmd::kZoomIn, cmd::kZoomOut, cmd::kZoomOriginal, "tbxiShowWholePlan"});

  FEditMenu = menuBar()->addMenu(QStringLiteral("Правка"));
  FEditMenu->setObjectName(QStringLiteral("EditMenu"));
  add(FEditMenu, {"NUndo", "NRendo", "NCut", "NCopy", "TBXPaste", "TBXSelectAll", "TBXDelete"});

  QMenu* operations = menuBar()->addMenu(QStringLiteral("Операции"));
  operations->setObjectName(QStringLiteral("OperationsMenu"));
  operations->addActions(FModes->actions());
  add(operations, {"-", "tbxiSnapToRooms", "-", cmd::kNumberRooms, "TBDeleteAllCalcPoint"});

  QMenu* calc = menuBar()->addMenu(QStringLiteral("Расчет"));
  calc->setObjectName(QStringLiteral("CalcMenu"));
  // The run and its last results, the hidden export, the parameters, the evacuation input and
  // its calculation, then what goes beyond a single run.
  calc->setToolTipsVisible(true);  // the hint says why the last results are greyed out
  add(calc,
      {cmd::kRunCalculation, "tbxiLastResults", "TBExportSizesToCommonReport", "TBXParams", "tbxiEvacParams",
       "tbxiPeopleByArea", "tbxiEvacuation", "-", "tbxiSweep", "tbxiStudy", "tbxiBlockingMap"});

  add(menuBar()->addMenu(QStringLiteral("Помощь")), {cmd::kHelp, "TBCheckUpdate", cmd::kAbout});
}

void Tf_main::FillReopenMenu() {
  FGState->FullReopen();
  FReopenMenu->clear();
  const QStringList& recent = FGState->FileReopenList();
  for (int i = 0; i < recent.size(); ++i) {
    const int number = i + 1;
    // No mnemonic: "&" in a path must show as it is.
    QString caption = QStringLiteral("%1: %2").arg(number).arg(recent[i]);
    caption.replace(u'&', QStringLiteral("&&"));
    QAction* entry = FReopenMenu->addAction(caption);
    entry->setData(number);
    connect(entry, &QAction::triggered, this, [this, number] { FProject->Open(number); });
  }
}

void Tf_main::CreateToolbars() {
  FTBXToolbarFile = MakeToolbar(this, QStringLiteral("TBXToolbarFile"), QStringLiteral("Файл"));
  FTBXToolbarFile->addAction(Action(QStringLiteral("TBXNewProject")));
  FTBXToolbarFile->addAction(Action(QStringLiteral("NOpenProject")));
  if (auto* button = qobject_cast<QToolButton*>(
          FTBXToolbarFile->widgetForAction(Action(QStringLiteral("NOpenProject"))))) {
    button->setMenu(FReopenMenu);
    button->setPopupMode(QToolButton::MenuButtonPopup);
  }
  FTBXToolbarFile->addAction(Action(cmd::kSave));

  FTBXToolbarEdit = MakeToolbar(this, QStringLiteral("TBXToolbarEdit"), QStringLiteral("Правка"));
  FTBXToolbarEdit->addAction(Action(QStringLiteral("NUndo")));
  FTBXToolbarEdit->addAction(Action(QStringLiteral("NRendo")));
  // The stored name keeps its old spelling: settings files place the toolbar by it.
  FTBXToolbarOperations =
      MakeToolbar(this, QStringLiteral("TBXToolbarOperatinos"), QStringLiteral("Операции"));
  FTBXToolbarOperations->addActions(FModes->actions());
  // A mode with variants is a split button: the button sets the mode, the arrow its variants.
  for (QAction* action : FModes->actions())
    if (auto* button = qobject_cast<QToolButton*>(FTBXToolbarOperations->widgetForAction(action));
        button && action->menu())
      button->setPopupMode(QToolButton::MenuButtonPopup);
  FTBXToolbarOperations->addSeparator();
  FTBXToolbarOperations->addAction(Action(QStringLiteral("tbxiSnapToRooms")));
  FTBXToolbarCalc = MakeToolbar(this, QStringLiteral("TBXToolbarCalc"), QStringLiteral("Расчет"));
  FTBXToolbarCalc->addAction(Action(QStringLiteral("TBXParams")));
  FTBXToolbarCalc->addAction(Action(cmd::kRunCalculation));
  FTBXToolbarZoom = MakeToolbar(this, QStringLiteral("TBXToolbarZoom"), QStringLiteral("Масштаб"));
  FTBXToolbarZoom->addAction(Action(cmd::kZoomIn));
  FTBXToolbarZoom->addAction(Action(cmd::kZoomOut));

  // The order of the "Панели управления" toggles.
  for (QToolBar* toolbar :
       {FTBXToolbarFile, FTBXToolbarOperations, FTBXToolbarCalc, FTBXToolbarZoom, FTBXToolbarEdit}) {
    QAction* toggle = toolbar->toggleViewAction();
    toggle->setText(toolbar->windowTitle());
    FPanelsMenu->addAction(toggle);
  }
}

void Tf_main::CreateFloorWindow() {
  FTBXToolWindow1 = MakeToolbar(this, QStringLiteral("TBXToolWindow1"), QStringLiteral("Этажи"));
  FTBXToolWindow1->toggleViewAction()->setVisible(false);
  FcbxFloorCount = new QComboBox(FTBXToolWindow1);
  FcbxFloorCount->setObjectName(QStringLiteral("cbxFloorCount"));
  FcbxFloorCount->setToolTip(QStringLiteral("Выбор этажа"));
  FcbxFloorCount->setMinimumWidth(200 - 3 * 32);
  FTBXToolWindow1->setMinimumWidth(200);
  FTBXToolWindow1->addWidget(FcbxFloorCount);
  FTBXToolWindow1->addAction(Action(cmd::kAddFloor));
  FTBXToolWindow1->addAction(Action(QStringLiteral("TBEditEtag")));
  FTBXToolWindow1->addAction(Action(cmd::kDeleteFloor));
  connect(FcbxFloorCount, qOverload<int>(&QComboBox::activated), this, &Tf_main::SelectFloor);
}

void Tf_main::CreateStatusBar() {
  for (int width : {180, 100, 100, 100, 50}) {
    auto* panel = new QLabel(this);
    panel->setMinimumWidth(width);
    panel->setFrameShape(QFrame::StyledPanel);
    // The last panel holds the file name and takes what room is left.
    statusBar()->addWidget(panel, FStatusPanels.size() == 4 ? 1 : 0);
    FStatusPanels << panel;
  }
  CreateCursorPanel();
}

QMenu* Tf_main::createPopupMenu() {
  // Right-clicking a dock shows the toolbar toggles, and only them.
  auto* menu = new QMenu(this);
  menu->addActions(FPanelsMenu->actions());
  return menu;
}

void Tf_main::RestoreWindowPlacement() {
  const TIniDocument doc = TIniFile(FGState->IniFileName()).Load();
  const QString view = QString::fromLatin1(kSectionView);
  const QRect current = geometry();
  const QRect placed(doc.ReadInteger(view, QStringLiteral("FLeft"), current.left()),
                     doc.ReadInteger(view, QStringLiteral("FTop"), current.top()),
                     std::max(200, doc.ReadInteger(view, QStringLiteral("FWidth"), current.width())),
                     std::max(150, doc.ReadInteger(view, QStringLiteral("FHeight"), current.height())));
  setGeometry(placed);
  FRestoreMaximized = doc.ReadBool(view, QStringLiteral("Maximized"), false);
}

void Tf_main::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!FFirstShow) return;
  FFirstShow = false;
  CheckForUpdateAtStart();
  // What went wrong with the settings file is said over the window, once it is there.
  QTimer::singleShot(
      0, this, [this] { FGState->SetProblemTeller([this](const QString& text) { ShowMessage(text); }); });
  if (FRestoreMaximized) {
    setWindowState(windowState() | Qt::WindowMaximized);
    return;
  }
  // Centred on the work area of the screen the saved position lies on, keeping the size.
  QScreen* screen = QGuiApplication::screenAt(geometry().topLeft());
  if (!screen) screen = this->screen();
  if (!screen) return;
  QRect frame = geometry();
  frame.moveCenter(screen->availableGeometry().center());
  setGeometry(frame);
}

void Tf_main::SaveWindowLayout() {
  const QRect bounds = isMaximized() ? normalGeometry() : geometry();
  const bool maximized = isMaximized();
  QList<QToolBar*> toolbars = Toolbars();
  toolbars << FTBXToolWindow1;
  TIniFile(FGState->IniFileName()).Update([&](TIniDocument& doc) {
    WriteToolbarLayout(*this, toolbars, doc);
    const QString view = QString::fromLatin1(kSectionView);
    doc.WriteInteger(view, QStringLiteral("FLeft"), bounds.left());
    doc.WriteInteger(view, QStringLiteral("FTop"), bounds.top());
    doc.WriteInteger(view, QStringLiteral("FWidth"), bounds.width());
    doc.WriteInteger(view, QStringLiteral("FHeight"), bounds.height());
    doc.WriteBool(view, QStringLiteral("Maximized"), maximized);
  });
}

void Tf_main::closeEvent(QCloseEvent* event) {
  // Disabled while a calculation runs: the run command still uses the window and the plan.
  if (!isEnabled() || !FProject->QuerySave()) {
    event->ignore();
    return;
  }
  try {
    SaveWindowLayout();
  } catch (const EIniFileError& error) {
    // The work is safe; only the layout is lost, so say so (unless said already) and close.
    FGState->ReportProblem(error.message());
  }
  FProject->Recovery().Discard();
  event->accept();
}

void Tf_main::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void Tf_main::dropEvent(QDropEvent* event) {
  event->acceptProposedAction();
  // Release the drop first: the save question must not hold the file manager's drag.
  const QList<QUrl> urls = event->mimeData()->urls();
  QTimer::singleShot(0, this, [this, urls] { FProject->OpenDropped(urls); });
}

// ---- the document of the project commands ----

void Tf_main::DocumentLeaving() {
  FBlockingMap->Forget();
  FEvacPanel->Forget();
  FScen->AttachLayers(nullptr, nullptr);
  FScen->SetBackgroundSource(nullptr);
}

void Tf_main::BlockingMapReady(TBlockingTimeline&& timeline, bool show, const std::function<void()>& back) {
  FBlockingMap->SetMap(std::move(timeline), show, back);
}

void Tf_main::EvacuationReady(const std::shared_ptr<const TEvacuationRun>& run) {
  FEvacPanel->SetRun(run);
  FBlockingMap->SetEvacuation(run);
}

void Tf_main::DocumentReplaced(TGraphicQX& plan) {
  FScen->SetBackgroundSource(&plan);
  plan.CalcPointSize = FGState->CalcPointParams().Size;
  ApplyGlobalParams();
  // Each project starts where the program does, not where the last one was left.
  ShowPlanStart();
}

void Tf_main::ApplyGlobalParams() {
  FScen->SetBaseColor(ColorToQColor(FGState->BkgColor()));
  FScen->SetSmoothResampling(FGState->Resampling());
}

// ---- what the document reports ----

void Tf_main::StatusTextsChanged(const QStringList& panels) {
  for (int i = 0; i < FStatusPanels.size(); ++i)
    FStatusPanels[i]->setText(i < panels.size() ? panels[i] : QString());
  // The document tells the status after every change and undo step: the map and the last
  // results may be out of date.
  if (FBlockingMap) FBlockingMap->PlanChanged();
  UpdateLastResultsCommand();
  if (FEvacPanel) FEvacPanel->PlanChanged();
}

void Tf_main::FloorListChanged(const QStringList& floorNames, int activeFloor) {
  const QSignalBlocker blocker(FcbxFloorCount);
  FcbxFloorCount->clear();
  FcbxFloorCount->addItems(floorNames);
  FcbxFloorCount->setCurrentIndex(activeFloor);
}

void Tf_main::UndoStateChanged(bool canUndo, bool canRedo) {
  Action(QStringLiteral("NUndo"))->setEnabled(canUndo);
  Action(QStringLiteral("NRendo"))->setEnabled(canRedo);
}

void Tf_main::StateChanged(TState state) {
  ShowMode(state);
  // After the button: the tool may change the mode again, which shows its own button.
  FMouse->Tools().Enter(state);
}

void Tf_main::ShowMessage(const QString& text) { FPrompts->Inform(text); }

}  // namespace qx
