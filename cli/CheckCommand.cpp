// qalvex-cli check: the plan check that runs before every calculation.
#include <QTextStream>

#include "cli/CliCommands.h"
#include "cli/ProjectLoad.h"
#include "plan/GraphicQX.h"
#include "plan/PlanCheck.h"
#include "plan/PlanHandOver.h"

namespace {

int runCheck(const QStringList& args) {
  if (args.size() != 1 || args[0].startsWith('-')) {
    QTextStream(stderr) << "Usage: qalvex-cli check PROJECT.qxt\n";
    return 2;
  }
  qx::cli::TRecordedMessages messages;  // a background image that does not decode is no plan problem
  const auto doc = qx::cli::LoadProjectForCommand("check", args[0], &messages);
  if (!doc) return 2;
  QTextStream out(stdout);
  const qx::TPlanHandOver handOver(*doc);
  if (const auto problem = qx::TPlanCheck(*doc, handOver).FirstProblem(doc->FireRoom())) {
    out << qx::cli::ForTerminal(problem->Text) << "\n";
    return 1;
  }
  out << "OK\n";
  return 0;
}

const qx::cli::Registration reg{"check", "PROJECT.qxt",
                                "check a project as before a calculation: prints the first problem or OK",
                                &runCheck};

}  // namespace
