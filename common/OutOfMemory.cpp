#include "common/OutOfMemory.h"

namespace qx {

QString OutOfMemoryText(const QString& reason) { return QStringLiteral("Недостаточно памяти: ") + reason; }

}  // namespace qx
