#pragma once

#include <sys/types.h>

#include <QString>
#include <QStringList>

// Runs one of our programs the way a person or a script does and collects what it said. The
// locale is fixed (C.UTF-8) so that numbers print with a point whatever the machine's setting,
// and a crash (a signal, a sanitizer abort) is told apart from an exit code.
namespace qx::test {

struct TProcessRun {
  int exitCode = -1;     // -1 when the program crashed or did not finish
  bool crashed = false;  // ended by a signal
  bool finished = false;
  QString out, err;
};

struct TProcessOptions {
  QStringList unsetVariables;  // removed from the environment (e.g. a desktop session's)
  int memoryLimitMb = 0;       // > 0: the program may not hold more memory than that
  int timeoutMs = 600000;
  long fileSizeLimit = -1;  // >= 0: no file the program writes may grow beyond that many bytes
  // No thread but the first can start, as when the system has run out of memory or of threads
  // (a thread's stack is made larger than any address space).
  bool refuseThreads = false;
};

TProcessRun RunProcess(const QString& program, const QStringList& args, const TProcessOptions& options = {});

// The id of a process that has ended (a child that exited at once and was waited for): what a
// file left by a killed program names.
pid_t EndedProcessId();

}  // namespace qx::test
