#include "common/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <system_error>

namespace qx {
namespace {

QString Shown(const QString& fileName) { return QDir::toNativeSeparators(fileName); }

QString Megabytes(qint64 bytes) { return QString::number(double(bytes) / (1 << 20), 'f', 1); }

QString KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return QStringLiteral("папка");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("устройство");
  if (S_ISFIFO(mode)) return QStringLiteral("именованный канал");
  if (S_ISSOCK(mode)) return QStringLiteral("сокет");
  return QStringLiteral("особый файл");
}

QString NotRegular(const QString& fileName, mode_t mode) {
  return QStringLiteral("\"%1\" — не обычный файл, а %2; прочитать можно только обычный файл.")
      .arg(Shown(fileName), KindOf(mode));
}

QString TooLarge(const QString& fileName, qint64 size, qint64 maxBytes) {
  return QStringLiteral("Файл \"%1\" слишком велик (%2 МБ): файл такого рода не бывает больше %3 МБ.")
      .arg(Shown(fileName), Megabytes(size), Megabytes(maxBytes));
}

QString Unreadable(const QString& fileName, int error) {
  return QStringLiteral("Не удалось открыть файл \"%1\": %2.")
      .arg(Shown(fileName), QString::fromStdString(std::generic_category().message(error)));
}

// The problem with what stat() says of the file, or an empty text.
QString StatProblem(const QString& fileName, const struct stat& info, qint64 maxBytes) {
  if (!S_ISREG(info.st_mode)) return NotRegular(fileName, info.st_mode);
  if (info.st_size > maxBytes) return TooLarge(fileName, info.st_size, maxBytes);
  return {};
}

TFileReadResult Failed(QString error) {
  TFileReadResult result;
  result.error = std::move(error);
  return result;
}

}  // namespace

QString RegularFileProblem(const QString& fileName, qint64 maxBytes) {
  struct stat info {};
  if (::stat(QFile::encodeName(fileName).constData(), &info) != 0) return Unreadable(fileName, errno);
  return StatProblem(fileName, info, maxBytes);
}

TFileReadResult ReadRegularFile(const QString& fileName, qint64 maxBytes) {
  const QByteArray path = QFile::encodeName(fileName);
  // A socket cannot even be opened; stat first says what it is.
  if (QString problem = RegularFileProblem(fileName, maxBytes); !problem.isEmpty()) return Failed(problem);
  // O_NONBLOCK: should a pipe take the file's place meanwhile, opening it does not wait for a writer.
  const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Failed(Unreadable(fileName, errno));
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return Failed(Unreadable(fileName, error));
  }
  if (QString problem = StatProblem(fileName, info, maxBytes); !problem.isEmpty()) {
    ::close(fd);
    return Failed(problem);
  }

  TFileReadResult result;
  result.bytes.resize(qsizetype(info.st_size));
  qint64 done = 0;
  for (;;) {
    // One byte more than the limit allows tells a file that grew past it.
    if (done == result.bytes.size()) {
      if (done > maxBytes) break;
      result.bytes.resize(qsizetype(std::min(maxBytes + 1, std::max<qint64>(done * 2, done + 65536))));
    }
    const ssize_t got = ::read(fd, result.bytes.data() + done, size_t(result.bytes.size() - done));
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return Failed(
          QStringLiteral("Не удалось прочитать файл \"%1\": %2.")
              .arg(Shown(fileName), QString::fromStdString(std::generic_category().message(error))));
    }
    if (got == 0) break;
    done += got;
  }
  ::close(fd);
  if (done > maxBytes) return Failed(TooLarge(fileName, done, maxBytes));
  result.bytes.truncate(qsizetype(done));
  result.ok = true;
  return result;
}

}  // namespace qx
