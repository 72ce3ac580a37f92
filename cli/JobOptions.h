#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace qx::cli {

// What the sweep and the study are given alike: their input file, worker threads or the
// processes of an MPI job, and the result files.
struct TJobOptions {
  QString Input;   // the one argument that is no option: the project or the study file
  QString Output;  // -o FILE
  QString Csv;     // --csv FILE
  int Jobs = 0;    // --jobs N, N >= 1; 0: one per core
  bool Mpi = false;
};

// An option of one command that takes a value; Take refuses a value by returning false.
struct TValueOption {
  const char* Name;
  std::function<bool(const QString& value)> Take;
};

// Reads the shared options and the command's own. False, for the command to print its usage
// and end with exit code 2: an unknown option, an option without its value, a value refused,
// a second input or none.
bool ParseJobOptions(const QStringList& args, const std::vector<TValueOption>& own, TJobOptions& options);

}  // namespace qx::cli
