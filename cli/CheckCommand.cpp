// qalvex-cli check: the plan check that runs before every calculation.
#include <QTextStream>

#include "cli/CliCommands.h"
#include "cli/ProjectLoad.h"
#include "plan/GraphicQX.h"
#include "plan/PlanBackground.h"
#include "plan/PlanCheck.h"
#include "plan/PlanHandOver.h"

namespace {

int runCheck(const QStringList& args) {
  if (args.size() != 1 || args[0].startsWith('-')) {
    QTextStream(stderr) << "Usage: qalvex-cli check PROJECT.qxt\n";
    return 2;
  }
  qx::cli::TRecordedMessages messages;  // the active floor's picture: every floor's is checked below
  const auto doc = qx::cli::LoadProjectForCommand("check", args[0], &messages);
  if (!doc) return 2;
  QTextStream out(stdout);
  // A picture that does not decode (damaged, or too large to decode) is a problem of the
  // project, though not of the plan: printed before the plan's first problem.
  const QStringList damagedPictures = doc->Background().DamagedFloorPictures();
  for (const QString& text : damagedPictures) out << qx::cli::ForTerminal(text) << "\n";
  const qx::TPlanHandOver handOver(*doc);
  if (const auto problem = qx::TPlanCheck(*doc, handOver).FirstProblem(doc->FireRoom())) {
    out << qx::cli::ForTerminal(problem->Text) << "\n";
    return 1;
  }
  if (!damagedPictures.isEmpty()) return 1;
  out << "OK\n";
  return 0;
}

const qx::cli::Registration reg{
    "check", "PROJECT.qxt",
    "check a project as before a calculation, and its floors' pictures: prints the "
    "problems found or OK",
    &runCheck};

}  // namespace
