// The main window's frame: commands, menus, toolbars, the floor tool window, the status bar,
// and the window placement and toolbar layout kept in the settings file.

#include "app/MainWindow.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "app/AppIcons.h"
#include "app/CommandIds.h"
#include "app/PlanMouse.h"
#include "app/PlanScen.h"
#include "app/RecoveryStore.h"
#include "app/SweepDialogs.h"
#include "app/ToolbarLayout.h"
#include "app/UserPrompts.h"
#include "common/ProgramFiles.h"
#include "engine/ui/ProgressWindow.h"
#include "plan/GraphicQX.h"
#include "results/CommonReport.h"
#include "results/ui/ShowResult.h"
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

  FScen = new TPlanScen(this);
  setCentralWidget(FScen);
  FMouse = new TPlanMouse(*this, *FScen, *FPrompts);
  CreateActions();
  CreateMenus();
  CreateToolbars();
  CreateFloorWindow();
  CreateStatusBar();

  CreateRecoveryStore();
  // The project named on the command line, else an empty plan.
  ReplacePlan();
  const QFileInfo project(projectArg);
  if (!projectArg.isEmpty() && project.exists() &&
      project.suffix().compare(QLatin1String("qxt"), Qt::CaseInsensitive) == 0)
    LoadProject(projectArg);

  QList<QToolBar*> toolbars = Toolbars();
  toolbars << FTBXToolWindow1;
  ReadToolbarLayout(*this, toolbars, TIniFile(FGState->IniFileName()).Load());
  FTBXToolWindow1->setVisible(true);  // it has no toggle, so it must never stay hidden
  RestoreWindowPlacement();
  CreateSettingsAndUpdate();
}

Tf_main::~Tf_main() {
  // The document draws into the view: let it go while the view still exists.
  FScen->AttachLayers(nullptr, nullptr);
  FScen->SetBackgroundSource(nullptr);
  FPlan.reset();
}

QList<QToolBar*> Tf_main::Toolbars() const {
  return {FTBXToolbarFile, FTBXToolbarEdit, FTBXToolbarOperations, FTBXToolbarCalc, FTBXToolbarZoom};
}

QStringList Tf_main::StatusPanelTexts() const {
  QStringList texts;
  for (const QLabel* panel : FStatusPanels) texts << panel->text();
  return texts;
}

QAction* Tf_main::AddAction(const QString& name, const QString& caption, const QKeySequence& shortcut,
                            const std::function<void()>& handler) {
  return FCommands.Add(this, {name, caption, shortcut, handler});
}

