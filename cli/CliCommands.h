#pragma once

#include <QStringList>

// Each sub-command of qalvex-cli takes its own arguments (without the command name) and
// returns the process exit code: 0 success, 1 the job ran but found a problem, 2 bad input.
namespace qx::cli {

using Command = int (*)(const QStringList& args);

struct CommandEntry {
  const char* name;
  const char* usage;
  Command run;
};

}  // namespace qx::cli
