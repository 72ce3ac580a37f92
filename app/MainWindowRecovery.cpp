// The main window's side of the recovery copies: the store that writes them, the question at
// start-up and opening the copy the user restores.

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "app/BusyCursor.h"
#include "app/MainWindow.h"
#include "app/RecoveryStore.h"
#include "plan/GraphicQX.h"
#include "plan/ProjectFile.h"
#include "plan/UndoRendo.h"
#include "settings/GlobalState.h"

namespace qx {

namespace {

TRecoveryAnswer AskAboutCopy(QWidget* parent, const TRecoveryCopy& copy) {
  const QString project =
      copy.OriginalName.isEmpty()
          ? QStringLiteral("нового проекта")
          : QStringLiteral("проекта \"%1\"").arg(QDir::toNativeSeparators(copy.OriginalName));
  QMessageBox box(QMessageBox::Question, QStringLiteral("Восстановление проекта"),
                  QStringLiteral("Программа была завершена, не сохранив изменения %1.\r\n"
                                 "Найдена копия от %2. Восстановить проект из этой копии?")
                      .arg(project, copy.Written.toString(QStringLiteral("dd.MM.yyyy hh:mm"))),
                  QMessageBox::NoButton, parent);
  QPushButton* restore = box.addButton(QStringLiteral("Восстановить"), QMessageBox::AcceptRole);
  QPushButton* remove = box.addButton(QStringLiteral("Удалить"), QMessageBox::DestructiveRole);
  QPushButton* later = box.addButton(QStringLiteral("Позже"), QMessageBox::RejectRole);
  box.setDefaultButton(restore);
  box.setEscapeButton(later);
  box.exec();
  if (box.clickedButton() == restore) return TRecoveryAnswer::raRestore;
  if (box.clickedButton() == remove) return TRecoveryAnswer::raDelete;
  return TRecoveryAnswer::raLater;
}

}  // namespace

void Tf_main::CreateRecoveryStore() {
  FRecovery = std::make_unique<TRecoveryStore>(TRecoveryStore::DefaultFolder(),
                                               TRecoveryStore::IntervalSetting(FGState->IniFileName()),
                                               [this] { return FPlan.get(); });
  connect(FRecovery.get(), &TRecoveryStore::WriteFailed, this, [this](const QString& reason) {
    ShowMessage(QStringLiteral("Не удалось записать копию проекта для восстановления: %1.").arg(reason));
  });
}

void Tf_main::OfferRecovery(const std::function<TRecoveryAnswer(const TRecoveryCopy&)>& ask) {
  OfferRecoveryCopies(
      *FRecovery, ask ? ask : [this](const TRecoveryCopy& copy) { return AskAboutCopy(this, copy); },
      [this](const QByteArray& bytes, const QString& name) { return OpenRecoveredProject(bytes, name); });
}

bool Tf_main::OpenRecoveredProject(const QByteArray& projectBytes, const QString& originalName) {
  if (!QuerySaveProject()) return false;
  TBusyCursor busy;
  ReplacePlan();
  try {
    LoadProjectFromBytes(*FPlan, projectBytes, originalName);
  } catch (const std::exception& error) {
    ReplacePlan();
    ShowMessage(QString::fromUtf8(error.what()));
    return false;
  }
  // Saving goes to the project's own file; the history starts at the recovered state.
  FPlan->SavedFileName = originalName.isEmpty() ? QString() : QFileInfo(originalName).absoluteFilePath();
  FPlan->SetNeedSave(true);
  FPlan->UndoRendo().Clear();
  FPlan->UndoRendo().AddInUndoRendo();
  UndoStateChanged(FPlan->UndoRendo().AvailableUndo(), FPlan->UndoRendo().AvailableRendo());
  FPlan->ReDraw();
  StatusTextsChanged(FPlan->StatusTexts());
  return true;
}

}  // namespace qx
