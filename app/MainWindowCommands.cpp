// The main window's command tables and its own commands: undo, the view, the floor selector,
// help and about.

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QStyle>

#include "app/AboutDialog.h"
#include "app/AppIcons.h"
#include "app/BlockingMapPanel.h"
#include "app/BusyCursor.h"
#include "app/CommandIds.h"
#include "app/MainWindow.h"
#include "app/PlanScen.h"
#include "app/UserPrompts.h"
#include "plan/GraphicQX.h"
#include "plan/UndoRendo.h"
#include "results/CommonReport.h"

namespace qx {

namespace {

const QKeySequence kNoKey;

}  // namespace

// ---- the command tables, menu by menu ----

void Tf_main::AddCommands(std::initializer_list<TCommand> commands) {
  for (const TCommand& command : commands) FCommands.Add(this, command);
}

void Tf_main::CreateActions() {
  CreateFileCommands();
  CreateEditCommands();
  CreateOperationCommands();
  CreateDrawingAidCommands();
  CreateCalcCommands();
  CreateHelpAndFloorCommands();
}

// Each entry: name, caption, shortcut, handler, and where wanted icon and tool tip.

void Tf_main::CreateFileCommands() {
  const QStyle* s = style();
  AddCommands({
      {QStringLiteral("TBXNewProject"), QStringLiteral("Новый проект"), kNoKey, [this] { FProject->New(); },
       s->standardIcon(QStyle::SP_FileIcon)},
      {QStringLiteral("NOpenProject"), QStringLiteral("Открыть..."), QKeySequence(Qt::CTRL | Qt::Key_O),
       [this] { FProject->Open(0); }, s->standardIcon(QStyle::SP_DialogOpenButton)},
      {cmd::kSave, QStringLiteral("Сохранить"), QKeySequence(Qt::CTRL | Qt::Key_S),
       [this] { FProject->Save(); }, s->standardIcon(QStyle::SP_DialogSaveButton)},
      {QStringLiteral("TBXSaveProjectAs"), QStringLiteral("Сохранить как..."), kNoKey,
       [this] { FProject->SaveAs(); }},
      {QStringLiteral("tbxiExportCurrent"), QStringLiteral("Экспорт текущего этажа..."), kNoKey,
       [this] { FPlanCommands->ExportFloors(false); }, QIcon(),
       QStringLiteral("Экспорт текущего этажа в качестве картинки jpg, png, bmp...")},
      {QStringLiteral("tbxiExportAll"), QStringLiteral("Экспорт всех этажей..."), kNoKey,
       [this] { FPlanCommands->ExportFloors(true); }, QIcon(),
       QStringLiteral("Экспорт всех этажей как качестве картинки jpg, png, bmp...")},
      {QStringLiteral("NParams"), QStringLiteral("Параметры программы..."), kNoKey,
       [this] { ShowSettings(); }},
      {QStringLiteral("TBXExit"), QStringLiteral("Выход"), kNoKey, [this] { close(); }},
  });
}

// The "Вид" and "Правка" menus.
void Tf_main::CreateEditCommands() {
  const QStyle* s = style();
  AddCommands({
      {cmd::kZoomIn, QStringLiteral("Увеличить масштаб"), QKeySequence(Qt::Key_PageUp), [this] { ZoomIn(); },
       ZoomIcon(true), QStringLiteral("Увиличить масштаб")},
      {cmd::kZoomOut, QStringLiteral("Уменьшить масштаб"), QKeySequence(Qt::Key_PageDown),
       [this] { ZoomOut(); }, ZoomIcon(false)},
      {cmd::kZoomOriginal, QStringLiteral("Исходный масштаб"), kNoKey, [this] { ZoomOriginal(); }},
      {QStringLiteral("NUndo"), QStringLiteral("Отменить"), QKeySequence(Qt::CTRL | Qt::Key_Z),
       [this] { Undo(); }, s->standardIcon(QStyle::SP_ArrowBack)},
      {QStringLiteral("NRendo"), QStringLiteral("Вернуть"), QKeySequence(Qt::CTRL | Qt::Key_Y),
       [this] { Redo(); }, s->standardIcon(QStyle::SP_ArrowForward)},
      {QStringLiteral("NCut"), QStringLiteral("Вырезать"), QKeySequence(Qt::CTRL | Qt::Key_X),
       [this] { Plan().CutToClipboard(); }},
      {QStringLiteral("NCopy"), QStringLiteral("Копировать"), QKeySequence(Qt::CTRL | Qt::Key_C),
       [this] { Plan().CopyToClipboard(); }},
      {QStringLiteral("TBXPaste"), QStringLiteral("Вставить"), QKeySequence(Qt::CTRL | Qt::Key_V),
       [this] { Plan().PasteFromClipboard(); }},
      {QStringLiteral("TBXSelectAll"), QStringLiteral("Выделить все"), QKeySequence(Qt::CTRL | Qt::Key_A),
       [this] { Plan().SelectAllInActiveFloor(); }},
      {QStringLiteral("TBXDelete"), QStringLiteral("Удалить"), QKeySequence(Qt::Key_Delete),
       [this] { Plan().DelSelect(); }, QIcon(), QStringLiteral("Удалить элемент схемы")},
  });
}

// The "Расчет" menu, with the room commands of the "Операции" menu.
void Tf_main::CreateCalcCommands() {
  AddCommands({
      {cmd::kNumberRooms, QStringLiteral("Пронумеровать помещения"), kNoKey,
       [this] { FPlanCommands->NumberRooms(); }, GlyphIcon(QStringLiteral("123"), QColor(40, 110, 40))},
      {QStringLiteral("TBDeleteAllCalcPoint"),
       QStringLiteral("Удалить все расчетные точки из всех помещений всех этажей проекта"), kNoKey,
       [this] { FPlanCommands->DeleteAllCalcPoints(); }},
      {QStringLiteral("TBXParams"), QStringLiteral("Параметры расчета"), kNoKey,
       [this] { ShowModelParams(); }},
      {QStringLiteral("tbxiEvacParams"), QStringLiteral("Параметры эвакуации..."), kNoKey,
       [this] { FPlanCommands->EditEvacParams(this); }},
      {QStringLiteral("tbxiPeopleByArea"), QStringLiteral("Заполнить число людей по площади..."), kNoKey,
       [this] { FPlanCommands->FillPeopleByArea(this); }, QIcon(),
       QStringLiteral("Число людей выделенных помещений (или всех, если ни одно не выделено) по их площади")},
      {QStringLiteral("tbxiEvacuation"), QStringLiteral("Расчет эвакуации"), kNoKey,
       [this] { FProject->Evacuate(); }, QIcon(),
       QStringLiteral("Пути эвакуации людей и их проверка по времени блокирования при пожаре в помещении "
                      "очага")},
      {cmd::kRunCalculation, QStringLiteral("Выполнить расчет"), QKeySequence(Qt::CTRL | Qt::Key_R),
       [this] { FProject->Calculate(); }, GlyphIcon(QStringLiteral("▶"), QColor(30, 130, 50))},
      {QStringLiteral("tbxiLastResults"), QStringLiteral("Результаты последнего расчета"), kNoKey,
       [this] { FProject->ShowLastResults(); }},
      {QStringLiteral("tbxiSweep"), QStringLiteral("Расчет для всех помещений"), kNoKey,
       [this] { FProject->Sweep(); }},
      {QStringLiteral("tbxiStudy"), QStringLiteral("Вероятностный расчет"), kNoKey,
       [this] { FProject->Study(); }},
      {QStringLiteral("tbxiBlockingMap"), QStringLiteral("Карта блокирования на плане"), kNoKey,
       [this] { FBlockingMap->IsOn() ? FBlockingMap->Leave() : FBlockingMap->Enter(); }, QIcon(),
       QStringLiteral("Распространение дыма и время блокирования помещений по последнему расчету")},
      {QStringLiteral("TBExportSizesToCommonReport"),
       QStringLiteral("Экспорт размеров помещений и проемов для построения общего отчета"), kNoKey,
       [this] { FProject->ExportSizesToCommonReport(); }},
  });
  Action(QStringLiteral("tbxiLastResults"))->setEnabled(false);  // nothing calculated yet
  QAction* common = Action(QStringLiteral("TBExportSizesToCommonReport"));
  common->setVisible(IsCommonReportEnabled);
  common->setEnabled(IsCommonReportEnabled);
}

// The "Помощь" menu and the floor tool window's buttons (editing has an icon only).
void Tf_main::CreateHelpAndFloorCommands() {
  AddCommands({
      {cmd::kHelp, QStringLiteral("Справка"), QKeySequence(Qt::Key_F1), [this] { ShowHelp(); },
       style()->standardIcon(QStyle::SP_DialogHelpButton)},
      {QStringLiteral("TBCheckUpdate"), QStringLiteral("Проверить обновления"), kNoKey,
       [this] { CheckUpdate(); }},
      {cmd::kAbout, QStringLiteral("О программе..."), kNoKey, [this] { ShowAbout(); }},
      {cmd::kAddFloor, QStringLiteral("Добавить этаж"), kNoKey, [this] { FPlanCommands->AddFloor(); },
       GlyphIcon(QStringLiteral("+"), QColor(40, 90, 170))},
      {QStringLiteral("TBEditEtag"), QString(), kNoKey, [this] { FPlanCommands->EditFloor(); },
       GlyphIcon(QStringLiteral("✎"), QColor(40, 90, 170)), QStringLiteral("Редактировать этаж")},
      {cmd::kDeleteFloor, QStringLiteral("Удалить этаж"), kNoKey,
       [this] {
         if (!FPlanCommands->DeleteFloor()) return;
         FcbxFloorCount->setCurrentIndex(0);  // the first floor is shown
         FScen->setFocus();
       },
       GlyphIcon(QStringLiteral("−"), QColor(170, 50, 40))},
  });
}

void Tf_main::UpdateLastResultsCommand() {
  QAction* last = Action(QStringLiteral("tbxiLastResults"));
  if (!last || !FProject) return;
  const QString refusal = FProject->LastResultsRefusal();
  last->setEnabled(refusal.isEmpty());
  const QString hint =
      refusal.isEmpty() ? QStringLiteral("Открыть результаты последнего расчета, не выполняя расчет заново")
                        : refusal;
  last->setToolTip(hint);
  last->setStatusTip(hint);
}

// ---- edit ----

void Tf_main::Undo() {
  TBusyCursor busy;
  // The document rebuilds the background picture itself (and says so once when it is damaged).
  Plan().UndoRendo().DoUndo();
  UndoStateChanged(Plan().UndoRendo().AvailableUndo(), Plan().UndoRendo().AvailableRendo());
}

void Tf_main::Redo() {
  TBusyCursor busy;
  Plan().UndoRendo().DoRendo();
  UndoStateChanged(Plan().UndoRendo().AvailableUndo(), Plan().UndoRendo().AvailableRendo());
}

// ---- view ----

void Tf_main::ZoomIn() {
  if (FScen->Zoom() < 2) FScen->SetZoom(FScen->Zoom() * 1.1);
}

void Tf_main::ZoomOut() {
  if (FScen->Zoom() > 0.3) FScen->SetZoom(FScen->Zoom() * 0.9);
}

void Tf_main::ZoomOriginal() { FScen->SetZoom(1); }

// ---- floors ----

void Tf_main::SelectFloor(int index) {
  TBusyCursor busy;
  Plan().SetActiveFloor(index);
}

// ---- help ----

void Tf_main::ShowHelp() {
  const QString& path = FHelpFile;
  // A missing file is not worth a message; a desktop without a PDF viewer is.
  if (!QFileInfo(path).isFile()) return;
  if (FOpenUrl(QUrl::fromLocalFile(path))) return;
  FPrompts->Inform(
      QStringLiteral("У вас не установлен Adobe Reader, необходимый для чтения файла справки!\n"
                     "Программу для просмотра PDF (например, Evince, Okular или Adobe Reader) можно "
                     "установить из репозитория вашего дистрибутива или загрузить с get.adobe.com/reader.\n\n"
                     "Файл справки: ") +
      QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

void Tf_main::ShowAbout() {
  TAboutBox box(this);
  box.exec();
}

}  // namespace qx
