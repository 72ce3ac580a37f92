#include "cli/CommandHelp.h"

#include <algorithm>

#include "common/Version.h"

namespace qx::cli {

namespace {

const char* const kExitCodes =
    "Exit codes:\n"
    "  0    success\n"
    "  1    the check or the calculation found a problem or failed\n"
    "  2    bad input or usage\n"
    "  130  interrupted by Ctrl+C\n";

}  // namespace

const CommandEntry* FindCommand(const QString& name) {
  for (const auto& c : Commands())
    if (name == QLatin1String(c.name)) return &c;
  return nullptr;
}

void PrintToolHelp(QTextStream& out) {
  auto commands = Commands();
  std::sort(commands.begin(), commands.end(),
            [](const auto& a, const auto& b) { return QLatin1String(a.name) < QLatin1String(b.name); });
  out << "qalvex-cli " << kProgramVersion << ": fire-safety calculations without the window\n\n"
      << "Usage: qalvex-cli COMMAND [ARGUMENTS]\n"
      << "       qalvex-cli COMMAND --help   (or: qalvex-cli help COMMAND)\n\nCommands:\n";
  for (const auto& c : commands)
    out << "  " << c.name << " " << c.arguments << "\n      " << c.summary << "\n";
  out << "  --version\n      print the program version\n  --help\n      print this help\n\n" << kExitCodes;
}

void PrintCommandHelp(const CommandEntry& command, QTextStream& out) {
  out << "Usage: qalvex-cli " << command.name << " " << command.arguments << "\n\n  " << command.summary
      << "\n";
  if (command.details)
    out << "\n" << command.details << (QByteArray(command.details).endsWith('\n') ? "" : "\n");
  out << "\n" << kExitCodes;
}

bool AsksForHelp(const QStringList& args) {
  return args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"));
}

}  // namespace qx::cli
