// qalvex [PROJECT.qxt] [--screenshot PICTURE.png] | --help | --version: the program window.
// With --screenshot the program grabs its window from the screen once it is shown and ends
// (for checking the look on a virtual display).
// Options for tests that drive the real program in a process of its own:
//   --recovery-answer restore|delete|later   answers the start-up question about recovery copies
//   --test-edit TEXT                         renames the first room to TEXT (a change to recover)
//   --test-finish save|close                 then saves the project to its file (save) and closes

#include <QApplication>
#include <QBuffer>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <exception>
#include <new>

#include "app/AppIdentity.h"
#include "app/MainWindow.h"
#include "app/QtTranslations.h"
#include "app/RecoveryStore.h"
#include "app/StartOptions.h"
#include "common/AtomicFile.h"
#include "common/OutOfMemory.h"
#include "common/RuntimeFolder.h"
#include "common/Version.h"
#include "params/DataModule_FireParams.h"
#include "plan/GraphicQX.h"
#include "settings/GlobalState.h"

namespace {

// The global error handler: an error that no command caught is shown, and the program goes on.
class TQalvexApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
      QMessageBox::critical(
          activeWindow(), QStringLiteral("Qalvex"),
          qx::OutOfMemoryText(QStringLiteral("действие не выполнено. Проект остался открытым.")));
    } catch (const std::exception& error) {
      QMessageBox::critical(activeWindow(), QStringLiteral("Qalvex"), QString::fromUtf8(error.what()));
    }
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const qx::TStartOptions options = qx::ParseStartOptions(arguments);
  switch (options.action) {
    case qx::TStartOptions::TAction::saHelp:
      std::fputs(qPrintable(qx::StartUsage()), stdout);
      return 0;
    case qx::TStartOptions::TAction::saVersion:
      std::printf("%s\n", qx::kProgramVersion);
      return 0;
    case qx::TStartOptions::TAction::saRefuse:
      std::fprintf(stderr, "%s\n", qPrintable(options.refusal));
      return 2;
    case qx::TStartOptions::TAction::saRun:
      break;
  }
  qx::ReportFileSizeLimitAsFullDisk();
  const qx::TRuntimeFolder runtimeFolder;  // before Qt starts
  TQalvexApplication app(argc, argv);
  qx::SetApplicationIdentity();
  qx::InstallQtRussianTranslation(app);  // without the file Qt's dialogs stay English

  // Creation order: the reference data first, then the main window.
  qx::TDataModule_FireParams fireParams;
  qx::Tf_main window(qx::DefaultIniFileName(), options.project);
  window.show();

  QTimer::singleShot(0, &window, [&] {
    std::function<qx::TRecoveryAnswer(const qx::TRecoveryCopy&)> answer;
    if (!options.recoveryAnswer.isEmpty())
      answer = [&](const qx::TRecoveryCopy&) {
        return options.recoveryAnswer == QLatin1String("restore")  ? qx::TRecoveryAnswer::raRestore
               : options.recoveryAnswer == QLatin1String("delete") ? qx::TRecoveryAnswer::raDelete
                                                                   : qx::TRecoveryAnswer::raLater;
      };
    window.Project().OfferRecovery(answer);
    if (!options.testEdit.isEmpty() && !window.Plan().Rooms.empty()) {
      window.Plan().Rooms.front()->SetName(options.testEdit);
      window.Plan().SetNeedSave(true);
    }
    if (options.testFinish == QLatin1String("save")) window.Project().Save();
    if (!options.testFinish.isEmpty()) window.close();
  });

  if (!options.screenshot.isEmpty()) {
    QTimer::singleShot(1500, &window, [&] {
      QScreen* screen = window.screen();
      const QPixmap shot = screen ? screen->grabWindow(0) : window.grab();
      QByteArray png;
      QBuffer buffer(&png);
      const qx::TFileWriteResult written = buffer.open(QIODevice::WriteOnly) && shot.save(&buffer, "PNG")
                                               ? qx::WriteFileAtomically(options.screenshot, png)
                                               : qx::TFileWriteResult{};
      if (!written)
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(options.screenshot),
                     qPrintable(written.reason));
      QApplication::exit(shot.isNull() ? 1 : 0);
    });
  }
  return app.exec();
}
