// qalvex-cli check: the plan check that runs before every calculation.
#include <QTextStream>

#include "cli/CliCommands.h"
#include "cli/ProjectLoad.h"
#include "plan/GraphicQX.h"

namespace {

int runCheck(const QStringList& args) {
  if (args.size() != 1 || args[0].startsWith('-')) {
    QTextStream(stderr) << "Usage: qalvex-cli check PROJECT.qxt\n";
    return 2;
  }
  qx::cli::TRecordedMessages messages;
  const auto doc = qx::cli::LoadProjectForCommand("check", args[0], &messages);
  if (!doc) return 2;
  messages.shown.clear();  // a background image that does not decode is no plan problem
  QTextStream out(stdout);
  if (!doc->CheckErrors()) {
    // The check stops at its first problem and shows exactly one message.
    out << qx::cli::ForTerminal(messages.shown.value(0)) << "\n";
    return 1;
  }
  out << "OK\n";
  return 0;
}

const qx::cli::Registration reg{"check", "PROJECT.qxt",
                                "check a project as before a calculation: prints the first problem or OK",
                                &runCheck};

}  // namespace
