// The main window's commands on projects, floors, rooms and calculation points.

#include <QComboBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMenu>
#include <QMimeData>
#include <QTimer>

#include "app/AboutDialog.h"
#include "app/BusyCursor.h"
#include "app/MainWindow.h"
#include "app/PlanMouse.h"
#include "app/PlanScen.h"
#include "app/RecoveryStore.h"
#include "app/UserPrompts.h"
#include "common/FloatUtils.h"
#include "common/RegularFile.h"
#include "plan/FloorExport.h"
#include "plan/GraphicQX.h"
#include "plan/ProjectFile.h"
#include "plan/UndoRendo.h"
#include "settings/Color.h"
#include "settings/GlobalState.h"

namespace qx {

namespace {

const QString kProjectFilter = QStringLiteral("Qalvex Type (*.qxt)");
const QString kProjectSuffix = QStringLiteral("qxt");
const QString kAttention = QStringLiteral("Внимание!");

// Named as a project; whether it can be one is for LoadProject to say.
bool IsProjectFile(const QString& fileName) {
  const QFileInfo info(fileName);
  return info.exists() && info.suffix().compare(kProjectSuffix, Qt::CaseInsensitive) == 0;
}

// Texts of errors that reach the user: ours carry a sentence, anything else its what().
QString ErrorText(const std::exception& error) { return QString::fromUtf8(error.what()); }

}  // namespace

// ---- the document ----

void Tf_main::ReplacePlan() {
  if (FRecovery) FRecovery->Discard();  // the old work is saved or given up
  FScen->AttachLayers(nullptr, nullptr);
  FScen->SetBackgroundSource(nullptr);
  FPlan.reset();
  TPlanSeams seams;
  seams.View = FScen;
  seams.Notifier = this;
  seams.Messages = this;
  seams.ScaleDialog = &FMouse->ScaleDialog();
  FPlan = std::make_unique<TGraphicQX>(FGState.get(), seams);
  FScen->SetBackgroundSource(FPlan.get());
  FPlan->CalcPointSize = FGState->CalcPointParams().Size;
  ApplyGlobalParams();
  FPlan->ReDraw();
  StatusTextsChanged(FPlan->StatusTexts());
}

void Tf_main::ApplyGlobalParams() {
  FScen->SetBaseColor(ColorToQColor(FGState->BkgColor()));
  FScen->SetSmoothResampling(FGState->Resampling());
}

bool Tf_main::AcceptsProjectFile(const QString& fileName) {
  const QString problem = RegularFileProblem(fileName, file_limits::kProject);
  if (!problem.isEmpty()) ShowMessage(problem);
  return problem.isEmpty();
}

bool Tf_main::LoadProject(const QString& fileName) {
  // A folder, a device or a file too large is refused before the open project is let go.
  if (!AcceptsProjectFile(fileName)) return false;
  TBusyCursor busy;
  ReplacePlan();
  try {
    LoadProject2File(*FPlan, fileName);
  } catch (const std::exception& error) {
    // Whatever the loader left behind, the user gets a clean empty plan.
    ReplacePlan();
    ShowMessage(ErrorText(error));
    return false;
  }
  FPlan->ReDraw();
  StatusTextsChanged(FPlan->StatusTexts());
  try {
    FGState->AddReopen(fileName);
  } catch (const EIniFileError& error) {
    ShowMessage(error.message());
  }
  return true;
}

bool Tf_main::SaveProjectTo(const QString& fileName) {
  TBusyCursor busy;
  try {
    SaveProject2File(*FPlan, fileName);
  } catch (const std::exception& error) {
    ShowMessage(ErrorText(error));
    return false;
  }
  FRecovery->Discard();
  StatusTextsChanged(FPlan->StatusTexts());
  return true;
}

bool Tf_main::QuerySaveProject() {
  if (!FPlan->NeedSave()) return true;
  const auto answer = FPrompts->Ask(
      kAttention, QStringLiteral("Возможно перед закрытием приложения\r\nвы хотите сохранить работу?"),
      QMessageBox::Information, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  if (answer == QMessageBox::No) return true;
  if (answer != QMessageBox::Yes) return false;
  // Always the dialog, even for a project that has a file: the user may want a copy.
  const QString fileName = FPrompts->SaveFileName(kProjectFilter, kProjectSuffix);
  if (fileName.isEmpty()) return false;
  // A failed save must not let the work be thrown away.
  return SaveProjectTo(fileName);
}

// ---- project commands ----

void Tf_main::NewProject() {
  if (!QuerySaveProject()) return;
  ReplacePlan();
}

void Tf_main::OpenProject(int itemNumber) {
  if (!QuerySaveProject()) return;
  QString fileName;
  if (itemNumber == 0) {
    fileName = FPrompts->OpenFileName(kProjectFilter);
  } else {
    const QStringList& recent = FGState->FileReopenList();
    if (itemNumber <= recent.size()) fileName = recent[itemNumber - 1];
  }
  if (fileName.isEmpty() || !QFileInfo::exists(fileName)) return;
  LoadProject(fileName);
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
    connect(entry, &QAction::triggered, this, [this, number] { OpenProject(number); });
  }
}

bool Tf_main::SaveProject() {
  if (FPlan->SavedFileName.isEmpty()) return SaveProjectAs();
  return SaveProjectTo(FPlan->SavedFileName);
}

bool Tf_main::SaveProjectAs() {
  const QString fileName = FPrompts->SaveFileName(kProjectFilter, kProjectSuffix);
  if (fileName.isEmpty()) return false;
  return SaveProjectTo(fileName);
}

void Tf_main::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void Tf_main::dropEvent(QDropEvent* event) {
  event->acceptProposedAction();
  // Release the drop first: the save question must not hold the file manager's drag.
  const QList<QUrl> urls = event->mimeData()->urls();
  QTimer::singleShot(0, this, [this, urls] { OpenDroppedFiles(urls); });
}

void Tf_main::OpenDroppedFiles(const QList<QUrl>& urls) {
  if (urls.isEmpty()) return;
  const QString fileName = urls.constFirst().toLocalFile();
  if (!IsProjectFile(fileName) || !AcceptsProjectFile(fileName)) return;
  // Like Open: a drop must not silently throw away unsaved work.
  if (!QuerySaveProject()) return;
  LoadProject(fileName);
}

// ---- edit ----

void Tf_main::Undo() {
  TBusyCursor busy;
  // The document rebuilds the background picture itself (and says so once when it is damaged).
  FPlan->UndoRendo().DoUndo();
  UndoStateChanged(FPlan->UndoRendo().AvailableUndo(), FPlan->UndoRendo().AvailableRendo());
}

void Tf_main::Redo() {
  TBusyCursor busy;
  FPlan->UndoRendo().DoRendo();
  UndoStateChanged(FPlan->UndoRendo().AvailableUndo(), FPlan->UndoRendo().AvailableRendo());
}

// ---- background pictures and floor pictures ----

void Tf_main::LoadBackground() {
  if (FPlan->state() == stBkg) {
    FPlan->endEditBackgImg();
    return;
  }
  // The item is checkable only to show the placing mode; a click does not toggle it.
  ShowMode(FPlan->state());
  QStringList patterns;
  for (const QByteArray& format : QImageReader::supportedImageFormats())
    patterns << QStringLiteral("*.") + QString::fromLatin1(format);
  const QString fileName = FPrompts->OpenFileName(QStringLiteral("Картинки (%1)").arg(patterns.join(u' ')));
  if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) return;
  TBusyCursor busy;
  FPlan->ReplaceBackgImg(fileName);
}

