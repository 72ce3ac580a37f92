// qalvex [PROJECT.qxt] [--screenshot PICTURE.png]: the program window. With --screenshot the
// program grabs its window from the screen once it is shown and ends (for checking the look
// on a virtual display).

#include "app/AppIdentity.h"
#include "app/MainWindow.h"
#include "params/DataModule_FireParams.h"
#include "settings/GlobalState.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <exception>

namespace {

// The global error handler: an error that no command caught is shown, and the program goes on.
class TQalvexApplication : public QApplication {
public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
      QMessageBox::critical(activeWindow(), QStringLiteral("Qalvex"), QString::fromUtf8(error.what()));
    }
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  TQalvexApplication app(argc, argv);
  qx::SetApplicationIdentity();
  QStringList args = QCoreApplication::arguments();
  args.removeFirst();
  QString screenshot;
  if (const qsizetype flag = args.indexOf(QStringLiteral("--screenshot")); flag >= 0 && flag + 1 < args.size()) {
    screenshot = args[flag + 1];
    args.remove(flag, 2);
  }

  // Creation order: the reference data first, then the main window.
  qx::TDataModule_FireParams fireParams;
  qx::Tf_main window(qx::DefaultIniFileName(), args.value(0));
  window.show();

  if (!screenshot.isEmpty()) {
    QTimer::singleShot(1500, &window, [&] {
      QScreen* screen = window.screen();
      const QPixmap shot = screen ? screen->grabWindow(0) : window.grab();
      if (!shot.save(screenshot)) std::fprintf(stderr, "cannot write %s\n", qPrintable(screenshot));
      QApplication::exit(shot.isNull() ? 1 : 0);
    });
  }
  return app.exec();
}