void Tf_main::CreateActions() {
  QStyle* s = style();
  AddAction(QStringLiteral("TBXNewProject"), QStringLiteral("Новый проект"), {}, [this] {
    NewProject();
  })->setIcon(s->standardIcon(QStyle::SP_FileIcon));
  AddAction(QStringLiteral("NOpenProject"), QStringLiteral("Открыть..."), QKeySequence(Qt::CTRL | Qt::Key_O),
            [this] { OpenProject(0); })
      ->setIcon(s->standardIcon(QStyle::SP_DialogOpenButton));
  AddAction(cmd::kSave, QStringLiteral("Сохранить"), QKeySequence(Qt::CTRL | Qt::Key_S), [this] {
    SaveProject();
  })->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
  AddAction(QStringLiteral("TBXSaveProjectAs"), QStringLiteral("Сохранить как..."), {},
            [this] { SaveProjectAs(); });
  AddAction(QStringLiteral("tbxiExportCurrent"), QStringLiteral("Экспорт текущего этажа..."), {}, [this] {
    ExportFloors(false);
  })->setToolTip(QStringLiteral("Экспорт текущего этажа в качестве картинки jpg, png, bmp..."));
  AddAction(QStringLiteral("tbxiExportAll"), QStringLiteral("Экспорт всех этажей..."), {}, [this] {
    ExportFloors(true);
  })->setToolTip(QStringLiteral("Экспорт всех этажей как качестве картинки jpg, png, bmp..."));
  AddAction(QStringLiteral("NParams"), QStringLiteral("Параметры программы..."), {},
            [this] { ShowSettings(); });
  AddAction(QStringLiteral("TBXExit"), QStringLiteral("Выход"), {}, [this] { close(); });

  AddAction(cmd::kZoomIn, QStringLiteral("Увеличить масштаб"), QKeySequence(Qt::Key_PageUp), [this] {
    ZoomIn();
  })->setIcon(ZoomIcon(true));
  Action(cmd::kZoomIn)->setToolTip(QStringLiteral("Увиличить масштаб"));
  AddAction(cmd::kZoomOut, QStringLiteral("Уменьшить масштаб"), QKeySequence(Qt::Key_PageDown), [this] {
    ZoomOut();
  })->setIcon(ZoomIcon(false));
  AddAction(cmd::kZoomOriginal, QStringLiteral("Исходный масштаб"), {}, [this] { ZoomOriginal(); });

  AddAction(QStringLiteral("NUndo"), QStringLiteral("Отменить"), QKeySequence(Qt::CTRL | Qt::Key_Z), [this] {
    Undo();
  })->setIcon(s->standardIcon(QStyle::SP_ArrowBack));
  AddAction(QStringLiteral("NRendo"), QStringLiteral("Вернуть"), QKeySequence(Qt::CTRL | Qt::Key_Y), [this] {
    Redo();
  })->setIcon(s->standardIcon(QStyle::SP_ArrowForward));
  AddAction(QStringLiteral("NCut"), QStringLiteral("Вырезать"), QKeySequence(Qt::CTRL | Qt::Key_X),
            [this] { Plan().CutToClipboard(); });
  AddAction(QStringLiteral("NCopy"), QStringLiteral("Копировать"), QKeySequence(Qt::CTRL | Qt::Key_C),
            [this] { Plan().CopyToClipboard(); });
  AddAction(QStringLiteral("TBXPaste"), QStringLiteral("Вставить"), QKeySequence(Qt::CTRL | Qt::Key_V),
            [this] { Plan().PasteFromClipboard(); });
  AddAction(QStringLiteral("TBXSelectAll"), QStringLiteral("Выделить все"),
            QKeySequence(Qt::CTRL | Qt::Key_A), [this] { Plan().SelectAllInActiveFloor(); });
  AddAction(QStringLiteral("TBXDelete"), QStringLiteral("Удалить"), QKeySequence(Qt::Key_Delete), [this] {
    Plan().DelSelect();
  })->setToolTip(QStringLiteral("Удалить элемент схемы"));

  CreateOperationCommands();
  AddAction(cmd::kNumberRooms, QStringLiteral("Пронумеровать помещения"), {}, [this] {
    NumberRooms();
  })->setIcon(GlyphIcon(QStringLiteral("123"), QColor(40, 110, 40)));
  AddAction(QStringLiteral("TBDeleteAllCalcPoint"),
            QStringLiteral("Удалить все расчетные точки из всех помещений всех этажей проекта"), {},
            [this] { DeleteAllCalcPoints(); });

  AddAction(QStringLiteral("TBXParams"), QStringLiteral("Параметры расчета"), {},
            [this] { ShowModelParams(); });
  AddAction(cmd::kRunCalculation, QStringLiteral("Выполнить расчет"), QKeySequence(Qt::CTRL | Qt::Key_R),
            [this] { RunCalculation(); })
      ->setIcon(GlyphIcon(QStringLiteral("▶"), QColor(30, 130, 50)));
  QAction* common =
      AddAction(QStringLiteral("TBExportSizesToCommonReport"),
                QStringLiteral("Экспорт размеров помещений и проемов для построения общего отчета"), {},
                [this] { ExportSizesToCommonReport(); });
  common->setVisible(IsCommonReportEnabled);
  common->setEnabled(IsCommonReportEnabled);

  AddAction(cmd::kHelp, QStringLiteral("Справка"), QKeySequence(Qt::Key_F1), [this] {
    ShowHelp();
  })->setIcon(s->standardIcon(QStyle::SP_DialogHelpButton));
  AddAction(QStringLiteral("TBCheckUpdate"), QStringLiteral("Проверить обновления"), {},
            [this] { CheckUpdate(); });
  AddAction(cmd::kAbout, QStringLiteral("О программе..."), {}, [this] { ShowAbout(); });

  // The floor tool window's buttons; editing has an icon only.
  AddAction(cmd::kAddFloor, QStringLiteral("Добавить этаж"), {}, [this] {
    AddFloor();
  })->setIcon(GlyphIcon(QStringLiteral("+"), QColor(40, 90, 170)));
  QAction* edit = AddAction(QStringLiteral("TBEditEtag"), QString(), {}, [this] { EditFloor(); });
  edit->setIcon(GlyphIcon(QStringLiteral("✎"), QColor(40, 90, 170)));
  edit->setToolTip(QStringLiteral("Редактировать этаж"));
  AddAction(cmd::kDeleteFloor, QStringLiteral("Удалить этаж"), {}, [this] {
    DeleteFloor();
  })->setIcon(GlyphIcon(QStringLiteral("−"), QColor(170, 50, 40)));
  AddAction(QStringLiteral("tbxiSweep"), QStringLiteral("Расчет для всех помещений"), {}, [this] {
    if (!RefusedWithoutNu()) RunSweepCommand(this, Plan(), *FPrompts);
  });
}

