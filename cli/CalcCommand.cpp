// qalvex-cli calc: the run command without windows: prepares the run as the window does,
// runs it and prints the blocking times; Ctrl+C stops the run like the progress window's
// cancel, and the results so far are still printed and written.
#include <unistd.h>

#include <QFile>
#include <QTextStream>
#include <optional>

#include "cli/CliCommands.h"
#include "cli/EngineJson.h"
#include "cli/ProjectLoad.h"
#include "cli/ProjectResults.h"
#include "cli/TerminalProgress.h"
#include "common/AtomicFile.h"
#include "engine/CalcErrors.h"
#include "engine/EngineRun.h"
#include "plan/GraphicQX.h"
#include "plan/RunPreparation.h"

namespace {

struct Options {
  QString project, output, csvFolder, fireRoom;
  bool history = false;
};

bool parse(const QStringList& args, Options& o) {
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == "--history")
      o.history = true;
    else if (args[i] == "-o" && i + 1 < args.size())
      o.output = args[++i];
    else if (args[i] == "--csv" && i + 1 < args.size())
      o.csvFolder = args[++i];
    else if (args[i] == "--fire-room" && i + 1 < args.size())
      o.fireRoom = args[++i];
    else if (o.project.isEmpty() && !args[i].startsWith('-'))
      o.project = args[i];
    else
      return false;
  }
  return !o.project.isEmpty();
}

bool writeResult(const QString& path, const qx::TEngineResult& result, bool history) {
  const qx::TFileWriteResult written = qx::cli::WriteEngineResultFile(path, result, history);
  if (written) return true;
  QTextStream(stderr) << "qalvex-cli calc: cannot write '" << path << "': " << written.reason << "\n";
  return false;
}

int runCalc(const QStringList& args) {
  using namespace qx;
  QTextStream err(stderr);
  Options o;
  if (!parse(args, o)) {
    err << "Usage: qalvex-cli calc PROJECT.qxt [--fire-room N] [-o RESULT.json] [--history] [--csv FOLDER]\n";
    return 2;
  }
  cli::TRecordedMessages messages;  // a background image that does not decode is no plan problem
  const auto doc = cli::LoadProjectForCommand("calc", o.project, &messages);
  if (!doc) return 2;
  const std::optional<int> fireRoom =
      cli::FireRoomOption(*doc, o.fireRoom, QStringLiteral("qalvex-cli calc"));
  if (!fireRoom) return 2;
  const TRunPreparation prepared = PrepareRun(*doc, TRunFireRooms::One(*fireRoom));
  if (!prepared.Ready()) {
    err << cli::ForTerminal(prepared.Problem().Text) << "\n";
    return 1;
  }

  TEngineResult result;
  bool interrupted = false;
  try {
    const cli::TInterruptRequest interrupt;
    cli::TTerminalProgress progress(isatty(STDERR_FILENO) != 0);
    result = RunEngine(prepared.Input(), {.Progress = &progress});
    interrupted = cli::TInterruptRequest::Requested();
  } catch (const std::exception& e) {
    err << cli::ForTerminal(SetUpFailureText(e)) << "\n";
    return 1;
  }
  const bool ok = result.ok();

  int exitCode = 0;
  if (result.Error == QLatin1String(kOutOfMemoryError)) {
    err << "qalvex-cli calc: " << OutOfMemoryRunText(result.Currstep) << "\n";
    exitCode = 1;
  } else if (!ok) {
    err << cli::ForTerminal(RunFailedAtStepText(result.Currstep, result.Error)) << "\n";
    exitCode = 1;
  } else {
    if (interrupted) {
      err << "qalvex-cli calc: interrupted at step " << result.Currstep << " of " << result.steps - 1
          << "; the results so far follow\n";
      exitCode = 130;
    }
    QTextStream(stdout) << cli::BlockingTimeTable(result);
  }
  if (!o.output.isEmpty() && !writeResult(o.output, result, o.history)) exitCode = 2;
  if (!o.csvFolder.isEmpty()) {
    try {
      cli::WriteResultCsvFiles(result, o.csvFolder);
    } catch (const cli::ECsvWriteError& e) {
      err << "qalvex-cli calc: " << e.what() << "\n";
      exitCode = 2;
    }
  }
  return exitCode;
}

const qx::cli::Registration reg{
    "calc", "PROJECT.qxt [--fire-room N] [-o RESULT.json] [--history] [--csv FOLDER]",
    "calculate a project: prints the blocking times; --fire-room puts the fire in room N (1 = the plan's\n"
    "      first room) instead of the project's fire room; -o writes the engine's result JSON, --csv one\n"
    "      CSV file per room and calculation point; Ctrl+C stops and keeps the results so far",
    &runCalc};

}  // namespace
