#include "testsupport/OddFiles.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cstring>

namespace qx::test {
namespace {

bool MakeSocket(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  sockaddr_un address{};
  if (name.size() >= qsizetype(sizeof address.sun_path)) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  // The socket file stays after the descriptor is closed: nobody listens, as with a stale one.
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return bound;
}

}  // namespace

std::vector<TOddFile> MakeOddFiles(const QString& folder, const QString& suffix, qint64 oversizeBytes) {
  const QDir dir(folder);
  const auto path = [&](const char* name) { return dir.filePath(QString::fromLatin1(name) + suffix); };
  std::vector<TOddFile> files = {{"a folder", path("folder")},
                                 {"/dev/zero", QStringLiteral("/dev/zero")},
                                 {"a named pipe", path("pipe")},
                                 {"a socket", path("socket")},
                                 {"an oversized file", path("huge")}};
  if (!dir.mkpath(path("folder"))) return {};
  if (::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600) != 0) return {};
  if (!MakeSocket(path("socket"))) return {};
  QFile huge(path("huge"));
  // Sparse: the size is claimed, not written, so the disk stays free.
  if (!huge.open(QIODevice::WriteOnly) || !huge.resize(oversizeBytes)) return {};
  huge.close();
  const std::size_t targets = files.size();
  for (std::size_t i = 0; i < targets; ++i) {
    const QString link = dir.filePath(QStringLiteral("link to %1%2").arg(i).arg(suffix));
    if (!QFile::link(files[i].path, link)) return {};
    files.push_back({QStringLiteral("a link to ") + files[i].label, link});
  }
  return files;
}

}  // namespace qx::test
