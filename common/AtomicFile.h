#pragma once
// The one way this program writes a file. Every write, the flush to the disk and the close are
// checked before the new file takes the old one's place, so a full disk, a file-size limit or an
// I/O error leaves the old file byte for byte as it was and nothing partial under its name.
// (QSaveFile cannot be trusted with this: in Qt 6.4 its commit() renames a file whose buffered
// last write failed and still reports success.)

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <functional>

namespace qx {

struct TFileWriteResult {
  bool ok = false;
  // The disk (or the file-size limit the process runs under) had no room for the bytes.
  bool diskFull = false;
  // Why it failed, as a clause to follow "cannot write FILE: " (empty on success).
  QString reason;
  explicit operator bool() const { return ok; }
};

// Replaces fileName (or creates it) with exactly bytes. A symbolic link is followed and its
// target replaced; an existing file keeps its permissions.
TFileWriteResult WriteFileAtomically(const QString& fileName, QByteArrayView bytes);
// The same for a file whose bytes are the pieces one after another.
TFileWriteResult WriteFileAtomically(const QString& fileName, const QList<QByteArray>& pieces);

// Removes the temporary files that writes to fileName left when their process was killed before
// the rename (every write does this first). A temporary file of a living process, anything but a
// regular file and another user's file are kept; a symbolic link is never followed.
// Only files this machine wrote are judged: a folder shared over the network also holds the
// temporary files of writers on other machines, whose process ids mean nothing here.
void RemoveStaleTemporaryFiles(const QString& fileName);

// How a temporary file names its writer: "PID-MACHINE", the process id and eight hexadecimal
// digits of this machine's identity.
QByteArray TemporaryFileWriter(long long pid);
// Where a file's bytes go while they are made: kept in a small buffer and written out as it
// fills, so a large file never has to be whole in memory. After a write the disk refused, later
// bytes are dropped; the writer that made the sink reports the failure.
class TFileSink {
 public:
  void Write(QByteArrayView bytes);
  bool Failed() const { return FError != 0; }

 private:
  friend struct TFileSinkAccess;
  explicit TFileSink(int fd);
  int Flush();  // 0 or errno

  int FFd;
  int FError = 0;
  QByteArray FBuffer;
};

// The bytes of a file, made into a sink.
using TFileProducer = std::function<void(TFileSink&)>;

// Replaces fileName (or creates it) with the bytes `produce` writes into the sink, as the
// other overloads do. An exception from `produce` (out of memory, say) leaves the old file as
// it was and no partial one, and goes on to the caller.
TFileWriteResult WriteFileAtomically(const QString& fileName, const TFileProducer& produce);

// Creates a new file whose name is nameTemplate with its "XXXXXX" replaced by unique characters
// (text after the X's, such as ".rtf", stays), writes bytes to it and returns its name in
// createdName. On failure no file is left.
TFileWriteResult WriteNewUniqueFile(const QString& nameTemplate, QByteArrayView bytes, QString& createdName);

// Writes bytes to the process's standard output and flushes it.
TFileWriteResult WriteStandardOutput(QByteArrayView bytes);
// The same for the bytes `produce` writes into the sink.
TFileWriteResult WriteStandardOutput(const TFileProducer& produce);

// The reason a user reads when a disk is full, in the program's language.
QString DiskFullReason();

// Called once at start: a file-size limit (ulimit -f) then makes a write fail like a full disk,
// which the writer reports, instead of killing the program with its unsaved work (SIGXFSZ).
void ReportFileSizeLimitAsFullDisk();

}  // namespace qx
