/*
 * Words the errors that end an action; std::bad_alloc is told apart by its dynamic type, so
 * callers may pass any std::exception.
 */
#include "common/OutOfMemory.h"

#include <new>

namespace qx {

QString OutOfMemoryText(const QString& reason) { return QStringLiteral("Недостаточно памяти: ") + reason; }

QString ActionErrorText(const std::exception& error, const QString& notDone) {
  if (dynamic_cast<const std::bad_alloc*>(&error)) return OutOfMemoryText(notDone);
  return QString::fromUtf8(error.what());
}

}  // namespace qx
