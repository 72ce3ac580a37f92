#include <QApplication>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include "cli/CliCommands.h"
#include "cli/CommandHelp.h"
#include "common/AtomicFile.h"
#include "common/OutOfMemory.h"
#include "common/RuntimeFolder.h"
#include "common/Version.h"

int main(int argc, char* argv[]) {
  // Floor pictures draw text and report charts are Qt Charts widgets painted off-screen, so the
  // tool needs the full application object; it never opens a window, so it runs offscreen
  // unless told otherwise.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qx::ReportFileSizeLimitAsFullDisk();
  const qx::TRuntimeFolder runtimeFolder;
  QApplication app(argc, argv);
  QTextStream out(stdout);
  QTextStream err(stderr);
  QStringList args = app.arguments().mid(1);
  if (args.isEmpty()) {
    qx::cli::PrintToolHelp(err);
    return 2;
  }
  const QString name = args.takeFirst();
  if (name == "--version" || name == "-v") {
    out << qx::kProgramVersion << "\n";
    return 0;
  }
  const bool helpCommand = name == "help" && !args.isEmpty();
  if (name == "--help" || name == "-h" || (name == "help" && !helpCommand)) {
    qx::cli::PrintToolHelp(out);
    return 0;
  }
  const QString commandName = helpCommand ? args.constFirst() : name;
  if (const qx::cli::CommandEntry* c = qx::cli::FindCommand(commandName)) {
    if (helpCommand || qx::cli::AsksForHelp(args)) {
      qx::cli::PrintCommandHelp(*c, out);
      return 0;
    }
    out.flush();
    // Made beforehand: once the memory has run out, telling it and ending must need none, so
    // the program ends without its destructors. Whatever the command was writing is left as it
    // was (common/AtomicFile.h).
    const QByteArray outOfMemory =
        ("qalvex-cli " + commandName + ": " +
         qx::OutOfMemoryText(QStringLiteral("команда прервана, ни один файл не заменен частично")) + "\n")
            .toUtf8();
    try {
      return c->run(args);
    } catch (const std::bad_alloc&) {
      std::fwrite(outOfMemory.constData(), 1, std::size_t(outOfMemory.size()), stderr);
      std::fflush(nullptr);
      std::_Exit(1);
    } catch (const std::exception& e) {  // no thread to calculate on, above all
      err << "qalvex-cli " << commandName << ": " << QString::fromUtf8(e.what())
          << "; команда прервана, ни один файл не заменен частично\n";
      return 1;
    }
  }
  err << "qalvex-cli: unknown command '" << commandName << "'. Run 'qalvex-cli --help' for the list.\n";
  return 2;
}
