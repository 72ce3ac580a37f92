// qalvex-cli upgrade: rewrites a project of any readable version in the current format.
#include <QTextStream>

#include "cli/CliCommands.h"
#include "cli/ProjectLoad.h"
#include "plan/GraphicQX.h"
#include "plan/ProjectFile.h"

namespace {

int runUpgrade(const QStringList& args) {
  QTextStream err(stderr);
  if (args.size() != 2 || args[0].startsWith('-') || args[1].startsWith('-')) {
    err << "Usage: qalvex-cli upgrade OLD.qxt NEW.qxt\n";
    return 2;
  }
  qx::cli::TRecordedMessages messages;
  const auto doc = qx::cli::LoadProjectForCommand("upgrade", args[0], &messages);
  if (!doc) return 2;
  try {
    qx::SaveProject2File(*doc, args[1]);
  } catch (const qx::EProjectFileError& e) {
    err << "qalvex-cli upgrade: " << qx::cli::ForTerminal(e.message()) << "\n";
    return 2;
  }
  QTextStream(stdout) << doc->SavedFileName << " (version " << qx::kProjectFileVersion << ")\n";
  return 0;
}

const qx::cli::Registration reg{"upgrade", "OLD.qxt NEW.qxt",
                                "read a project of any version and save it in the current format",
                                &runUpgrade};

}  // namespace
