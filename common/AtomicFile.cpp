#include "common/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <system_error>

namespace qx {
namespace {

QString ErrnoReason(int error) {
  if (error == ENOSPC || error == EDQUOT || error == EFBIG) return DiskFullReason();
  return QString::fromStdString(std::generic_category().message(error));
}

TFileWriteResult Failure(int error) {
  TFileWriteResult result;
  result.diskFull = error == ENOSPC || error == EDQUOT || error == EFBIG;
  result.reason = ErrnoReason(error);
  return result;
}

TFileWriteResult Success() {
  TFileWriteResult result;
  result.ok = true;
  return result;
}

// Writes every byte, going on after short writes and interrupted calls; 0 or errno.
int WriteAll(int fd, QByteArrayView bytes) {
  const char* data = bytes.data();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, size_t(left));
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A write of nothing makes no progress: treat it as the disk refusing more.
    if (written == 0) return ENOSPC;
    data += written;
    left -= written;
  }
  return 0;
}

using TPieces = QList<QByteArrayView>;

}  // namespace

constexpr qsizetype kSinkBuffer = qsizetype{1} << 16;

TFileSink::TFileSink(int fd) : FFd(fd) { FBuffer.reserve(kSinkBuffer); }

void TFileSink::Write(QByteArrayView bytes) {
  if (FError != 0) return;
  if (FBuffer.size() + bytes.size() > kSinkBuffer && Flush() != 0) return;
  if (bytes.size() >= kSinkBuffer)
    FError = WriteAll(FFd, bytes);
  else
    FBuffer.append(bytes);
}

int TFileSink::Flush() {
  if (FError == 0 && !FBuffer.isEmpty()) FError = WriteAll(FFd, FBuffer);
  FBuffer.resize(0);  // keeps its capacity
  return FError;
}

// The sink's descriptor side, for the writers of this file only.
struct TFileSinkAccess {
  static TFileSink Make(int fd) { return TFileSink(fd); }
  static int Flush(TFileSink& sink) { return sink.Flush(); }
};

namespace {

// The bytes of a file: the producer's, or the pieces as one producer.
TFileProducer PiecesProducer(const TPieces& pieces) {
  return [&pieces](TFileSink& sink) {
    for (const QByteArrayView piece : pieces) sink.Write(piece);
  };
}

// Writes what `produce` makes into the open file, forces it to the disk and closes it; 0 or
// errno. The descriptor is closed in every case, also when `produce` throws.
int FillAndClose(int fd, const TFileProducer& produce) {
  int error = 0;
  try {
    TFileSink sink = TFileSinkAccess::Make(fd);
    produce(sink);
    error = TFileSinkAccess::Flush(sink);
  } catch (...) {
    ::close(fd);
    throw;
  }
  // EINVAL: a pipe or a device, which has nothing to sync.
  if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL) error = errno;
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  return error;
}

QByteArray RandomSuffix() {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  QByteArray suffix(6, 'x');
  for (char& c : suffix) c = kLetters[QRandomGenerator::global()->bounded(int(sizeof(kLetters) - 1))];
  return suffix;
}

