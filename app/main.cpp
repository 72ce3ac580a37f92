// qalvex [PROJECT.qxt]: the program window.

#include "app/MainWindow.h"
#include "params/DataModule_FireParams.h"
#include "settings/GlobalState.h"

#include <QApplication>
#include <QMessageBox>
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
  const QString caption = QStringLiteral("Qalvex: расчет времени блокировки");
  app.setApplicationDisplayName(QString());
  const QStringList args = QCoreApplication::arguments();

  // Creation order: the reference data first, then the main window.
  qx::TDataModule_FireParams fireParams;
  qx::Tf_main window(qx::DefaultIniFileName(), args.size() > 1 ? args[1] : QString());
  window.setWindowTitle(caption);
  window.show();
  return app.exec();
}
