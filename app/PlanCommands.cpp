// The commands on the open plan that talk to the user: background and floor pictures, floors,
// rooms and calculation points.

#include "app/PlanCommands.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QProgressDialog>

#include "app/BusyCursor.h"
#include "app/ProjectCommands.h"
#include "app/UserPrompts.h"
#include "common/FloatUtils.h"
#include "common/OutOfMemory.h"
#include "drawing/DrawingImport.h"
#include "plan/FloorExport.h"
#include "plan/PlanNotifier.h"
#include "plan/UserMessages.h"

namespace qx {

namespace {

const QString kAttention = QStringLiteral("Внимание!");

// Texts of errors that reach the user: ours carry a sentence, anything else its what(); out of
// memory says what was not done.
QString ErrorText(const std::exception& error) {
  return ActionErrorText(error, QStringLiteral("действие не выполнено. Проект остался открытым."));
}

}  // namespace

TGraphicQX& TPlanCommands::Plan() const { return FProject.Plan(); }

// ---- background pictures and floor pictures ----

void TPlanCommands::LoadBackground() {
  if (Plan().state() == stBkg) {
    Plan().endEditBackgImg();
    return;
  }
  // The item is checkable only to show the placing mode; a click does not toggle it.
  FNotifier.StateChanged(Plan().state());
  QStringList patterns;
  for (const QByteArray& format : QImageReader::supportedImageFormats())
    patterns << QStringLiteral("*.") + QString::fromLatin1(format);
  const QString fileName = FPrompts.OpenFileName(QStringLiteral("Картинки (%1)").arg(patterns.join(u' ')));
  if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) return;
  TBusyCursor busy;
  Plan().ReplaceBackgImg(fileName);
}

void TPlanCommands::DeleteBackground() {
  Plan().DelBackgImg();
  Plan().ReDraw();
}

void TPlanCommands::ImportDrawing() {
  if (Plan().state() == stBkg) Plan().endEditBackgImg();
  const QString fileName = FPrompts.OpenFileName(QStringLiteral("Чертежи (*.dxf *.dwg *.pdf)"));
  if (fileName.isEmpty()) return;
  std::optional<TDrawingFile> file;
  try {
    // A large drawing takes a while: the objects read are counted in a window that a person may
    // close to stop the reading.
    QProgressDialog progress(QStringLiteral("Чтение чертежа..."), QStringLiteral("Отменить"), 0, 0);
    progress.setWindowTitle(QStringLiteral("Импорт чертежа"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(500);
    file = TDrawingFile::Open(fileName, [&](qint64 read) {
      progress.setLabelText(QStringLiteral("Чтение чертежа: объектов %1").arg(read));
      progress.setValue(0);
      QCoreApplication::processEvents();
      return !progress.wasCanceled();
    });
  } catch (const EDrawingError& error) {
    FMessages.ShowMessage(error.message() + QStringLiteral(" Чертеж не загружен."));
    return;
  }
  const std::optional<TDrawingImport> import = FPrompts.ChooseDrawingImport(*file);
  if (!import) return;
  TBusyCursor busy;
  Plan().ImportFloorDrawing(Plan().ActiveFloor(), import->Floor);
  // The drawing lies in the middle of the canvas: the view goes there.
  const TFloatRect& at = import->Floor.Location;
  Plan().LocateToPoint(Plan().ActiveFloor(),
                       QPoint(int((at.Left + at.Right) / 2), int((at.Top + at.Bottom) / 2)));
  const QString notes = import->Notes();
  if (!notes.isEmpty()) FMessages.ShowMessage(notes);
}

void TPlanCommands::ExportFloors(bool allFloors) {
  // Every format the installation can write; the all-pictures entry first.
  QStringList patterns, filters;
  for (const QString& suffix : FloorPictureSuffixes()) {
    patterns << QStringLiteral("*.") + suffix;
    filters << QStringLiteral("%1 (*.%2)").arg(suffix.toUpper(), suffix);
  }
  filters.prepend(QStringLiteral("Картинки (%1)").arg(patterns.join(u' ')));
  const QString fileName = FPrompts.SaveFileName(filters.join(QStringLiteral(";;")), QStringLiteral("bmp"));
  if (fileName.isEmpty()) return;
  TBusyCursor busy;
  try {
    if (allFloors)
      Plan().ExportAll(fileName);
    else
      Plan().ExportCurrentFloor(fileName);
  } catch (const std::exception& error) {
    FMessages.ShowMessage(ErrorText(error));
  }
}

void TPlanCommands::AddFloor() { Plan().addFloor(); }

void TPlanCommands::EditFloor() {
  const int index = Plan().ActiveFloor();
  TFloor& floor = Plan().GetActiveFloorObj();
  const std::optional<QString> name = FPrompts.EditFloorName(index, floor.Name);
  if (!name) return;
  Plan().RenameFloor(index, *name);
}

bool TPlanCommands::DeleteFloor() {
  if (Plan().FloorCount() < 2) {
    FPrompts.Inform(QStringLiteral("Вы не можете удалить единственный этаж!"));
    return false;
  }
  if (FPrompts.Ask(kAttention, QStringLiteral("Вы действительно хотите удалить выбранный этаж?"),
                   QMessageBox::Question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
    return false;
  TBusyCursor busy;
  Plan().delFloor(Plan().ActiveFloor());
  return true;
}

// ---- rooms and calculation points ----

void TPlanCommands::NumberRooms() {
  if (FPrompts.Ask(QString(), QStringLiteral("Присвоить помещениям в качестве имени порядковые номера?"),
                   QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
    return;
  Plan().NumberRooms();
}

void TPlanCommands::DeleteAllCalcPoints() {
  const int count = Plan().CalcPointCount();
  if (count == 0) {
    FPrompts.Inform(QStringLiteral("Отсутствуют расчетные точки!"));
    return;
  }
  QString list;
  for (const auto& room : Plan().Rooms) {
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
  if (FPrompts.Ask(QStringLiteral("Удаление всех расчетных точек"), question, QMessageBox::Question,
                   QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
    return;
  Plan().DelAllCalcPoint();
}

}  // namespace qx
