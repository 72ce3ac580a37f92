#pragma once

#include <QTextStream>

#include "cli/CliCommands.h"

// The tool's help texts, built from the command registrations.
namespace qx::cli {

// The registered command of that name, or null.
const CommandEntry* FindCommand(const QString& name);

// "qalvex-cli --help": every command with its arguments and summary, then the exit codes.
void PrintToolHelp(QTextStream& out);

// "qalvex-cli COMMAND --help": usage, summary, details and the exit codes.
void PrintCommandHelp(const CommandEntry& command, QTextStream& out);

// Whether the arguments of a command ask for its help instead of running it.
bool AsksForHelp(const QStringList& args);

}  // namespace qx::cli
