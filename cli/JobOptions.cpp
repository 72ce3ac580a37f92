/*
 * Turns a job command's arguments into a TJobOptions in one pass that stops at the first argument
 * it cannot accept. The shared options are tried first, then the command's own through their Take
 * callbacks, then the input file. On false the options keep what was read so far, so they are not
 * fit to start a job with.
 */
#include "cli/JobOptions.h"

#include <cmath>

namespace qx::cli {

namespace {

// A number of seconds > 0.
bool Seconds(const QString& text, double& seconds) {
  bool ok = false;
  seconds = text.toDouble(&ok);
  return ok && seconds > 0 && std::isfinite(seconds);
}

}  // namespace

bool ParseJobOptions(const QStringList& args, const std::vector<TValueOption>& own, TJobOptions& o) {
  // Null when the command has no such option. It is asked only after the shared names, so a shared
  // option wins over an own one of the same name.
  const auto ownOption = [&](const QString& name) {
    for (const TValueOption& option : own)
      if (name == QLatin1String(option.Name)) return &option;
    return static_cast<const TValueOption*>(nullptr);
  };
  for (int i = 0; i < args.size(); ++i) {
    // With --jobs as the last argument this is false, no branch takes it, and the final else
    // refuses it.
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--jobs" && hasValue) {
      bool ok = false;
      o.Jobs = args[++i].toInt(&ok);
      if (!ok || o.Jobs < 1) return false;
    } else if (args[i] == "-o" && hasValue) {
      o.Output = args[++i];
    } else if (args[i] == "--csv" && hasValue) {
      o.Csv = args[++i];
    } else if (args[i] == "--resume" && hasValue) {
      o.Resume = args[++i];
    } else if (args[i] == "--checkpoint" && hasValue) {
      if (!Seconds(args[++i], o.CheckpointSeconds)) return false;
    } else if (args[i] == "--worker-timeout" && hasValue) {
      if (!Seconds(args[++i], o.WorkerTimeoutSeconds)) return false;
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
  return !o.Input.isEmpty() && (o.Resume.isEmpty() || !o.Output.isEmpty());
}

}  // namespace qx::cli
