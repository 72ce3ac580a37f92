// The open project's life: new, open, save, dropped files and the recovery copies.

#include "app/ProjectCommands.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "app/BusyCursor.h"
#include "app/RecoveryStore.h"
#include "app/UserPrompts.h"
#include "common/OutOfMemory.h"
#include "common/RegularFile.h"
#include "engine/ui/ProgressWindow.h"
#include "plan/PlanNotifier.h"
#include "plan/ProjectFile.h"
#include "plan/UndoRendo.h"
#include "plan/UserMessages.h"
#include "results/ui/ShowResult.h"
#include "settings/GlobalState.h"

namespace qx {

namespace {

const QString kProjectFilter = QStringLiteral("Qalvex Type (*.qxt)");
const QString kProjectSuffix = QStringLiteral("qxt");

// Named as a project; whether it can be one is for LoadProject to say.
bool IsProjectFile(const QString& fileName) {
  // A folder with this suffix passes too; AcceptsProjectFile() turns it away later.
  const QFileInfo info(fileName);
  return info.exists() && info.suffix().compare(kProjectSuffix, Qt::CaseInsensitive) == 0;
}

// Texts of errors that reach the user: ours carry a sentence, anything else its what().
// What the user reads of a failed open: the open project was let go before, so none is left.
QString OpenErrorText(const std::exception& error) {
  return ActionErrorText(error, QStringLiteral("проект не открыт"));
}

TRecoveryAnswer AskAboutCopy(QWidget* parent, const TRecoveryCopy& copy) {
  // An empty name marks a project that was never saved to a file.
  const QString project =
      copy.OriginalName.isEmpty()
          ? QStringLiteral("нового проекта")
          : QStringLiteral("проекта \"%1\"").arg(QDir::toNativeSeparators(copy.OriginalName));
  // Both values go into one arg() call, which replaces them in a single pass, so a "%2" inside a
  // file name is left alone.
  QMessageBox box(QMessageBox::Question, QStringLiteral("Восстановление проекта"),
                  QStringLiteral("Программа была завершена, не сохранив изменения %1.\r\n"
                                 "Найдена копия от %2. Восстановить проект из этой копии?")
                      .arg(project, copy.Written.toString(QStringLiteral("dd.MM.yyyy hh:mm"))),
                  QMessageBox::NoButton, parent);
  QPushButton* restore = box.addButton(QStringLiteral("Восстановить"), QMessageBox::AcceptRole);
  QPushButton* remove = box.addButton(QStringLiteral("Удалить"), QMessageBox::DestructiveRole);
  QPushButton* later = box.addButton(QStringLiteral("Позже"), QMessageBox::RejectRole);
  box.setDefaultButton(restore);
  // Escape or closing the box means "later", so the copy is not deleted by accident.
  box.setEscapeButton(later);
  box.exec();
  if (box.clickedButton() == restore) return TRecoveryAnswer::raRestore;
  if (box.clickedButton() == remove) return TRecoveryAnswer::raDelete;
  return TRecoveryAnswer::raLater;
}

}  // namespace

TProjectCommands::TProjectCommands(TGlobalState& state, IUserPrompts& prompts, TPlanSeams seams,
                                   IProjectWindow& window)
    : FState(state), FPrompts(prompts), FSeams(seams), FWindow(window) {
  // The store gets a function instead of a pointer because the plan is replaced over time. The
  // function returns null while there is no plan, as at this moment.
  FRecovery = std::make_unique<TRecoveryStore>(TRecoveryStore::DefaultFolder(),
                                               TRecoveryStore::IntervalSetting(FState.IniFileName()),
                                               [this] { return FPlan.get(); });
  // The store is also the context object, so the connection ends together with it.
  QObject::connect(
      FRecovery.get(), &TRecoveryStore::WriteFailed, FRecovery.get(), [this](const QString& reason) {
        ShowMessage(QStringLiteral("Не удалось записать копию проекта для восстановления: %1.").arg(reason));
      });
  // Has to come last, since it uses FRecovery.
  ReplacePlan();
}

TProjectCommands::~TProjectCommands() = default;

void TProjectCommands::ShowMessage(const QString& text) { FSeams.Messages->ShowMessage(text); }

void TProjectCommands::ShowStatus() { FSeams.Notifier->StatusTextsChanged(FPlan->StatusTexts()); }

// ---- the document ----

void TProjectCommands::ReplacePlan() {
  FRecovery->Discard();  // the old work is saved or given up
  FFileOnDisk = {};
  FLastSweep.reset();  // its rooms are the old plan's
  ForgetLastResults();
  FWindow.DocumentLeaving();
  FPlan.reset();
  FPlan = std::make_unique<TGraphicQX>(&FState, FSeams);
  FWindow.DocumentReplaced(*FPlan);
  FPlan->ReDraw();
  ShowStatus();
}

// Shows the reason for a refusal itself; callers just stop.
bool TProjectCommands::AcceptsProjectFile(const QString& fileName) {
  const QString problem = RegularFileProblem(fileName, file_limits::kProject);
  if (!problem.isEmpty()) ShowMessage(problem);
  return problem.isEmpty();
}

bool TProjectCommands::LoadProject(const QString& fileName) {
  // A folder, a device or a file too large is refused before the open project is let go.
  if (!AcceptsProjectFile(fileName)) return false;
  TBusyCursor busy;
  ReplacePlan();
  try {
    const TFileReadResult file = ReadRegularFile(fileName, file_limits::kProject);
    if (!file) throw EProjectFileError(file.error);
    LoadProjectFromBytes(*FPlan, file.bytes, fileName);
    FFileOnDisk = TProjectFileIdentity::Of(FPlan->SavedFileName, file.bytes);
  } catch (const std::exception& error) {
    // Whatever the loader left behind, the user gets a clean empty plan.
    ReplacePlan();
    ShowMessage(OpenErrorText(error));
    return false;
  }
  FPlan->ReDraw();
  ShowStatus();
  try {
    FState.AddReopen(fileName);
  } catch (const EIniFileError& error) {
    FState.ReportProblem(error.message());
  }
  return true;
}

bool TProjectCommands::SaveProjectTo(const QString& fileName) {
  if (bool saved = false; !OverwriteChangedFile(fileName, saved)) return saved;
  TBusyCursor busy;
  try {
    const QByteArray written = SaveProject2File(*FPlan, fileName);
    FFileOnDisk = TProjectFileIdentity::Of(FPlan->SavedFileName, written);
  } catch (const std::exception& error) {
    ShowMessage(ActionErrorText(
        error, QStringLiteral("проект не сохранен, файл не изменен. Проект остался открытым.")));
    return false;
  }
  FRecovery->Discard();
  ShowStatus();
  return true;
}

// True means go ahead and write. False means the question ended otherwise, with `saved` telling
// whether the project was stored elsewhere.
bool TProjectCommands::OverwriteChangedFile(const QString& fileName, bool& saved) {
  // Asks only when the target is the file last loaded or saved; another name chosen in Save As
  // passes through.
  if (!FFileOnDisk.Describes(QFileInfo(fileName).absoluteFilePath()) ||
      FFileOnDisk.Compare() != TProjectFileIdentity::TChange::Changed)
    return true;  // unchanged, or gone: written again without a question
  // The answer is the index of the button: 0 overwrites, 1 goes to Save As, anything else cancels.
  const int answer = FPrompts.Choose(
      QStringLiteral("Сохранение проекта"),
      QStringLiteral("Файл проекта \"%1\" был изменен другой программой после того, как вы его открыли "
                     "или сохранили.\r\nПерезаписать его? Изменения, сделанные другой программой, "
                     "будут потеряны.")
          .arg(QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath())),
      QMessageBox::Warning,
      {QStringLiteral("Перезаписать"), QStringLiteral("Сохранить как..."), QStringLiteral("Отмена")});
  if (answer == 0) return true;
  // SaveAs() comes back through SaveProjectTo(), so picking the same changed file again brings the
  // question again.
  saved = answer == 1 && SaveAs();
  return false;
}

