#include "app/ProjectFileIdentity.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include "common/RegularFile.h"

namespace qx {

namespace {

// Only tells our own bytes from someone else's; nothing depends on it being hard to forge.
QByteArray ContentHash(QByteArrayView bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}

}  // namespace

TProjectFileIdentity TProjectFileIdentity::Of(const QString& fileName, QByteArrayView bytes) {
  const QFileInfo info(fileName);
  TProjectFileIdentity identity;
  identity.FName = info.absoluteFilePath();
  identity.FSize = info.size();
  identity.FModified = info.lastModified();
  identity.FHash = ContentHash(bytes);
  return identity;
}

TProjectFileIdentity::TChange TProjectFileIdentity::Compare() const {
  const QFileInfo info(FName);
  if (!info.exists()) return TChange::Missing;
  if (info.size() != FSize) return TChange::Changed;
  if (info.lastModified() == FModified) return TChange::Unchanged;
  const TFileReadResult file = ReadRegularFile(FName, file_limits::kProject);
  return file && ContentHash(file.bytes) == FHash ? TChange::Unchanged : TChange::Changed;
}

}  // namespace qx