// Opens a new file of its own (never an existing one) whose name is prefix + 6 random
// characters + suffix; the descriptor, or -1 with errno set.
int CreateUnique(const QByteArray& prefix, const QByteArray& suffix, QByteArray& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = prefix + RandomSuffix() + suffix;
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// A write to FOLDER/NAME goes through FOLDER/.NAME.PID.XXXXXX.tmp: the process id tells a file
// whose writer was killed before its rename from one being written.
QByteArray TemporaryFileStem(const QString& targetName) { return "." + QFile::encodeName(targetName) + "."; }

// Eight hexadecimal digits of the machine's identity (its machine id, else its host name).
const QByteArray& MachineTag() {
  static const QByteArray tag = [] {
    QByteArray identity = QSysInfo::machineUniqueId();
    if (identity.isEmpty()) identity = QSysInfo::machineHostName().toUtf8();
    return QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(8);
  }();
  return tag;
}

// The process id in the rest of a temporary file's name after its prefix
// ("PID-MACHINE.XXXXXX.tmp"), or 0 when the name is not one this machine's writer gave.
pid_t WriterOfTemporaryFile(const QByteArray& rest) {
  static const QRegularExpression kRest(
      QStringLiteral("^([0-9]{1,9})-([0-9a-f]{8})\\.[A-Za-z0-9]{6}\\.tmp$"));
  const QRegularExpressionMatch match = kRest.match(QString::fromLatin1(rest));
  if (!match.hasMatch() || match.captured(2).toLatin1() != MachineTag()) return 0;
  return pid_t(match.captured(1).toInt());
}

// The file a write to fileName really replaces: the end of a chain of symbolic links.
QString ResolvedTarget(const QString& fileName) {
  const QFileInfo info(fileName);
  if (!info.isSymLink()) return info.absoluteFilePath();
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? info.symLinkTarget() : canonical;  // a dangling link names a new file
}

void SyncFolder(const QByteArray& folder) {
  const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // the rename is done; a failed folder sync only weakens durability on power loss
  ::close(fd);
}

// Writes into a new file beside the target and renames it over the target once every byte is
// on the disk: whoever reads the target sees the old file or the new one, never a part.
TFileWriteResult WriteAtomically(const QString& fileName, const TFileProducer& produce) {
  const QString target = ResolvedTarget(fileName);
  const QByteArray targetPath = QFile::encodeName(target);
  const QFileInfo targetInfo(target);
  const QByteArray folder = QFile::encodeName(targetInfo.absolutePath());
  if (targetInfo.isDir()) return Failure(EISDIR);
  struct stat old {};
  const bool exists = ::stat(targetPath.constData(), &old) == 0;
  // A device or a pipe (/dev/null, /dev/stdout) is written into, never replaced.
  if (exists && !S_ISREG(old.st_mode)) {
    const int fd = ::open(targetPath.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return Failure(errno);
    const int error = FillAndClose(fd, produce);
    return error == 0 ? Success() : Failure(error);
  }

  // A file its owner made read-only is not replaced behind their back (renaming needs only the
  // folder's permission).
  if (exists && ::access(targetPath.constData(), W_OK) != 0) return Failure(errno);

  RemoveStaleTemporaryFiles(target);
  QByteArray tempPath;
  const int fd = CreateUnique(
      folder + "/" + TemporaryFileStem(targetInfo.fileName()) + TemporaryFileWriter(::getpid()) + ".",
      QByteArray(".tmp"), tempPath);
  if (fd < 0) return Failure(errno);
  if (exists) ::fchmod(fd, old.st_mode & 07777);

  int error = 0;
  try {
    error = FillAndClose(fd, produce);
  } catch (...) {
    ::unlink(tempPath.constData());
    throw;
  }
  if (error == 0 && ::rename(tempPath.constData(), targetPath.constData()) != 0) error = errno;
  if (error != 0) {
    ::unlink(tempPath.constData());
    return Failure(error);
  }
  SyncFolder(folder);
  return Success();
}

}  // namespace

void RemoveStaleTemporaryFiles(const QString& fileName) {
  const QFileInfo target(ResolvedTarget(fileName));
  const QByteArray folder = QFile::encodeName(target.absolutePath());
  const QByteArray prefix = TemporaryFileStem(target.fileName());
  DIR* dir = ::opendir(folder.constData());
  if (!dir) return;
  const int dirFd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray name(entry->d_name);
    if (!name.startsWith(prefix)) continue;
    const pid_t writer = WriterOfTemporaryFile(name.mid(prefix.size()));
    if (writer <= 0) continue;
    // Only a regular file of this user, never what a symbolic link points to.
    struct stat info {};
    if (::fstatat(dirFd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
    // A process that lives (or that this user may not signal: EPERM) may still be writing.
    if (::kill(writer, 0) == 0 || errno != ESRCH) continue;
    ::unlinkat(dirFd, name.constData(), 0);
  }
  ::closedir(dir);
}

QByteArray TemporaryFileWriter(long long pid) { return QByteArray::number(pid) + "-" + MachineTag(); }

TFileWriteResult WriteFileAtomically(const QString& fileName, QByteArrayView bytes) {
  const TPieces pieces{bytes};
  return WriteAtomically(fileName, PiecesProducer(pieces));
}

TFileWriteResult WriteFileAtomically(const QString& fileName, const QList<QByteArray>& pieces) {
  const TPieces views(pieces.begin(), pieces.end());
  return WriteAtomically(fileName, PiecesProducer(views));
}

TFileWriteResult WriteFileAtomically(const QString& fileName, const TFileProducer& produce) {
  return WriteAtomically(fileName, produce);
}

void ReportFileSizeLimitAsFullDisk() { std::signal(SIGXFSZ, SIG_IGN); }

QString DiskFullReason() { return QStringLiteral("на диске нет свободного места"); }

TFileWriteResult WriteNewUniqueFile(const QString& nameTemplate, QByteArrayView bytes, QString& createdName) {
  createdName.clear();
  const QByteArray encoded = QFile::encodeName(QDir::cleanPath(nameTemplate));
  const qsizetype x = encoded.lastIndexOf("XXXXXX");
  if (x < 0) return Failure(EINVAL);
  QByteArray path;
  const int fd = CreateUnique(encoded.left(x), encoded.mid(x + 6), path);
  if (fd < 0) return Failure(errno);
  const TPieces pieces{bytes};
  const int error = FillAndClose(fd, PiecesProducer(pieces));
  if (error != 0) {
    ::unlink(path.constData());
    return Failure(error);
  }
  createdName = QFile::decodeName(path);
  return Success();
}

TFileWriteResult WriteStandardOutput(QByteArrayView bytes) {
  const TPieces pieces{bytes};
  return WriteStandardOutput(PiecesProducer(pieces));
}

TFileWriteResult WriteStandardOutput(const TFileProducer& produce) {
  std::fflush(stdout);  // whatever the program printed before goes first
  TFileSink sink = TFileSinkAccess::Make(STDOUT_FILENO);
  produce(sink);
  const int error = TFileSinkAccess::Flush(sink);
  return error == 0 ? Success() : Failure(error);
}

}  // namespace qx
