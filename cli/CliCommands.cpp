#include "cli/CliCommands.h"

namespace qx::cli {

// A function-local table: the registrations run during static initialisation, in any order.
std::vector<CommandEntry>& Commands() {
  static std::vector<CommandEntry> commands;
  return commands;
}

}  // namespace qx::cli
