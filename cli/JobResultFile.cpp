/*
 * Keeps a job's result file up to date on the disk and builds the command that continues the job
 * from it. Write does the saving and records the time and the number of results; WriteIfDue
 * decides from these two whether to call it, and SayWhatIsSaved reports them at the end.
 */
#include "cli/JobResultFile.h"

#include <QRegularExpression>
#include <QTextStream>

#include "common/AtomicFile.h"

namespace qx::cli {

namespace {

QString ShellQuoted(const QString& arg) {
  // An empty argument does not match and becomes a pair of quotes, so it is not lost. A quote
  // inside is closed, escaped and reopened: it's becomes 'it'\''s'.
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_@%+=:,./-]+$"));
  if (plain.match(arg).hasMatch()) return arg;
  return '\'' + QString(arg).replace(QStringLiteral("'"), QStringLiteral("'\\''")) + '\'';
}

}  // namespace

QString ResumeCommandLine(const char* command, const QStringList& args, const QString& output) {
  QStringList words{QStringLiteral("qalvex-cli"), QString::fromLatin1(command)};
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--resume")) {
      // Skips the old file name along with its option; the new pair is added after the loop.
      ++i;
      continue;
    }
    words << ShellQuoted(args[i]);
  }
  words << QStringLiteral("--resume") << ShellQuoted(output);
  return words.join(' ');
}

TJobResultFile::TJobResultFile(const char* command, const QString& path, double checkpointSeconds,
                               const QStringList& args, const QString& launcher)
    : FCommand(command),
      FPath(path),
      FInterval(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(checkpointSeconds))),
      FLastWrite(std::chrono::steady_clock::now()),
      FResumeCommand(launcher + ResumeCommandLine(command, args, path)) {}

bool TJobResultFile::Write(const QByteArray& bytes, int results) {
  // Taken before the write and kept if it fails, so WriteIfDue waits a full interval before it
  // tries again.
  FLastWrite = std::chrono::steady_clock::now();
  const TFileWriteResult written = WriteFileAtomically(FPath, bytes);
  if (!written) {
    QTextStream(stderr) << "qalvex-cli " << FCommand << ": cannot write '" << FPath << "': " << written.reason
                        << "\n";
    return false;
  }
  FSaved = results;
  return true;
}

void TJobResultFile::WriteIfDue(const std::function<QByteArray()>& bytes, int results) {
  // The bytes are built only past this test, so calling this at every result costs little.
  if (results == FSaved || std::chrono::steady_clock::now() - FLastWrite < FInterval) return;
  Write(bytes(), results);
}

void TJobResultFile::SayWhatIsSaved(int total, const char* results) const {
  QTextStream err(stderr);
  err << "qalvex-cli " << FCommand << ": " << std::max(FSaved, 0) << " of " << total << " " << results;
  if (FSaved < 0)
    err << " are saved: " << FPath << " could not be written\n";
  else
    err << " are saved in " << FPath << "; to continue: " << FResumeCommand << "\n";
  err.flush();
}

}  // namespace qx::cli
