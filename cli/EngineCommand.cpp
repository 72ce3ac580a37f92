// qalvex-cli engine: runs the calculation engine on a JSON description, without a drawn plan.
#include <QFile>
#include <QTextStream>

#include "cli/CliCommands.h"
#include "cli/EngineJson.h"
#include "common/AtomicFile.h"
#include "common/RegularFile.h"
#include "engine/CalcErrors.h"
#include "engine/EngineRun.h"

namespace {

int runEngine(const QStringList& args) {
  QTextStream err(stderr);
  QString input;
  QString output;
  bool history = false;
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == "--history") {
      history = true;
    } else if (args[i] == "-o" && i + 1 < args.size()) {
      output = args[++i];
    } else if (input.isEmpty() && !args[i].startsWith('-')) {
      input = args[i];
    } else {
      err << "qalvex-cli engine: unexpected argument '" << args[i] << "'\n"
          << "Usage: qalvex-cli engine INPUT.json [-o OUTPUT.json] [--history]\n";
      return 2;
    }
  }
  if (input.isEmpty()) {
    err << "Usage: qalvex-cli engine INPUT.json [-o OUTPUT.json] [--history]\n";
    return 2;
  }

  const qx::TFileReadResult file = qx::ReadRegularFile(input, qx::file_limits::kEngineInput);
  if (!file) {
    err << "qalvex-cli engine: " << file.error << "\n";
    return 2;
  }
  qx::TEngineInput engineInput;
  try {
    engineInput = qx::cli::ReadEngineInput(file.bytes);
  } catch (const qx::cli::EEngineInputError& e) {
    err << "qalvex-cli engine: " << input << ": " << QString::fromUtf8(e.what()) << "\n";
    return 2;
  }

  const qx::TEngineResult result = qx::RunEngine(engineInput);
  const bool ok = result.ok();

  const qx::TFileWriteResult written = qx::cli::WriteEngineResultFile(output, result, history);
  if (!written) {
    err << "qalvex-cli engine: cannot write '" << (output.isEmpty() ? QStringLiteral("-") : output)
        << "': " << written.reason << "\n";
    return 2;
  }
  if (!ok)
    err << "qalvex-cli engine: the calculation failed at step " << result.Currstep << ": " << result.Error
        << "\n";
  return ok ? 0 : 1;
}

const qx::cli::Registration reg{"engine", "INPUT.json [-o OUTPUT.json] [--history]",
                                "run the calculation engine on rooms and openings described in JSON",
                                &runEngine};

}  // namespace
