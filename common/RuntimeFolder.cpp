#include "common/RuntimeFolder.h"

#include <QDir>

namespace qx {

TRuntimeFolder::TRuntimeFolder() {
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
  // Made with owner-only access, as the runtime folder must be.
  FFolder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/qalvex-runtime-XXXXXX"));
  if (FFolder->isValid()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(FFolder->path()));
}

}  // namespace qx
