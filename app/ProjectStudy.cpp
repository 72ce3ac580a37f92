// "Вероятностный расчет" on the open project: the study reads its project from the file, so the
// project is saved first.

#include "app/ProjectCommands.h"
#include "app/StudyDialogs.h"
#include "app/UserPrompts.h"

namespace qx {

void TProjectCommands::Study() {
  if (RefusedWithoutNu()) return;
  if (FPlan->SavedFileName.isEmpty() || FPlan->NeedSave()) {
    const auto answer = FPrompts.Ask(
        QStringLiteral("Вероятностный расчет"),
        QStringLiteral(
            "Настройка вероятностного расчета хранится рядом с файлом проекта и ссылается на него.\r\n"
            "Сохранить проект?"),
        QMessageBox::Question, QMessageBox::Yes | QMessageBox::Cancel);
    if (answer != QMessageBox::Yes || !Save()) return;
  }
  RunStudyCommand(&FWindow.Owner(), *FPlan, FPrompts,
                  [this] { return PreparedRun(TRunFireRooms::EveryRoom()); });
}

}  // namespace qx