void Tf_main::CreateMenus() {
  // The drop-down part of "Открыть...": a submenu under it in the menu, the arrow of its
  // toolbar button.
  FReopenMenu = new QMenu(QStringLiteral("Недавние проекты"), this);
  FReopenMenu->setObjectName(QStringLiteral("ReopenMenu"));
  FReopenMenu->menuAction()->setObjectName(QStringLiteral("NReopenMenu"));
  FCommands.Register(FReopenMenu->menuAction());
  connect(FReopenMenu, &QMenu::aboutToShow, this, &Tf_main::FillReopenMenu);

  QMenu* file = menuBar()->addMenu(QStringLiteral("Файл"));
  file->addAction(Action(QStringLiteral("TBXNewProject")));
  file->addAction(Action(QStringLiteral("NOpenProject")));
  file->addMenu(FReopenMenu);
  file->addAction(Action(cmd::kSave));
  file->addAction(Action(QStringLiteral("TBXSaveProjectAs")));
  file->addSeparator();
  file->addAction(Action(QStringLiteral("tbxiExportCurrent")));
  file->addAction(Action(QStringLiteral("tbxiExportAll")));
  file->addAction(Action(QStringLiteral("NParams")));
  file->addSeparator();
  file->addAction(Action(QStringLiteral("TBXExit")));

  QMenu* view = menuBar()->addMenu(QStringLiteral("Вид"));
  FPanelsMenu = view->addMenu(QStringLiteral("Панели управления"));
  FPanelsMenu->menuAction()->setObjectName(QStringLiteral("NPanels"));
  FCommands.Register(FPanelsMenu->menuAction());
  view->addAction(Action(cmd::kZoomIn));
  view->addAction(Action(cmd::kZoomOut));
  view->addAction(Action(cmd::kZoomOriginal));

  QMenu* edit = menuBar()->addMenu(QStringLiteral("Правка"));
  edit->setObjectName(QStringLiteral("EditMenu"));
  FEditMenu = edit;
  for (const char* name : {"NUndo", "NRendo", "NCut", "NCopy", "TBXPaste"})
    edit->addAction(Action(QString::fromLatin1(name)));
  edit->addAction(Action(QStringLiteral("TBXSelectAll")));
  edit->addAction(Action(QStringLiteral("TBXDelete")));

  QMenu* operations = menuBar()->addMenu(QStringLiteral("Операции"));
  operations->setObjectName(QStringLiteral("OperationsMenu"));
  operations->addActions(FModes->actions());
  operations->addSeparator();
  operations->addAction(Action(cmd::kNumberRooms));
  operations->addAction(Action(QStringLiteral("TBDeleteAllCalcPoint")));

  QMenu* calc = menuBar()->addMenu(QStringLiteral("Расчет"));
  calc->setObjectName(QStringLiteral("CalcMenu"));
  calc->addAction(Action(QStringLiteral("TBXParams")));
  calc->addAction(Action(cmd::kRunCalculation));
  calc->addAction(Action(QStringLiteral("tbxiSweep")));
  calc->addAction(Action(QStringLiteral("TBExportSizesToCommonReport")));

  QMenu* help = menuBar()->addMenu(QStringLiteral("Помощь"));
  help->addAction(Action(cmd::kHelp));
  help->addAction(Action(QStringLiteral("TBCheckUpdate")));
  help->addAction(Action(cmd::kAbout));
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
  if (!isEnabled() || !QuerySaveProject()) {
    event->ignore();
    return;
  }
  try {
    SaveWindowLayout();
  } catch (const EIniFileError& error) {
    // The work is safe; only the layout is lost, so say so and close anyway.
    ShowMessage(error.message());
  }
  FRecovery->Discard();
  event->accept();
}

// ---- what the document reports ----

void Tf_main::StatusTextsChanged(const QStringList& panels) {
  for (int i = 0; i < FStatusPanels.size(); ++i)
    FStatusPanels[i]->setText(i < panels.size() ? panels[i] : QString());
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

void Tf_main::StateChanged(TState state) { ShowMode(state); }

void Tf_main::ShowMessage(const QString& text) { FPrompts->Inform(text); }

}  // namespace qx
