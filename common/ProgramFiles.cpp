#include "common/ProgramFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace qx {

QString ProgramFile(const QString& name) {
  const QDir programFolder(QCoreApplication::applicationDirPath());
  QString beside = programFolder.filePath(name);
  if (QFileInfo::exists(beside)) return beside;
  return QDir::cleanPath(programFolder.filePath(QStringLiteral(QX_DATA_FROM_PROGRAM "/") + name));
}

}  // namespace qx
