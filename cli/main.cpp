#include <QApplication>
#include <QTextStream>
#include <algorithm>

#include "cli/CliCommands.h"
#include "common/Version.h"

namespace qx::cli {

std::vector<CommandEntry>& Commands() {
  static std::vector<CommandEntry> commands;
  return commands;
}

}  // namespace qx::cli

namespace {

void printHelp(QTextStream& out) {
  auto commands = qx::cli::Commands();
  std::sort(commands.begin(), commands.end(),
            [](const auto& a, const auto& b) { return QLatin1String(a.name) < QLatin1String(b.name); });
  out << "qalvex-cli " << qx::kProgramVersion << ": fire-safety calculations without the window\n\n"
      << "Usage: qalvex-cli COMMAND [ARGUMENTS]\n\nCommands:\n";
  for (const auto& c : commands) out << "  " << c.name << " " << c.arguments << "\n      " << c.summary << "\n";
  out << "  --version\n      print the program version\n  --help\n      print this help\n";
}

}  // namespace

int main(int argc, char* argv[]) {
  // Floor pictures draw text and report charts are Qt Charts widgets painted off-screen, so the
  // tool needs the full application object; it never opens a window, so it runs offscreen
  // unless told otherwise.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTextStream out(stdout);
  QTextStream err(stderr);
  QStringList args = app.arguments().mid(1);
  if (args.isEmpty()) {
    printHelp(err);
    return 2;
  }
  const QString name = args.takeFirst();
  if (name == "--version" || name == "-v") {
    out << qx::kProgramVersion << "\n";
    return 0;
  }
  if (name == "--help" || name == "-h" || name == "help") {
    printHelp(out);
    return 0;
  }
  for (const auto& c : qx::cli::Commands())
    if (name == QLatin1String(c.name)) {
      out.flush();
      return c.run(args);
    }
  err << "qalvex-cli: unknown command '" << name << "'. Run 'qalvex-cli --help' for the list.\n";
  return 2;
}