void Tf_main::DeleteBackground() {
  FPlan->DelBackgImg();
  FPlan->ReDraw();
}

void Tf_main::ExportFloors(bool allFloors) {
  // Every format the installation can write; the all-pictures entry first.
  QStringList patterns, filters;
  for (const QString& suffix : FloorPictureSuffixes()) {
    patterns << QStringLiteral("*.") + suffix;
    filters << QStringLiteral("%1 (*.%2)").arg(suffix.toUpper(), suffix);
  }
  filters.prepend(QStringLiteral("Картинки (%1)").arg(patterns.join(u' ')));
  const QString fileName = FPrompts->SaveFileName(filters.join(QStringLiteral(";;")), QStringLiteral("bmp"));
  if (fileName.isEmpty()) return;
  TBusyCursor busy;
  try {
    if (allFloors)
      FPlan->ExportAll(fileName);
    else
      FPlan->ExportCurrentFloor(fileName);
  } catch (const std::exception& error) {
    ShowMessage(ErrorText(error));
  }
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
  FPlan->SetActiveFloor(index);
}

void Tf_main::AddFloor() { FPlan->addFloor(); }

void Tf_main::EditFloor() {
  const int index = FPlan->ActiveFloor();
  TFloor& floor = FPlan->GetActiveFloorObj();
  const std::optional<QString> name = FPrompts->EditFloorName(index, floor.Name);
  if (!name) return;
  FPlan->RenameFloor(index, *name);
}

void Tf_main::DeleteFloor() {
  if (FPlan->FloorCount() < 2) {
    FPrompts->Inform(QStringLiteral("Вы не можете удалить единственный этаж!"));
    return;
  }
  if (FPrompts->Ask(kAttention, QStringLiteral("Вы действительно хотите удалить выбранный этаж?"),
                    QMessageBox::Question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
    return;
  {
    TBusyCursor busy;
    FPlan->delFloor(FPlan->ActiveFloor());
  }
  FcbxFloorCount->setCurrentIndex(0);
  FScen->setFocus();
}

// ---- rooms and calculation points ----

void Tf_main::NumberRooms() {
  if (FPrompts->Ask(QString(), QStringLiteral("Присвоить помещениям в качестве имени порядковые номера?"),
                    QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
    return;
  FPlan->NumberRooms();
}

void Tf_main::DeleteAllCalcPoints() {
  const int count = FPlan->CalcPointCount();
  if (count == 0) {
    FPrompts->Inform(QStringLiteral("Отсутствуют расчетные точки!"));
    return;
  }
  QString list;
  for (const auto& room : FPlan->Rooms) {
    for (const auto& point : room->CalcPointList()) {
      if (!list.isEmpty()) list += QStringLiteral(", ");
      list += point->Name + QStringLiteral(" / ") + room->GetName() + QStringLiteral(" / ") +
              FloatToShortText(point->Hr) + QStringLiteral(" м");
    }
    // Checked per room only, so the list may run past the limit by one room's points.
    if (list.size() > 700) {
      list += QStringLiteral(", ...");
      break;
    }
  }
  const QString question =
      QStringLiteral(
          "Вы уверены, что хотите удалить все расчетные точки из всех помещений всех этажей "
          "проекта (%1)?\r\n\r\nРасчетные точки: %2")
          .arg(count)
          .arg(list);
  if (FPrompts->Ask(QStringLiteral("Удаление всех расчетных точек"), question, QMessageBox::Question,
                    QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
    return;
  FPlan->DelAllCalcPoint();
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
                     "установить из репозитория вашего дистрибутива или загрузить с get.adobe.com/reader."));
}

void Tf_main::ShowAbout() {
  TAboutBox box(this);
  box.exec();
}

}  // namespace qx