// True means the open work may be dropped: nothing to save, the user declined, or the save
// succeeded.
bool TProjectCommands::QuerySave() {
  if (!FPlan->NeedSave()) return true;
  const auto answer =
      FPrompts.Ask(QStringLiteral("Внимание!"),
                   QStringLiteral("Возможно перед закрытием приложения\r\nвы хотите сохранить работу?"),
                   QMessageBox::Information, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  if (answer == QMessageBox::No) return true;
  // Cancel and a closed box both stop the command that asked.
  if (answer != QMessageBox::Yes) return false;
  // Always the dialog, even for a project that has a file: the user may want a copy.
  const QString fileName = FPrompts.SaveFileName(kProjectFilter, kProjectSuffix);
  if (fileName.isEmpty()) return false;
  // A failed save must not let the work be thrown away.
  return SaveProjectTo(fileName);
}

// ---- commands ----

void TProjectCommands::OpenAtStart(const QString& fileName) {
  // Does not ask about unsaved work, so it belongs before any editing.
  if (IsProjectFile(fileName)) LoadProject(fileName);
}

void TProjectCommands::New() {
  if (!QuerySave()) return;
  ReplacePlan();
}

// 0 opens the file dialog; 1 and up pick from the recent list, whose first entry is number 1.
// Negative numbers are not allowed for.
void TProjectCommands::Open(int itemNumber) {
  if (!QuerySave()) return;
  QString fileName;
  if (itemNumber == 0) {
    fileName = FPrompts.OpenFileName(kProjectFilter);
  } else {
    const QStringList& recent = FState.FileReopenList();
    // Copied out of the list, because LoadProject() changes the list through AddReopen(). A number
    // past the end leaves the name empty.
    if (itemNumber <= recent.size()) fileName = recent[itemNumber - 1];
  }
  // A cancelled dialog and a recent file that has vanished both end quietly, with the open project
  // untouched.
  if (fileName.isEmpty() || !QFileInfo::exists(fileName)) return;
  LoadProject(fileName);
}

bool TProjectCommands::Save() {
  // A project without a file needs a name first.
  if (FPlan->SavedFileName.isEmpty()) return SaveAs();
  return SaveProjectTo(FPlan->SavedFileName);
}

bool TProjectCommands::SaveAs() {
  const QString fileName = FPrompts.SaveFileName(kProjectFilter, kProjectSuffix);
  if (fileName.isEmpty()) return false;
  return SaveProjectTo(fileName);
}

void TProjectCommands::OpenDropped(const QList<QUrl>& urls) {
  if (urls.isEmpty()) return;
  // Only the first dropped item counts. For a URL that is not a local file the path is empty and
  // the next test rejects it.
  const QString fileName = urls.constFirst().toLocalFile();
  // Checked before QuerySave(), so the user is not asked to save for a file that would be refused
  // anyway.
  if (!IsProjectFile(fileName) || !AcceptsProjectFile(fileName)) return;
  // Like Open: a drop must not silently throw away unsaved work.
  if (!QuerySave()) return;
  LoadProject(fileName);
}

// ---- recovery copies ----

void TProjectCommands::OfferRecovery(const std::function<TRecoveryAnswer(const TRecoveryCopy&)>& ask) {
  // Without a function from the caller, the message box above asks the question.
  OfferRecoveryCopies(
      *FRecovery,
      ask ? ask : [this](const TRecoveryCopy& copy) { return AskAboutCopy(&FWindow.Owner(), copy); },
      [this](const QByteArray& bytes, const QString& name) { return OpenRecoveredProject(bytes, name); });
}

bool TProjectCommands::OpenRecoveredProject(const QByteArray& projectBytes, const QString& originalName) {
  if (!QuerySave()) return false;
  TBusyCursor busy;
  ReplacePlan();
  try {
    LoadProjectFromBytes(*FPlan, projectBytes, originalName);
  } catch (const std::exception& error) {
    ReplacePlan();
    ShowMessage(OpenErrorText(error));
    return false;
  }
  // Saving goes to the project's own file; the history starts at the recovered state.
  FPlan->SavedFileName = originalName.isEmpty() ? QString() : QFileInfo(originalName).absoluteFilePath();
  FPlan->SetNeedSave(true);
  FPlan->UndoRendo().Clear();
  FPlan->UndoRendo().AddInUndoRendo();
  FSeams.Notifier->UndoStateChanged(FPlan->UndoRendo().AvailableUndo(), FPlan->UndoRendo().AvailableRendo());
  FPlan->ReDraw();
  ShowStatus();
  return true;
}

}  // namespace qx
