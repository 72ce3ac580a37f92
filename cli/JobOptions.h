#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace qx::cli {

// What the sweep and the study are given alike: their input file, worker threads or the
// processes of an MPI job, the result files and how the result file is kept while they run.
struct TJobOptions {
  QString Input;   // the one argument that is no option: the project or the study file
  QString Output;  // -o FILE
  QString Csv;     // --csv FILE
  QString Resume;  // --resume FILE: an earlier result whose finished part is kept
  int Jobs = 0;    // --jobs N, N >= 1; 0: one per core
  bool Mpi = false;
  double CheckpointSeconds = 60;  // --checkpoint SECONDS: the result file is written this often
  // --worker-timeout SECONDS: an MPI process silent this long has its tasks given to another;
  // 0: 20 times the slowest task so far, at least a minute.
  double WorkerTimeoutSeconds = 0;
};

// An option of one command that takes a value; Take refuses a value by returning false.
struct TValueOption {
  const char* Name;
  std::function<bool(const QString& value)> Take;
};

// Reads the shared options and the command's own. False, for the command to print its usage
// and end with exit code 2: an unknown option, an option without its value, a value refused,
// a second input or none, --resume without -o.
bool ParseJobOptions(const QStringList& args, const std::vector<TValueOption>& own, TJobOptions& options);

}  // namespace qx::cli
