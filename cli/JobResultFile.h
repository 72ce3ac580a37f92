#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>

namespace qx::cli {

// The result file of a sweep or a study while the job runs: written at the start, so that a
// path that cannot be written is refused before any work, then at least every checkpoint
// interval while results arrive and at every end. It remembers how many results the file on
// the disk holds, for the message of a job that ends early.
class TJobResultFile {
 public:
  // `command`: "study" or "sweep"; `args`: the command's arguments, from which the command
  // that continues the job is made; `launcher`: what comes before it ("mpirun -np 4 ").
  TJobResultFile(const char* command, const QString& path, double checkpointSeconds, const QStringList& args,
                 const QString& launcher = {});

  // Writes now; false, with the reason on standard error, when the file could not be written
  // (the file keeps what it held).
  bool Write(const QByteArray& bytes, int results);
  // Writes when the checkpoint interval has passed since the last write and there are other
  // results than the file holds.
  void WriteIfDue(const std::function<QByteArray()>& bytes, int results);

  int Saved() const { return FSaved; }
  const QString& Path() const { return FPath; }
  // Says on standard error how many of `total` results ("samples", "scenarios") the file
  // holds and the command that continues the job.
  void SayWhatIsSaved(int total, const char* results) const;

 private:
  const char* FCommand;
  QString FPath;
  std::chrono::steady_clock::duration FInterval;
  std::chrono::steady_clock::time_point FLastWrite;
  int FSaved = -1;  // -1: never written
  QString FResumeCommand;
};

// The command line that continues an interrupted job: the same arguments, any --resume
// replaced by --resume `output`, each quoted for the shell where it needs it.
QString ResumeCommandLine(const char* command, const QStringList& args, const QString& output);

}  // namespace qx::cli
