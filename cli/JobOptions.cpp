#include "cli/JobOptions.h"

namespace qx::cli {

bool ParseJobOptions(const QStringList& args, const std::vector<TValueOption>& own, TJobOptions& o) {
  const auto ownOption = [&](const QString& name) {
    for (const TValueOption& option : own)
      if (name == QLatin1String(option.Name)) return &option;
    return static_cast<const TValueOption*>(nullptr);
  };
  for (int i = 0; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--jobs" && hasValue) {
      bool ok = false;
      o.Jobs = args[++i].toInt(&ok);
      if (!ok || o.Jobs < 1) return false;
    } else if (args[i] == "-o" && hasValue) {
      o.Output = args[++i];
    } else if (args[i] == "--csv" && hasValue) {
      o.Csv = args[++i];
    } else if (args[i] == "--mpi") {
      o.Mpi = true;
    } else if (const TValueOption* option = ownOption(args[i]); option && hasValue) {
      if (!option->Take(args[++i])) return false;
    } else if (o.Input.isEmpty() && !args[i].startsWith('-')) {
      o.Input = args[i];
    } else {
      return false;
    }
  }
  return !o.Input.isEmpty();
}

}  // namespace qx::cli
