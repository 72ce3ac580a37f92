#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "cli/CliCommands.h"
#include "common/Version.h"

namespace {

using qx::cli::CommandEntry;

// Registered sub-commands; each lives in its own file.
const CommandEntry kCommands[] = {
    {"--version", "print the program version", nullptr},
    {"--help", "print this help", nullptr},
};

void printHelp(QTextStream& out) {
  out << "qalvex-cli " << qx::kProgramVersion << ": fire-safety calculations without the window\n\n"
      << "Usage: qalvex-cli COMMAND [ARGUMENTS]\n\nCommands:\n";
  for (const CommandEntry& c : kCommands) out << "  " << c.name << "\n      " << c.usage << "\n";
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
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
  for (const CommandEntry& c : kCommands)
    if (c.run && name == QLatin1String(c.name)) return c.run(args);
  err << "qalvex-cli: unknown command '" << name << "'. Run 'qalvex-cli --help' for the list.\n";
  return 2;
}
