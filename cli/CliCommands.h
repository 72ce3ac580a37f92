#pragma once

#include <QStringList>
#include <vector>

// Each sub-command of qalvex-cli lives in its own source file and registers itself with
//   static const qx::cli::Registration reg{"name", "ARGS", "what it does", &runFunction,
//                                          "optional details for 'qalvex-cli name --help'"};
// A command takes its arguments (without the command name) and returns the exit code:
// 0 success, 1 the job ran but found a problem, 2 bad input or usage, 130 interrupted.
// "COMMAND --help" and "help COMMAND" never reach the command: the tool answers them from the
// registration.
namespace qx::cli {

using Command = int (*)(const QStringList& args);

struct CommandEntry {
  const char* name;
  const char* arguments;
  const char* summary;
  Command run;
  const char* details;  // more lines for the command's own help; may be null
};

std::vector<CommandEntry>& Commands();

struct Registration {
  Registration(const char* name, const char* arguments, const char* summary, Command run,
               const char* details = nullptr) {
    Commands().push_back({name, arguments, summary, run, details});
  }
};

}  // namespace qx::cli
