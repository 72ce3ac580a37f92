#pragma once

#include <QString>
#include <QStringList>

namespace qx {

// What the command line of the program window asks for. It is read before the application
// object exists, so that --help and --version answer without a display.
struct TStartOptions {
  enum class TAction { saRun, saHelp, saVersion, saRefuse };
  TAction action = TAction::saRun;
  QString refusal;  // why the command line was refused (saRefuse)
  QString project;  // the first argument that is no option; may be empty
  QString screenshot;
  QString recoveryAnswer;
  QString testEdit;
  QString testFinish;
};

// `args` without the program name. Options of the window system (-platform, -style, ...) are
// let through for the application object.
TStartOptions ParseStartOptions(const QStringList& args);

// Usage text of `qalvex --help`.
QString StartUsage();

}  // namespace qx
